// Marker stickers found on 12 MP synthetic posture photographs (uneven light, a wall grid,
// sticker-coloured objects that are no stickers, blur, noise, JPEG at quality 80), matched
// to the view's landmarks; and the photographs that cannot give markers.
#include "MarkerPhoto.h"
#include "imaging/MarkerAssignment.h"
#include "imaging/MarkerDetector.h"

#include <QLineF>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace kinetrix::imaging;

namespace {

constexpr double kFoundWithin = 3.0; // pixels: a marker this close is that sticker's

// The true sticker nearest to `point` and its distance.
QPair<QString, double> nearestSticker(const QHash<QString, QPointF> &stickers, QPointF point)
{
    // Starts far beyond any distance inside a 12 MP frame, so the first sticker always replaces
    // it; with an empty hash the 1e9 comes back and fails any distance check.
    QPair<QString, double> best{QString(), 1e9};
    for (auto it = stickers.cbegin(); it != stickers.cend(); ++it) {
        const double d = QLineF(it.value(), point).length();
        // Strict less-than keeps the first sticker met on a tie, and hash order decides which
        // sticker that is.
        if (d < best.second)
            best = {it.key(), d};
    }
    return best;
}

// Reduces the detector's markers to their centres in detection order, which is the input
// assignMarkers takes.
QList<QPointF> centres(const MarkerDetection &detection)
{
    QList<QPointF> list;
    for (const DetectedMarker &marker : detection.markers)
        list << marker.centre;
    return list;
}

} // namespace

