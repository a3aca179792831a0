#pragma once

#include "LibraryDialogs.h"

// "운동처방": one exercise-method page by the exercise's ID (ImageID).
class TfmPracticeMethodSingle : public kinetrix::library::SinglePageDialog {
    Q_OBJECT
public:
    explicit TfmPracticeMethodSingle(const kinetrix::library::ContentSource &source, QWidget *parent = nullptr)
        : SinglePageDialog(kinetrix::library::PageKind::PracticeMethod, source, parent)
    {
        setObjectName(QStringLiteral("TfmPracticeMethodSingle"));
    }
};
