/*
 * Shows a report in a modal dialog built around a QPrintPreviewWidget that paints into the
 * dialog's own high-resolution QPrinter. Whenever the widget needs pages it emits paintRequested,
 * and the dialog hands that printer to renderReport, so the preview, printing and the PDF all come
 * from one drawing routine. Toolbar buttons move between pages and zoom the view. The page label
 * is refreshed after each page jump and on every previewChanged. Printing runs a QPrintDialog on
 * the same printer, and saving asks for a file name through Prompt before calling exportPdf.
 */
#include "ReportPreviewDialog.h"

#include "FileErrors.h"

#include "Prompt.h"
#include "ReportLayout.h"
#include "ReportRenderer.h"
#include "ReportTexts.h"
#include "VisualTabOrder.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kinetrix::reports {

namespace {
// The zoom buttons multiply or divide the preview's zoom factor by this value, so two steps in
// take a factor of 1.0 to 1.5625.
constexpr double kZoomStep = 1.25;
}

ReportPreviewDialog::ReportPreviewDialog(const ReportLayout &report, QWidget *parent)
    : QDialog(parent), m_report(report)
{
    setObjectName(QStringLiteral("ReportPreviewDialog"));
    setWindowTitle(texts::kPreviewCaption + QStringLiteral(" - ") + report.title());
    resize(1100, 800);
    // Setting the page layout here lets the preview and the print dialog start from the report's
    // paper and margins; renderReport sets it again on every device it draws on.
    m_printer.setPageLayout(report.pageLayout());
    m_printer.setDocName(report.title());

    m_bar = new QWidget(this);
    auto *bar = new QHBoxLayout(m_bar);
    bar->setContentsMargins(0, 0, 0, 0);
    m_preview = new QPrintPreviewWidget(&m_printer, this);
    m_preview->setObjectName(QStringLiteral("previewReport"));
    // The widget asks for pages whenever it needs them, and each request redraws the whole report
    // into the printer it passes.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &ReportPreviewDialog::paintRequested);
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &ReportPreviewDialog::showPageNumber);

    // Each click is connected with m_preview as context, so the lambdas drop out if the widget
    // goes. Pages are counted from 1, and the label is updated right after each jump.
    connect(addButton(QStringLiteral("btnFirstPage"), QStringLiteral("|<")), &QPushButton::clicked, m_preview,
            [this] { m_preview->setCurrentPage(1); showPageNumber(); });
    connect(addButton(QStringLiteral("btnPrevPage"), QStringLiteral("<")), &QPushButton::clicked, m_preview,
            [this] { m_preview->setCurrentPage(m_preview->currentPage() - 1); showPageNumber(); });
    // The bar's widgets appear in the order they are added, so the page label sits between the
    // back and forward buttons.
    lblPage = new QLabel(m_bar);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    bar->addWidget(lblPage);
    connect(addButton(QStringLiteral("btnNextPage"), QStringLiteral(">")), &QPushButton::clicked, m_preview,
            [this] { m_preview->setCurrentPage(m_preview->currentPage() + 1); showPageNumber(); });
    connect(addButton(QStringLiteral("btnLastPage"), QStringLiteral(">|")), &QPushButton::clicked, m_preview,
            [this] { m_preview->setCurrentPage(m_preview->pageCount()); showPageNumber(); });
    connect(addButton(QStringLiteral("btnZoomIn"), QStringLiteral("확대")), &QPushButton::clicked, m_preview,
            [this] { m_preview->zoomIn(kZoomStep); });
    connect(addButton(QStringLiteral("btnZoomOut"), QStringLiteral("축소")), &QPushButton::clicked, m_preview,
            [this] { m_preview->zoomOut(kZoomStep); });
    connect(addButton(QStringLiteral("btnFitPage"), QStringLiteral("전체 페이지")), &QPushButton::clicked, m_preview,
            &QPrintPreviewWidget::fitInView);
    connect(addButton(QStringLiteral("btnFitWidth"), QStringLiteral("폭 맞춤")), &QPushButton::clicked, m_preview,
            &QPrintPreviewWidget::fitToWidth);
    // The stretch pushes the print, save and close buttons to the right end of the bar.
    bar->addStretch(1);
    connect(addButton(QStringLiteral("btnPrint"), texts::kPrint), &QPushButton::clicked, this,
            &ReportPreviewDialog::btnPrintClick);
    connect(addButton(QStringLiteral("btnSavePdf"), texts::kSavePdf), &QPushButton::clicked, this,
            &ReportPreviewDialog::btnSavePdfClick);
    connect(addButton(QStringLiteral("btnClose"), texts::kClose), &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_bar);
    layout->addWidget(m_preview, 1);
    // The preview opens showing a whole page.
    m_preview->fitInView();
    keepVisualTabOrder(this);
}

QPushButton *ReportPreviewDialog::addButton(const QString &name, const QString &text)
{
    // Buttons are parented to m_bar and appended to its layout, so m_bar must already have its
    // layout before the first call, and the order of the calls sets the order on screen.
    auto *button = new QPushButton(text, m_bar);
    button->setObjectName(name);
    // With auto-default off, pressing Enter in the dialog does not trigger whichever toolbar
    // button has focus.
    button->setAutoDefault(false);
    m_bar->layout()->addWidget(button);
    return button;
}

// The printer here is the one the preview widget paints into; any failure reported by renderReport
// is ignored.
void ReportPreviewDialog::paintRequested(QPrinter *printer) { renderReport(m_report, *printer); }

void ReportPreviewDialog::showPageNumber()
{
    // Shows the current page over the page count, for example "3 / 7".
    lblPage->setText(QStringLiteral("%1 / %2").arg(m_preview->currentPage()).arg(m_preview->pageCount()));
}

void ReportPreviewDialog::btnPrintClick()
{
    // The dialog edits m_printer itself, so the printer and options chosen stay in effect for
    // later prints.
    QPrintDialog dialog(&m_printer, this);
    if (dialog.exec() == QDialog::Accepted)
        renderReport(m_report, m_printer);
}

bool ReportPreviewDialog::btnSavePdfClick()
{
    // The suggested name is the report title with a .pdf suffix in the user's home folder.
    QString path = Prompt::instance().saveFileName(texts::kSavePdf, QDir::homePath() + u'/' + m_report.title() +
                                                                         QStringLiteral(".pdf"),
                                                   texts::kPdfFilter);
    // An empty path means the user cancelled.
    if (path.isEmpty())
        return false;
    // The suffix test ignores case, so "a.PDF" is kept as it is and "a" becomes "a.pdf".
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    if (exportPdf(m_report, path))
        return true;
    Prompt::instance().message(texts::kPdfNotWritten + u'\n' + fileProblemText(path, true), Prompt::Icon::Error);
    return false;
}

void showReportPreview(QWidget *parent, const ReportLayout &report)
{
    // The dialog lives on the stack and exec() blocks until it closes, so the report is only
    // needed for the length of this call.
    ReportPreviewDialog dialog(report, parent);
    dialog.exec();
}

} // namespace kinetrix::reports
