/*
 * Builds the short registration form: eight labelled fields in one form layout, with save/cancel
 * buttons whose save action decides whether the form closes. record() reads the fields back into a
 * MemberRecord when the caller needs them.
 */
#include "TfmMemberEditBasic.h"

#include "MemberChoices.h"
#include "MemberDialogParts.h"
#include "NullableDateEdit.h"
#include "VisualTabOrder.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {
// Creates a named line edit that accepts at most maxLength characters; longer typed or pasted text
// is cut, so a 25-character name keeps its first 20.
QLineEdit *line(QWidget *parent, const char *name, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}
} // namespace

// The length caps used here are 20 for name, 30 for job, 50 for telephone and e-mail, and 255 for
// remarks.
TfmMemberEditBasic::TfmMemberEditBasic(const Dataset &centres, QWidget *parent)
    : QDialog(parent), edtRegDate(new NullableDateEdit(this)), edtName(line(this, "edtName", 20)),
      edtJob(line(this, "edtJob", 30)), edtTel(line(this, "edtTel", 50)), edtEmail(line(this, "edtEmail", 50)),
      edtRemarks(line(this, "edtRemarks", 255)), cbbSex(new QComboBox(this)), cbbCenter(new QComboBox(this))
{
    setObjectName(QStringLiteral("TfmMemberEditBasic"));
    setWindowTitle(QStringLiteral("회원정보"));
    keepVisualTabOrder(this);
    edtRegDate->setObjectName(QStringLiteral("edtRegDate"));
    // These are only input method hints; they do not stop other characters being typed.
    edtEmail->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhLatinOnly);
    cbbSex->setObjectName(QStringLiteral("cbbSex"));
    MemberChoices::fillSex(cbbSex);
    cbbCenter->setObjectName(QStringLiteral("cbbCenter"));
    MemberChoices::fillCentres(cbbCenter, centres);
    // An empty centre list leaves the combo with nothing selected; otherwise the first centre is
    // preselected so the form never starts without a centre.
    if (cbbCenter->count() > 0)
        cbbCenter->setCurrentIndex(0);

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("등록일자"), edtRegDate);
    form->addRow(QStringLiteral("성명"), edtName);
    form->addRow(QStringLiteral("성별"), cbbSex);
    form->addRow(QStringLiteral("직업"), edtJob);
    form->addRow(QStringLiteral("전화번호"), edtTel);
    form->addRow(QStringLiteral("이메일"), edtEmail);
    form->addRow(QStringLiteral("비고사항"), edtRemarks);
    form->addRow(QStringLiteral("센터명"), cbbCenter);
    form->addRow(saveCancelButtons(this, [this] { return !m_save || m_save(); }));
    form->setSizeConstraint(QLayout::SetFixedSize);
}

MemberRecord TfmMemberEditBasic::record() const
{
    MemberRecord r;
    r.regDate = edtRegDate->dateOrNull();
    r.cname = edtName->text();
    r.sex = MemberChoices::storedText(cbbSex);
    r.jobkind = edtJob->text();
    r.ctel = edtTel->text();
    r.cemail = edtEmail->text();
    r.cbigo = edtRemarks->text();
    // The chosen centre's id is stored in isActive.
    r.isActive = MemberChoices::centreId(cbbCenter);
    return r;
}
