#pragma once

#include <QString>
#include <functional>

class QWidget;

// Every message box, question, input box and file dialog goes through here, so that tests
// can install a scripted prompt instead of real dialogs.
class Prompt {
public:
    enum class Icon { Information, Warning, Error, Question };
    // The answer to "저장 / 저장 안 함 / 취소".
    enum class Choice { Save, Discard, Cancel };

    virtual ~Prompt() = default;
    virtual void message(const QString &text, Icon icon = Icon::Information, const QString &caption = {}) = 0;
    virtual bool askYesNo(const QString &text, const QString &caption, Icon icon = Icon::Question) = 0;
    virtual bool askOkCancel(const QString &text, const QString &caption, Icon icon = Icon::Warning) = 0;
    // Before unsaved work would be lost: "저장", "저장 안 함" or "취소".
    virtual Choice askSaveDiscardCancel(const QString &text, const QString &caption) = 0;
    // Returns false when the user cancels.
    virtual bool input(const QString &caption, const QString &label, QString &value, bool password = false) = 0;
    virtual QString saveFileName(const QString &caption, const QString &folder, const QString &filter) = 0;
    virtual QString openFileName(const QString &caption, const QString &folder, const QString &filter) = 0;
    // The standard error box: `text` for the user, `detail` (the original message) behind
    // "자세히", and "다시 시도" (connect again) with "취소" when `offerReconnect`. True when
    // "다시 시도" was chosen.
    virtual bool errorBox(const QString &text, const QString &detail, bool offerReconnect);

    static Prompt &instance();
    // Takes ownership; nullptr restores the dialog-based prompt.
    static void install(Prompt *prompt);
};

#include "DbError.h"

// The standard error box for a failed action.
void showErrorBox(const QString &message);

// The standard error box for a database failure. On a broken connection it offers
// "다시 시도" and reconnects as often as the user asks, until it works or they cancel.
void showDbError(const DbError &error);

// Runs one user action; an exception stops it and is shown in the standard error box.
// Returns whether the action ran to the end.
bool runGuarded(const std::function<void()> &action);
// The same; a database failure's kind goes to `failure` (e.g. to reload after a stale save).
bool runGuarded(const std::function<void()> &action, DbError::Kind *failure);
