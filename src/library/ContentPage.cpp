/*
 * Shows one of two pages in a stack: a web view inside a disabled panel, or a label holding
 * notSetText. The choice is made once in the constructor from source.isSet(). For a local source
 * the local-scheme handler is installed before the web view is created. showUrl stores every URL,
 * even an empty one, but only loads non-empty ones. showsNotSet reports which page the stack
 * shows.
 */
#include "ContentPage.h"

#include "LocalContentHandler.h"
#include "WebEngineStart.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace kinetrix::library {

ContentPage::ContentPage(const ContentSource &source, QWidget *parent)
    : QWidget(parent), m_stack(new QStackedWidget(this)), m_panel(new QWidget(this)),
      m_notSet(new QLabel(notSetText(), this))
{
    prepareWebEngine();
    if (!source.localFolder.isEmpty())
        LocalContentHandler::install(source.localFolder);
    m_browser = new QWebEngineView(m_panel);
    m_browser->setObjectName(QStringLiteral("WebBrowser1"));
    m_browser->setContextMenuPolicy(Qt::NoContextMenu);
    auto *panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(m_browser);
    m_panel->setObjectName(QStringLiteral("pnlBrowser"));
    m_panel->setEnabled(false);
    m_notSet->setObjectName(QStringLiteral("lblNotSet"));
    m_notSet->setAlignment(Qt::AlignCenter);
    m_notSet->setWordWrap(true);
    m_stack->addWidget(m_panel);
    m_stack->addWidget(m_notSet);
    m_stack->setCurrentWidget(source.isSet() ? m_panel : m_notSet);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    connect(m_browser, &QWebEngineView::loadFinished, this, &ContentPage::loadFinished);
}

void ContentPage::showUrl(const QUrl &url)
{
    m_url = url;
    // An empty URL is still recorded in m_url, so the stored value always matches the last call,
    // but the browser keeps its previous page.
    if (url.isEmpty())
        return;
    m_browser->setUrl(url);
}

bool ContentPage::showsNotSet() const { return m_stack->currentWidget() == m_notSet; }

} // namespace kinetrix::library
