#pragma once

#include <QList>
#include <QPointF>
#include <QString>

namespace kinetrix::imaging {

// The four standard posture photographs.
enum class PostureView { Front = 0, Back = 1, LeftSide = 2, RightSide = 3 };
inline constexpr PostureView kPostureViews[] = {PostureView::Front, PostureView::Back, PostureView::LeftSide,
                                                PostureView::RightSide};

// An anatomical point the trainer marks on a view's photograph. figure is where it lies on
// the small guide figure and where a sticker is expected: x and y run 0..1 over the
// figure's box (x from the picture's left, y from the top of the head to the soles).
// The figure's box is this much as wide as it is tall.
inline constexpr double kFigureAspect = 0.42;

struct LandmarkDef {
    QString key;  // stored with the point; never changes once released
    QString name; // shown to the trainer
    QPointF figure;
};

QString postureViewName(PostureView view); // "정면", "후면", "좌측면", "우측면"
// The view's landmarks in the order the trainer places them.
const QList<LandmarkDef> &postureLandmarks(PostureView view);
// -1 when the view has no such landmark.
int landmarkIndex(PostureView view, const QString &key);

// Which way the subject's left lies in the picture (+1: towards larger x) in a front or back
// view, and which way the subject faces (+1: towards larger x) in a side view.
int subjectLeftDirection(PostureView view);
int anteriorDirection(PostureView view);

} // namespace kinetrix::imaging
