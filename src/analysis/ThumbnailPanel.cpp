#include "ThumbnailPanel.h"

#include "GlobalVar.h"
#include "PostureMemberColumn.h"
#include "Prompt.h"
#include "ThumbnailStrip.h"
#include "UdmDBCommon.h"

#include <QEvent>
#include <QSaveFile>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
constexpr int kCellMargin = 10;
}

ThumbnailPanel::ThumbnailPanel(TdmDBCommon &dm, PostureMemberColumn &column, QWidget *window)
    : QWidget(window), m_dm(dm), m_column(column)
{
    setObjectName(QStringLiteral("pnlThumbnail"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(column.ImageEnMView);
    setLarge();
    column.ImageEnMView->viewport()->installEventFilter(this);
    addShortcut(window, QKeySequence(Qt::Key_F9), &ThumbnailPanel::setSmall);
    addShortcut(window, QKeySequence(Qt::Key_F10), &ThumbnailPanel::setLarge);
    addShortcut(window, QKeySequence(Qt::CTRL | Qt::Key_S), &ThumbnailPanel::saveSelected);
}

void ThumbnailPanel::addShortcut(QWidget *window, const QKeySequence &keys, void (ThumbnailPanel::*action)())
{
    auto *shortcut = new QShortcut(keys, window);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, action);
}

bool ThumbnailPanel::eventFilter(QObject *watched, QEvent *event)
{
    ThumbnailStrip *strip = m_column.ImageEnMView;
    if (watched == strip->viewport() && event->type() == QEvent::Resize)
        strip->setCellHeight(strip->viewport()->height() - kCellMargin);
    return QWidget::eventFilter(watched, event);
}

void ThumbnailPanel::saveSelected()
{
    const QString id = m_column.ImageEnMView->selectedName();
    if (id.isEmpty())
        return;
    const QString fileName = Prompt::instance().saveFileName(QStringLiteral("썸네일 저장"), gsAppFolder,
                                                             QStringLiteral("JPEG (*.jpg *.jpeg)"));
    if (fileName.isEmpty())
        return;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(m_dm.localImage(id)) < 0 || !file.commit())
        Prompt::instance().message(file.errorString(), Prompt::Icon::Warning);
}
