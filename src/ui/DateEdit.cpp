/*
 * Lets a QDateEdit take a whole date typed in one go as well as section by section. keyPressEvent
 * hands each key to typeKey, which collects digits and separators in m_typed while the line edit
 * mirrors them. The date is set when the text is complete, or on Enter, Tab, Escape or focus loss,
 * through finishTyping. parseTyped serves both this path and dateTimeFromText, and an event filter
 * on the calendar popup picks the month it opens at.
 */
#include "DateEdit.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace {
const QString kFormat = QStringLiteral("yyyy-MM-dd");

bool isSeparator(const QString &text)
{
    return text == QStringLiteral("-") || text == QStringLiteral(".") || text == QStringLiteral("/");
}

// Typed this far the text is a whole date: nothing more can follow.
bool isComplete(const QString &text)
{
    // Only '-' is checked because typeKey stores every separator as '-'. "2027-6-14" is complete,
    // but "2027-06-1" is not, since a second day digit could still follow.
    static const QRegularExpression complete(QStringLiteral("^\\d{8}$|^\\d{4}-\\d{1,2}-\\d{2}$"));
    return complete.match(text).hasMatch();
}
} // namespace

DateEdit::DateEdit(QWidget *parent) : QDateEdit(parent)
{
    setDisplayFormat(kFormat);
    setCalendarPopup(true);
    calendarWidget()->installEventFilter(this);
}

QDate DateEdit::parseTyped(const QString &text)
{
    // Plain digits must be exactly 4, 2 and 2, while with separators the month and day may have
    // one digit, so "20270604" and "2027.6.4" give the same date.
    static const QRegularExpression digits(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    static const QRegularExpression separated(QStringLiteral("^(\\d{4})[-./](\\d{1,2})[-./](\\d{1,2})$"));
    const QString trimmed = text.trimmed();
    for (const QRegularExpression *form : {&digits, &separated}) {
        const QRegularExpressionMatch match = form->match(trimmed);
        // Impossible parts such as month 13 give an invalid QDate, which callers treat like no
        // match.
        if (match.hasMatch())
            return QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    }
    return {};
}

QDateTime DateEdit::dateTimeFromText(const QString &text) const
{
    const QDate typed = parseTyped(text);
    // Forms the base parser would reject go through parseTyped first, and anything else falls back
    // to QDateEdit.
    return typed.isValid() ? QDateTime(typed, QTime(0, 0)) : QDateEdit::dateTimeFromText(text);
}

bool DateEdit::startsTyping() const
{
    const QLineEdit *edit = lineEdit();
    // A whole date starts only when all of the text is selected, or when the box shows its special
    // value text, which stands for an empty box.
    return (edit->hasSelectedText() && edit->selectedText() == edit->text()) ||
           (!specialValueText().isEmpty() && edit->text() == specialValueText());
}

void DateEdit::showTyped()
{
    // Signals are blocked so the spin box does not treat the half-typed text as an edit of its
    // own.
    const QSignalBlocker blocker(lineEdit());
    lineEdit()->setText(m_typed);
}

void DateEdit::finishTyping()
{
    if (!m_typing)
        return;
    m_typing = false;
    const QDate typed = parseTyped(m_typed);
    // Setting the date also writes the display; an unusable text gives the old date back.
    setDate(typed.isValid() && typed >= minimumDate() && typed <= maximumDate() ? typed : date());
    // On the last section, as after typing it, so that Tab leaves the box.
    setCurrentSectionIndex(sectionCount() - 1);
    lineEdit()->end(false);
}

bool DateEdit::typeKey(QKeyEvent *event)
{
    const QString text = event->text();
    const bool digit = text.size() == 1 && text.at(0).isDigit();
    // Keypad digits count as plain, but any other modifier such as Ctrl leaves the key to the spin
    // box.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (m_typing && lineEdit()->text() != m_typed)
        m_typing = false; // the text was changed another way meanwhile
    // A separator never starts typing and can only continue it. A digit starts typing only when
    // startsTyping allows, and then m_typed begins empty.
    if (plain && (digit || isSeparator(text)) && (m_typing || (digit && startsTyping()))) {
        if (!m_typing) {
            m_typing = true;
            m_typed.clear();
        }
        // Every separator is stored as '-', so typing "2027/06/14" builds "2027-06-14", which
        // completes on its last digit.
        m_typed += digit ? text : QStringLiteral("-");
        showTyped();
        if (isComplete(m_typed))
            finishTyping();
        return true;
    }
    // Backspace trims only m_typed. On an empty text it removes nothing and typing goes on.
    if (m_typing && event->key() == Qt::Key_Backspace) {
        m_typed.chop(1);
        showTyped();
        return true;
    }
    // An emptied m_typed parses to no date, so finishTyping puts the previous date back.
    if (m_typing && event->key() == Qt::Key_Escape) {
        m_typed.clear();
        finishTyping();
        return true;
    }
    return false;
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    if (typeKey(event)) {
        event->accept();
        return;
    }
    if (m_typing)
        finishTyping(); // Enter, Tab and the like take what was typed
    // "." and "/" separate the sections like "-", the display's own separator.
    if (event->text() == QStringLiteral(".") || event->text() == QStringLiteral("/")) {
        // Re-sent as a minus key with the same modifiers, so the base class treats it exactly like
        // a typed '-'.
        QKeyEvent dash(event->type(), Qt::Key_Minus, event->modifiers(), QStringLiteral("-"));
        QDateEdit::keyPressEvent(&dash);
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void DateEdit::focusOutEvent(QFocusEvent *event)
{
    // Leaving the box keeps what was typed, before the base class handles the focus change.
    finishTyping();
    QDateEdit::focusOutEvent(event);
}

bool DateEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == calendarWidget() && event->type() == QEvent::Show) {
        // The minimum date stands for an empty box, so the calendar opens at today's month instead
        // of the minimum's.
        const QDate shown = date() == minimumDate() ? QDate::currentDate() : date();
        calendarWidget()->setCurrentPage(shown.year(), shown.month());
    }
    return QDateEdit::eventFilter(watched, event);
}
