// Posture measures from landmark sets, against values worked out by hand (angles from the
// arc tangent or arc cosine of the coordinates, distances from the pixel offsets times the
// scale): matched to 0.01° and 0.1 mm.
#include "imaging/PostureMeasures.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace kinetrix::imaging;

// Registers LandmarkSet with Qt's meta-type system so it can be a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(kinetrix::imaging::LandmarkSet)

namespace {

using PointList = QList<QPair<QString, QPointF>>;

LandmarkSet makeSet(PostureView view, const PointList &points)
{
    LandmarkSet set{view, {}};
    for (const auto &[key, point] : points)
        set.points.insert(key, point);
    return set;
}

// Front landmarks in image pixels, with y growing downwards; the right-side points have the
// smaller x, so the subject faces the camera.
LandmarkSet frontSet()
{
    return makeSet(PostureView::Front,
                   {{u"pupil_r"_s, {400, 300}}, {u"pupil_l"_s, {520, 290}}, {u"episternal_notch"_s, {510, 480}},
                    {u"acromion_r"_s, {300, 500}}, {u"acromion_l"_s, {700, 506}}, {u"asis_r"_s, {400, 1200}},
                    {u"asis_l"_s, {600, 1210}}, {u"patella_r"_s, {460, 1800}}, {u"patella_l"_s, {560, 1790}},
                    {u"tibial_tuberosity_r"_s, {440, 1900}}, {u"tibial_tuberosity_l"_s, {575, 1880}},
                    {u"ankle_r"_s, {420, 2400}}, {u"ankle_l"_s, {580, 2410}}});
}

// Back landmarks, where the left side now has the smaller x; the right scapula angle sits 12 px
// lower than the left.
LandmarkSet backSet()
{
    return makeSet(PostureView::Back,
                   {{u"scapula_angle_l"_s, {380, 700}}, {u"scapula_angle_r"_s, {620, 712}}, {u"psis_l"_s, {450, 1200}},
                    {u"psis_r"_s, {550, 1195}}, {u"calf_l"_s, {420, 2000}}, {u"calf_r"_s, {580, 2000}},
                    {u"achilles_l"_s, {424, 2300}}, {u"achilles_r"_s, {578, 2300}}, {u"heel_l"_s, {418, 2400}},
                    {u"heel_r"_s, {590, 2400}}});
}

// Left-side landmarks with the subject facing smaller x: the tragus (450) is ahead of the acromion
// (480), which is ahead of the trochanter (500).
PointList leftSidePoints()
{
    return {{u"tragus"_s, {450, 250}},           {u"c7"_s, {520, 330}},
            {u"acromion"_s, {480, 420}},         {u"greater_trochanter"_s, {500, 1200}},
            {u"knee_joint_line"_s, {515, 1800}}, {u"lateral_malleolus"_s, {505, 2400}}};
}

// The right side seen: the same body mirrored in a picture 1000 pixels wide.
LandmarkSet mirroredSide()
{
    // Each x becomes 1000 - x and each y is kept, so the tragus moves from 450 to 550 and the
    // subject now faces larger x.
    PointList points = leftSidePoints();
    for (auto &entry : points)
        entry.second.setX(1000 - entry.second.x());
    return makeSet(PostureView::RightSide, points);
}

// Computes every measure the set allows at the given scale and returns the one named by key, or
// nullopt when computeMeasures left it out.
std::optional<double> measure(const LandmarkSet &set, double mmPerPixel, const QString &key)
{
    for (const MeasureValue &value : computeMeasures(set, {mmPerPixel, true})) {
        if (value.key == key)
            return value.value;
    }
    return std::nullopt;
}

} // namespace

