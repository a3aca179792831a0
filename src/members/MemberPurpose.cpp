/*
 * Converts between the ticked purpose codes and the stored PURPOSE and PURPOSE_DESC strings. build
 * normalises the codes, then joins them with "," and their names with ", ". parse splits a stored
 * string and keeps unreadable pieces apart instead of failing.
 */
#include "MemberPurpose.h"

#include <algorithm>
#include <array>

namespace MemberPurpose {

namespace {
// Indexed by code, so the tenth entry is the one that kOtherCode selects.
const std::array<QString, kCount> kNames = {
    QStringLiteral("체형교정"),   QStringLiteral("스트레스해소"), QStringLiteral("지도자과정"),
    QStringLiteral("통증개선"),   QStringLiteral("질병치유"),     QStringLiteral("깊은수행"),
    QStringLiteral("여가선용"),   QStringLiteral("체지방감량"),   QStringLiteral("근력강화"),
    QStringLiteral("기타"),
};

bool isCode(int code) { return code >= 0 && code < kCount; }

// Drops codes outside 0..9, then sorts so that std::unique can drop every repeat: {9,3,12,3} gives
// {3,9}.
QList<int> normalised(QList<int> codes)
{
    codes.erase(std::remove_if(codes.begin(), codes.end(), [](int c) { return !isCode(c); }), codes.end());
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}
} // namespace

QString name(int code) { return isCode(code) ? kNames[std::size_t(code)] : QString(); }

Stored build(const QList<int> &ticked, OtherRule rule, const QString &otherText)
{
    QStringList codes;
    QStringList names;
    for (int code : normalised(ticked)) {
        codes << QString::number(code);
        names << (code == kOtherCode && rule == OtherRule::Editing ? otherText : name(code));
    }
    return {codes.join(u','), names.join(QStringLiteral(", "))};
}

Parsed parse(const QString &stored)
{
    Parsed result;
    for (const QString &piece : stored.split(u',')) {
        const QString text = piece.trimmed();
        if (text.isEmpty())
            continue;
        bool ok = false;
        const int code = text.toInt(&ok);
        // For "3, x,12,,3" the codes become {3}. rejected holds " x" and "12", kept untrimmed as
        // stored, and the empty piece is skipped.
        if (ok && isCode(code))
            result.codes << code;
        else
            result.rejected << piece;
    }
    result.codes = normalised(result.codes);
    return result;
}

QString rejectedNotice(const QStringList &rejected)
{
    return QStringLiteral("저장된 수련목적 중 읽을 수 없는 값을 건너뜁니다: %1").arg(rejected.join(QStringLiteral(", ")));
}

} // namespace MemberPurpose
