// The seven-picture report of the multi-photo analysis from 12 MP photographs, each with a
// 500-object drawing, written to a PDF file: from pictures a window already shows, and from
// the stored JPEG and drawing bytes. The PDF's size is reported as a counter.
#include "QtBenchmarkMain.h"
#include "ReportAnalyse.h"
#include "ReportPictures.h"
#include "ReportRenderer.h"
#include "SyntheticPhoto.h"
#include "imaging/DrawingFormat.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace kinetrix;

namespace {
constexpr int kPictures = reports::ReportAnalyse::kPictureCount;

// Lines, rulers, angles, boxes and labelled texts spread over a portrait 12 MP photo.
QList<imaging::DrawObject> drawingOf(int count, int seed)
{
    const imaging::ObjectKind kinds[] = {imaging::ObjectKind::Line, imaging::ObjectKind::Ruler,
                                         imaging::ObjectKind::Angle, imaging::ObjectKind::Box,
                                         imaging::ObjectKind::Text, imaging::ObjectKind::LineLabel};
    QList<imaging::DrawObject> objects;
    for (int i = 0; i < count; ++i) {
        imaging::DrawObject o;
        o.kind = kinds[(i + seed) % std::size(kinds)];
        const int x = (i * 271 + seed * 13) % 2800, y = (i * 389) % 3800;
        o.setStartEnd(QPoint(x, y), QPoint(x + 120 + i % 90, y + 60 + i % 70));
        if (o.kind == imaging::ObjectKind::Angle)
            o.setPoints({QPoint(x, y + 100), QPoint(x + 50, y), QPoint(x + 150, y + 80)});
        o.penWidth = 2 + i % 6;
        o.fillStyle = imaging::FillStyle::None;
        o.text = QStringLiteral("어깨 %1°").arg(i % 45);
        objects << o;
    }
    return objects;
}

struct Photo {
    imaging::Picture picture;
    QByteArray jpeg;
    QList<imaging::DrawObject> objects;
    QByteArray drawing;
};

const QList<Photo> &photos()
{
    static const QList<Photo> list = [] {
        QList<Photo> result;
        for (int i = 0; i < kPictures; ++i) {
            Photo p;
            const QImage image = SyntheticPhoto::make(3000, 4000, quint32(i + 1));
            p.jpeg = SyntheticPhoto::jpeg(image);
            p.picture = *imaging::decodeJpeg(p.jpeg);
            p.objects = drawingOf(500, i);
            p.drawing = imaging::writeDrawing(p.objects);
            result << p;
        }
        return result;
    }();
    return list;
}

reports::PictureReportData header()
{
    reports::PictureReportData data;
    data.member_name = QStringLiteral("김지연");
    data.member_no = QStringLiteral("010-2345-6789");
    data.company_name = QStringLiteral("키네틱스 데모센터");
    data.company_tel = QStringLiteral("02-555-1234 010-9999-0000");
    data.company_addr = QStringLiteral("서울시 강남구 테헤란로 1");
    data.company_addr2 = QStringLiteral("3층");
    return data;
}

void writeReport(benchmark::State &state, const std::function<QImage(const Photo &, QSizeF)> &bake)
{
    photos();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    const QSizeF box = reports::PictureRowReport::pictureBoxMm(reports::ReportAnalyse::design());
    for (auto _ : state) {
        reports::PictureReportData data = header();
        for (const Photo &p : photos())
            data.images << reports::reportJpeg(bake(p, box), reports::kPrintDpi);
        if (!reports::exportPdf(reports::ReportAnalyse(data), path))
            state.SkipWithError("PDF not written");
    }
    state.counters["pdf_bytes"] = double(QFileInfo(path).size());
}

// A window's path: the pictures are decoded already, the drawings in memory.
void BM_SevenPictureReportFromShownPictures(benchmark::State &state)
{
    writeReport(state, [](const Photo &p, QSizeF box) {
        return reports::bakeForPrint(p.picture, p.objects, box, reports::kPrintDpi);
    });
}
BENCHMARK(BM_SevenPictureReportFromShownPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the stored bytes: the JPEG is decoded straight at print size.
void BM_SevenPictureReportFromStoredBytes(benchmark::State &state)
{
    writeReport(state, [](const Photo &p, QSizeF box) {
        return reports::bakeForPrint(p.jpeg, p.drawing, box, reports::kPrintDpi);
    });
}
BENCHMARK(BM_SevenPictureReportFromStoredBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
