/*
 * Two library windows that show pages in a ContentPage. SinglePageDialog loads the page for its
 * ImageID only when shown, so callers set ImageID before showing it. PageLibraryDialog fills a
 * table with ID and title rows; moving to another row loads that row's page, and locate chooses
 * the starting row. For exercise pages it also adds a video button with a default opener that runs
 * a TfmVideoPlayer modally for the focused ID. setVideoOpener can replace that opener.
 */
#include "LibraryDialogs.h"

#include "ContentPage.h"
#include "TfmVideoPlayer.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kinetrix::library {

namespace {
// HowTo maps to howToPage, and every other kind maps to practicePage.
QUrl pageAddress(PageKind kind, const ContentSource &source, int id)
{
    return kind == PageKind::HowTo ? howToPage(source, id) : practicePage(source, id);
}

QString kindCaption(PageKind kind)
{
    return kind == PageKind::HowTo ? QStringLiteral("측정방법") : QStringLiteral("운동처방");
}
} // namespace

SinglePageDialog::SinglePageDialog(PageKind kind, const ContentSource &source, QWidget *parent)
    : QDialog(parent), m_kind(kind), m_source(source), m_page(new ContentPage(source, this))
{
    setWindowTitle(kindCaption(kind));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
    resize(744, 512);
}

// Loading at show time, not in the constructor, lets the caller set ImageID after building the
// dialog; each show loads the page again.
void SinglePageDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_page->showUrl(pageAddress(m_kind, m_source, ImageID));
}

PageLibraryDialog::PageLibraryDialog(PageKind kind, const ContentSource &source, const Dataset &pages,
                                     QWidget *parent)
    : QDialog(parent), m_kind(kind), m_source(source), gridList(new QTableWidget(pages.recordCount(), 2, this)),
      m_page(new ContentPage(source, this))
{
    setWindowTitle(kindCaption(kind));
    gridList->setObjectName(QStringLiteral("gridList"));
    gridList->setHorizontalHeaderLabels(
        {QStringLiteral("ID"), kind == PageKind::HowTo ? QStringLiteral("측정항목") : QStringLiteral("운동명")});
    gridList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridList->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridList->setSelectionMode(QAbstractItemView::SingleSelection);
    gridList->verticalHeader()->hide();
    gridList->setColumnWidth(0, 40);
    gridList->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < pages.recordCount(); ++i) {
        gridList->setItem(i, 0, new QTableWidgetItem(pages.value(i, QStringLiteral("ID")).toString()));
        gridList->setItem(i, 1, new QTableWidgetItem(pages.value(i, QStringLiteral("IMG_TITLE")).toString()));
    }
    gridList->setFixedWidth(250);
    // currentCellChanged also fires when only the column changes within a row, and the row check
    // keeps that from reloading the page.
    connect(gridList, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row != previous)
            showFocusedPage();
    });

    auto *left = new QVBoxLayout;
    left->addWidget(gridList, 1);
    // Only exercise lists get the button and a default opener. For how-to lists btnVideo stays
    // null and m_openVideo stays empty unless setVideoOpener fills it.
    if (kind == PageKind::PracticeMethod) {
        // The lambda holds its own copy of source rather than reading the dialog's member.
        m_openVideo = [source](QWidget *owner, const QString &caption, int videoId) {
            // The player lives on the stack: exec blocks until the video window closes, and the
            // player is then destroyed.
            TfmVideoPlayer player(source, owner);
            player.setWindowTitle(caption);
            player.VIDEO_ID = videoId;
            player.exec();
        };
        btnVideo = new QPushButton(QStringLiteral("동영상보기"), this);
        btnVideo->setObjectName(QStringLiteral("btnVideo"));
        connect(btnVideo, &QPushButton::clicked, this, &PageLibraryDialog::btnVideoClick);
        left->addWidget(btnVideo);
    }
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(left);
    layout->addWidget(m_page, 1);
    resize(994, 560);
    // An ID of -1 matches no row unless a row has that ID, so the first row is focused and its
    // page loaded.
    locate(-1);
}

// Example: with rows of IDs 3, 7 and 9, locate(7) picks row 1 and locate(4) falls back to row 0.
// If several rows share the ID, the last one wins.
void PageLibraryDialog::locate(int id)
{
    int row = 0;
    for (int i = 0; i < gridList->rowCount(); ++i)
        if (gridList->item(i, 0)->text().toInt() == id)
            row = i;
    // An empty table has no row 0 to focus, so nothing is loaded.
    if (gridList->rowCount() == 0)
        return;
    // Setting the cell that is already current emits no change signal, so in that case the page is
    // loaded directly.
    if (gridList->currentRow() == row)
        showFocusedPage();
    else
        gridList->setCurrentCell(row, 1);
}

int PageLibraryDialog::focusedId() const
{
    const int row = gridList->currentRow();
    // 0 stands for no focused row.
    return row < 0 ? 0 : gridList->item(row, 0)->text().toInt();
}

void PageLibraryDialog::showFocusedPage()
{
    // With no current row, the page keeps whatever it showed before.
    if (gridList->currentRow() >= 0)
        m_page->showUrl(pageAddress(m_kind, m_source, focusedId()));
}

void PageLibraryDialog::btnVideoClick()
{
    const int row = gridList->currentRow();
    // The caption joins a fixed prefix with the title column of the current row.
    if (row >= 0 && m_openVideo)
        m_openVideo(this, QStringLiteral("동영상 운동처방 - ") + gridList->item(row, 1)->text(), focusedId());
}

} // namespace kinetrix::library
