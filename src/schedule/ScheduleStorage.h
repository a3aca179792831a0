#pragma once

#include "EventStore.h"
#include "ScheduleModel.h"

namespace kinetrix::schedule {

// A company's store and the model over it, owned together by the window that shows them
// (a base of that window, so it exists before the scheduler that draws it).
struct ScheduleStorage {
    ScheduleStorage(Database &db, const QString &companyId) : store(db, companyId), model(store) {}
    EventStore store;
    ScheduleModel model;
};

} // namespace kinetrix::schedule
