#pragma once

#include "imaging/PostureMeasures.h"

#include <QString>

#include <optional>

namespace kinetrix::imaging {

// The stored text of a landmark set: a JSON object {"points": {key: [x, y], ...}} in the
// layout of kLandmarkFormatVersion. Later layouts may add fields; a program reads only sets
// of its own version or older.
inline constexpr int kLandmarkFormatVersion = 1;
inline const QString kLandmarksNewerMessage =
    QStringLiteral("이 사진의 자세 기준점은 더 새로운 버전의 프로그램이 저장했습니다. 프로그램을 업데이트한 뒤 "
                   "수정하세요.");
inline const QString kLandmarksDamagedMessage = QStringLiteral("저장된 자세 기준점을 읽을 수 없습니다.");

QString writeLandmarkPoints(const LandmarkSet &set);

enum class LandmarkReadError { None, Newer, Damaged };
// Points of keys the view does not know are skipped; an unreadable text or a newer version
// gives nullopt and the reason.
std::optional<LandmarkSet> readLandmarkPoints(PostureView view, int formatVersion, const QString &text,
                                              LandmarkReadError *error = nullptr);
QString landmarkReadErrorMessage(LandmarkReadError error);

} // namespace kinetrix::imaging
