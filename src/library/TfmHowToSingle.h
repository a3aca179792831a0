#pragma once

#include "LibraryDialogs.h"

// "측정방법": one 측정방법 page by its ID (ImageID).
class TfmHowToSingle : public kinetrix::library::SinglePageDialog {
    Q_OBJECT
public:
    explicit TfmHowToSingle(const kinetrix::library::ContentSource &source, QWidget *parent = nullptr)
        : SinglePageDialog(kinetrix::library::PageKind::HowTo, source, parent)
    {
        setObjectName(QStringLiteral("TfmHowToSingle"));
    }
};
