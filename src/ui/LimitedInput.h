#pragma once

#include <QString>

// An input box that takes at most `maxLength` characters (the column the text goes to), so
// the server never refuses a text after the user typed it. Goes through the Prompt service:
// a prompt that offers a limited box (the dialog prompt) shows one; any other is asked as
// usual and a longer answer is cut.
bool inputLimited(const QString &caption, const QString &label, QString &value, int maxLength);

// What a prompt implements to show a limited input box.
class LimitedInputPrompt {
public:
    virtual ~LimitedInputPrompt() = default;
    virtual bool inputLimited(const QString &caption, const QString &label, QString &value, int maxLength) = 0;
};
