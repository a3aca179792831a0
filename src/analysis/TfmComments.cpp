/*
 * A dialog with one plain-text box for a picture's overall comment. Callers fill it with setText
 * and read it back with text. setSaveAction hands in the step the save button checks before the
 * dialog accepts.
 */
#include "TfmComments.h"

#include "MemberDialogParts.h"
#include "VisualTabOrder.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TfmComments::TfmComments(QWidget *parent) : QDialog(parent), Memo1(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("TfmComments"));
    setWindowTitle(QStringLiteral("분석 코멘트"));
    keepVisualTabOrder(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // The stored comment holds at most this many characters; longer text is cut as typed.
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        const QString all = Memo1->toPlainText();
        if (all.size() > kMaxLength)
            Memo1->setPlainText(all.left(kMaxLength));
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    // The save check passes when no action is set; otherwise it is the action's result.
    layout->addWidget(saveCancelButtons(this, [this] { return !m_save || m_save(); }));
    resize(480, 320);
}

void TfmComments::setText(const QString &text) { Memo1->setPlainText(text); }

QString TfmComments::text() const { return Memo1->toPlainText(); }
