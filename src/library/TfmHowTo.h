#pragma once

#include "Database.h"
#include "LibraryDialogs.h"

// "측정방법": all how-to pages, the list read from CHECK_HOWTO_SEL on creation.
class TfmHowTo : public kinetrix::library::PageLibraryDialog {
    Q_OBJECT
public:
    TfmHowTo(Database &db, const kinetrix::library::ContentSource &source, QWidget *parent = nullptr)
        : PageLibraryDialog(kinetrix::library::PageKind::HowTo, source, db.selectProc(QStringLiteral("CHECK_HOWTO_SEL")), parent)
    {
        setObjectName(QStringLiteral("TfmHowTo"));
    }
};
