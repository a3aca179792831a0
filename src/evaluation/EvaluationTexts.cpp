#include "EvaluationTexts.h"

#include <QStringList>

namespace EvaluationTexts {

namespace {
QString nameAt(const QStringList &names, int index)
{
    return index >= 0 && index < names.size() ? names.at(index) : QString();
}

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
} // namespace

QString gradeText(int grade)
{
    static const QStringList names{QString(), QStringLiteral("경미"), QStringLiteral("중등"), QStringLiteral("심각")};
    return nameAt(names, grade);
}

QString sideText(int side)
{
    static const QStringList names{QString(), QStringLiteral("좌측"), QStringLiteral("우측"), QStringLiteral("양측")};
    return nameAt(names, side);
}

QString dateText(const QDate &date) { return date.toString(kDateFormat); }

QDate dateFromText(const QString &text) { return QDate::fromString(text.trimmed(), kDateFormat); }

} // namespace EvaluationTexts
