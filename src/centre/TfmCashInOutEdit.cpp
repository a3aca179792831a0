/*
 * A dialog that edits one cash entry: its date, centre, account, description, and amount received
 * and paid out. setEntry fills the controls and keeps the whole entry in m_start. entry() returns
 * m_start with the edited fields overwritten, so any fields the dialog does not show come back
 * unchanged. validate refuses to save while no account is selected.
 */
#include "TfmCashInOutEdit.h"

#include "Dataset.h"
#include "DialogFields.h"
#include "Prompt.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using DialogFields::amountBox;
using DialogFields::listOf;

TfmCashInOutEdit::TfmCashInOutEdit(const Dataset &centres, const Dataset &accounts, QWidget *parent)
    : TfmDialogParent(parent), dtpDate(DialogFields::dateBox(this, "dtpDate")),
      cbbCenter(listOf(this, "cbbCenter", centres, QStringLiteral("C_NAME"))),
      cbbKind(listOf(this, "cbbKind", accounts, QStringLiteral("K_NAME"))), edtDesc(new QLineEdit(this)),
      edtIn(amountBox(this, "edtIn")), edtOut(amountBox(this, "edtOut"))
{
    setObjectName(QStringLiteral("TfmCashInOutEdit"));
    setWindowTitle(QStringLiteral("입출금 등록"));
    edtDesc->setObjectName(QStringLiteral("edtDesc"));
    edtDesc->setMaxLength(50);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("날짜"), dtpDate);
    form->addRow(QStringLiteral("센터명"), cbbCenter);
    form->addRow(QStringLiteral("계정과목"), cbbKind);
    form->addRow(QStringLiteral("입출금내역"), edtDesc);
    form->addRow(QStringLiteral("입금"), edtIn);
    form->addRow(QStringLiteral("출금"), edtOut);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    addSaveCancel(layout);
    setMinimumWidth(360);
    // Defaults are filled here so the dialog works without setEntry. A caller's setEntry replaces
    // them.
    setEntry(CashEntry{QDate::currentDate(), 0, QString(), 0, 0, 1, 0});
}

void TfmCashInOutEdit::setEntry(const CashEntry &entry)
{
    m_start = entry;
    // An entry without a valid date opens on today.
    dtpDate->setDate(entry.date.isValid() ? entry.date : QDate::currentDate());
    // findData returns -1 when no item carries that value, which leaves the combo box with nothing
    // selected. A new entry's account 0 then shows no account until the user picks one.
    cbbCenter->setCurrentIndex(cbbCenter->findData(entry.centre));
    cbbKind->setCurrentIndex(cbbKind->findData(entry.account));
    edtDesc->setText(entry.text);
    edtIn->setValue(entry.in);
    edtOut->setValue(entry.out);
}

CashEntry TfmCashInOutEdit::entry() const
{
    CashEntry e = m_start;
    e.date = dtpDate->date();
    // With no centre selected, the empty data converts to 0.
    e.centre = cbbCenter->currentData().toInt();
    e.account = cbbKind->currentIndex() < 0 ? 0 : cbbKind->currentData().toInt();
    e.text = edtDesc->text();
    e.in = edtIn->value();
    e.out = edtOut->value();
    return e;
}

bool TfmCashInOutEdit::validate()
{
    if (cbbKind->currentIndex() >= 0)
        return true;
    Prompt::instance().message(QStringLiteral("계정과목을 선택하세요."), Prompt::Icon::Warning);
    cbbKind->setFocus();
    return false;
}
