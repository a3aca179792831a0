// The report layer read back from real PDF files: the texts of both picture-row reports,
// the pictures in their boxes with their drawings baked on at print resolution, the Korean
// font embedded, and the preview's "PDF로 저장" writing the same file.
#include "ApplicationSetup.h"
#include "Compare4Comment.h"
#include "ReportCompare.h"
#include "PdfProbe.h"
#include "PrescriptionReport.h"
#include "ReportAnalyse.h"
#include "ReportCompare.h"
#include "ReportCompareAnalyse.h"
#include "ReportPictures.h"
#include "ReportPreviewDialog.h"
#include "ReportRenderer.h"
#include "TestSupport.h"
#include "imaging/DrawingFormat.h"

#include <QApplication>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;
using kinetrix::imaging::DrawObject;
using kinetrix::imaging::ObjectKind;
namespace reports = kinetrix::reports;

namespace {
// The three photo colours and the yellow drawing differ by far more than 40 in at least one
// channel from one another and from white, so `near` can tell each of them apart. The order
// matters, because picture i on the page is checked against entry i.
const QColor kPictureColours[] = {QColor(200, 30, 30), QColor(30, 160, 40), QColor(30, 60, 200)};
const QColor kDrawingColour(250, 200, 0);

// A portrait photo of one colour whose drawing fills its lower half with another colour.
DrawObject lowerHalfBox(QSize size)
{
    // For the 1200 x 1600 photo the box runs from (0, 800) to (1199, 1599), which is exactly the
    // lower half. Fill and pen share one colour, so the outline adds no second colour at the edge.
    DrawObject box;
    box.kind = ObjectKind::Box;
    box.setStartEnd({0, size.height() / 2}, {size.width() - 1, size.height() - 1});
    box.fillColor = kDrawingColour;
    box.penColor = kDrawingColour;
    return box;
}

// The photo is baked with its drawing for a box of boxMm at kPrintDpi, then encoded as the JPEG
// bytes that PictureReportData.images holds. The caller passes the design's picture box, so each
// picture is sized for the box it will fill.
QByteArray bakedPicture(const QColor &colour, QSizeF boxMm)
{
    QImage photo(1200, 1600, QImage::Format_RGB32);
    photo.fill(colour);
    const kinetrix::imaging::Picture picture{photo, {}};
    return reports::reportJpeg(reports::bakeForPrint(picture, {lowerHalfBox(photo.size())}, boxMm, reports::kPrintDpi),
                               reports::kPrintDpi);
}

// Three pictures and three dates are supplied. The second date carries a time, and the text test
// searches for it verbatim. The other fields are the header and footer texts that
// pdfHoldsTheReportTexts expects to find in the PDF.
reports::PictureReportData sampleData(const reports::PictureRowDesign &design)
{
    reports::PictureReportData data;
    for (const QColor &colour : kPictureColours)
        data.images << bakedPicture(colour, reports::PictureRowReport::pictureBoxMm(design));
    data.imageDates = {u"2026-03-02"_s, u"2026-05-11 14:05:09"_s, u"2026-07-20"_s};
    data.member_name = u"김지연"_s;
    data.member_no = u"010-2345-6789"_s;
    data.company_name = u"키네틱스 필라테스"_s;
    data.company_tel = u"02-555-1234 010-9999-0000"_s;
    data.company_addr = u"서울시 강남구 테헤란로 1"_s;
    data.company_addr2 = u"3층 301호"_s;
    data.printDate = QDate(2026, 12, 14);
    return data;
}

// Any kind other than "analyse" gives the compare-analyse report. The design pointer is set before
// sampleData is called, because the pictures are baked to that design's box size. Callers also use
// it for pictureCount and the box rectangles.
std::unique_ptr<reports::PictureRowReport> makeReport(const QString &kind, const reports::PictureRowDesign **design)
{
    if (kind == u"analyse") {
        *design = &reports::ReportAnalyse::design();
        return std::make_unique<reports::ReportAnalyse>(sampleData(**design));
    }
    *design = &reports::ReportCompareAnalyse::design();
    return std::make_unique<reports::ReportCompareAnalyse>(sampleData(**design));
}

// The point is given in content millimetres, measured from inside the page margin. kMarginMm is
// added, the sum is divided by 25.4 mm per inch and multiplied by dpi. At 60 dpi, each 25.4 mm
// further in moves the pixel by 60.
QColor pixelAtMm(const QImage &page, int dpi, QPointF contentMm)
{
    const double margin = reports::PictureRowReport::kMarginMm;
    return page.pixelColor(qRound((contentMm.x() + margin) / 25.4 * dpi), qRound((contentMm.y() + margin) / 25.4 * dpi));
}

bool near(const QColor &a, const QColor &b)
{
    // Each channel must lie within 39 of the target on its own, which absorbs JPEG and rasteriser
    // shifts without summing the errors.
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
}

// A rendered page measured as a reader sees it: where a photograph of one colour lies, how
// far the nearest frame line is from it on each side, and how far below it the first text is.
struct PhotoPlace {
    // This is the bounding box of every pixel on the page that is near the photo's colour, built
    // up one pixel at a time from an empty QRect.
    QRect photo;
    int frameGap = -1; // the largest of the four sides; -1 when a side has no frame line
    int dateGap = -1;  // from the photo's foot to the first dark pixel under it; -1: none
};

// A pixel counts as paper when all three channels are above 235. A grey pixel is any non-paper
// pixel whose channels lie within 30 of one another, which takes in black text as well as grey
// lines.
bool blank(QRgb p) { return qRed(p) > 235 && qGreen(p) > 235 && qBlue(p) > 235; }
bool grey(QRgb p)
{
    const int hi = std::max({qRed(p), qGreen(p), qBlue(p)}), lo = std::min({qRed(p), qGreen(p), qBlue(p)});
    return !blank(p) && hi - lo < 30;
}

// Every pixel of the page is scanned once for each colour, so a matching pixel anywhere on the
// page widens the measured rectangle.
PhotoPlace measurePhoto(const QImage &page, const QColor &colour)
{
    PhotoPlace m;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (near(page.pixelColor(x, y), colour))
                m.photo |= QRect(x, y, 1, 1);
    // When the colour is not found, both gaps stay -1 and the caller's first check fails with this
    // measurement in its message.
    if (m.photo.isEmpty())
        return m;
    const QRect &r = m.photo;
    // A frame line: a row (column) along the photo that is grey over 80 % of its length.
    const auto rowIsLine = [&](int y) {
        int n = 0;
        for (int x = r.left() + 2; x <= r.right() - 2; ++x)
            n += grey(page.pixel(x, y));
        return n >= 0.8 * (r.width() - 4);
    };
    const auto columnIsLine = [&](int x) {
        int n = 0;
        for (int y = r.top() + 2; y <= r.bottom() - 2; ++y)
            n += grey(page.pixel(x, y));
        return n >= 0.8 * (r.height() - 4);
    };
    // The walk starts one pixel beyond the photo's edge and moves by step until end, which is
    // excluded. It returns the distance counted from 1, or -1 at the page edge. With the bottom at
    // row 500 and a line at row 502, row 501 gives d = 1 and row 502 returns 2.
    const auto gap = [](int from, int step, int end, const std::function<bool(int)> &isLine) {
        for (int i = from, d = 1; i != end; i += step, ++d)
            if (isLine(i))
                return d;
        return -1;
    };
    // The sides are checked in the order below, above, left and right. The upward and leftward
    // walks stop at -1, so row 0 and column 0 are still tested.
    const int sides[] = {gap(r.bottom() + 1, 1, page.height(), rowIsLine), gap(r.top() - 1, -1, -1, rowIsLine),
                         gap(r.left() - 1, -1, -1, columnIsLine), gap(r.right() + 1, 1, page.width(), columnIsLine)};
    // The worst side is kept, but a single missing side sets the result to -1, because taking the
    // maximum alone would hide that side.
    m.frameGap = *std::max_element(std::begin(sides), std::end(sides));
    if (std::find(std::begin(sides), std::end(sides), -1) != std::end(sides))
        m.frameGap = -1;
    // The first pixel below the photo, within the photo's columns, whose channels are all under
    // 110 gives the gap. The break ends the row, and the loop condition then stops the scan. A
    // dark pixel directly under the bottom row gives 1.
    for (int y = r.bottom() + 1; y < page.height() && m.dateGap < 0; ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qRed(page.pixel(x, y)) < 110 && qGreen(page.pixel(x, y)) < 110 && qBlue(page.pixel(x, y)) < 110) {
                m.dateGap = y - r.bottom();
                break;
            }
    return m;
}

// No drawing is applied. The caller's size alone decides whether the photo is portrait or
// landscape.
QByteArray plainPhoto(const QColor &colour, QSize size)
{
    QImage photo(size, QImage::Format_RGB32);
    photo.fill(colour);
    return reports::reportJpeg(photo, reports::kPrintDpi);
}
} // namespace
// The declaration lets QTest::addColumn and QFETCH carry a shared_ptr<ReportLayout> as a test data
// value.
Q_DECLARE_METATYPE(std::shared_ptr<kinetrix::reports::ReportLayout>)

