#pragma once

#include "Dataset.h"

#include <QWidget>
#include <functional>

class DataGrid;
class QComboBox;
class QDateEdit;
class TdmDBCommon;
class TfmTelLogEdit;

// The telephone and visit log of a period, filtered by centre, kind and reply state.
class TfmTelLog : public QWidget {
    Q_OBJECT
public:
    explicit TfmTelLog(TdmDBCommon &dm, QWidget *parent = nullptr);
    ~TfmTelLog() override;

    DataGrid *grid() const { return gridTelLog; }
    // Shows the entry dialog and says whether it was saved; tests drive the dialog here.
    std::function<bool(TfmTelLogEdit &)> runEditDialog;

    void FormShow();

public slots:
    void btnSearchClick();
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnDoneClick();
    void btnExcelClick();
    void filterBoxClosed();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void applyFilterBoxes();
    void refresh();
    void openEditor(const QString &mode, int id = -1);
    int focusedId() const; // -1 when no entry is focused

    TdmDBCommon &m_dm;
    Dataset m_kindLookup;
    Dataset m_stateLookup;
    bool m_shown = false;
    QDateEdit *dtpStart;
    QDateEdit *dtpEnd;
    QComboBox *cbbKind;
    QComboBox *cbbState;
    QComboBox *cbbCenter;
    DataGrid *gridTelLog;
};
