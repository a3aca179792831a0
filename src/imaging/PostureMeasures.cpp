/*
 * Turns landmarks marked on a posture photograph into angle and distance measures. Each view has a
 * list of Rules, built once into static lists, that pair a measure definition with the landmark
 * keys it reads and a function of the points, the view and millimetres per pixel. computeMeasures
 * runs the view's rules in order and evaluates only those whose keys are all present, while
 * postureMeasures and findMeasure expose just the definitions. The public geometry helpers supply
 * unsigned angles and offsets, and the rules give them signs from the view's direction functions.
 */
#include "imaging/PostureMeasures.h"

#include <QLineF>

#include <cmath>
#include <functional>
#include <numbers>

using namespace Qt::StringLiterals;

namespace kinetrix::imaging {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

QPointF midpoint(QPointF a, QPointF b)
{
    return (a + b) / 2.0;
}

// The points of one set by key; a measure is skipped when one of its points is missing.
class Points {
public:
    explicit Points(const LandmarkSet &set) : m_set(set) {}
    // A missing key reads as (0,0); computeMeasures checks a rule's needs before calling it, so
    // rules never see that value.
    QPointF operator[](const QString &key) const { return m_set.points.value(key); }

private:
    // Holds a reference, so a Points must not outlive its LandmarkSet; computeMeasures keeps both
    // in the same scope.
    const LandmarkSet &m_set;
};

struct Rule {
    MeasureDef def;
    // Must list every key compute reads, since an unlisted missing key would silently read as
    // (0,0).
    QStringList needs;
    std::function<double(const Points &, PostureView, double mmPerPixel)> compute;
};

// Signed bend at `middle`: positive when it lies on the side `towards` (+1: larger x) of the
// line through the other two.
double signedBend(QPointF first, QPointF middle, QPointF last, int towards)
{
    // offsetFromLine is middle's x minus the line's x at middle's height, so times towards it is
    // positive on the requested side.
    const double offset = offsetFromLine(first, last, middle) * towards;
    const double angle = bendDegrees(first, middle, last);
    // bendDegrees is never negative; the sign comes only from the offset.
    return offset < 0 ? -angle : angle;
}

// Valgus bend of a leg: the middle point lies towards the body's midline.
double valgusBend(QPointF first, QPointF middle, QPointF last, double midlineX)
{
    // Recovers the line's x at middle's height. Example: with the line at x=100 and the midline at
    // x=150, towards is +1, so a middle point right of the line, towards the midline, gives a
    // positive bend.
    const double lineX = middle.x() - offsetFromLine(first, last, middle);
    return signedBend(first, middle, last, midlineX > lineX ? 1 : -1);
}

Rule tilt(const QString &key, const QString &name, const QString &right, const QString &left)
{
    return {{key, name, MeasureUnit::Degrees},
            {right, left},
            [right, left](const Points &p, PostureView, double) { return tiltDegrees(p[right], p[left]); }};
}

// Lateral position of the middle of two points (or of one) against the plumb line through
// the middle of the ankles.
Rule lateralShift(const QString &key, const QString &name, const QString &a, const QString &b)
{
    // trunk_shift passes one key as both a and b; the midpoint of a point with itself is that
    // point.
    QStringList needs{a, b, u"ankle_r"_s, u"ankle_l"_s};
    needs.removeDuplicates();
    return {{key, name, MeasureUnit::Millimetres}, needs, [a, b](const Points &p, PostureView view, double mm) {
                const double plumb = midpoint(p[u"ankle_r"_s], p[u"ankle_l"_s]).x();
                // Example: a midpoint at x=520 against a plumb at x=500 at 0.0847 mm/px is about
                // 1.7 mm, signed by subjectLeftDirection(view).
                return (midpoint(p[a], p[b]).x() - plumb) * subjectLeftDirection(view) * mm;
            }};
}

Rule qAngle(const QString &key, const QString &name, const QString &side)
{
    const QString asis = u"asis_"_s + side, patella = u"patella_"_s + side,
                  tuberosity = u"tibial_tuberosity_"_s + side;
    return {{key, name, MeasureUnit::Degrees}, {asis, patella, tuberosity}, [=](const Points &p, PostureView, double) {
                // Unsigned bend at the patella between ASIS→patella and patella→tuberosity.
                return bendDegrees(p[asis], p[patella], p[tuberosity]);
            }};
}

// The bend at `middle` of the line `top`–`middle`–`bottom` on one side, signed against the
// midline between the two sides' `midlineOf` points.
Rule valgus(const QString &key, const QString &name, const QString &side, const QString &top, const QString &middle,
            const QString &bottom, const QString &midlineOf)
{
    // side is "r" or "l", appended to prefixes ending in an underscore, e.g. "asis_" + "r" gives
    // "asis_r".
    const QString t = top + side, m = middle + side, b = bottom + side, right = midlineOf + u"r"_s,
                  left = midlineOf + u"l"_s;
    return {{key, name, MeasureUnit::Degrees}, {t, m, b, right, left}, [=](const Points &p, PostureView, double) {
                return valgusBend(p[t], p[m], p[b], midpoint(p[right], p[left]).x());
            }};
}

Rule kneeAlignment(const QString &key, const QString &name, const QString &side)
{
    // Knee alignment takes the midline between the two ASIS points.
    return valgus(key, name, side, u"asis_"_s, u"patella_"_s, u"ankle_"_s, u"asis_"_s);
}

Rule calcaneal(const QString &key, const QString &name, const QString &side)
{
    // The calcaneal angle takes the midline between the two heels.
    return valgus(key, name, side, u"calf_"_s, u"achilles_"_s, u"heel_"_s, u"heel_"_s);
}

// How far `point` lies ahead of `reference`, in millimetres.
Rule forwardShift(const QString &key, const QString &name, const QString &point, const QString &reference)
{
    return {{key, name, MeasureUnit::Millimetres}, {point, reference}, [=](const Points &p, PostureView view, double mm) {
                // anteriorDirection(view) flips the pixel difference so forward is positive for
                // either side view.
                return (p[point].x() - p[reference].x()) * anteriorDirection(view) * mm;
            }};
}

QList<Rule> frontRules()
{
    return {
        tilt(u"head_tilt"_s, u"머리 기울기"_s, u"pupil_r"_s, u"pupil_l"_s),
        tilt(u"shoulder_tilt"_s, u"어깨 기울기"_s, u"acromion_r"_s, u"acromion_l"_s),
        tilt(u"pelvic_tilt_asis"_s, u"골반 기울기(ASIS)"_s, u"asis_r"_s, u"asis_l"_s),
        lateralShift(u"head_shift"_s, u"머리 좌우 이동"_s, u"pupil_r"_s, u"pupil_l"_s),
        lateralShift(u"trunk_shift"_s, u"몸통 좌우 이동"_s, u"episternal_notch"_s, u"episternal_notch"_s),
        lateralShift(u"pelvis_shift"_s, u"골반 좌우 이동"_s, u"asis_r"_s, u"asis_l"_s),
        qAngle(u"q_angle_r"_s, u"오른쪽 Q각"_s, u"r"_s),
        qAngle(u"q_angle_l"_s, u"왼쪽 Q각"_s, u"l"_s),
        kneeAlignment(u"knee_alignment_r"_s, u"오른쪽 무릎 정렬"_s, u"r"_s),
        kneeAlignment(u"knee_alignment_l"_s, u"왼쪽 무릎 정렬"_s, u"l"_s),
    };
}

QList<Rule> backRules()
{
    return {
        tilt(u"pelvic_tilt_psis"_s, u"골반 기울기(PSIS)"_s, u"psis_r"_s, u"psis_l"_s),
        {{u"scapula_height"_s, u"견갑골 높이 차이"_s, MeasureUnit::Millimetres},
         {u"scapula_angle_r"_s, u"scapula_angle_l"_s},
         [](const Points &p, PostureView, double mm) {
             // y grows downwards, so a positive value means the right point is lower, i.e. the
             // left side is higher.
             return (p[u"scapula_angle_r"_s].y() - p[u"scapula_angle_l"_s].y()) * mm;
         }},
        calcaneal(u"calcaneal_r"_s, u"오른쪽 종골각"_s, u"r"_s),
        calcaneal(u"calcaneal_l"_s, u"왼쪽 종골각"_s, u"l"_s),
    };
}

QList<Rule> sideRules()
{
    return {
        {{u"craniovertebral"_s, u"두개척추각"_s, MeasureUnit::Degrees},
         {u"tragus"_s, u"c7"_s},
         [](const Points &p, PostureView view, double) {
             const QPointF c7 = p[u"c7"_s], tragus = p[u"tragus"_s];
             // The rise of the tragus above C7 over its forward distance. Example: tragus 30 px
             // forward and 50 px above gives atan2(50,30) ≈ 59.04°.
             return std::atan2(c7.y() - tragus.y(), (tragus.x() - c7.x()) * anteriorDirection(view)) *
                    kDegreesPerRadian;
         }},
        forwardShift(u"forward_head"_s, u"머리 전방 이동"_s, u"tragus"_s, u"acromion"_s),
        forwardShift(u"forward_shoulder"_s, u"어깨 전방 이동"_s, u"acromion"_s, u"greater_trochanter"_s),
        {{u"knee_hyperextension"_s, u"무릎 과신전"_s, MeasureUnit::Degrees},
         {u"greater_trochanter"_s, u"knee_joint_line"_s, u"lateral_malleolus"_s},
         [](const Points &p, PostureView view, double) {
             // towards is the posterior side, so the value is positive when the knee lies behind
             // the trochanter–malleolus line.
             return signedBend(p[u"greater_trochanter"_s], p[u"knee_joint_line"_s], p[u"lateral_malleolus"_s],
                               -anteriorDirection(view));
         }},
    };
}

const QList<Rule> &rules(PostureView view)
{
    // Function-local statics: built once on first call, with initialisation made thread-safe by
    // the language.
    static const QList<Rule> front = frontRules();
    static const QList<Rule> back = backRules();
    static const QList<Rule> side = sideRules();
    switch (view) {
    case PostureView::Front: return front;
    case PostureView::Back: return back;
    case PostureView::LeftSide:
    // Both side views share one list; left and right differ only through the view passed to
    // compute.
    case PostureView::RightSide: return side;
    }
    // Reached only for a value outside the enumerators.
    return front;
}

QList<MeasureDef> definitions(PostureView view)
{
    QList<MeasureDef> defs;
    for (const Rule &rule : rules(view))
        defs << rule.def;
    return defs;
}

} // namespace

