/*
 * Extracts the name and message of a raised exception from a Firebird error text. Both functions
 * run the same case-insensitive pattern: the exception number, then the name, then the text, which
 * stops before any trailing "At procedure/trigger/block" location.
 */
#include "ServerException.h"

#include <QRegularExpression>

namespace {
QRegularExpressionMatch matchException(const QString &text)
{
    // Lines may be joined by newlines or spaces, each continuation starting with '-'.
    static const QRegularExpression pattern(
        QStringLiteral(R"(exception\s+\d+\s*-?\s*([A-Z][A-Z0-9_$]*)\s*-?\s*(.*?)\s*(?:-?\s*At (?:procedure|trigger|block)\b.*)?$)"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    return pattern.match(text);
}
} // namespace

namespace ServerException {

QString messageOf(const QString &firebirdText)
{
    const QRegularExpressionMatch m = matchException(firebirdText);
    return m.hasMatch() ? m.captured(2).trimmed() : QString();
}

QString nameOf(const QString &firebirdText)
{
    const QRegularExpressionMatch m = matchException(firebirdText);
    // The name is uppercased because the pattern also matches lowercase names.
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

} // namespace ServerException
