// The landmark window on a real company database, driven with real mouse events: points
// placed in order, markers found on a sticker photograph, a point dragged, measures coloured
// outside their range, saved and read back; and reached from the posture analysis window.
#include "AnalysisFixture.h"
#include "LandmarkStore.h"
#include "LandmarkView.h"
#include "MarkerPhoto.h"
#include "TfmAnalyse.h"
#include "TfmLandmarks.h"
#include "imaging/LandmarkFormat.h"
#include "PdfProbe.h"
#include "ReportRenderer.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace kinetrix::imaging;
using kinetrix::analysis::LandmarkStore;

namespace {
const QString kMember = u"20240101120000000"_s;
const QString kShooting = u"20240501100000000"_s;

// Looks a control up by object name; a missing one ends the whole run and names the control.
template <typename T> T *child(QWidget *parent, const char *name)
{
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("missing control %s", name);
    return found;
}

// Renders a 1500 by 2000 photograph with 18-pixel stickers, and `photo.stickers` holds each
// sticker's true image position by landmark key.
MarkerPhoto::Photo frontPhoto()
{
    MarkerPhoto::Options options;
    options.width = 1500;
    options.height = 2000;
    options.stickerDiameter = 18;
    return MarkerPhoto::render(options);
}

// Column 0 holds the measure name; returns -1 when no row matches.
int rowOf(QTableWidget *table, const QString &name)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == name)
            return row;
    }
    return -1;
}
} // namespace

class TestLandmarkWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<AnalysisFixture> fx;
    // Installed in each `init`; it records shown texts and errors and answers questions from the
    // queued `choices`.
    ScriptedPrompt *prompt = nullptr;
    MarkerPhoto::Photo photo = frontPhoto();
    QString pictureId;

    QTemporaryDir pdfDir;
    QString lastPdf;

    std::unique_ptr<TfmLandmarks> open()
    {
        // Replaces showing a report: writes it as a PDF named after the report into the temporary
        // folder and records the path; a failing `QVERIFY` only leaves this lambda.
        const ReportShower toPdf = [this](QWidget *, const kinetrix::reports::ReportLayout &report) {
            lastPdf = pdfDir.filePath(report.name() + u".pdf"_s);
            QVERIFY(kinetrix::reports::exportPdf(report, lastPdf));
        };
        // The window receives the database, the picture, the JPEG and the sticker colour used for
        // marker detection.
        auto window = std::make_unique<TfmLandmarks>(fx->db(), pictureId, photo.jpeg, MarkerPhoto::kStickerColour, toPdf);
        window->show();
        window->activateWindow();
        // Mouse events are sent only once the window is exposed.
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("window not shown");
        return window;
    }
    // Converts image coordinates to view widget coordinates, rounded to whole pixels for `QTest`
    // events.
    static QPoint onView(TfmLandmarks &window, QPointF imagePoint)
    {
        return window.view()->imageToView(imagePoint).toPoint();
    }
    QLabel *nextPoint(TfmLandmarks &window) { return child<QLabel>(&window, "lblNextPoint"); }

