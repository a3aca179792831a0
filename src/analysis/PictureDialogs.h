#pragma once

#include "DialogRunner.h"

#include <QString>

class Database;
class Dataset;
class QWidget;

// The legend and comment dialogs as the analysis window and the posture editor open them
// on one picture. Each writes while its dialog is open ("저장" closes it once stored) and
// says whether something was stored.

// "범례등록": a new legend entry numbered one past the last entry.
bool addLegendEntry(QWidget *parent, Database &db, const Dataset &descriptions, const QString &imageId,
                    const DialogRunner &run);
// "범례수정" of the entry `legendRecNo` of `legend` (as shown).
bool editLegendEntry(QWidget *parent, Database &db, const Dataset &descriptions, const Dataset &legend,
                     int legendRecNo, const DialogRunner &run);
// "종합분석 코멘트": the picture's comment, added the first time and changed afterwards.
bool editPictureComment(QWidget *parent, Database &db, const QString &imageId, const DialogRunner &run);
