#pragma once

#include "DateEdit.h"

// A date box that can also be empty: the empty state is its lowest date, shown blank.
class NullableDateEdit : public DateEdit {
    Q_OBJECT
public:
    explicit NullableDateEdit(QWidget *parent = nullptr);

    // A null or invalid date empties the box.
    void setDateOrNull(const QDate &date);
    // A null date when the box is empty.
    QDate dateOrNull() const;
};
