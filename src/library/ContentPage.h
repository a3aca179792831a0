#pragma once

#include "ContentAddress.h"

#include <QWidget>

class QLabel;
class QStackedWidget;
class QWebEngineView;

namespace kinetrix::library {

// A page of the library, display only: the browser sits on a disabled panel so the page
// takes no mouse or keyboard input. Without a content address it says so instead.
class ContentPage : public QWidget {
    Q_OBJECT
public:
    explicit ContentPage(const ContentSource &source, QWidget *parent = nullptr);

    void showUrl(const QUrl &url);
    QUrl url() const { return m_url; }
    QWebEngineView *browser() const { return m_browser; }
    bool showsNotSet() const;

signals:
    void loadFinished(bool ok);

private:
    QStackedWidget *m_stack;
    QWidget *m_panel;
    QWebEngineView *m_browser;
    QLabel *m_notSet;
    QUrl m_url;
};

} // namespace kinetrix::library
