/*
 * Checks the length of texts the server stores whole, and turns grade codes, side codes and dates
 * into the fixed texts the evaluation windows show.
 */
#include "EvaluationTexts.h"

#include <QLocale>
#include <QStringList>

namespace EvaluationTexts {

namespace {
QString nameAt(const QStringList &names, int index)
{
    // A negative code or one past the end of the table gives an empty string instead of reaching
    // QStringList::at.
    return index >= 0 && index < names.size() ? names.at(index) : QString();
}

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
} // namespace

QString exerciseNameProblem(const QString &name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("운동명을 입력하세요.");
    // size() counts UTF-16 units, so each Hangul syllable counts as one; a 51-character name gets
    // the message with 50 and 51.
    if (name.size() > exerciseNameLength)
        return QStringLiteral("운동명은 %1자까지 입력할 수 있습니다. (입력한 글자: %2자)").arg(exerciseNameLength).arg(name.size());
    return {};
}

QString commentsProblem(const QString &text)
{
    if (text.size() > commentsLength)
        return QStringLiteral("평가자 의견은 %1자까지 입력할 수 있습니다. (입력한 글자: %2자)")
            .arg(QLocale(QLocale::Korean).toString(commentsLength))
            .arg(QLocale(QLocale::Korean).toString(text.size()));
    return {};
}

QString gradeText(int grade)
{
    // Index 0 is an empty entry, so the grade code indexes the list directly; 2 gives "중등".
    static const QStringList names{QString(), QStringLiteral("경미"), QStringLiteral("중등"), QStringLiteral("심각")};
    return nameAt(names, grade);
}

QString sideText(int side)
{
    static const QStringList names{QString(), QStringLiteral("좌측"), QStringLiteral("우측"), QStringLiteral("양측")};
    return nameAt(names, side);
}

QString dateText(const QDate &date) { return date.toString(kDateFormat); }

// The text is trimmed before parsing, and anything not in yyyy-MM-dd form gives an invalid QDate.
QDate dateFromText(const QString &text) { return QDate::fromString(text.trimmed(), kDateFormat); }

} // namespace EvaluationTexts
