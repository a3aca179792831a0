/*
 * Lists one member's notes in a table with a hidden ID column and opens TfmHistoryEdit to add or
 * change one. Every read and write goes through CustomerHistoryStore on the shared Database inside
 * runGuarded, and its bool result decides whether later steps run. refresh() rebuilds the whole
 * table and keeps focus by note ID, and focusedId() reads that ID back. The buttons therefore act
 * on a stored key rather than on a row position. CustomerID has to be set before the first show,
 * because that is when the notes load.
 */
#include "TfmCustomerHistory.h"

#include "CommonTexts.h"
#include "CustomerHistoryStore.h"
#include "MemberDialogParts.h"
#include "Prompt.h"
#include "TfmHistoryEdit.h"
#include "VisualTabOrder.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// These are the column indexes of gridHistory. ColId is hidden and only carries each note's ID.
enum Column { ColId, ColDate, ColText };
} // namespace

TfmCustomerHistory::TfmCustomerHistory(Database &db, QWidget *parent)
    : QDialog(parent), m_db(db), gridHistory(new QTableWidget(0, 3, this))
{
    setObjectName(QStringLiteral("TfmCustomerHistory"));
    setWindowTitle(QStringLiteral("회원 개인기록"));
    keepVisualTabOrder(this);
    auto *buttons = new QHBoxLayout;
    connect(namedButton(this, "btnInsert", QStringLiteral("등록"), buttons), &QPushButton::clicked, this,
            &TfmCustomerHistory::btnInsertClick);
    connect(namedButton(this, "btnEdit", QStringLiteral("수정"), buttons), &QPushButton::clicked, this,
            &TfmCustomerHistory::btnEditClick);
    connect(namedButton(this, "btnDelete", QStringLiteral("삭제"), buttons), &QPushButton::clicked, this,
            &TfmCustomerHistory::btnDeleteClick);
    buttons->addStretch();

    gridHistory->setObjectName(QStringLiteral("gridHistory"));
    gridHistory->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("날짜"), QStringLiteral("기록사항")});
    gridHistory->setColumnHidden(ColId, true);
    gridHistory->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridHistory->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridHistory->setSelectionMode(QAbstractItemView::SingleSelection);
    gridHistory->setSortingEnabled(false);
    gridHistory->setWordWrap(true);
    gridHistory->verticalHeader()->hide();
    gridHistory->horizontalHeader()->setSectionResizeMode(ColDate, QHeaderView::ResizeToContents);
    gridHistory->horizontalHeader()->setStretchLastSection(true);
    // Rows grow to show the whole note, also when the column width changes.
    connect(gridHistory->horizontalHeader(), &QHeaderView::sectionResized, gridHistory,
            &QTableWidget::resizeRowsToContents);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(gridHistory, 1);
    setFixedSize(560, 420);
}

void TfmCustomerHistory::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Notes load only on the first show, by which time showCustomerHistory has already set
    // CustomerID. Later shows do not re-read.
    if (m_shown)
        return;
    m_shown = true;
    runGuarded([this] { refresh(); });
}

void TfmCustomerHistory::refresh()
{
    // The focused ID is read before the rows are replaced. If that note is gone, focus goes to row
    // 0. An empty list leaves focus at -1, so no current cell is set.
    const int keep = focusedId();
    Dataset notes = CustomerHistoryStore(m_db).select(CustomerID);
    gridHistory->setRowCount(notes.recordCount());
    int focus = notes.isEmpty() ? -1 : 0;
    for (int r = 0; r < notes.recordCount(); ++r) {
        const int id = notes.value(r, QStringLiteral("ID")).toInt();
        auto *date = new QTableWidgetItem(notes.value(r, QStringLiteral("R_DATE")).toDate().toString(QStringLiteral("yyyy-MM-dd")));
        date->setTextAlignment(Qt::AlignCenter);
        auto *idItem = new QTableWidgetItem(QString::number(id));
        // The ID is also kept as int item data, which focusedId() reads instead of parsing the
        // cell text.
        idItem->setData(Qt::UserRole, id);
        gridHistory->setItem(r, ColId, idItem);
        gridHistory->setItem(r, ColDate, date);
        gridHistory->setItem(r, ColText, new QTableWidgetItem(notes.value(r, QStringLiteral("BIGO")).toString()));
        if (id == keep)
            focus = r;
    }
    gridHistory->resizeRowsToContents();
    if (focus >= 0)
        gridHistory->setCurrentCell(focus, ColText);
}

