#pragma once

#include <QString>

// Texts of the multi-photo analysis and the multi comparison.
namespace MultiPictureTexts {
inline const QString noReportInfo = QStringLiteral("출력설정파일이 없습니다. 출력설정을 한 후에 출력하세요.");
inline const QString saved = QStringLiteral("자료가 저장되었습니다.");
// "창설정 저장" could not write "ReportInfo.ini" (read-only file or folder, full disk).
inline const QString notSaved =
    QStringLiteral("창 설정을 저장하지 못했습니다. 출력설정파일(ReportInfo.ini)을 쓸 수 있는지 확인하세요.");
inline const QString loading = QStringLiteral("자료 로딩중...\r\n잠시 기다려 주세요.");
inline const QString createSetFirst = QStringLiteral("비교데이터를 먼저 생성하세요.");
inline const QString noPictureInPanel = QStringLiteral("선택한 창에 사진이 없습니다.");
inline const QString registerCaption = QStringLiteral("비교자료 등록");
inline const QString registerPrompt = QStringLiteral("등록 비교자료명을 입력");
inline const QString editCaption = QStringLiteral("비교자료 수정");
inline const QString editPrompt = QStringLiteral("수정 비교자료명을 입력");
// "n장 중 7장 표시": pictures beyond the last panel are not shown.
inline QString shownOf(int total, int shown) { return QStringLiteral("%1장 중 %2장 표시").arg(total).arg(shown); }
} // namespace MultiPictureTexts
