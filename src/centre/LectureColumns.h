#pragma once

#include "GridColumn.h"

class Dataset;

// The enrolment grid's columns, in their order.
struct LectureLookups {
    const Dataset &centres;
    const Dataset &lectures;
    const Dataset &kinds;
    const Dataset &states;
    const Dataset &pays;
    const Dataset &newOrRenew;
};
QVector<GridColumn> lectureColumns(const LectureLookups &lookups);
