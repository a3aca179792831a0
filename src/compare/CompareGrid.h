#pragma once

#include <QWidget>

class CompareSlotFrame;

// The compare window's view area: slots 1 and 2 in the left column (top, bottom), 3 and 4
// in the right. The left column gets half the width (integer halving); the bottom frames
// half the height and the top frames the rest — or, with two views, the top frames all of
// it. Every resize lays the frames out again in the mode chosen.
class CompareGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlotCount = 4;

    explicit CompareGrid(QWidget *parent = nullptr);

    // Slot 1 … 4.
    CompareSlotFrame *slotFrame(int tag) const { return m_frames[tag - 1]; }
    bool twoViews() const { return m_twoViews; }
    void setTwoViews(bool two);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeFrames();

    CompareSlotFrame *m_frames[kSlotCount];
    bool m_twoViews = false;
};