class TestPostureMeasures : public QObject {
    Q_OBJECT

private slots:
    void measures_data()
    {
        QTest::addColumn<LandmarkSet>("set");
        QTest::addColumn<double>("mmPerPixel");
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("expected");

        // atan(10/120), atan(-6/400), atan(-10/200)
        QTest::newRow("head tilt, left pupil higher") << frontSet() << 0.5 << u"head_tilt"_s << 4.763642;
        // The tilts above take the pupils (400,300)/(520,290), acromions (300,500)/(700,506) and
        // ASIS (400,1200)/(600,1210): right y minus left y over the x gap, so a lower left side
        // gives a negative angle.
        QTest::newRow("shoulder tilt, left acromion lower") << frontSet() << 0.5 << u"shoulder_tilt"_s << -0.859372;
        QTest::newRow("pelvic tilt ASIS") << frontSet() << 0.5 << u"pelvic_tilt_asis"_s << -2.862405;
        // plumb line at x 500: (460 - 500) * 0.5, (510 - 500) * 0.5, (500 - 500) * 0.5
        QTest::newRow("head shift to the right") << frontSet() << 0.5 << u"head_shift"_s << -20.0;
        // The 460 is the pupils' midpoint (400+520)/2, the 510 the notch x and the pelvis 500 the
        // ASIS midpoint (400+600)/2; the plumb line's 500 equals the ankles' midpoint (420+580)/2,
        // and with ankle_l removed all three shifts are left out.
        QTest::newRow("trunk shift to the left") << frontSet() << 0.5 << u"trunk_shift"_s << 5.0;
        QTest::newRow("pelvis centred") << frontSet() << 0.5 << u"pelvis_shift"_s << 0.0;
        // acos of the unit directions ASIS->patella and patella->tuberosity
        QTest::newRow("Q angle right") << frontSet() << 0.5 << u"q_angle_r"_s << 17.020526;
        // Right side: vectors (60,600) and (-20,100) give cos = 58800 / (602.99 × 101.98) ≈
        // 0.9562, about 17.02°.
        QTest::newRow("Q angle left") << frontSet() << 0.5 << u"q_angle_l"_s << 13.407508;
        // patellae medial of the ASIS-ankle lines (x 410 and 590.33 at their heights)
        QTest::newRow("knee alignment right, valgus") << frontSet() << 0.5 << u"knee_alignment_r"_s << 9.524668;
        // The values equal the bend between ASIS→patella and patella→ankle: right atan(60/600) +
        // atan(40/600) = 5.711 + 3.814, left atan(40/580) + atan(20/620) = 3.945 + 1.848.
        QTest::newRow("knee alignment left, valgus") << frontSet() << 0.5 << u"knee_alignment_l"_s << 5.792796;
        // Moving the right patella and tuberosity to smaller x puts the knee lateral of the line,
        // so the bend atan(-20/600) - atan(40/600) = -1.909 - 3.814 turns negative.
        LandmarkSet varus = frontSet();
        varus.points[u"patella_r"_s] = {380, 1800};
        varus.points[u"tibial_tuberosity_r"_s] = {372, 1900};
        QTest::newRow("knee alignment right, varus") << varus << 0.5 << u"knee_alignment_r"_s << -5.723227;
        // Thigh (-20,600) and patella-to-tuberosity (-8,100) lean 1.909° and 4.574° from vertical,
        // 2.665° apart.
        QTest::newRow("Q angle right, varus knee") << varus << 0.5 << u"q_angle_r"_s << 2.664769;
        // a different scale changes millimetres only: (460 - 500) * 0.08467
        QTest::newRow("head shift at 300 dpi") << frontSet() << 25.4 / 300 << u"head_shift"_s << -3.386667;
        // Angles use only pixel ratios, so the same tilt is expected at any scale.
        QTest::newRow("head tilt at 300 dpi") << frontSet() << 25.4 / 300 << u"head_tilt"_s << 4.763642;

        // PSIS right y 1195 minus left 1200 over 100 px is atan(-0.05), the same angle as the ASIS
        // row; the scapula gap is (712 - 700) × 0.4 = 4.8 mm.
        QTest::newRow("pelvic tilt PSIS") << backSet() << 0.4 << u"pelvic_tilt_psis"_s << -2.862405;
        QTest::newRow("scapular height, left higher") << backSet() << 0.4 << u"scapula_height"_s << 4.8;
        // Right: calf→Achilles (-2,300) and Achilles→heel (12,100) lean -0.382° and 6.843°, 7.225°
        // apart; left (4,300) and (-6,100) give 0.764° + 3.434°.
        QTest::newRow("calcaneal angle right, valgus") << backSet() << 0.4 << u"calcaneal_r"_s << 7.224740;
        QTest::newRow("calcaneal angle left, valgus") << backSet() << 0.4 << u"calcaneal_l"_s << 4.197529;

        const LandmarkSet left = makeSet(PostureView::LeftSide, leftSidePoints());
        // atan2(330 - 250, 520 - 450): the tragus ahead of C7, the subject facing smaller x
        QTest::newRow("craniovertebral angle") << left << 0.6 << u"craniovertebral"_s << 48.814075;
        // Forward head is tragus x 450 against acromion 480, 30 px × 0.6 mm; forward shoulder is
        // acromion 480 against trochanter 500, 20 px × 0.6 mm.
        QTest::newRow("forward head, 30 px ahead") << left << 0.6 << u"forward_head"_s << 18.0;
        QTest::newRow("forward shoulder, 20 px ahead") << left << 0.6 << u"forward_shoulder"_s << 12.0;
        // knee 12.5 px behind the trochanter-malleolus line
        QTest::newRow("knee hyperextension") << left << 0.6 << u"knee_hyperextension"_s << 2.386937;
        // The hyperextension 2.386937 is atan(15/600) + atan(10/600), thigh and shank leaning
        // opposite ways at the knee; the mirrored rows expect the left-side values, so the right
        // view has to undo the flipped x direction.
        QTest::newRow("craniovertebral, right side") << mirroredSide() << 0.6 << u"craniovertebral"_s << 48.814075;
        QTest::newRow("forward head, right side") << mirroredSide() << 0.6 << u"forward_head"_s << 18.0;
        QTest::newRow("knee hyperextension, right side")
            << mirroredSide() << 0.6 << u"knee_hyperextension"_s << 2.386937;
    }
    void measures()
    {
        QFETCH(LandmarkSet, set);
        QFETCH(double, mmPerPixel);
        QFETCH(QString, key);
        QFETCH(double, expected);
        const std::optional<double> value = measure(set, mmPerPixel, key);
        // A missing measure fails the row, with the key as message, before the optional is
        // dereferenced.
        QVERIFY2(value, qPrintable(key));
        // Every key in the table must be known to findMeasure; degree measures allow 0.01 and the
        // others 0.1.
        const double tolerance = findMeasure(key)->unit == MeasureUnit::Degrees ? 0.01 : 0.1;
        QVERIFY2(std::abs(*value - expected) <= tolerance,
                 qPrintable(u"%1: %2, expected %3"_s.arg(key).arg(*value, 0, 'f', 6).arg(expected, 0, 'f', 6)));
    }

