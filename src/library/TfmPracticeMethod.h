#pragma once

#include "Database.h"
#include "LibraryDialogs.h"

// "운동처방": all exercise-method pages, with 동영상보기, the list read from NPRACTICE_METHOD_SEL on creation.
class TfmPracticeMethod : public kinetrix::library::PageLibraryDialog {
    Q_OBJECT
public:
    TfmPracticeMethod(Database &db, const kinetrix::library::ContentSource &source, QWidget *parent = nullptr)
        : PageLibraryDialog(kinetrix::library::PageKind::PracticeMethod, source, db.selectProc(QStringLiteral("NPRACTICE_METHOD_SEL")), parent)
    {
        setObjectName(QStringLiteral("TfmPracticeMethod"));
    }
};
