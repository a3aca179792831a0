#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The ten training purposes of the member record and the rules that turn the ticked boxes
// into the stored PURPOSE codes and PURPOSE_DESC names, and back.
namespace MemberPurpose {

inline constexpr int kCount = 10;
inline constexpr int kOtherCode = 9;

// Caption of the check box for a code 0..9.
QString name(int code);

// Code 9 is listed as "기타" when a member is registered and as the other-purpose text when
// a member is edited.
enum class OtherRule { Registering, Editing };

struct Stored {
    QString codes;       // "0,3,9"; empty when nothing is ticked
    QString description; // names in the same order separated by ", "
};

// `ticked` in any order; duplicates and codes outside 0..9 are ignored.
Stored build(const QList<int> &ticked, OtherRule rule, const QString &otherText);

struct Parsed {
    QList<int> codes;     // ascending, each once
    QStringList rejected; // pieces that are not one of the ten codes, as stored
};

// Splits a stored PURPOSE at ",". Pieces that are not a whole number from 0 to 9 are
// returned in `rejected` instead of failing the whole record; empty pieces are skipped.
Parsed parse(const QString &stored);

// The notice shown when a stored piece could not be read.
QString rejectedNotice(const QStringList &rejected);

} // namespace MemberPurpose