    void aMeasureWithAMissingPointIsLeftOut()
    {
        LandmarkSet set = frontSet();
        // Only the left ankle goes, so the measures needing it vanish while the others keep their
        // usual order.
        set.points.remove(u"ankle_l"_s);
        QStringList keys;
        // The empty braces pass a default scale; only which keys appear is checked.
        for (const MeasureValue &value : computeMeasures(set, {}))
            keys << value.key;
        // The shifts and left knee alignment are absent rather than given a placeholder value.
        QCOMPARE(keys, (QStringList{u"head_tilt"_s, u"shoulder_tilt"_s, u"pelvic_tilt_asis"_s, u"q_angle_r"_s,
                                    u"q_angle_l"_s, u"knee_alignment_r"_s}));
    }

    void scaleFromAKnownDistanceOrTheResolution()
    {
        // The points are 300 and 400 px apart on the axes, a 500 px distance, so 250 mm gives 0.5
        // mm per pixel and the scale counts as calibrated.
        const std::optional<PixelScale> marker = scaleFromKnownDistance({100, 100}, {400, 500}, 250);
        QVERIFY(marker && marker->calibrated);
        QCOMPARE(marker->mmPerPixel, 0.5); // 250 mm over 500 px
        // Coincident points and a zero known distance both give no scale at all.
        QVERIFY(!scaleFromKnownDistance({3, 3}, {3, 3}, 100));
        QVERIFY(!scaleFromKnownDistance({0, 0}, {10, 0}, 0));
        // The expected 25.4/84 uses the mean of 72 and 96 dpi; this scale is not marked
        // calibrated, and a zero resolution falls back to 300 dpi.
        const PixelScale dpi = scaleFromResolution({72, 96, false});
        QVERIFY(!dpi.calibrated);
        QVERIFY(std::abs(dpi.mmPerPixel - 25.4 / 84) < 1e-12);
        QVERIFY(std::abs(scaleFromResolution({0, 0, false}).mmPerPixel - 25.4 / 300) < 1e-12);
    }

    void everyViewNamesItsLandmarksInKorean_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("front") << 0 << u"정면"_s
                               << QStringList{u"pupil_r"_s, u"episternal_notch"_s, u"acromion_l"_s, u"asis_r"_s,
                                              u"patella_l"_s, u"tibial_tuberosity_r"_s, u"ankle_l"_s};
        QTest::newRow("back") << 1 << u"후면"_s
                              << QStringList{u"scapula_angle_r"_s, u"psis_l"_s, u"calf_r"_s, u"heel_l"_s};
        QTest::newRow("left") << 2 << u"좌측면"_s
                              << QStringList{u"tragus"_s, u"c7"_s, u"acromion"_s, u"greater_trochanter"_s,
                                             u"knee_joint_line"_s, u"lateral_malleolus"_s};
        QTest::newRow("right") << 3 << u"우측면"_s << QStringList{u"tragus"_s, u"lateral_malleolus"_s};
    }
    void everyViewNamesItsLandmarksInKorean()
    {
        QFETCH(int, view);
        QFETCH(QString, name);
        QFETCH(QStringList, keys);
        // The view column is cast straight to PostureView, so the rows assume front, back, left
        // side and right side as 0 to 3.
        const auto v = PostureView(view);
        QCOMPARE(postureViewName(v), name);
        for (const QString &key : keys)
            QVERIFY2(landmarkIndex(v, key) >= 0, qPrintable(key));
        // Every landmark of the view must have a display name.
        for (const LandmarkDef &def : postureLandmarks(v)) {
            QVERIFY(!def.name.isEmpty());
            QVERIFY(def.name.at(0).unicode() >= 0xAC00); // starts with a Hangul syllable
        }
    }

    void formatsShowTheUnit()
    {
        // Degrees show two decimals and a degree sign; millimetres show one decimal, a space and
        // "mm", so -20.04 becomes -20.0.
        QCOMPARE(formatMeasure(4.763642, MeasureUnit::Degrees), u"4.76°"_s);
        QCOMPARE(formatMeasure(-20.04, MeasureUnit::Millimetres), u"-20.0 mm"_s);
    }
};

QTEST_GUILESS_MAIN(TestPostureMeasures)
#include "tst_posturemeasures.moc"
