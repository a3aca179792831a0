#pragma once

#include <QPageLayout>
#include <QString>

class QPainter;

namespace kinetrix::reports {

class PageGeometry;

// One report: its page set-up and how each page is drawn. A layout holds its plain report
// data and draws it with QPainter; preview, printer and PDF all go through renderReport().
class ReportLayout {
public:
    virtual ~ReportLayout() = default;

    // The report's name (its template's, for the program's own use).
    virtual QString name() const = 0;
    // What the user reads: the preview's caption, the PDF's title and its suggested file name.
    virtual QString title() const = 0;
    virtual QPageLayout pageLayout() const = 0;
    virtual int pageCount() const { return 1; }
    virtual void paintPage(QPainter &painter, int page, const PageGeometry &geometry) const = 0;
};

} // namespace kinetrix::reports
