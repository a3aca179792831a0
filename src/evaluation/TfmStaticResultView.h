#pragma once

#include "Dataset.h"
#include "LandmarkFindings.h"
#include "LibraryOpeners.h"
#include "MultiPictureReport.h"
#include "PrescriptionReport.h"
#include "ResultTable.h"

#include <QDate>
#include <QDialog>

class DataGrid;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// "정적분석결과조회": one evaluation's findings with their exercises, as the evaluation window
// fills it. Plays an exercise's video and prints the prescription; reads nothing itself.
class TfmStaticResultView : public QDialog {
    Q_OBJECT
public:
    TfmStaticResultView(LibraryOpeners library, ReportShower showReport, QWidget *parent = nullptr);

    QString CustomerName;
    QString CustomerTel;
    QDate CheckDate;
    int CheckChasoo = 0;
    QString ResultData_ID;

    void setComments(const QString &text);
    void setRows(const QVector<kinetrix::evaluation::ResultRow> &rows);
    // The landmark measures of the member's latest photographs with the previous visit's
    // values; the table shows only when there are some.
    void setMeasures(const QList<kinetrix::evaluation::MeasureLine> &lines);
    const Dataset &table() const { return vtResult; }
    DataGrid *grid() const { return gridResult; }
    // What "운동처방출력" prints, with the opinion as the box holds it now.
    kinetrix::reports::PrescriptionReportData reportData() const;

private:
    void playVideo(int recNo);
    void btnPrintClick();

    LibraryOpeners m_library;
    ReportShower m_showReport;
    Dataset vtResult;
    DataGrid *gridResult;
    QPlainTextEdit *memComments;
    QTableWidget *tblMeasures;
    QPushButton *btnVideo;
    QPushButton *btnPrint;
};
