#include "TfmMemberSelect.h"

#include "Dataset.h"
#include "GlobalVar.h"
#include "MemberDialogParts.h"
#include "MemberStore.h"
#include "Prompt.h"
#include "RowId.h"
#include "TfmMemberEditBasic.h"
#include "VisualTabOrder.h"
#include "WaitCursor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
enum Column { ColUid, ColCentre, ColName, ColSex, ColTel, ColJob, ColRegDate, ColumnCount };

QString centreName(const Dataset &centres, const QVariant &id)
{
    for (int i = 0; i < centres.recordCount(); ++i)
        if (!id.isNull() && centres.value(i, QStringLiteral("ID")).toInt() == id.toInt())
            return centres.value(i, QStringLiteral("C_NAME")).toString();
    return {};
}
} // namespace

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
      btnNew(namedButton(this, "btnNew", QStringLiteral("신규등록"))), gridMember(new QTableWidget(0, ColumnCount, this))
{
    setObjectName(QStringLiteral("TfmMemberSelect"));
    setWindowTitle(QStringLiteral("회원선택"));
    keepVisualTabOrder(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setMaxLength(20);
    gridMember->setObjectName(QStringLiteral("gridMember"));
    gridMember->setHorizontalHeaderLabels({QStringLiteral("UID"), QStringLiteral("센터명"), QStringLiteral("회원명"),
                                           QStringLiteral("성별"), QStringLiteral("전화번호"), QStringLiteral("직업"),
                                           QStringLiteral("등록일자")});
    gridMember->setColumnHidden(ColUid, true);
    gridMember->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridMember->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridMember->setSelectionMode(QAbstractItemView::SingleSelection);
    gridMember->verticalHeader()->hide();
    gridMember->horizontalHeader()->setStretchLastSection(true);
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
    connect(gridMember, &QTableWidget::cellDoubleClicked, this, &TfmMemberSelect::btnSelectClick);
}

void TfmMemberSelect::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_opened)
        return;
    m_opened = true;
    runGuarded([this] { openList(memberNamePattern(gsSearchStr)); });
}

void TfmMemberSelect::openList(const QString &pattern, const QString &focusUid)
{
    WaitCursor wait; // listing every member of a large centre takes a moment
    m_pattern = pattern;
    Dataset rows = MemberStore(m_db).selectByName(pattern);
    gridMember->setSortingEnabled(false);
    gridMember->setRowCount(0);
    gridMember->setRowCount(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString cells[ColumnCount] = {
            rows.value(r, QStringLiteral("UID")).toString(),
            centreName(m_centres, rows.value(r, QStringLiteral("IS_ACTIVE"))),
            rows.value(r, QStringLiteral("CNAME")).toString(),
            rows.value(r, QStringLiteral("SEX")).toString(),
            rows.value(r, QStringLiteral("CTEL")).toString(),
            rows.value(r, QStringLiteral("JOBKIND")).toString(),
            rows.value(r, QStringLiteral("REG_DATE")).toDate().toString(QStringLiteral("yyyy-MM-dd")),
        };
        for (int c = 0; c < ColumnCount; ++c)
            gridMember->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // Rows sort by their displayed text, as the user sees them.
    gridMember->setSortingEnabled(true);
    gridMember->sortByColumn(ColName, Qt::AscendingOrder);
    int focusRow = gridMember->rowCount() > 0 ? 0 : -1;
    for (int r = 0; r < gridMember->rowCount() && !focusUid.isEmpty(); ++r)
        if (gridMember->item(r, ColUid)->text() == focusUid)
            focusRow = r;
    if (focusRow >= 0)
        gridMember->setCurrentCell(focusRow, ColName);
}

QString TfmMemberSelect::focusedUid() const
{
    const int row = gridMember->currentRow();
    return row < 0 ? QString() : gridMember->item(row, ColUid)->text();
}

void TfmMemberSelect::focusGrid()
{
    gridMember->setFocus();
    btnSearch->setDefault(false);
    btnSelect->setDefault(true);
}

void TfmMemberSelect::btnSearchClick()
{
    const QString pattern = memberNamePattern(edtSearch->text());
    const bool typed = pattern != u"%";
    if (!runGuarded([&] { openList(pattern); }))
        return;
    switch (searchOutcome(typed, gridMember->rowCount())) {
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
    const int row = gridMember->currentRow();
    auto cell = [&](int column) { return row < 0 ? QString() : gridMember->item(row, column)->text(); };
    gsMemberUID = cell(ColUid);
    gsMemberName = cell(ColName);
    gsMemberTel = cell(ColTel);
    accept();
}

void TfmMemberSelect::btnNewClick()
{
    TfmMemberEditBasic form(m_centres, this);
    QString uid;
    form.setSaveAction([&] {
        MemberRecord record = form.record();
        record.uid = newRowId();
        record.companyId = gsCompID;
        const bool saved = runGuarded([&] { MemberStore(m_db).insertBasic(record); });
        if (saved)
            uid = record.uid;
        return saved;
    });
    if (!m_runDialog(form))
        return;
    runGuarded([&] { openList(m_pattern, uid); });
}

bool selectMember(QWidget *parent, Database &db, const Dataset &centres, const QString &searchText)
{
    TfmMemberSelect dialog(db, centres, parent);
    dialog.gsSearchStr = searchText;
    return dialog.exec() == QDialog::Accepted;
}
