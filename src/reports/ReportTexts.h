/*
 * Korean strings shown by the report layer for its preview dialog, printing and PDF saving, plus
 * colon-ended field labels. They are inline constants, so every file that includes this header
 * shares one instance of each.
 */
#pragma once

#include <QString>

// The report layer's own texts.
namespace kinetrix::reports::texts {

inline const QString kPreviewCaption = QStringLiteral("출력 미리보기");
inline const QString kSavePdf = QStringLiteral("PDF로 저장");
inline const QString kPrint = QStringLiteral("인쇄");
inline const QString kClose = QStringLiteral("닫기");
inline const QString kPdfFilter = QStringLiteral("PDF 파일 (*.pdf)");
inline const QString kPdfNotWritten = QStringLiteral("PDF 파일을 저장하지 못했습니다.");
inline const QString kMemberName = QStringLiteral("회원명:");
inline const QString kMemberTel = QStringLiteral("전화번호:");
inline const QString kPrintDate = QStringLiteral("출력일자:");
inline const QString kCentreTel = QStringLiteral("전화:");

} // namespace kinetrix::reports::texts
