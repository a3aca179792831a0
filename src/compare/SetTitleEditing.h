#pragma once

#include <QString>

#include <functional>

class DataGrid;
class QObject;

// The set list's "제목" is edited in place: F2 or a click on the focused title opens the
// editor (a double-click still loads the set). Enter stores the title with the counter the
// row was read with; a blank title stores nothing. Either way the list is read again once
// the editor has closed, so it shows what is stored.
struct SetTitleEditing {
    std::function<void(const QString &id, const QString &title, int changeNo)> rename;
    std::function<void(const QString &focusId)> reload;

    void attach(DataGrid *grid, QObject *context) const;
};
