/*
 * Formats numbers by Excel-style patterns. The QVariant overload passes nulls and non-numbers
 * through as text, and the double overload picks the positive, negative or zero section. Each
 * section is split by parseSection into literal prefix, digit placeholders and literal suffix, and
 * formatMagnitude renders the absolute value with those rules.
 */
#include "DisplayFormat.h"

#include <QStringList>
#include <cmath>

namespace {

// The characters that make up the number part of a section.
bool isNumberChar(QChar c) { return c == u'0' || c == u'#' || c == u',' || c == u'.'; }

struct Section {
    // minIntDigits counts '0's before the point, maxDecimals all placeholders after it, and
    // minDecimals runs up to the last '0' after it.
    QString prefix, suffix;
    int minIntDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool thousands = false;
    bool hasNumber = false;
};

// Splits "literal number literal" and reads the digit placeholders of the number part.
Section parseSection(const QString &text)
{
    Section s;
    int i = 0;
    QString *literal = &s.prefix;
    bool afterPoint = false;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == u'"' || c == u'\'') {
            const int end = text.indexOf(c, i + 1);
            literal->append(text.mid(i + 1, end < 0 ? -1 : end - i - 1));
            // An unclosed quote takes the rest of the section as literal text.
            i = end < 0 ? int(text.size()) : end + 1;
            continue;
        }
        // Only the first run of placeholders is the number; later placeholder characters go into
        // the suffix as literals. For example, "#,0.0#" gives thousands, 1 integer digit and 1 to
        // 2 decimals.
        if (isNumberChar(c) && literal == &s.prefix) {
            s.hasNumber = true;
            while (i < text.size() && isNumberChar(text.at(i))) {
                const QChar d = text.at(i);
                if (d == u',')
                    s.thousands = true;
                else if (d == u'.')
                    afterPoint = true;
                else if (afterPoint) {
                    ++s.maxDecimals;
                    // minDecimals follows the last '0', so "0.#0" requires both decimals.
                    if (d == u'0')
                        s.minDecimals = s.maxDecimals;
                } else if (d == u'0')
                    ++s.minIntDigits;
                ++i;
            }
            literal = &s.suffix;
            continue;
        }
        literal->append(c);
        ++i;
    }
    return s;
}

QString groupThousands(const QString &digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes before each digit that has a multiple of three digits left, so "1234567"
        // becomes "1,234,567".
        if (i > 0 && (n - i) % 3 == 0)
            out.append(u',');
        out.append(digits.at(i));
    }
    return out;
}

QString formatMagnitude(const Section &s, double magnitude)
{
    // Rounds to maxDecimals, then trims trailing zeros down to minDecimals. For example, pattern
    // "0.0#" with 2.5 gives "2.50", which is trimmed to "2.5".
    QString text = QString::number(magnitude, 'f', s.maxDecimals);
    QString intPart = text.section(u'.', 0, 0);
    QString decimals = text.section(u'.', 1, 1);
    while (decimals.size() > s.minDecimals && decimals.endsWith(u'0'))
        decimals.chop(1);
    // A lone zero integer part is dropped, so "#.##" shows 0.5 as ".5" and "#," shows 0 as
    // nothing, unless '0' placeholders pad it back.
    if (intPart == QStringLiteral("0"))
        intPart.clear();
    while (intPart.size() < s.minIntDigits)
        intPart.prepend(u'0');
    if (s.thousands)
        intPart = groupThousands(intPart);
    return decimals.isEmpty() ? intPart : intPart + u'.' + decimals;
}

} // namespace

QString DisplayFormat::format(const QString &pattern, double value)
{
    const QStringList sections = pattern.split(u';');
    const bool negative = value < 0;
    const double rounded = std::abs(value);
    int which = 0;
    if (negative && sections.size() > 1)
        which = 1;
    const Section probe = parseSection(sections.at(which));
    // Zero is decided after rounding to the chosen section's decimals. For example, -0.004 with
    // "0.00;(0.00);-" rounds to 0.00 and uses the zero section.
    const bool showsZero = QString::number(rounded, 'f', probe.maxDecimals).toDouble() == 0.0;
    if (showsZero && sections.size() > 2)
        which = 2;
    const Section s = parseSection(sections.at(which));
    // A section without placeholders keeps all its text in the prefix, so that text alone is
    // shown.
    if (!s.hasNumber)
        return s.prefix;
    QString number = formatMagnitude(s, rounded);
    // With one section the sign is written by us; a negative section carries its own.
    if (negative && which == 0 && !showsZero)
        number.prepend(u'-');
    return s.prefix + number + s.suffix;
}

QString DisplayFormat::format(const QString &pattern, const QVariant &value)
{
    if (value.isNull())
        return {};
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Numeric text such as "12" converts, so it is formatted too.
    if (!ok || pattern.isEmpty())
        return value.toString();
    return format(pattern, number);
}