int TfmCustomerHistory::focusedId() const
{
    const int row = gridHistory->currentRow();
    return row < 0 || !gridHistory->item(row, ColId) ? -1 : gridHistory->item(row, ColId)->data(Qt::UserRole).toInt();
}

// The note dialog saves while it is open: a failed save keeps what was typed.
void TfmCustomerHistory::btnInsertClick()
{
    TfmHistoryEdit edit(this);
    edit.setNote(QDate::currentDate(), QString());
    // The save lambda captures edit by reference. This holds because it only runs inside
    // m_runDialog below. The list refreshes only when the runner reports the dialog accepted.
    edit.setSaveAction([&] {
        return runGuarded([&] { CustomerHistoryStore(m_db).insert(CustomerID, edit.date(), edit.text()); });
    });
    if (m_runDialog(edit))
        runGuarded([this] { refresh(); });
}

// A save over another workstation's later change is refused; the dialog then shows that change.
void TfmCustomerHistory::btnEditClick()
{
    const int id = focusedId();
    if (id < 0)
        return;
    // The dialog starts from the note as stored, read by its ID, not from the grid's texts.
    TfmHistoryEdit edit(this);
    // changeNo carries the CHANGE_NO read with the note into update(). showStored renews it, so
    // after a refused save a second save is checked against the newer row.
    int changeNo = 0;
    // The lambda re-reads all of the member's notes and finds this one by ID. It returns false
    // when the note no longer exists.
    const auto showStored = [&] {
        Dataset notes = CustomerHistoryStore(m_db).select(CustomerID);
        if (!notes.locate(QStringLiteral("ID"), id))
            return false;
        edit.setNote(notes.value(QStringLiteral("R_DATE")).toDate(), notes.value(QStringLiteral("BIGO")).toString());
        changeNo = notes.value(QStringLiteral("CHANGE_NO")).toInt();
        return true;
    };
    bool found = false;
    // A failed read ends here without opening the dialog. A note that has gone refreshes the list
    // instead, so its row disappears.
    if (!runGuarded([&] { found = showStored(); }))
        return;
    if (!found) {
        runGuarded([this] { refresh(); }); // deleted meanwhile
        return;
    }
    edit.setSaveAction([&] {
        DbError::Kind failure = DbError::Kind::Other;
        const bool saved = runGuarded(
            [&] { CustomerHistoryStore(m_db).update(id, edit.date(), edit.text(), changeNo); }, &failure);
        // Only a StaleRow failure reloads the fields and the table, replacing the typed text with
        // the stored version. Other failures keep what was typed. Either way the action returns
        // false, so the dialog stays open.
        if (!saved && failure == DbError::Kind::StaleRow)
            runGuarded([&] {
                showStored();
                refresh();
            });
        return saved;
    });
    if (m_runDialog(edit))
        runGuarded([this] { refresh(); });
}

void TfmCustomerHistory::btnDeleteClick()
{
    const int id = focusedId();
    // Nothing happens without a focused note or when the user cancels the question.
    if (id < 0 || !Prompt::instance().askOkCancel(CommonTexts::deleteWarning, CommonTexts::deleteCaption))
        return;
    runGuarded([&] {
        // After the removal the deleted ID can no longer be found in refresh(), so focus falls to
        // the first row.
        CustomerHistoryStore(m_db).remove(id);
        refresh();
    });
}

void showCustomerHistory(QWidget *parent, Database &db, const QString &customerId)
{
    // An empty ID only shows the select-member message. Otherwise CustomerID is set before exec(),
    // whose show triggers the first load.
    if (customerId.isEmpty()) {
        Prompt::instance().message(CommonTexts::selectMember);
        return;
    }
    TfmCustomerHistory dialog(db, parent);
    dialog.CustomerID = customerId;
    dialog.exec();
}
