/*
 * Edits a lecture's name and remark in two length-limited line edits, and refuses to accept the
 * form while the name is blank; setLecture fills the edits, and name() and description() read them
 * back.
 */
#include "TfmLectureRegist.h"

#include "Prompt.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TfmLectureRegist::TfmLectureRegist(QWidget *parent)
    : TfmDialogParent(parent), edtName(new QLineEdit(this)), edtDesc(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TfmLectureRegist"));
    setWindowTitle(QStringLiteral("강의등록/수정"));
    edtName->setObjectName(QStringLiteral("edtName"));
    edtName->setMaxLength(30);
    edtDesc->setObjectName(QStringLiteral("edtDesc"));
    edtDesc->setMaxLength(100);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("강의명"), edtName);
    form->addRow(QStringLiteral("비고"), edtDesc);
    layout->addLayout(form);
    addSaveCancel(layout);
    setMinimumWidth(380);
}

void TfmLectureRegist::setLecture(const QString &name, const QString &description)
{
    edtName->setText(name);
    edtDesc->setText(description);
}

// The name is trimmed, so a name of only spaces counts as empty in validate and is stored without
// its outer spaces; the description is returned as typed.
QString TfmLectureRegist::name() const { return edtName->text().trimmed(); }

QString TfmLectureRegist::description() const { return edtDesc->text(); }

bool TfmLectureRegist::validate()
{
    if (!name().isEmpty())
        return true;
    // On refusal the warning is shown and focus goes to the name so the user can type it at once.
    Prompt::instance().message(QStringLiteral("강좌명을 입력하세요."), Prompt::Icon::Warning);
    edtName->setFocus();
    return false;
}
