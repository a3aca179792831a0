#pragma once

#include "GridModel.h"
#include "GridView.h"

#include <QWidget>

class IniFile;
class QComboBox;
class QHBoxLayout;
class QLabel;
class SectionBar;

// The data grid every list window uses: a dataset shown through column definitions, with
// the filter row, the group-by box, footer summaries, the navigator line, multi-row
// selection, .xlsx export, print preview and the column layout kept in an ini file.
class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);

    void setColumns(const QVector<GridColumn> &columns);
    void setDataset(Dataset *dataset);
    // Re-reads the dataset and returns to its current row.
    void reload();

    GridModel *model() const { return m_model; }
    GridView *view() const { return m_view; }

    void setFilterPrompt(const QString &prompt);
    void setFilterRowVisible(bool visible);
    bool filterRowVisible() const;
    void setGroupBoxVisible(bool visible);
    bool groupBoxVisible() const;
    void setMultiSelect(bool on);
    void setReadOnly(bool on);

    int currentRecNo() const; // -1 when no record is focused
    void setCurrentRecNo(int recNo);
    QVector<int> selectedRecNos() const; // in display order; the focused one when none is selected
    QString navigatorText() const;

    // Visible columns in the order shown.
    QList<int> shownColumns() const;
    bool exportXlsx(const QString &path, QString *error = nullptr) const;
    int print(class QPagedPaintDevice &device, const QString &title) const;
    void printPreview(const QString &title);
    void saveLayout(IniFile &ini, const QString &name) const;
    void restoreLayout(const IniFile &ini, const QString &name);

signals:
    void currentRecordChanged(int recNo);
    void recordDoubleClicked(int recNo);

private:
    void buildFilterRow();
    void buildFooter();
    void refreshGroupBox();
    void refreshFooter();
    void updateNavigator();
    void applyColumnGeometry();
    void onCurrentChanged(const QModelIndex &current);
    int focusColumn() const;
    void returnToCurrentRow();
    void keepFocusAfterRebuild();

    GridModel *m_model;
    GridView *m_view;
    QWidget *m_groupBox;
    QHBoxLayout *m_groupLayout;
    QComboBox *m_groupChooser;
    SectionBar *m_filterRow;
    SectionBar *m_footer;
    QLabel *m_navigator;
    QString m_filterPrompt;
    bool m_reloading = false;
    int m_focusBeforeRebuild = -1;
    int m_focusColumn = -1; // the column the user last focused, kept across rebuilds
};
