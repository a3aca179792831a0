#pragma once

#include <QString>

// The digits typed on the check-in keypad: at most four; a fifth digit starts over with
// itself alone, so a member never has to clear a wrong number first.
class KeypadEntry {
public:
    static constexpr int kDigits = 4;

    void press(QChar digit)
    {
        if (m_text.size() >= kDigits)
            m_text.clear();
        m_text += digit;
    }
    void clear() { m_text.clear(); }
    QString text() const { return m_text; }
    bool complete() const { return m_text.size() == kDigits; }

private:
    QString m_text;
};
