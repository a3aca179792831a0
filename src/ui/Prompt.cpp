/*
 * Sends every dialog through one replaceable Prompt, held by a function-local static that starts
 * as a dialog-backed implementation until install swaps in another. inputLimited prefers a
 * prompt's own capped box, and showDbError loops the error box through reconnect attempts.
 * runGuarded runs an action, catches what it throws and passes it to showDbError or showException,
 * which picks the Korean text or a generic message with the English text as detail.
 */
#include "Prompt.h"

#include "DbError.h"
#include "ErrorBox.h"
#include "LimitedInput.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <exception>
#include <memory>

namespace {

// Maps the prompt's icon to the message box icon; Information and any value outside the enum reach
// the Information return below.
QMessageBox::Icon boxIcon(Prompt::Icon icon)
{
    switch (icon) {
    case Prompt::Icon::Warning:
        return QMessageBox::Warning;
    case Prompt::Icon::Error:
        return QMessageBox::Critical;
    case Prompt::Icon::Question:
        return QMessageBox::Question;
    case Prompt::Icon::Information:
        break;
    }
    return QMessageBox::Information;
}

// The default prompt uses real Qt dialogs, each modal on the active window, and is also a
// LimitedInputPrompt, so inputLimited can give it a length-capped box.
class DialogPrompt final : public Prompt, public LimitedInputPrompt {
public:
    void message(const QString &text, Icon icon, const QString &caption) override
    {
        // Only message replaces an empty caption with the application display name; the ask
        // methods pass the caption through as given.
        QMessageBox box(boxIcon(icon), caption.isEmpty() ? QApplication::applicationDisplayName() : caption, text,
                        QMessageBox::Ok, QApplication::activeWindow());
        box.exec();
    }
    bool askYesNo(const QString &text, const QString &caption, Icon icon) override
    {
        QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
        return box.exec() == QMessageBox::Yes;
    }
    bool askOkCancel(const QString &text, const QString &caption, Icon icon) override
    {
        QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                        QApplication::activeWindow());
        return box.exec() == QMessageBox::Ok;
    }
    Choice askSaveDiscardCancel(const QString &text, const QString &caption) override
    {
        QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::NoButton, QApplication::activeWindow());
        QPushButton *save = box.addButton(QStringLiteral("저장"), QMessageBox::AcceptRole);
        QPushButton *discard = box.addButton(QStringLiteral("저장 안 함"), QMessageBox::DestructiveRole);
        QPushButton *cancel = box.addButton(QStringLiteral("취소"), QMessageBox::RejectRole);
        box.setDefaultButton(save);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == save)
            return Choice::Save;
        // Anything other than Save or Discard, including closing with Escape, counts as Cancel.
        return box.clickedButton() == discard ? Choice::Discard : Choice::Cancel;
    }
    bool input(const QString &caption, const QString &label, QString &value, bool password) override
    {
        bool ok = false;
        const QString typed = QInputDialog::getText(QApplication::activeWindow(), caption, label,
                                                    password ? QLineEdit::Password : QLineEdit::Normal, value, &ok);
        if (ok)
            value = typed;
        return ok;
    }
    bool inputLimited(const QString &caption, const QString &label, QString &value, int maxLength) override
    {
        QInputDialog dialog(QApplication::activeWindow());
        dialog.setWindowTitle(caption);
        dialog.setLabelText(label);
        // A preset longer than the limit is cut first: with maxLength 10, a 12-character value
        // shows its first 10.
        dialog.setTextValue(value.left(maxLength));
        // The dialog's own line edit: typing stops at the column's length instead of the
        // server refusing the text afterwards.
        if (auto *edit = dialog.findChild<QLineEdit *>())
            edit->setMaxLength(maxLength);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        value = dialog.textValue();
        return true;
    }
    QString saveFileName(const QString &caption, const QString &folder, const QString &filter) override
    {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, folder, filter);
    }
    QString openFileName(const QString &caption, const QString &folder, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder, filter);
    }
    bool errorBox(const QString &text, const QString &detail, bool offerReconnect) override
    {
        ErrorBox box(text, detail, offerReconnect, QApplication::activeWindow());
        box.exec();
        return box.reconnectChosen();
    }
};

