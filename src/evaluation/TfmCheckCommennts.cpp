/*
 * A dialog for editing an evaluation's comments in a plain text editor with a save button. Callers
 * fill it with setText, run it, and read text() once it is accepted. Save checks the text with
 * EvaluationTexts::commentsProblem and accepts only when that check reports nothing.
 */
#include "TfmCheckCommennts.h"

#include "EvaluationTexts.h"
#include "Prompt.h"
#include "VisualTabOrder.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfmCheckCommennts::TfmCheckCommennts(QWidget *parent)
    : QDialog(parent), memComments(new QPlainTextEdit(this)), btnSave(new QPushButton(QStringLiteral("저장"), this))
{
    setObjectName(QStringLiteral("TfmCheckCommennts"));
    setWindowTitle(QStringLiteral("평가자 의견"));
    memComments->setObjectName(QStringLiteral("memComments"));
    memComments->setTabChangesFocus(false); // a tab is part of the text
    btnSave->setObjectName(QStringLiteral("btnSave"));
    // Keeps the button from becoming the default button, so the Return key does not trigger it.
    btnSave->setAutoDefault(false);
    connect(btnSave, &QPushButton::clicked, this, &TfmCheckCommennts::btnSaveClick);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(memComments, 1);
    layout->addLayout(buttons);
    resize(520, 360);
    keepVisualTabOrder(this);
}

void TfmCheckCommennts::setText(const QString &text) { memComments->setPlainText(text); }

QString TfmCheckCommennts::text() const { return memComments->toPlainText(); }

// A text the server would refuse keeps the dialog open with the text as typed.
void TfmCheckCommennts::btnSaveClick()
{
    // A non-empty result is the message that explains why the text cannot be stored.
    const QString problem = EvaluationTexts::commentsProblem(text());
    if (!problem.isEmpty()) {
        Prompt::instance().message(problem, Prompt::Icon::Warning);
        // Focus goes back to the editor so the text can be shortened right away.
        memComments->setFocus();
        return;
    }
    accept();
}
