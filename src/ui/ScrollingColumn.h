#pragma once

#include <QScrollArea>

// A column of controls that scrolls up and down when its window is too short for it, so that
// a long side panel never makes a window taller than the screen. Where there is room it sizes
// as the column itself would; its width always leaves room for the scroll bar, so nothing is
// ever cut off at the side.
class ScrollingColumn : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollingColumn(QWidget *content, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int barWidth() const;
};