PixelScale scaleFromResolution(const Resolution &resolution)
{
    const Resolution usable = usableResolution(resolution);
    // 25.4 mm per inch over the mean of both resolutions; e.g. 300 dpi gives about 0.0847 mm per
    // pixel. An implausible resolution falls back to kStoredDpi.
    return {25.4 / ((usable.dpiX + usable.dpiY) / 2.0), false};
}

std::optional<PixelScale> scaleFromKnownDistance(QPointF a, QPointF b, double millimetres)
{
    const double pixels = QLineF(a, b).length();
    // !(millimetres > 0) also rejects NaN, which a plain <= test would let through.
    if (pixels <= 0 || !(millimetres > 0))
        return std::nullopt;
    return PixelScale{millimetres / pixels, true};
}

const QList<MeasureDef> &postureMeasures(PostureView view)
{
    static const QList<MeasureDef> front = definitions(PostureView::Front);
    static const QList<MeasureDef> back = definitions(PostureView::Back);
    // LeftSide stands for both side views, because rules returns the same list for RightSide.
    static const QList<MeasureDef> side = definitions(PostureView::LeftSide);
    switch (view) {
    case PostureView::Front: return front;
    case PostureView::Back: return back;
    case PostureView::LeftSide:
    case PostureView::RightSide: return side;
    }
    return front;
}

