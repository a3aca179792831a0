/*
 * Builds the note editor from a date box and a plain text box. The note length is capped as it is
 * typed, and the save button defers to an optional save action. The owner fills it with setNote(),
 * installs a save action, and reads date() and text() from inside that action while the dialog is
 * still open.
 */
#include "TfmHistoryEdit.h"

#include "CustomerHistoryStore.h"
#include "DateEdit.h"
#include "MemberDialogParts.h"
#include "VisualTabOrder.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TfmHistoryEdit::TfmHistoryEdit(QWidget *parent)
    : QDialog(parent), edtDate(new DateEdit(this)), edtBigo(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("TfmHistoryEdit"));
    setWindowTitle(QStringLiteral("개인기록 등록/수정"));
    keepVisualTabOrder(this);
    edtDate->setObjectName(QStringLiteral("edtDate"));
    edtBigo->setObjectName(QStringLiteral("edtBigo"));
    // The record keeps at most this many characters; longer text is cut as it is typed.
    connect(edtBigo, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = edtBigo->toPlainText();
        // Example: pasting text 10 characters over the limit keeps the first kMaxNoteLength. The
        // setPlainText call fires textChanged again, but that pass is within the limit and changes
        // nothing.
        if (text.size() > CustomerHistoryStore::kMaxNoteLength)
            edtBigo->setPlainText(text.left(CustomerHistoryStore::kMaxNoteLength));
    });

    auto *group = new QGroupBox(QStringLiteral("기록사항"), this);
    auto *form = new QFormLayout(group);
    form->addRow(QStringLiteral("작성일자:"), edtDate);
    form->addRow(QStringLiteral("기록내용:"), edtBigo);
    auto *note = new QLabel(
        QStringLiteral("기록내용이 많을 때는 쉽게 조회를 위해서 여러 건으로 나누어 입력하세요."), group);
    note->setWordWrap(true);
    form->addRow(note);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    // With no save action the check passes. With one, its result alone decides whether the dialog
    // closes.
    layout->addWidget(saveCancelButtons(this, [this] { return !m_save || m_save(); }));
    edtBigo->setFocus();
    setFixedSize(460, 320);
}

void TfmHistoryEdit::setNote(const QDate &date, const QString &text)
{
    // An invalid date, such as a null one read from a note without R_DATE, falls back to today.
    edtDate->setDate(date.isValid() ? date : QDate::currentDate());
    edtBigo->setPlainText(text);
    edtBigo->setFocus();
}

QDate TfmHistoryEdit::date() const { return edtDate->date(); }

QString TfmHistoryEdit::text() const { return edtBigo->toPlainText(); }
