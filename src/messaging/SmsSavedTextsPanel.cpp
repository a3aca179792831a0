/*
 * Keeps the saved texts in m_texts and mirrors them row for row in an unsorted grid, which is why
 * a grid row indexes m_texts directly. Every change is made on a copy and passed to store().
 * store() writes the file first and only then replaces m_texts and refills the grid, so a failed
 * write leaves both the list and the grid as they were.
 */
#include "SmsSavedTextsPanel.h"

#include "CommonTexts.h"
#include "Prompt.h"
#include "SmsSending.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace kinetrix::messaging;

namespace {
const QString kNotSaved = QStringLiteral("저장한 문자를 파일에 쓸 수 없습니다.\n%1");

QPushButton *panelButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Not auto-default, so giving a panel button focus does not make it the dialog's Enter target.
    b->setAutoDefault(false);
    return b;
}
} // namespace

SmsSavedTextsPanel::SmsSavedTextsPanel(const QString &appFolder, QWidget *parent)
    : QGroupBox(QStringLiteral("저장된 문자"), parent), m_appFolder(appFolder),
      m_texts(SmsSavedTexts::load(appFolder))
{
    setObjectName(QStringLiteral("grpSavedTexts"));
    auto *btnSaveText = panelButton(this, QStringLiteral("btnSaveText"), QStringLiteral("전송내용저장"));
    btnDeleteText = panelButton(this, QStringLiteral("btnDeleteText"), QStringLiteral("삭제"));
    btnDeleteText->setEnabled(false); // until a text is selected

    gridSavedTexts = new QTableWidget(0, 2, this);
    gridSavedTexts->setObjectName(QStringLiteral("gridSavedTexts"));
    gridSavedTexts->setHorizontalHeaderLabels({QStringLiteral("전송일자"), QStringLiteral("문자내용")});
    gridSavedTexts->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridSavedTexts->setSelectionMode(QAbstractItemView::SingleSelection);
    gridSavedTexts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridSavedTexts->setTabKeyNavigation(false);
    gridSavedTexts->verticalHeader()->hide();
    gridSavedTexts->horizontalHeader()->setStretchLastSection(true);
    gridSavedTexts->setWordWrap(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnSaveText);
    buttons->addWidget(btnDeleteText);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(gridSavedTexts, 1);

    connect(btnSaveText, &QPushButton::clicked, this, &SmsSavedTextsPanel::saveRequested);
    connect(btnDeleteText, &QPushButton::clicked, this, &SmsSavedTextsPanel::btnDeleteTextClick);
    connect(gridSavedTexts, &QTableWidget::itemSelectionChanged, this,
            [this] { btnDeleteText->setEnabled(!gridSavedTexts->selectedItems().isEmpty()); });
    connect(gridSavedTexts, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // The bounds check ignores a double click that does not land on a listed row.
        if (row >= 0 && row < m_texts.size())
            emit textChosen(m_texts[row].text);
    });
    fillGrid();
}

void SmsSavedTextsPanel::fillGrid()
{
    gridSavedTexts->clearContents();
    gridSavedTexts->setRowCount(int(m_texts.size()));
    for (int row = 0; row < m_texts.size(); ++row) {
        const SavedText &t = m_texts[row];
        // An invalid date from a damaged entry shows as an empty cell.
        gridSavedTexts->setItem(row, 0, new QTableWidgetItem(t.saved.toString(QStringLiteral("yyyy-MM-dd hh:mm"))));
        // Line breaks become spaces so the cell stays on one line: "a\r\nb" turns into "a b". The
        // tooltip keeps the full text.
        auto *text = new QTableWidgetItem(QString(t.text).replace(u'\n', u' ').remove(u'\r'));
        text->setToolTip(t.text);
        gridSavedTexts->setItem(row, 1, text);
    }
    gridSavedTexts->resizeColumnToContents(0);
    // Disabled after every refill; the next selection change turns it back on.
    btnDeleteText->setEnabled(false);
}

bool SmsSavedTextsPanel::store(const QList<SavedText> &texts)
{
    if (!SmsSavedTexts::save(m_appFolder, texts)) {
        Prompt::instance().message(kNotSaved.arg(m_appFolder + SmsSavedTexts::fileName()), Prompt::Icon::Error);
        return false;
    }
    m_texts = texts;
    fillGrid();
    return true;
}

bool SmsSavedTextsPanel::saveText(const QString &text)
{
    if (text.isEmpty()) {
        Prompt::instance().message(checkMessage(SmsCheck::TextMissing));
        return false;
    }
    QList<SavedText> texts = m_texts;
    // The new text goes to the top, which keeps the list newest first.
    texts.prepend({QDateTime::currentDateTime(), text});
    return store(texts);
}

void SmsSavedTextsPanel::btnDeleteTextClick()
{
    const int row = gridSavedTexts->currentRow();
    // currentRow() can outlive the selection, so a row counts only while something is selected.
    if (row < 0 || row >= m_texts.size() || gridSavedTexts->selectedItems().isEmpty())
        return;
    if (!Prompt::instance().askYesNo(CommonTexts::deleteQuestion, CommonTexts::deleteCaption, Prompt::Icon::Warning))
        return;
    QList<SavedText> texts = m_texts;
    texts.removeAt(row);
    // If the write fails, store() tells the user and the row stays.
    store(texts);
}