private slots:
    void init()
    {
        prompt = ScriptedPrompt::install();
        fx = std::make_unique<AnalysisFixture>();
        fx->db().execProc(u"PICTURE_DATA_INS"_s, {kShooting, kMember, QDate(2024, 5, 1), 1, 0});
        // The first 14 characters of the shooting ID plus "100" give the picture ID
        // 20240501100000100.
        pictureId = kShooting.left(14) + u"100"_s;
        fx->db().execProc(u"CUSTOMER_IMAGE3_INS"_s,
                          {pictureId, kShooting, kMember, 0, QDateTime::currentDateTime(), photo.jpeg, QVariant()});
        // Sets the current member; `cleanup` clears it again through `gsMemberUID`.
        AnalysisFixture::chooseMember(kMember);
    }
    void cleanup()
    {
        fx.reset();
        // Removes the scripted prompt so later tests do not see its queued answers.
        Prompt::install(nullptr);
        gsMemberUID.clear();
    }

    void pointsArePlacedInOrderWithTheNextNamed()
    {
        auto window = open();
        QCOMPARE(nextPoint(*window)->text(), u"다음 점: 오른쪽 눈동자"_s);
        const QPointF pupil = photo.stickers.value(u"pupil_r"_s);
        QTest::mouseMove(window->view(), onView(*window, pupil));
        // Hovering over the pupil shows a magnified point.
        QVERIFY(window->view()->magnified());
        // The tolerance is 2 view pixels converted to image pixels, plus 3: at 0.4 view pixels per
        // image pixel, 2 / 0.4 + 3 = 8 image pixels.
        QVERIFY(QLineF(*window->view()->magnified(), pupil).length() < 2 / window->view()->imageToView({1, 0}).x() + 3);
        QTest::mouseClick(window->view(), Qt::LeftButton, {}, onView(*window, pupil));
        QCOMPARE(nextPoint(*window)->text(), u"다음 점: 왼쪽 눈동자"_s);
        // the guide figure marks where the next point lies
        auto *figure = child<LandmarkFigure>(window.get(), "landmarkFigure");
        const QImage shown = figure->grab().toImage();
        // The guide figure shows landmark 1, the next to place, in orange (255, 140, 0), while the
        // placed landmark 0 is not orange.
        QCOMPARE(shown.pixelColor(figure->landmarkPosition(1).toPoint()), QColor(255, 140, 0));
        QVERIFY(shown.pixelColor(figure->landmarkPosition(0).toPoint()) != QColor(255, 140, 0));
        QTest::mouseClick(window->view(), Qt::LeftButton, {}, onView(*window, photo.stickers.value(u"pupil_l"_s)));
        QCOMPARE(nextPoint(*window)->text(), u"다음 점: 흉골상절흔"_s);
        // two points give the head tilt
        auto *table = child<QTableWidget>(window.get(), "tblMeasures");
        // With only the two pupils placed, just one measure can be computed; column 2 shows its
        // normal range.
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->item(0, 0)->text(), u"머리 기울기"_s);
        QCOMPARE(table->item(0, 2)->text(), u"-2.00 ~ 2.00°"_s);
    }

    // "마커 자동인식" places every landmark; a point dragged up makes the head tilt leave its
    // range and its row coloured; the saved set comes back in a new window.
    void markersPlaceEveryPointAndADragCorrectsOne()
    {
        auto window = open();
        QTest::mouseClick(child<QPushButton>(window.get(), "btnDetectMarkers"), Qt::LeftButton);
        QCOMPARE(nextPoint(*window)->text(), u"모든 기준점을 찍었습니다. 점을 끌어 고칠 수 있습니다."_s);
        // Thirteen markers are found and assigned to thirteen landmarks; the report text is
        // matched only by its start.
        QVERIFY(child<QLabel>(window.get(), "lblMarkerReport")->text().startsWith(u"마커 13개를 찾아 13개 기준점에 배정했습니다."_s));
        auto *table = child<QTableWidget>(window.get(), "tblMeasures");
        QCOMPARE(table->rowCount(), int(postureMeasures(PostureView::Front).size()));
        const int headRow = rowOf(table, u"머리 기울기"_s);
        QVERIFY(headRow >= 0);
        // Inside its range the value cell keeps the default brush.
        QCOMPARE(table->item(headRow, 1)->background(), QBrush());

        const QPoint from = onView(*window, photo.stickers.value(u"pupil_l"_s));
        // Drags the left pupil 25 view pixels upward.
        const QPoint to = from - QPoint(0, 25);
        QTest::mousePress(window->view(), Qt::LeftButton, {}, from);
        QTest::mouseMove(window->view(), to);
        QTest::mouseRelease(window->view(), Qt::LeftButton, {}, to);
        // `chopped(1)` drops the degree sign before the number is parsed.
        QVERIFY(table->item(headRow, 1)->text().chopped(1).toDouble() > 2); // "5.12°"
        QVERIFY(table->item(headRow, 1)->background() != QBrush());

        QTest::mouseClick(child<QPushButton>(window.get(), "btnSave"), Qt::LeftButton);
        QCOMPARE(prompt->lastText(), u"자세 기준점을 저장했습니다."_s);
        const LandmarkSet saved = LandmarkStore(fx->db()).load(pictureId, PostureView::Front).set;
        QCOMPARE(saved.points.size(), 13);
        // The saved left pupil is where the drag was released, converted back to image
        // coordinates.
        QVERIFY(QLineF(saved.points.value(u"pupil_l"_s), window->view()->viewToImage(to)).length() < 0.01);
        // Points that were not dragged stay within half an image pixel of their stickers.
        QVERIFY(QLineF(saved.points.value(u"ankle_r"_s), photo.stickers.value(u"ankle_r"_s)).length() < 0.5);
        // Closes the first window before the set is read back in a new one.
        window.reset();

        auto again = open();
        QCOMPARE(nextPoint(*again)->text(), u"모든 기준점을 찍었습니다. 점을 끌어 고칠 수 있습니다."_s);
        // The reopened window computes the measures again from the stored set; the row index from
        // the first window is reused.
        QVERIFY(child<QTableWidget>(again.get(), "tblMeasures")->item(headRow, 1)->background() != QBrush());
    }

    // "출력": the view's page with the photograph, its numbered points and the measures, the
    // rows outside their range shaded.
    void printsThePageOfTheView()
    {
        gsMemberName = u"김지연"_s;
        auto window = open();
        QTest::mouseClick(child<QPushButton>(window.get(), "btnDetectMarkers"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(window.get(), "btnPrint"), Qt::LeftButton);
        // A recorded path shows the print button reached the report shower.
        QVERIFY(!lastPdf.isEmpty());
        const QString text = PdfProbe::text(lastPdf);
        for (const QString &expected : {u"자세 기준점 측정 - 정면"_s, u"김지연"_s, u"머리 기울기"_s, u"오른쪽 Q각"_s,
                                        u"정상범위"_s, u"-2.00 ~ 2.00°"_s})
            QVERIFY2(text.contains(expected), qPrintable(expected + u" missing in:\n"_s + text));
        // the landmarks are drawn on the photograph: red points on the left half
        const QImage page = PdfProbe::render(lastPdf, 50);
        QVERIFY(!page.isNull());
        // Counts strongly red pixels in the left half of the rendered page; more than 13 are
        // expected for the 13 drawn points.
        int red = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width() / 2; ++x) {
                const QColor c = page.pixelColor(x, y);
                red += c.red() > 180 && c.green() < 90 && c.blue() < 90;
            }
        QVERIFY2(red > 13, qPrintable(QString::number(red)));
    }

    // Closing over unsaved points asks; 취소 keeps the window, 저장 안 함 drops them.
    void unsavedPointsAreNotDroppedSilently()
    {
        auto window = open();
        QTest::mouseClick(window->view(), Qt::LeftButton, {}, onView(*window, photo.stickers.value(u"pupil_r"_s)));
        // The first close is answered with Cancel, the second with Discard.
        prompt->choices = {Prompt::Choice::Cancel, Prompt::Choice::Discard};
        QTest::mouseClick(child<QPushButton>(window.get(), "btnClose"), Qt::LeftButton);
        // Cancel keeps the window open with its points.
        QVERIFY(window->isVisible());
        QTest::mouseClick(child<QPushButton>(window.get(), "btnClose"), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        // Discard stored nothing, so the picture still has no change number.
        QVERIFY(!LandmarkStore(fx->db()).load(pictureId, PostureView::Front).changeNo);
    }

    // A set stored by a newer program is shown as the reason and cannot be overwritten.
    void aNewerSetIsNotEditable()
    {
        // A front-view row with empty points and a format version one above the current one,
        // written before the window opens.
        fx->db().exec(u"insert into PICTURE_LANDMARKS (IMAGE_ID, VIEW_KIND, FORMAT_VERSION, POINTS, MM_PER_PIXEL) "
                      "values (?, 0, ?, '{}', 0.5)"_s,
                      {pictureId, kLandmarkFormatVersion + 1});
        auto window = open();
        // The reason is shown through the prompt as an error when the window opens.
        QVERIFY(!prompt->errors.isEmpty());
        QCOMPARE(prompt->errors.last().text, kLandmarksNewerMessage);
        // Saving and marker detection are disabled, so the stored row cannot be overwritten.
        QVERIFY(!child<QPushButton>(window.get(), "btnSave")->isEnabled());
        QVERIFY(!child<QPushButton>(window.get(), "btnDetectMarkers")->isEnabled());
    }

    // Every control fits a 1366x768 screen.
    void fitsASmallScreen()
    {
        auto window = open();
        QVERIFY(window->minimumSizeHint().width() <= 1366);
        // The window's minimum height must leave 40 pixels of the 768-pixel screen height.
        QVERIFY(window->minimumSizeHint().height() <= 768 - 40);
    }

    // "자세 기준점 측정" in the analysis window opens the window for the picture shown.
    void reachedFromThePostureAnalysisWindow()
    {
        QString opened;
        QByteArray bytes;
        TfmAnalyse::Hooks hooks;
        // The hook records the picture and bytes instead of opening the landmark window.
        hooks.measureLandmarks = [&](QWidget *, const QString &imageId, const QByteArray &jpeg) {
            opened = imageId;
            bytes = jpeg;
        };
        TfmAnalyse analysis(*fx->dm, hooks);
        analysis.resize(1200, 800);
        analysis.show();
        QVERIFY(QTest::qWaitForWindowExposed(&analysis));
        // Waits until the analysis window has selected the fixture's picture.
        QTRY_COMPARE(analysis.selectedImageId(), pictureId);
        QTest::mouseClick(child<QPushButton>(&analysis, "btnLandmarks"), Qt::LeftButton);
        QCOMPARE(opened, pictureId);
        // The window is handed the picture's stored JPEG bytes unchanged.
        QCOMPARE(bytes, photo.jpeg);
    }
};

QTEST_MAIN(TestLandmarkWindow)
#include "tst_landmarkwindow.moc"
