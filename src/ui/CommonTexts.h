#pragma once

#include <QString>

// Texts that several windows show word for word.
namespace CommonTexts {
inline const QString deleteCaption = QStringLiteral("자료삭제");
// Asked with Yes/No.
inline const QString deleteQuestion =
    QStringLiteral("선택한 자료를 삭제합니다.\r\n삭제한 자료는 되살릴 수 없습니다.\r\n삭제 할까요?");
// Asked with OK/Cancel.
inline const QString deleteWarning = QStringLiteral(
    "선택한 자료를 삭제합니다. \r\n삭제한 자료는 되살릴 수 없습니다.\r\n삭제전에 반드시 확인하세요.");
// Asked with 저장 / 저장 안 함 / 취소 before a switch or close would drop strokes not saved.
inline const QString unsavedDrawing = QStringLiteral("저장하지 않은 그림이 있습니다. 저장할까요?");
// Shown wherever a command needs a member and none is chosen or focused.
inline const QString selectMember = QStringLiteral("회원을 선택하세요.");
// A service password was typed but the machine has no keychain to keep it in.
inline const QString passwordNotKept = QStringLiteral("이 컴퓨터에는 비밀번호를 안전하게 보관할 곳(키체인)이 없어 "
                                                      "비밀번호는 저장되지 않았습니다.");
} // namespace CommonTexts
