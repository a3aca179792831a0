#pragma once

#include <QString>

// The capture window's own texts.
namespace CaptureTexts {
inline const QString caption = QStringLiteral("사진캡쳐");
inline const QString noShooting = QStringLiteral("측정데이터가 없습니다. 측정데이터를 먼저 생성하세요.");
inline const QString noMember = QStringLiteral("회원데이터가 없습니다. 회원을 먼저 선택하세요.");
inline const QString saving = QStringLiteral("사진 저장중...");
inline const QString imageSizeLabel = QStringLiteral("이미지 사이즈:");
inline const QString tempImageFile = QStringLiteral("temp_image.jpg");
inline const QString ghost = QStringLiteral("이전사진 겹쳐보기");
// A camera panel's state after its device went away.
inline const QString startPreviewFirst =
    QStringLiteral("카메라 미리보기를 먼저 시작하세요.\n카메라설정은 미리보기 중인 카메라에서 바꿀 수 있습니다.");
inline const QString cameraLost = QStringLiteral("카메라 연결이 끊어졌습니다. 장치를 다시 선택하세요.");
} // namespace CaptureTexts
