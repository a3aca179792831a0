#pragma once

#include "ReportLayout.h"
#include "imaging/PostureMeasures.h"

#include <QImage>
#include <QList>
#include <QString>

namespace kinetrix::reports {

// One view's page: the photograph with its landmarks, plumb and level lines, and the
// measures table.
struct LandmarkReportPage {
    imaging::LandmarkSet set;
    QImage picture; // at any size; the set is in its pixels
    struct Row {
        QString name;
        QString value;
        QString range;
        bool outside = false;
    };
    QList<Row> rows;
};

struct LandmarkReportData {
    QString memberName;
    QString date;
    QList<LandmarkReportPage> pages;
};

// Portrait A4, margins 10 mm, a page per view: "자세 기준점 측정 - <view>", the member and
// date, the photograph on the left and the measures on the right, outside rows shaded.
class LandmarkReport : public ReportLayout {
public:
    static constexpr double kMarginMm = 10.0;
    explicit LandmarkReport(LandmarkReportData data) : m_data(std::move(data)) {}

    QString name() const override { return QStringLiteral("LandmarkReport"); }
    QString title() const override { return QStringLiteral("자세 기준점 측정"); }
    QPageLayout pageLayout() const override;
    int pageCount() const override { return int(m_data.pages.size()); }
    void paintPage(QPainter &painter, int page, const PageGeometry &geometry) const override;

private:
    void paintPicture(QPainter &painter, const PageGeometry &g, const LandmarkReportPage &page) const;
    void paintTable(QPainter &painter, const PageGeometry &g, const LandmarkReportPage &page) const;

    LandmarkReportData m_data;
};

} // namespace kinetrix::reports
