#pragma once

#include <QDate>
#include <QString>

// The evaluation windows' own texts and the names of grades and sides.
namespace EvaluationTexts {

inline const QString noEvaluation = QStringLiteral("측정데이터가 없습니다. 측정데이터를 먼저 만드세요.");
inline const QString noFinding = QStringLiteral("측정결과가 없습니다.");
inline const QString noVideo = QStringLiteral("선택한 항목은 운동처방 동영상이 없습니다.");
inline const QString howToCaption = QStringLiteral("측정방법 - ");
inline const QString videoCaption = QStringLiteral("동영상 운동처방 - ");

// What the server stores whole; longer texts are refused, never cut.
inline constexpr int exerciseNameLength = 50;
inline constexpr int commentsLength = 10240;
// Why an exercise name cannot be stored (empty or too long); empty when it can.
QString exerciseNameProblem(const QString &name);
// Why an opinion cannot be stored (too long); empty when it can.
QString commentsProblem(const QString &text);

// 1 "경미", 2 "중등", 3 "심각"; empty otherwise.
QString gradeText(int grade);
// 0 empty, 1 "좌측", 2 "우측", 3 "양측".
QString sideText(int side);

// C_DATE: the same text on every workstation whatever its locale.
QString dateText(const QDate &date);
QDate dateFromText(const QString &text);

} // namespace EvaluationTexts