const MeasureDef *findMeasure(const QString &key)
{
    // The first view holding the key wins. The pointer refers into a static list and stays valid
    // for the rest of the program.
    for (PostureView view : kPostureViews) {
        for (const MeasureDef &def : postureMeasures(view)) {
            if (def.key == key)
                return &def;
        }
    }
    return nullptr;
}

QList<MeasureValue> computeMeasures(const LandmarkSet &set, const PixelScale &scale)
{
    const Points points(set);
    QList<MeasureValue> values;
    for (const Rule &rule : rules(set.view)) {
        bool complete = true;
        for (const QString &key : rule.needs)
            complete = complete && set.points.contains(key);
        if (complete)
            values.append({rule.def.key, rule.compute(points, set.view, scale.mmPerPixel)});
    }
    return values;
}

double tiltDegrees(QPointF rightPoint, QPointF leftPoint)
{
    // abs on the x difference makes the sign depend only on heights. Example: right (0,110), left
    // (100,100) gives atan2(10,100) ≈ 5.71°, positive because left is higher.
    return std::atan2(rightPoint.y() - leftPoint.y(), std::abs(leftPoint.x() - rightPoint.x())) * kDegreesPerRadian;
}

double bendDegrees(QPointF first, QPointF middle, QPointF last)
{
    const QPointF u = middle - first, v = last - middle;
    const double cross = u.x() * v.y() - u.y() * v.x();
    const double dot = u.x() * v.x() + u.y() * v.y();
    // abs(atan2(cross, dot)) is the turn between the segments, 0..180°. Example:
    // (0,0),(0,10),(5,20) gives u=(0,10), v=(5,10), cross −50, dot 100, so about 26.57°.
    return std::abs(std::atan2(cross, dot)) * kDegreesPerRadian;
}

double offsetFromLine(QPointF first, QPointF last, QPointF middle)
{
    const double dy = last.y() - first.y();
    // A horizontal line has no single x at middle's height, so the offset is measured from first.
    if (dy == 0)
        return middle.x() - first.x();
    // Interpolates the line's x at middle's y. Example: first (100,0), last (120,200) and middle
    // y=100 give lineX 110.
    const double lineX = first.x() + (last.x() - first.x()) * (middle.y() - first.y()) / dy;
    return middle.x() - lineX;
}

QString formatMeasure(double value, MeasureUnit unit)
{
    // Degrees get two decimals, millimetres one.
    if (unit == MeasureUnit::Degrees)
        return QString::number(value, 'f', 2) + u"°"_s;
    return QString::number(value, 'f', 1) + u" mm"_s;
}

} // namespace kinetrix::imaging
