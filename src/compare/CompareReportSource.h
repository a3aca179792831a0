#pragma once

#include "CompareReportData.h"

#include <QSizeF>

class CompareGrid;
class Dataset;

// What the compare reports take from the window, apart from the database.

// Every slot's picture with its drawing baked on at print resolution for a box of boxMm
// (JPEG; empty slots give empty pictures) and the date of the picture shown.
kinetrix::reports::CompareReportData compareReportPictures(const CompareGrid &grid, QSizeF boxMm);

// A legend as its list shows it: "번호. 내용" per entry, the description looked up by
// DESCRIPT_NAME in `descriptions` (ID, DESCRIPTS).
QStringList legendLines(const Dataset &legend, const Dataset &descriptions);
