#pragma once

#include <QDialog>
#include <QPrinter>

class QLabel;
class QPrintPreviewWidget;
class QPushButton;

namespace kinetrix::reports {

class ReportLayout;

// The one preview of every report: pages as they print, page navigation, zoom, "인쇄" and
// "PDF로 저장". The report is drawn by renderReport(), the same code that writes the PDF.
class ReportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    // The report must outlive the dialog.
    explicit ReportPreviewDialog(const ReportLayout &report, QWidget *parent = nullptr);

    QPrintPreviewWidget *preview() const { return m_preview; }
    // Asks for a file name (through Prompt) and writes the PDF; false when cancelled or failed.
    bool btnSavePdfClick();

private:
    QPushButton *addButton(const QString &name, const QString &text);
    void paintRequested(QPrinter *printer);
    void btnPrintClick();
    void showPageNumber();

    const ReportLayout &m_report;
    QPrinter m_printer{QPrinter::HighResolution};
    QPrintPreviewWidget *m_preview;
    QLabel *lblPage;
    QWidget *m_bar;
};

// Shows the report's preview modally.
void showReportPreview(QWidget *parent, const ReportLayout &report);

} // namespace kinetrix::reports
