#pragma once

#include "LandmarkEditing.h"
#include "LandmarkStore.h"
#include "MultiPictureReport.h"
#include "LandmarkReport.h"

#include <QColor>
#include <QDialog>

class Database;
class LandmarkFigure;
class LandmarkView;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// "자세 기준점 측정": the trainer places the view's landmarks on one photograph in order (the
// next one named, a magnifier at the pointer), drags them to correct, or lets "마커 자동인식"
// find the stickers; the measures show beside with their normal ranges, coloured outside.
class TfmLandmarks : public QDialog {
    Q_OBJECT
public:
    TfmLandmarks(Database &db, const QString &imageId, const QByteArray &jpeg, const QColor &markerColour,
                 ReportShower showReport = defaultReportShower(), QWidget *parent = nullptr);

    LandmarkView *view() const { return m_view; }
    // False (and the dialog stays) when the user cancels over unsaved points.
    bool settle();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    QWidget *buildPanel();
    void load();
    void refresh();
    QList<kinetrix::reports::LandmarkReportPage::Row> measureRows() const;
    void fillMeasures();
    void btnPrintClick();
    void viewChosen(int index);
    void btnDetectMarkersClick();
    bool save();
    void btnClearClick();

    Database &m_db;
    QString m_imageId;
    QColor m_markerColour;
    QImage m_picture;
    kinetrix::analysis::LandmarkEditing m_editing;
    QList<kinetrix::analysis::MeasureRange> m_ranges;
    bool m_readOnly = false;
    ReportShower m_showReport;

    LandmarkView *m_view;
    LandmarkFigure *m_figure;
    QComboBox *cboView;
    QLabel *lblNextPoint;
    QLabel *lblMarkerReport;
    QTableWidget *tblMeasures;
    QPushButton *btnDetectMarkers;
    QPushButton *btnClear;
    QPushButton *btnPrint;
    QPushButton *btnSave;
    QPushButton *btnClose;
};

// Opens the window for a picture with the marker colour from the settings folder.
void showLandmarkWindow(QWidget *parent, Database &db, const QString &imageId, const QByteArray &jpeg);
