#pragma once

#include "Dataset.h"
#include "DialogRunner.h"
#include "TfmDialogParent.h"

class DataGrid;
class TdmDBCommon;

// "강좌관리": the lecture catalogue with register, edit and delete.
class TfmViewLecture : public TfmDialogParent {
    Q_OBJECT
public:
    explicit TfmViewLecture(TdmDBCommon &dm, QWidget *parent = nullptr);

    // Shows the lecture dialog (tests fill it instead).
    DialogRunner runDialog = execDialog;
    DataGrid *grid() const { return gridLecture; }
    const Dataset &lectures() const { return LESSON_SEL; }

    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();

private:
    void refresh(const QString &focusId = {});
    QString focusedId() const;

    TdmDBCommon &m_dm;
    Dataset LESSON_SEL;
    DataGrid *gridLecture;
};
