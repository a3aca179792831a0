#pragma once

#include "ReportData.h"
#include "ReportLayout.h"

#include <QRectF>
#include <QSizeF>

namespace kinetrix::reports {

// What a report of pictures side by side shows: its name, title, number of picture boxes
// and whether each box has its date (and comment, when given) below it.
struct PictureRowDesign {
    QString name;
    QString title;
    int pictureCount = 1;
    bool withDates = false;
};

// One landscape A4 page, margins 10 mm: the title, the member and the print date, the
// picture boxes side by side, the centre's name, telephone and two address lines at the foot.
class PictureRowReport : public ReportLayout {
public:
    static constexpr double kMarginMm = 10.0;

    PictureRowReport(PictureRowDesign design, PictureReportData data);

    // The room every picture is printed in; pictures are baked at print resolution for it and
    // framed in their own shape inside it, their date directly under them.
    static QSizeF pictureBoxMm(const PictureRowDesign &design);
    // Where picture box `index` lies inside the margins, in mm (reports without comments).
    static QRectF pictureBoxRectMm(const PictureRowDesign &design, int index);

    const PictureRowDesign &design() const { return m_design; }
    const PictureReportData &data() const { return m_data; }

    QString name() const override { return m_design.name; }
    QString title() const override { return m_design.title; }
    QPageLayout pageLayout() const override;
    void paintPage(QPainter &painter, int page, const PageGeometry &geometry) const override;

private:
    struct Bands; // the vertical bands of the page, in mm
    static Bands bands(const PictureRowDesign &design, bool withComments);
    bool hasComments() const;
    void paintHeader(QPainter &painter, const PageGeometry &g, const Bands &b) const;
    void paintPictures(QPainter &painter, const PageGeometry &g, const Bands &b) const;
    // The date (when the design has dates) in `captionMm`, directly under the picture, and
    // the comment under it.
    void paintCaption(QPainter &painter, const PageGeometry &g, const QRectF &captionMm, int index) const;
    void paintFooter(QPainter &painter, const PageGeometry &g, const Bands &b) const;

    PictureRowDesign m_design;
    PictureReportData m_data;
};

} // namespace kinetrix::reports
