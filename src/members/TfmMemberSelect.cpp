/*
 * Lets the user find members by name, pick one and publish its UID, name and phone to the globals
 * gsMemberUID, gsMemberName and gsMemberTel. The first show loads the list with the pattern made
 * from gsSearchStr. 검색 reloads the list from the search box, and searchOutcome then decides
 * whether to choose at once, move the focus to the grid or do nothing. Choosing by button or by
 * double click copies the focused row's fields and accepts. 신규등록 saves a new member through the
 * short form and reloads the last pattern with that member focused; every load replaces m_rows,
 * which the grid reads.
 */
#include "TfmMemberSelect.h"

#include "DataGrid.h"
#include "GlobalVar.h"
#include "MemberDialogParts.h"
#include "MemberStore.h"
#include "Prompt.h"
#include "RowId.h"
#include "TfmMemberEditBasic.h"
#include "VisualTabOrder.h"
#include "WaitCursor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kNameColumn = 2; // after the hidden UID and the centre

// The centre lookup keeps the address of centres, so the dataset passed in must outlive the grid.
// The column order here fixes kNameColumn.
QVector<GridColumn> selectColumns(const Dataset &centres)
{
    // Shows the C_NAME of the centres row whose ID equals this column's value.
    GridColumn centre = GridColumn::make(QStringLiteral("IS_ACTIVE"), QStringLiteral("센터명"), 90);
    centre.lookup = GridLookup{&centres, QStringLiteral("ID"), QStringLiteral("C_NAME")};
    GridColumn regDate = GridColumn::make(QStringLiteral("REG_DATE"), QStringLiteral("등록일자"), 90);
    regDate.alignment = Qt::AlignCenter;
    return {GridColumn::hidden(QStringLiteral("UID")),
            centre,
            GridColumn::make(QStringLiteral("CNAME"), QStringLiteral("회원명"), 90),
            GridColumn::make(QStringLiteral("SEX"), QStringLiteral("성별"), 45),
            GridColumn::make(QStringLiteral("CTEL"), QStringLiteral("전화번호"), 120),
            GridColumn::make(QStringLiteral("JOBKIND"), QStringLiteral("직업"), 90),
            regDate};
}
} // namespace

// Examples: typed text with 1 match selects at once, and typed text with 0 or 5 matches focuses
// the grid. No text with 1 member focuses the grid, and no text with 0 or 5 members does nothing.
SearchOutcome searchOutcome(bool textTyped, int memberCount)
{
    if (textTyped)
        return memberCount == 1 ? SearchOutcome::SelectAtOnce : SearchOutcome::FocusGrid;
    return memberCount == 1 ? SearchOutcome::FocusGrid : SearchOutcome::Nothing;
}

TfmMemberSelect::TfmMemberSelect(Database &db, const Dataset &centres, QWidget *parent)
    : QDialog(parent), m_db(db), m_centres(centres), edtSearch(new QLineEdit(this)),
      btnSearch(namedButton(this, "btnSearch", QStringLiteral("검색"))),
      btnSelect(namedButton(this, "btnSelect", QStringLiteral("선택"))),
      btnCancel(namedButton(this, "btnCancel", QStringLiteral("취소"))),
      btnNew(namedButton(this, "btnNew", QStringLiteral("신규등록"))), gridMember(new DataGrid(this))
{
    setObjectName(QStringLiteral("TfmMemberSelect"));
    setWindowTitle(QStringLiteral("회원선택"));
    keepVisualTabOrder(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setMaxLength(20);
    gridMember->setObjectName(QStringLiteral("gridMember"));
    gridMember->setColumns(selectColumns(m_centres));
    gridMember->setReadOnly(true);
    // Rows sort by their displayed text, as the user sees them; by name at first.
    gridMember->view()->sortByColumn(kNameColumn, Qt::AscendingOrder);
    // Enter in the search box runs 검색 until focusGrid hands the default to 선택.
    btnSearch->setDefault(true);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("회원명:"), this));
    top->addWidget(edtSearch, 1);
    for (QPushButton *b : {btnSearch, btnSelect, btnCancel, btnNew})
        top->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(gridMember, 1);
    setFixedSize(640, 420);

    connect(btnSearch, &QPushButton::clicked, this, &TfmMemberSelect::btnSearchClick);
    connect(btnSelect, &QPushButton::clicked, this, &TfmMemberSelect::btnSelectClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnNew, &QPushButton::clicked, this, &TfmMemberSelect::btnNewClick);
    // A double click chooses the row just as 선택 does.
    connect(gridMember, &DataGrid::recordDoubleClicked, this, &TfmMemberSelect::btnSelectClick);
}

