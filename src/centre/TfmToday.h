#pragma once

#include "Dataset.h"

#include <QWidget>
#include <array>

class DataGrid;
class QComboBox;
class QDateEdit;
class TdmDBCommon;

// "일일통계": one day's enrolments, attendances, sales and cash-book entries in four
// read-only panels, optionally limited to one centre. It writes nothing.
class TfmToday : public QWidget {
    Q_OBJECT
public:
    enum Panel { Enrolments, Attendance, Sales, Cash };

    explicit TfmToday(TdmDBCommon &dm, QWidget *parent = nullptr);
    ~TfmToday() override;

    DataGrid *grid(Panel panel) const { return m_panels.at(panel).grid; }
    Dataset &rows(Panel panel) { return *m_panels.at(panel).rows; }

    void FormShow();

public slots:
    // Reads the four panels for the chosen day.
    void btnSearchClick();
    void centerClosed();

signals:
    void panelsRead();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct PanelParts {
        Dataset *rows;
        QString centreField;
        DataGrid *grid = nullptr;
    };
    void buildControls();
    QWidget *buildPanel(Panel panel, const QString &caption, const char *gridName);
    void refreshLookups();

    TdmDBCommon &m_dm;
    Dataset LESSON_CUSTOMER_MIXSEL;
    Dataset LESSON_ATTENDANCE_SELDATE;
    Dataset PRODUCT_SALE_SEL;
    Dataset CASH_INOUT_SELDATE;
    Dataset m_newOrRenew, m_pays, m_payWays;
    std::array<PanelParts, 4> m_panels;
    QDateEdit *dtpDate;
    QComboBox *cbbCenter;
    bool m_shown = false;
};