const QString kErrorCaption = QStringLiteral("오류");
const QString kUnexpected = QStringLiteral("예기치 않은 오류로 작업을 멈췄습니다. 프로그램은 계속 사용할 수 있습니다.");

bool hasHangul(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; });
}

// Our own exceptions carry Korean texts; a library's English one goes behind "자세히".
void showException(const char *what)
{
    // A null what, as from the catch-all in runGuarded, gives empty text with no Hangul, so the
    // generic message shows with an empty detail.
    const QString text = QString::fromUtf8(what ? what : "");
    if (hasHangul(text))
        showErrorBox(text);
    else
        Prompt::instance().errorBox(kUnexpected, text, false);
}
const QString kReconnected = QStringLiteral("서버에 다시 연결했습니다. 하던 작업을 다시 하세요.");

std::unique_ptr<Prompt> &current()
{
    static std::unique_ptr<Prompt> prompt = std::make_unique<DialogPrompt>();
    return prompt;
}

} // namespace

Prompt &Prompt::instance() { return *current(); }

void Prompt::install(Prompt *prompt)
{
    // reset deletes the previous prompt, so a reference from an earlier instance() call must not
    // be used after install.
    if (prompt)
        current().reset(prompt);
    else
        current() = std::make_unique<DialogPrompt>();
}

bool inputLimited(const QString &caption, const QString &label, QString &value, int maxLength)
{
    Prompt &prompt = Prompt::instance();
    // A prompt implementing LimitedInputPrompt shows its own capped box; any other gets the plain
    // input box and the answer is cut afterwards.
    if (auto *limited = dynamic_cast<LimitedInputPrompt *>(&prompt))
        return limited->inputLimited(caption, label, value, maxLength);
    if (!prompt.input(caption, label, value))
        return false;
    value.truncate(maxLength);
    return true;
}

// The fallback for prompts that don't override it drops the detail and the reconnect offer and
// returns false, so showDbError shows one box and stops.
bool Prompt::errorBox(const QString &text, const QString &, bool)
{
    message(text, Icon::Error, kErrorCaption);
    return false;
}

void showErrorBox(const QString &message) { Prompt::instance().message(message, Prompt::Icon::Error, kErrorCaption); }

void showDbError(const DbError &error)
{
    // Copied once, so whether 다시 시도 is offered depends on the first error's reconnect in every
    // round; later errors only supply new text and detail.
    std::function<void()> reconnect = error.reconnect;
    QString text = error.message();
    QString detail = error.detail();
    // Choosing retry calls reconnect: success reports it and returns, and a further DbError loops
    // with its text. Cancel ends the loop, and other exceptions from reconnect leave this
    // function.
    while (Prompt::instance().errorBox(text, detail, bool(reconnect))) {
        try {
            reconnect();
            Prompt::instance().message(kReconnected);
            return;
        } catch (const DbError &again) {
            text = again.message();
            detail = again.detail();
        }
    }
}

bool runGuarded(const std::function<void()> &action) { return runGuarded(action, nullptr); }

bool runGuarded(const std::function<void()> &action, DbError::Kind *failure)
{
    try {
        action();
        return true;
    } catch (const DbError &e) {
        // Pops one override-cursor level before the box, so a wait cursor set for the action
        // doesn't stay over the dialog.
        QApplication::restoreOverrideCursor();
        // failure is written only for a DbError and left as it was for any other exception.
        if (failure)
            *failure = e.kind();
        showDbError(e);
        return false;
    } catch (const std::exception &e) {
        QApplication::restoreOverrideCursor();
        showException(e.what());
        return false;
    } catch (...) {
        QApplication::restoreOverrideCursor();
        showException(nullptr);
        return false;
    }
}
