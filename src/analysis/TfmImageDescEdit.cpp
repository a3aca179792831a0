/*
 * Asks for a mark number and a description chosen from a dataset of ID and DESCRIPTS rows. Each
 * combo item shows its text and carries its ID as data, and the box starts with nothing selected.
 * The dialog's save button succeeds only when fieldsFilled passes and then the optional action
 * from setSaveAction returns true. Typed descriptions are possible only after allowFreeText.
 */
#include "TfmImageDescEdit.h"

#include "Dataset.h"
#include "MemberDialogParts.h"
#include "Prompt.h"
#include "VisualTabOrder.h"

#include <QComboBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QVBoxLayout>

TfmImageDescEdit::TfmImageDescEdit(const Dataset &descriptions, QWidget *parent)
    : QDialog(parent), edtNo(new QLineEdit(this)), edtDesc(new QComboBox(this))
{
    setObjectName(QStringLiteral("TfmImageDescEdit"));
    setWindowTitle(QStringLiteral("체형변형 범례"));
    keepVisualTabOrder(this);
    edtNo->setObjectName(QStringLiteral("edtNo"));
    // The validator allows 0 to 9999, and an empty box reads as 0. fieldsFilled refuses 0 as well,
    // so only 1 to 9999 can be saved.
    edtNo->setValidator(new QIntValidator(0, 9999, edtNo));
    edtDesc->setObjectName(QStringLiteral("edtDesc"));
    for (int i = 0; i < descriptions.recordCount(); ++i)
        edtDesc->addItem(descriptions.value(i, QStringLiteral("DESCRIPTS")).toString(),
                         descriptions.value(i, QStringLiteral("ID")));
    // With no preselection the user must pick a description, and descriptionId() stays 0 until
    // then.
    edtDesc->setCurrentIndex(-1);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("아이콘No"), edtNo);
    form->addRow(QStringLiteral(" 변형설명"), edtDesc);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // The fields are checked first, so the save action only runs with both filled. Without a save
    // action, filled fields are enough.
    layout->addWidget(saveCancelButtons(this, [this] { return fieldsFilled() && (!m_save || m_save()); }));
    setFixedSize(320, 130);
}

bool TfmImageDescEdit::fieldsFilled()
{
    if (number() <= 0) {
        Prompt::instance().message(QStringLiteral("아이콘No를 입력하세요."));
        edtNo->setFocus();
        return false;
    }
    if (descriptionText().isEmpty()) {
        Prompt::instance().message(QStringLiteral("변형설명을 선택하세요."));
        edtDesc->setFocus();
        return false;
    }
    return true;
}

void TfmImageDescEdit::allowFreeText()
{
    edtDesc->setEditable(true);
    // NoInsert keeps typed text out of the item list. The text is still read back through
    // descriptionText().
    edtDesc->setInsertPolicy(QComboBox::NoInsert);
}

void TfmImageDescEdit::setNumber(int number) { edtNo->setText(QString::number(number)); }

int TfmImageDescEdit::number() const { return edtNo->text().toInt(); }

// findData gives -1 for an unknown ID, which clears the selection.
void TfmImageDescEdit::setDescriptionId(int id) { edtDesc->setCurrentIndex(edtDesc->findData(id)); }

int TfmImageDescEdit::descriptionId() const
{
    return edtDesc->currentIndex() < 0 ? 0 : edtDesc->currentData().toInt();
}

void TfmImageDescEdit::setDescriptionText(const QString &text)
{
    // findText gives -1 for text that is not listed, which clears the selection. An editable box
    // then shows the text anyway, so a stored free-text finding keeps its wording; a non-editable
    // box stays empty.
    const int listed = edtDesc->findText(text);
    edtDesc->setCurrentIndex(listed);
    if (edtDesc->isEditable())
        edtDesc->setEditText(text);
}

QString TfmImageDescEdit::descriptionText() const { return edtDesc->currentText().trimmed(); }
