#pragma once

#include <QDialog>

class DataGrid;
class TdmDBCommon;

// The company's centres: add, rename and delete through the data module's centre table.
class TfmCenter : public QDialog {
    Q_OBJECT
public:
    explicit TfmCenter(TdmDBCommon &dm, QWidget *parent = nullptr);

    DataGrid *grid() const { return m_grid; }

public slots:
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();

private:
    int focusedId() const; // -1 when there is no centre
    void reload();

    TdmDBCommon &m_dm;
    DataGrid *m_grid;
};
