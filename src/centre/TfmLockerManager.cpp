/*
 * Manages the locker table through a grid and two side groups. One group creates a numbered range
 * of lockers under an optional letter group, and the other changes the focused locker's status and
 * remark. Each write goes through a LockerStore on the shared database and is followed by refresh,
 * which reloads the LockerList's dataset into the grid. Every time the dialog is shown the list is
 * reloaded, so changes made elsewhere appear.
 */
#include "TfmLockerManager.h"

#include "CentreCodes.h"
#include "DataGrid.h"
#include "ErrorBox.h"
#include "LockerStore.h"
#include "MemberDialogParts.h"
#include "Prompt.h"
#include "WaitCursor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// Builds a line edit that accepts only text matching pattern; the validator is parented to the
// edit so it is deleted with it.
QLineEdit *field(QWidget *parent, const char *name, const QString &text, const QString &pattern)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    return edit;
}
// More than this many lockers at once is asked about first: a slip in the end number.
constexpr int kAskAbove = 100;
} // namespace

TfmLockerManager::TfmLockerManager(Database &db, QWidget *parent)
    : TfmDialogParent(parent), m_db(db), gridLocker(new DataGrid(this))
{
    setObjectName(QStringLiteral("TfmLockerManager"));
    setWindowTitle(QStringLiteral("락커관리"));
    gridLocker->setObjectName(QStringLiteral("gridLocker"));
    m_list.setUpGrid(*gridLocker);
    auto *side = new QVBoxLayout;
    side->addWidget(buildCreateGroup());
    side->addWidget(buildStatusGroup());
    side->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(gridLocker, 1);
    layout->addLayout(side);
    setMinimumSize(760, 520);
}

QWidget *TfmLockerManager::buildCreateGroup()
{
    auto *group = new QGroupBox(QStringLiteral("일괄생성"), this);
    // Up to six digits each, so toInt cannot overflow; an emptied field reads as 0 in
    // btnCreateClick.
    edtStart = field(group, "edtStart", QStringLiteral("1"), QStringLiteral("[0-9]{1,6}"));
    edtEnd = field(group, "edtEnd", QStringLiteral("100"), QStringLiteral("[0-9]{1,6}"));
    // Zero to two letters; any case may be typed, because the text is uppercased when the lockers
    // are created.
    edtGroup = field(group, "edtGroup", QStringLiteral("A"), QStringLiteral("[A-Za-z]{0,2}"));
    edtGroup->setMaxLength(2);
    auto *prefix = new QHBoxLayout;
    prefix->addWidget(edtGroup);
    prefix->addWidget(new QLabel(QStringLiteral("(알파벳 2자)"), group));
    auto *form = new QFormLayout(group);
    form->addRow(QStringLiteral("시작번호:"), edtStart);
    form->addRow(QStringLiteral("종료번호:"), edtEnd);
    form->addRow(QStringLiteral("락커그룹:"), prefix);
    QPushButton *create = namedButton(group, "btnCreate", QStringLiteral("생성"));
    connect(create, &QPushButton::clicked, this, &TfmLockerManager::btnCreateClick);
    form->addRow(create);
    // The progress bar stays hidden except while a creation runs.
    prgCreate = new QProgressBar(group);
    prgCreate->setObjectName(QStringLiteral("prgCreate"));
    prgCreate->hide();
    form->addRow(prgCreate);
    return group;
}

QWidget *TfmLockerManager::buildStatusGroup()
{
    auto *group = new QGroupBox(QStringLiteral("상태변경"), this);
    cbbStatus = new QComboBox(group);
    cbbStatus->setObjectName(QStringLiteral("cbbStatus"));
    CentreCodes::fill(cbbStatus, CentreCodes::lockerStates());
    edtBigo = new QLineEdit(group);
    edtBigo->setObjectName(QStringLiteral("edtBigo"));
    edtBigo->setMaxLength(20);
    auto *form = new QFormLayout(group);
    form->addRow(QStringLiteral("변경상태:"), cbbStatus);
    form->addRow(QStringLiteral("비고사항:"), edtBigo);
    QPushButton *change = namedButton(group, "btnChange", QStringLiteral("변경"));
    connect(change, &QPushButton::clicked, this, &TfmLockerManager::btnChangeClick);
    form->addRow(change);
    return group;
}

void TfmLockerManager::showEvent(QShowEvent *event)
{
    TfmDialogParent::showEvent(event);
    // The base class handles the show first, then the list is reloaded from the database.
    refresh();
}

void TfmLockerManager::refresh()
{
    // A failed load is left to runGuarded, and the grid keeps what it showed before.
    runGuarded([this] { m_list.refresh(m_db, *gridLocker); });
}

void TfmLockerManager::btnCreateClick()
{
    // Example: start 1 and end 100 give count 100, which is created without asking, while start 1
    // and end 101 give 101 and the user is asked first. If end is below start, nothing happens and
    // no message is shown.
    const int start = edtStart->text().toInt();
    const int end = edtEnd->text().toInt();
    if (end < start)
        return;
    const int count = end - start + 1;
    if (count > kAskAbove &&
        !Prompt::instance().askYesNo(QStringLiteral("락커 %1개를 생성합니다.\r\n계속할까요?").arg(count),
                                     QStringLiteral("락커관리"), Prompt::Icon::Question))
        return;
    QStringList existing;
    {
        WaitCursor wait;
        prgCreate->setRange(0, count);
        prgCreate->setValue(0);
        prgCreate->show();
        runGuarded([&] {
            // createRange gets the uppercased group and the inclusive range, and returns the
            // numbers that already existed and were skipped. The callback moves the bar to the
            // count done so far; its second argument is not used.
            existing = LockerStore(m_db).createRange(edtGroup->text().toUpper(), start, end, [this](int done, int) {
                prgCreate->setValue(done);
                prgCreate->repaint(); // no event loop runs while the transaction is open
            });
        });
        // The bar is hidden whether or not the creation succeeded, and the wait cursor ends with
        // this block, before the list is reloaded and any message is shown.
        prgCreate->hide();
    }
    // Reloaded even after a failure, so the grid shows whatever part of the range the store did
    // write.
    refresh();
    if (!existing.isEmpty())
        Prompt::instance().message(QStringLiteral("이미 있는 락커번호는 만들지 않았습니다:\r\n") +
                                       existing.join(QStringLiteral(", ")),
                                   Prompt::Icon::Information);
}

void TfmLockerManager::btnChangeClick()
{
    // A negative record number means no row is focused, and the change is skipped.
    const int recNo = gridLocker->currentRecNo();
    if (recNo < 0)
        return;
    // The ID is read before the write because refresh reloads the dataset and the row position may
    // then differ.
    const int id = lockers().value(recNo, QStringLiteral("ID")).toInt();
    if (!runGuarded([&] { LockerStore(m_db).setStatus(id, cbbStatus->currentData().toInt(), edtBigo->text()); }))
        return;
    refresh();
    // The changed locker is found again by ID after the reload; if it is gone, the focus stays
    // where refresh left it.
    if (m_list.LOCKER_DATA_SEL.locate(QStringLiteral("ID"), id))
        gridLocker->setCurrentRecNo(m_list.LOCKER_DATA_SEL.recNo());
}