void TfmMemberSelect::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show loads the list, so gsSearchStr must be set before the dialog is shown,
    // as selectMember does.
    if (m_opened)
        return;
    m_opened = true;
    runGuarded([this] { openList(memberNamePattern(gsSearchStr)); });
}

void TfmMemberSelect::openList(const QString &pattern, const QString &focusUid)
{
    WaitCursor wait; // listing every member of a large centre takes a moment
    // Kept so that btnNewClick can reload the same search after a registration.
    m_pattern = pattern;
    m_rows = MemberStore(m_db).selectByName(pattern);
    // The grid is bound to m_rows again after the rows are replaced.
    gridMember->setDataset(&m_rows);
    const QVector<int> &shown = gridMember->model()->shownRecNos();
    // By default the first record the grid shows, in its sort order, gets the focus; -1 on an
    // empty list leaves no current row.
    int focus = shown.isEmpty() ? -1 : shown.first();
    // A UID that is not in the new list, such as a new member whose name does not match the
    // pattern, leaves the first row focused.
    if (!focusUid.isEmpty() && m_rows.locate(QStringLiteral("UID"), focusUid))
        focus = m_rows.recNo();
    if (focus >= 0)
        gridMember->setCurrentRecNo(focus);
}

QString TfmMemberSelect::focusedValue(const QString &field) const
{
    const int recNo = gridMember->currentRecNo();
    // No focused row gives an empty string.
    return recNo < 0 ? QString() : m_rows.value(recNo, field).toString();
}

QString TfmMemberSelect::focusedUid() const { return focusedValue(QStringLiteral("UID")); }

void TfmMemberSelect::focusGrid()
{
    gridMember->view()->setFocus();
    btnSearch->setDefault(false);
    btnSelect->setDefault(true);
}

void TfmMemberSelect::btnSearchClick()
{
    const QString pattern = memberNamePattern(edtSearch->text());
    // Only a pattern of exactly % counts as no text typed; any other pattern counts as typed text.
    const bool typed = pattern != u"%";
    // When loading fails, the focus and the default button stay as they were.
    if (!runGuarded([&] { openList(pattern); }))
        return;
    switch (searchOutcome(typed, m_rows.recordCount())) {
    case SearchOutcome::SelectAtOnce:
        btnSelectClick();
        break;
    case SearchOutcome::FocusGrid:
        focusGrid();
        break;
    case SearchOutcome::Nothing:
        break;
    }
}

void TfmMemberSelect::btnSelectClick()
{
    // With no focused row, all three globals become empty and the dialog still accepts.
    gsMemberUID = focusedUid();
    gsMemberName = focusedValue(QStringLiteral("CNAME"));
    gsMemberTel = focusedValue(QStringLiteral("CTEL"));
    accept();
}

void TfmMemberSelect::btnNewClick()
{
    TfmMemberEditBasic form(m_centres, this);
    QString uid;
    // The form calls this to save. uid is captured by reference and set only when the insert
    // succeeded, which the returned flag also reports.
    form.setSaveAction([&] {
        MemberRecord record = form.record();
        // A fresh row id and the current company are filled in here rather than by the form.
        record.uid = newRowId();
        record.companyId = gsCompID;
        const bool saved = runGuarded([&] { MemberStore(m_db).insertBasic(record); });
        if (saved)
            uid = record.uid;
        return saved;
    });
    // When the form is not accepted, the list is left as it is.
    if (!m_runDialog(form))
        return;
    runGuarded([&] { openList(m_pattern, uid); });
}

bool selectMember(QWidget *parent, Database &db, const Dataset &centres, const QString &searchText)
{
    TfmMemberSelect dialog(db, centres, parent);
    // Set before exec so that the first showEvent searches with it.
    dialog.gsSearchStr = searchText;
    return dialog.exec() == QDialog::Accepted;
}
