/*
 * Defines the fixed landmark lists of the four posture views, each entry holding a key, a shown
 * name and a guide-figure position. It also gives the direction helpers that tell which way the
 * subject's left and front lie in the picture. postureLandmarks builds each list once in a
 * function-local static and returns references to it, and landmarkIndex searches those same lists
 * by key.
 */
#include "imaging/LandmarkProtocol.h"

using namespace Qt::StringLiterals;

namespace kinetrix::imaging {

namespace {

// The subject faces the camera in the front view, so the subject's right lies on the
// picture's left; the back view mirrors that.
QList<LandmarkDef> frontLandmarks()
{
    // In each right and left pair, right has the smaller x (e.g. pupils at 0.44 and 0.56),
    // matching a subject who faces the camera.
    return {
        {u"pupil_r"_s, u"오른쪽 눈동자"_s, {0.44, 0.055}},
        {u"pupil_l"_s, u"왼쪽 눈동자"_s, {0.56, 0.055}},
        {u"episternal_notch"_s, u"흉골상절흔"_s, {0.50, 0.175}},
        {u"acromion_r"_s, u"오른쪽 견봉"_s, {0.30, 0.185}},
        {u"acromion_l"_s, u"왼쪽 견봉"_s, {0.70, 0.185}},
        {u"asis_r"_s, u"오른쪽 위앞엉덩뼈가시(ASIS)"_s, {0.40, 0.46}},
        {u"asis_l"_s, u"왼쪽 위앞엉덩뼈가시(ASIS)"_s, {0.60, 0.46}},
        {u"patella_r"_s, u"오른쪽 무릎뼈 중심"_s, {0.42, 0.72}},
        {u"patella_l"_s, u"왼쪽 무릎뼈 중심"_s, {0.58, 0.72}},
        {u"tibial_tuberosity_r"_s, u"오른쪽 정강뼈거친면"_s, {0.42, 0.77}},
        {u"tibial_tuberosity_l"_s, u"왼쪽 정강뼈거친면"_s, {0.58, 0.77}},
        {u"ankle_r"_s, u"오른쪽 발목 중심"_s, {0.43, 0.96}},
        {u"ankle_l"_s, u"왼쪽 발목 중심"_s, {0.57, 0.96}},
    };
}

QList<LandmarkDef> backLandmarks()
{
    // Here left has the smaller x, because the subject is seen from behind.
    return {
        {u"scapula_angle_l"_s, u"왼쪽 견갑골 하각"_s, {0.38, 0.30}},
        {u"scapula_angle_r"_s, u"오른쪽 견갑골 하각"_s, {0.62, 0.30}},
        {u"psis_l"_s, u"왼쪽 위뒤엉덩뼈가시(PSIS)"_s, {0.44, 0.46}},
        {u"psis_r"_s, u"오른쪽 위뒤엉덩뼈가시(PSIS)"_s, {0.56, 0.46}},
        {u"calf_l"_s, u"왼쪽 종아리 중심선"_s, {0.42, 0.80}},
        {u"calf_r"_s, u"오른쪽 종아리 중심선"_s, {0.58, 0.80}},
        {u"achilles_l"_s, u"왼쪽 아킬레스건 중심"_s, {0.42, 0.93}},
        {u"achilles_r"_s, u"오른쪽 아킬레스건 중심"_s, {0.58, 0.93}},
        {u"heel_l"_s, u"왼쪽 발뒤꿈치"_s, {0.42, 0.99}},
        {u"heel_r"_s, u"오른쪽 발뒤꿈치"_s, {0.58, 0.99}},
    };
}

// A side view of a subject facing towards smaller x (the left side seen); the right side
// view mirrors the figure positions.
QList<LandmarkDef> sideLandmarks(bool mirrored)
{
    // Six midline landmarks in top-to-bottom order; a side view has no left or right pairs.
    QList<LandmarkDef> list{
        {u"tragus"_s, u"귀(이주)"_s, {0.50, 0.065}},
        {u"c7"_s, u"제7목뼈(C7)"_s, {0.60, 0.15}},
        {u"acromion"_s, u"견봉"_s, {0.52, 0.19}},
        {u"greater_trochanter"_s, u"넙다리뼈 큰돌기"_s, {0.52, 0.50}},
        {u"knee_joint_line"_s, u"무릎 관절선"_s, {0.50, 0.73}},
        {u"lateral_malleolus"_s, u"가쪽 복사뼈"_s, {0.52, 0.96}},
    };
    if (mirrored) {
        // Mirroring sets x to 1 − x: e.g. C7 at 0.60 in the left side view lies at 0.40 in the
        // right side view; y is unchanged.
        for (LandmarkDef &def : list)
            def.figure.setX(1.0 - def.figure.x());
    }
    return list;
}

} // namespace

QString postureViewName(PostureView view)
{
    switch (view) {
    case PostureView::Front: return u"정면"_s;
    case PostureView::Back: return u"후면"_s;
    case PostureView::LeftSide: return u"좌측면"_s;
    case PostureView::RightSide: return u"우측면"_s;
    }
    return {};
}

const QList<LandmarkDef> &postureLandmarks(PostureView view)
{
    // Each list is built once, on first use, and the references handed out stay valid for the rest
    // of the program.
    static const QList<LandmarkDef> front = frontLandmarks();
    static const QList<LandmarkDef> back = backLandmarks();
    static const QList<LandmarkDef> left = sideLandmarks(false);
    static const QList<LandmarkDef> right = sideLandmarks(true);
    switch (view) {
    case PostureView::Front: return front;
    case PostureView::Back: return back;
    case PostureView::LeftSide: return left;
    case PostureView::RightSide: return right;
    }
    // Reached only for a value outside the four views.
    return front;
}

int landmarkIndex(PostureView view, const QString &key)
{
    const QList<LandmarkDef> &list = postureLandmarks(view);
    // The index is the placing order, which is also the number the painter shows minus one.
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).key == key)
            return i;
    }
    return -1;
}

int subjectLeftDirection(PostureView view)
{
    // +1 for the front view, where the subject's left lies at larger x; -1 for the back view; side
    // views also give +1.
    return view == PostureView::Back ? -1 : 1;
}

int anteriorDirection(PostureView view)
{
    // +1 only for the right side view, whose mirrored figure faces larger x; the left side view
    // and the other views give -1.
    return view == PostureView::RightSide ? 1 : -1;
}

} // namespace kinetrix::imaging