class TestReports : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // Every test writes its PDFs into this one temporary folder, which QTemporaryDir removes by
    // default when the test object is destroyed.
    void initTestCase() { QVERIFY(dir.isValid()); }

    void pdfHoldsTheReportTexts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("datesShown");
        // Only the compare-analyse report is expected to print the picture dates.
        QTest::newRow("ReportAnalyse") << u"analyse"_s << u"자세분석 레포트"_s << false;
        QTest::newRow("ReportCompareAnalyse") << u"compare"_s << u"자세비교분석 레포트"_s << true;
    }
    void pdfHoldsTheReportTexts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(bool, datesShown);
        const reports::PictureRowDesign *design = nullptr;
        const auto report = makeReport(kind, &design);
        const QString path = dir.filePath(kind + u".pdf"_s);
        QVERIFY(reports::exportPdf(*report, path));

        // 842 x 595 points is A4 turned to landscape, at 72 points per inch.
        QCOMPARE(PdfProbe::info(path, u"Pages"_s), u"1"_s);
        const QString pageSize = PdfProbe::info(path, u"Page size"_s);
        QVERIFY2(pageSize.startsWith(u"842 x 595"_s), qPrintable(u"landscape A4, not "_s + pageSize));
        const QString text = PdfProbe::text(path);
        for (const QString &expected : {title, u"회원명: 김지연"_s, u"전화번호: 010-2345-6789"_s,
                                        u"출력일자: 2026-12-14"_s, u"키네틱스 필라테스"_s,
                                        u"전화: 02-555-1234 010-9999-0000"_s, u"서울시 강남구 테헤란로 1"_s,
                                        u"3층 301호"_s})
            QVERIFY2(text.contains(expected), qPrintable(expected + u" missing in:\n"_s + text));
        // Only the second and third dates are asserted, both against datesShown. The first date is
        // checked neither way.
        QCOMPARE(text.contains(u"2026-05-11 14:05:09"_s), datesShown);
        QCOMPARE(text.contains(u"2026-07-20"_s), datesShown);
        // The cap is 5 MiB for a whole report, including its three print-resolution JPEGs.
        QVERIFY2(QFileInfo(path).size() < 5 * 1024 * 1024, "a report stays small");
    }

    // Boxes 1-3 hold their pictures with the drawing baked on the lower half; the rest stay empty.
    void pictureBoxesHoldBakedPictures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("ReportAnalyse") << u"analyse"_s;
        QTest::newRow("ReportCompareAnalyse") << u"compare"_s;
    }
    // For each box, the test probes 10 mm above and 10 mm below the centre: the upper point must
    // show the photo's colour and the lower one the baked drawing. sampleData supplies three
    // pictures, so any further box of the design must stay white at its centre.
    void pictureBoxesHoldBakedPictures()
    {
        QFETCH(QString, kind);
        const reports::PictureRowDesign *design = nullptr;
        const auto report = makeReport(kind, &design);
        const QString path = dir.filePath(kind + u"-pictures.pdf"_s);
        QVERIFY(reports::exportPdf(*report, path));
        // At 60 dpi a millimetre is about 2.4 pixels, so each probe lies about 24 pixels from the
        // box centre.
        const int dpi = 60;
        const QImage page = PdfProbe::render(path, dpi);
        QVERIFY(!page.isNull());
        for (int i = 0; i < design->pictureCount; ++i) {
            const QRectF box = reports::PictureRowReport::pictureBoxRectMm(*design, i);
            const QPointF upper = box.center() - QPointF(0, 10);
            const QPointF lower = box.center() + QPointF(0, 10);
            if (i < 3) {
                QVERIFY2(near(pixelAtMm(page, dpi, upper), kPictureColours[i]), qPrintable(u"picture %1"_s.arg(i + 1)));
                QVERIFY2(near(pixelAtMm(page, dpi, lower), kDrawingColour), qPrintable(u"drawing %1"_s.arg(i + 1)));
            } else {
                QVERIFY2(near(pixelAtMm(page, dpi, box.center()), Qt::white), qPrintable(u"empty box %1"_s.arg(i + 1)));
            }
        }
    }

    // Every font the page uses is embedded: the Korean one is there and pdffonts' "emb"
    // column says "yes" for each font.
    void koreanFontIsEmbedded()
    {
        const reports::PictureRowDesign *design = nullptr;
        const auto report = makeReport(u"analyse"_s, &design);
        const QString path = dir.filePath(u"fonts.pdf"_s);
        QVERIFY(reports::exportPdf(*report, path));
        // The full listing is used only in failure messages. fontColumn yields one name and value
        // pair per font row.
        const QString fonts = PdfProbe::fonts(path);
        const auto embedded = PdfProbe::fontColumn(path, u"emb"_s);
        QVERIFY2(!embedded.isEmpty(), qPrintable(fonts));
        bool korean = false;
        for (const auto &[name, emb] : embedded) {
            QVERIFY2(emb == u"yes"_s, qPrintable(name + u" not embedded:\n"_s + fonts));
            // A font counts as Korean when its name contains "CJK" or "Nanum". One such font is
            // enough.
            korean = korean || name.contains(u"CJK"_s) || name.contains(u"Nanum"_s);
        }
        QVERIFY2(korean, qPrintable(fonts));
    }

    // A photograph fills its frame in either orientation and its date sits directly under
    // it, measured on the rendered page: the frame lines within 1 mm of the photograph on
    // every side, the date's first pixels within 4 mm under it.
    void photoFillsItsFrameWithTheDateUnder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("photo");
        QTest::addColumn<bool>("dated");
        for (const QString &kind : {u"ReportAnalyse"_s, u"ReportCompareAnalyse"_s, u"ReportCompare"_s,
                                    u"Compare4Comment"_s}) {
            // ReportAnalyse is the only undated kind. The portrait and landscape sizes are the
            // same 3:4 shape turned a quarter.
            const bool dated = kind != u"ReportAnalyse"_s;
            QTest::newRow(qPrintable(kind + u" portrait"_s)) << kind << QSize(900, 1200) << dated;
            QTest::newRow(qPrintable(kind + u" landscape"_s)) << kind << QSize(1200, 900) << dated;
        }
    }
    void photoFillsItsFrameWithTheDateUnder()
    {
        QFETCH(QString, kind);
        QFETCH(QSize, photo);
        QFETCH(bool, dated);
        // These colours stay clear of both the grey test and the paper test, so neither the frame
        // scan nor the date scan mistakes photo pixels for lines or text.
        const QList<QColor> colours = {QColor(220, 30, 30), QColor(30, 170, 40), QColor(40, 60, 220)};
        std::unique_ptr<reports::ReportLayout> report;
        if (kind == u"ReportAnalyse"_s || kind == u"ReportCompareAnalyse"_s) {
            reports::PictureReportData data = sampleData(kind == u"ReportAnalyse"_s ? reports::ReportAnalyse::design()
                                                                                   : reports::ReportCompareAnalyse::design());
            // The baked sample pictures are replaced by plain photos, so each photo is one solid
            // block with no drawing colour to split it.
            data.images.clear();
            for (const QColor &c : colours)
                data.images << plainPhoto(c, photo);
            // The first branch is converted to unique_ptr<ReportLayout> so that both branches of
            // the conditional have one type.
            report = kind == u"ReportAnalyse"_s
                ? std::unique_ptr<reports::ReportLayout>(std::make_unique<reports::ReportAnalyse>(data))
                : std::make_unique<reports::ReportCompareAnalyse>(data);
        } else {
            reports::CompareReportData data;
            for (const QColor &c : colours)
                data.images << plainPhoto(c, photo);
            // The fourth slot gets an empty picture and an empty date, so only three photos
            // appear. The first legend has a text and the others are empty.
            data.images << QByteArray();
            data.imageDates = {u"2026-03-02"_s, u"2026-05-11"_s, u"2026-07-20"_s, QString()};
            data.legends = {{u"1. 골반"_s}, {}, {}, {}};
            data.member_name = u"김지연"_s;
            data.member_no = u"010-2345-6789"_s;
            report = kind == u"ReportCompare"_s
                ? std::unique_ptr<reports::ReportLayout>(std::make_unique<reports::ReportCompare>(data))
                : std::make_unique<reports::Compare4Comment>(data);
        }
        // The PDF name comes from the data tag with its spaces turned to dashes, so "ReportCompare
        // portrait" becomes "ReportCompare-portrait.pdf".
        const QString path = dir.filePath(QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'-') + u".pdf"_s);
        QVERIFY(reports::exportPdf(*report, path));
        const int dpi = 150;
        const QImage page = PdfProbe::render(path, dpi);
        QVERIFY(!page.isNull());
        // At 150 dpi, 150 / 25.4 = 5.9 rounds up to 6 pixels, and 600 / 25.4 = 23.6 rounds up to
        // 24 pixels.
        const int mm1 = qCeil(dpi / 25.4), mm4 = qCeil(4 * dpi / 25.4);
        for (const QColor &c : colours) {
            const PhotoPlace m = measurePhoto(page, c);
            const QString where = c.name() + u" photo "_s + QString::number(m.photo.width()) + u"x"_s +
                                  QString::number(m.photo.height()) + u" frame gap "_s + QString::number(m.frameGap) +
                                  u" date gap "_s + QString::number(m.dateGap);
            QVERIFY2(!m.photo.isEmpty(), qPrintable(where));
            // gap returns at least 1 or else -1, so the lower bound rejects a photo with any side
            // lacking a frame line.
            QVERIFY2(m.frameGap >= 0 && m.frameGap <= mm1, qPrintable(where));
            if (dated)
                QVERIFY2(m.dateGap >= 0 && m.dateGap <= mm4, qPrintable(where));
        }
    }

    // The comparison page names the member's telephone as such.
    void comparePageLabelsTheTelephone()
    {
        // Only the name and number are set, with no pictures, so the test looks at the header text
        // alone.
        reports::CompareReportData data;
        data.member_name = u"김지연"_s;
        data.member_no = u"010-2345-6789"_s;
        const QString path = dir.filePath(u"compare-tel.pdf"_s);
        QVERIFY(reports::exportPdf(reports::ReportCompare(data), path));
        const QString text = PdfProbe::text(path);
        QVERIFY2(text.contains(u"전화번호: 010-2345-6789"_s), qPrintable(text));
        QVERIFY2(!text.contains(u"회원번호"_s), qPrintable(text));
    }

    // Print size: the picture's shape fitted into the box at the print resolution, never enlarged.
    void printPixelSize_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSizeF>("boxMm");
        QTest::addColumn<QSize>("expected");
        // 25.4 mm at 300 dpi is 300 pixels, and 100 mm is about 1181. The 3:4 picture is held by
        // the width, giving 300 x 400. The second row is held by the 300-pixel height, giving 400
        // x 300. In the third row the box is 3000 x 3000, larger than the picture, which keeps its
        // size. An empty picture stays empty.
        QTest::newRow("12 MP portrait, narrow box") << QSize(3000, 4000) << QSizeF(25.4, 100) << QSize(300, 400);
        QTest::newRow("12 MP landscape, wide box") << QSize(4000, 3000) << QSizeF(254, 25.4) << QSize(400, 300);
        QTest::newRow("small picture kept") << QSize(200, 300) << QSizeF(254, 254) << QSize(200, 300);
        QTest::newRow("empty picture") << QSize() << QSizeF(25.4, 25.4) << QSize();
    }
    void printPixelSize()
    {
        QFETCH(QSize, picture);
        QFETCH(QSizeF, boxMm);
        QFETCH(QSize, expected);
        QCOMPARE(reports::printPixelSize(picture, boxMm, 300), expected);
    }

    // Objects stay in picture coordinates: a line across the middle of a 12 MP picture lands
    // across the middle of the resampled copy, from stored bytes as from a decoded picture.
    void bakingScalesTheDrawing()
    {
        // The 40-pixel line sits on row 2000 of 4000. At the 0.1 scale it lands on row 200 of 400,
        // while row 100, a quarter of the way down, must stay white.
        QImage photo(3000, 4000, QImage::Format_RGB32);
        photo.fill(Qt::white);
        DrawObject line;
        line.kind = ObjectKind::Line;
        line.setStartEnd({0, 2000}, {2999, 2000});
        line.penWidth = 40;
        line.penColor = Qt::blue;
        const QSizeF box(25.4, 100); // 300 x 400 at 300 dpi
        // Both overloads are checked: one bakes a decoded Picture, the other JPEG bytes together
        // with the serialized drawing.
        const QImage fromPicture = reports::bakeForPrint(kinetrix::imaging::Picture{photo, {}}, {line}, box, 300);
        const QImage fromBytes = reports::bakeForPrint(kinetrix::imaging::encodeJpeg(photo),
                                                       kinetrix::imaging::writeDrawing({line}), box, 300);
        for (const QImage &baked : {fromPicture, fromBytes}) {
            QCOMPARE(baked.size(), QSize(300, 400));
            QVERIFY(near(baked.pixelColor(150, 200), Qt::blue));
            QVERIFY(near(baked.pixelColor(150, 100), Qt::white));
        }
    }

    // A ruler's label reads as in the editor: centimetres from the picture's own resolution,
    // not from the smaller print copy (the same ruler on a 150 dpi picture reads twice as long).
    void rulerLabelFollowsThePictureResolution()
    {
        QImage photo(3000, 4000, QImage::Format_RGB32);
        photo.fill(Qt::white);
        DrawObject ruler;
        ruler.kind = ObjectKind::Ruler;
        // The same picture is baked with only its stated resolution changed: 300 in both
        // directions, then 150.
        ruler.setStartEnd({300, 2000}, {2700, 2000});
        ruler.penWidth = 10;
        ruler.font.height = -160;
        const QSizeF box(50.8, 200);
        auto bake = [&](double dpi) {
            return reports::bakeForPrint(kinetrix::imaging::Picture{photo, {dpi, dpi, false}}, {ruler}, box, 300);
        };
        const QImage at300 = bake(300);
        // Two bakes at 300 must match, so the baking is repeatable and the difference at 150 comes
        // from the resolution alone.
        QCOMPARE(at300, bake(300));
        QVERIFY(at300 != bake(150));
    }

    // The preview's "PDF로 저장" asks for a name and writes the report through the same drawing.
    void previewSavesPdf()
    {
        auto *prompt = ScriptedPrompt::install();
        // The scripted prompt answers the name request with this path, without an extension.
        prompt->fileName = dir.filePath(u"saved"_s); // ".pdf" is added
        const reports::PictureRowDesign *design = nullptr;
        const auto report = makeReport(u"compare"_s, &design);
        reports::ReportPreviewDialog dialog(*report);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The preview holds a single page, and the page label reads "1 / 1".
        QCOMPARE(dialog.preview()->pageCount(), 1);
        QCOMPARE(dialog.findChild<QLabel *>(u"lblPage"_s)->text(), u"1 / 1"_s);
        auto *save = dialog.findChild<QPushButton *>(u"btnSavePdf"_s);
        QCOMPARE(save->text(), u"PDF로 저장"_s);
        // The file is read straight after the click with no waiting, so the save must finish
        // inside the click.
        QTest::mouseClick(save, Qt::LeftButton);
        const QString text = PdfProbe::text(dir.filePath(u"saved.pdf"_s));
        QVERIFY2(text.contains(u"자세비교분석 레포트"_s), qPrintable(text));
        QVERIFY(prompt->shown.isEmpty());
    }

    // Every report's preview caption and suggested PDF name are Korean, whatever its template
    // is called inside the program.
    void everyReportHasAKoreanTitle_data()
    {
        QTest::addColumn<std::shared_ptr<reports::ReportLayout>>("report");
        QTest::addColumn<QString>("title");
        // design is filled by makeReport but not used here. Each unique_ptr is converted into a
        // shared_ptr so the row can hold it.
        const reports::PictureRowDesign *design = nullptr;
        QTest::newRow("ReportAnalyse") << std::shared_ptr<reports::ReportLayout>(makeReport(u"analyse"_s, &design))
                                       << u"자세분석 레포트"_s;
        QTest::newRow("ReportCompareAnalyse")
            << std::shared_ptr<reports::ReportLayout>(makeReport(u"compare"_s, &design)) << u"자세비교분석 레포트"_s;
        QTest::newRow("ReportCompare") << std::shared_ptr<reports::ReportLayout>(
                                              std::make_shared<reports::ReportCompare>(reports::CompareReportData{}))
                                       << u"자세평가 비교화면"_s;
        QTest::newRow("Compare4Comment") << std::shared_ptr<reports::ReportLayout>(
                                                std::make_shared<reports::Compare4Comment>(reports::CompareReportData{}))
                                         << u"자세평가 비교화면 (코멘트)"_s;
        QTest::newRow("prescription") << std::shared_ptr<reports::ReportLayout>(
                                             std::make_shared<reports::PrescriptionReport>(reports::PrescriptionReportData{}))
                                      << u"운동처방출력"_s;
    }
    void everyReportHasAKoreanTitle()
    {
        QFETCH(std::shared_ptr<reports::ReportLayout>, report);
        QFETCH(QString, title);
        // saveFileName records the suggested name and returns an empty one, after which
        // btnSavePdfClick must give false.
        struct NamePrompt : ScriptedPrompt {
            QString suggested;
            QString saveFileName(const QString &, const QString &name, const QString &) override
            {
                suggested = name;
                return {};
            }
        };
        auto *prompt = new NamePrompt;
        Prompt::install(prompt);
        reports::ReportPreviewDialog dialog(*report);
        QCOMPARE(dialog.windowTitle(), u"출력 미리보기 - "_s + title);
        QVERIFY(!dialog.btnSavePdfClick());
        // Only the file-name part is compared, so any folder in the suggestion is ignored.
        QCOMPARE(QFileInfo(prompt->suggested).fileName(), title + u".pdf"_s);
    }

    void unwritablePdfIsReported()
    {
        auto *prompt = ScriptedPrompt::install();
        // The folder does not exist inside the temporary folder, so writing the PDF fails.
        prompt->fileName = dir.filePath(u"no-such-folder/report.pdf"_s);
        const reports::PictureRowDesign *design = nullptr;
        const auto report = makeReport(u"analyse"_s, &design);
        reports::ReportPreviewDialog dialog(*report);
        QVERIFY(!dialog.btnSavePdfClick());
        QVERIFY(prompt->lastText().startsWith(u"PDF 파일을 저장하지 못했습니다."_s));
        // The last message must begin with the save failure and end with the missing-folder
        // sentence.
        QVERIFY2(prompt->lastText().endsWith(u"폴더가 없습니다."_s), qPrintable(prompt->lastText()));
    }
};

int main(int argc, char **argv)
{
    // A QApplication is needed because the preview tests create widgets, and setUpApplication runs
    // before any test. qExec runs initTestCase first and then the private slots in declaration
    // order.
    QApplication app(argc, argv);
    setUpApplication(app);
    TestReports test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_reports.moc"
