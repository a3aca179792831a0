#pragma once

#include "ResultTable.h"

namespace kinetrix::evaluation {

class StaticCheckStore;

// The findings of an evaluation in recording order, each with its region and finding names,
// its prescription and its "이전" against the member's previous evaluation; the previous
// evaluation's findings that are gone follow as resolved (grade 0).
QVector<FindingSummary> loadFindingSummaries(StaticCheckStore &store, int dataId);

} // namespace kinetrix::evaluation