class TestMarkerDetection : public QObject {
    Q_OBJECT

private slots:
    // Two rows per posture view, rendered from seeds 11 and 12 and named after the view and the
    // seed.
    void stickersAreFoundExactlyAndAssigned_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<quint32>("seed");
        for (PostureView view : kPostureViews) {
            for (quint32 seed : {11u, 12u})
                QTest::addRow("%s %u", qPrintable(postureViewName(view)), seed) << int(view) << seed;
        }
    }
    void stickersAreFoundExactlyAndAssigned()
    {
        QFETCH(int, view);
        QFETCH(quint32, seed);
        MarkerPhoto::Options options;
        options.view = PostureView(view);
        options.seed = seed;
        const MarkerPhoto::Photo photo = MarkerPhoto::render(options);
        // Checks that the renderer really produced a 12-megapixel image before the detector sees
        // it.
        QCOMPARE(photo.image.width() * photo.image.height(), 12'000'000);

        const MarkerDetection detection = detectMarkers(photo.image, MarkerPhoto::kStickerColour);
        // A clean photo must give no issues at all, neither touching nor cut-off stickers.
        QVERIFY(detection.issues.isEmpty());
        int found = 0;
        double worst = 0;
        for (const DetectedMarker &marker : detection.markers) {
            const auto [key, distance] = nearestSticker(photo.stickers, marker.centre);
            // nothing else is taken for a sticker: not the grid, not the coloured objects
            QVERIFY2(distance <= kFoundWithin, qPrintable(u"(%1, %2) is no sticker"_s.arg(marker.centre.x()).arg(marker.centre.y())));
            ++found;
            worst = std::max(worst, distance);
        }
        qInfo("%d of %d stickers, largest centre error %.3f px", found, int(photo.stickers.size()), worst);
        // At least 99% of the stickers must be found. With 30 stickers, 0.99 × 30 = 29.7, so all
        // 30 must come back; a miss is allowed only from 100 stickers on.
        QVERIFY(found >= 0.99 * photo.stickers.size());
        // Half a pixel is the allowed error of the worst centre, far tighter than the 3-pixel
        // bound used to match markers to stickers.
        QVERIFY2(worst <= 0.5, qPrintable(QString::number(worst)));

        // Assignment sees only the centres, not the sticker names, so it must reach the true names
        // by position alone.
        const MarkerAssignment assigned = assignMarkers(options.view, centres(detection));
        QVERIFY(assigned.unassigned.isEmpty());
        QVERIFY(assigned.missing.isEmpty());
        for (auto it = assigned.set.points.cbegin(); it != assigned.set.points.cend(); ++it)
            QCOMPARE(nearestSticker(photo.stickers, it.value()).first, it.key());
    }

    void photoWithoutMarkersFindsNone()
    {
        MarkerPhoto::Options options;
        // Only the stickers are left out; every other option keeps its default.
        options.stickers = false;
        const MarkerDetection detection = detectMarkers(MarkerPhoto::render(options).image, MarkerPhoto::kStickerColour);
        QVERIFY(detection.markers.isEmpty());
        QVERIFY(detection.issues.isEmpty());
        // Checks only the wording of the user-facing constant; the detector itself reports no
        // issue in this case.
        QVERIFY(kNoMarkersMessage.contains(u"마커를 찾지 못했습니다"_s));
    }

    void touchingStickersAreReportedNotGuessed()
    {
        MarkerPhoto::Options options;
        // Renders the patella_l sticker touching another sticker, so the detector meets a merged
        // blob.
        options.touching = u"patella_l"_s;
        const MarkerPhoto::Photo photo = MarkerPhoto::render(options);
        const MarkerDetection detection = detectMarkers(photo.image, MarkerPhoto::kStickerColour);
        QCOMPARE(detection.issues.size(), 1);
        QCOMPARE(detection.issues.first().kind, MarkerIssueKind::Touching);
        // The issue must be reported within 3 px of the point half a sticker diameter to the right
        // of patella_l's centre.
        const QPointF pair = photo.stickers.value(u"patella_l"_s) + QPointF(options.stickerDiameter / 2, 0);
        QVERIFY(QLineF(detection.issues.first().where, pair).length() < 3);
        // There is exactly one marker fewer than stickers, and the assignment below names
        // patella_l as the missing one.
        QCOMPARE(detection.markers.size(), photo.stickers.size() - 1);
        QVERIFY(markerIssueMessage(detection.issues.first()).startsWith(u"서로 붙은 마커가 있어 구별할 수 없습니다"_s));
        const MarkerAssignment assigned = assignMarkers(options.view, centres(detection));
        QCOMPARE(assigned.missing, QStringList{u"patella_l"_s});
    }

    void aStickerCutByTheEdgeIsReported()
    {
        MarkerPhoto::Options options;
        options.view = PostureView::Back;
        // The issue must sit within one sticker diameter of the left edge and, by the last check,
        // within 2 px of 45% of the photo height.
        options.cutAtEdge = true;
        const MarkerPhoto::Photo photo = MarkerPhoto::render(options);
        const MarkerDetection detection = detectMarkers(photo.image, MarkerPhoto::kStickerColour);
        QCOMPARE(detection.issues.size(), 1);
        QCOMPARE(detection.issues.first().kind, MarkerIssueKind::OutOfFrame);
        QVERIFY(detection.issues.first().where.x() < options.stickerDiameter);
        // The marker count still equals the sticker count, so the cut-off sticker is reported
        // without the number of markers changing.
        QCOMPARE(detection.markers.size(), photo.stickers.size());
        // The message embeds the issue position rounded to whole pixels with qRound, x first and
        // then y.
        QCOMPARE(markerIssueMessage(detection.issues.first()),
                 u"사진 밖으로 잘린 마커가 있습니다 (%1, %2 부근). 마커가 모두 보이게 다시 촬영하거나 점을 직접 찍으세요."_s
                     .arg(qRound(detection.issues.first().where.x()))
                     .arg(qRound(detection.issues.first().where.y())));
        QVERIFY(std::abs(detection.issues.first().where.y() - 0.45 * options.height) < 2);
    }

    // A marker where no landmark is expected is shown as unassigned, not forced on one.
    void aStrayMarkerStaysUnassigned()
    {
        // A figure 3400 px high, with its width taken from kFigureAspect, is placed at offset
        // (1000, 200). Each landmark's normalised figure position is scaled into it, so every
        // landmark gets an exact marker.
        const double height = 3400, width = height * kFigureAspect;
        QList<QPointF> markers;
        for (const LandmarkDef &def : postureLandmarks(PostureView::LeftSide))
            markers << QPointF(1000 + def.figure.x() * width, 200 + def.figure.y() * height);
        // One extra marker at 95% of the width and 35% of the height, away from every left-side
        // landmark.
        markers << QPointF(1000 + 0.95 * width, 200 + 0.35 * height);
        const MarkerAssignment assigned = assignMarkers(PostureView::LeftSide, markers);
        QCOMPARE(assigned.unassigned, QList<QPointF>{markers.last()});
        QVERIFY(assigned.missing.isEmpty());
        // markers.at(1) came from the second definition in the list, so c7 must be second in
        // postureLandmarks(LeftSide).
        QCOMPARE(assigned.set.points.value(u"c7"_s), markers.at(1));
    }
};

// Creates only a QCoreApplication, since detection and assignment need no windows.
QTEST_GUILESS_MAIN(TestMarkerDetection)
#include "tst_markerdetection.moc"
