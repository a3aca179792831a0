/*
 * Lets the user pick a locker from the full list, opening on the locker in LockerNo.
 * Double-clicking a row and the select button both go through btnSelectClick, which accepts only a
 * locker whose status is free. After accept, chosenNumber reads the number from the focused row.
 */
#include "TfmLockerSelect.h"

#include "CentreCodes.h"
#include "DataGrid.h"
#include "ErrorBox.h"
#include "MemberDialogParts.h"
#include "Prompt.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TfmLockerSelect::TfmLockerSelect(Database &db, QWidget *parent)
    : TfmDialogParent(parent), m_db(db), gridLocker(new DataGrid(this))
{
    setObjectName(QStringLiteral("TfmLockerSelect"));
    setWindowTitle(QStringLiteral("락커조회"));
    gridLocker->setObjectName(QStringLiteral("gridLocker"));
    m_list.setUpGrid(*gridLocker);
    // A double-click goes through the same free-status check as the button, so it cannot bypass
    // it.
    connect(gridLocker, &DataGrid::recordDoubleClicked, this, &TfmLockerSelect::btnSelectClick);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *select = namedButton(this, "btnSelect", QStringLiteral("선택"), buttons);
    // As the default button, Enter triggers selection.
    select->setDefault(true);
    connect(select, &QPushButton::clicked, this, &TfmLockerSelect::btnSelectClick);
    connect(namedButton(this, "btnCancel", QStringLiteral("취소"), buttons), &QPushButton::clicked, this,
            &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gridLocker, 1);
    layout->addLayout(buttons);
    setMinimumSize(520, 480);
}

void TfmLockerSelect::showEvent(QShowEvent *event)
{
    TfmDialogParent::showEvent(event);
    // The list is reloaded on every show, and the row is searched only after that reload so the
    // search runs over current data.
    runGuarded([this] {
        m_list.refresh(m_db, *gridLocker);
        Dataset &lockers = m_list.LOCKER_DATA_SEL;
        // With LockerNo empty, or not found, the grid keeps the focus the reload gave it.
        if (!LockerNo.isEmpty() && lockers.locate(QStringLiteral("LOCKER_NO"), LockerNo))
            gridLocker->setCurrentRecNo(lockers.recNo());
    });
}

QString TfmLockerSelect::chosenNumber() const
{
    const int recNo = gridLocker->currentRecNo();
    // Returns an empty string when no row is focused.
    return recNo < 0 ? QString() : lockers().value(recNo, QStringLiteral("LOCKER_NO")).toString();
}

void TfmLockerSelect::btnSelectClick()
{
    const int recNo = gridLocker->currentRecNo();
    if (recNo < 0)
        return;
    // Any status other than kLockerFree is refused with a warning, and the dialog stays open.
    if (lockers().value(recNo, QStringLiteral("LOCKER_STATUS")).toInt() != CentreCodes::kLockerFree) {
        Prompt::instance().message(
            QStringLiteral("현재 선택한 락커번호는 사용할 수 없습니다.\r\n다른 락커번호를 선택하세요."),
            Prompt::Icon::Warning);
        return;
    }
    accept();
}
