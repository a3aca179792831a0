/*
 * Panel holding four comparison frames, either two by two or as two side by side after
 * setTwoViews(true). The layout is computed again on every resize and every mode change.
 */
#include "CompareGrid.h"

#include "CompareSlotFrame.h"

CompareGrid::CompareGrid(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlCompare"));
    const char *names[kSlotCount] = {"compareGroupLeftTop", "compareGroupLeftBottom", "compareGroupRightTop",
                                     "compareGroupRightBottom"};
    for (int i = 0; i < kSlotCount; ++i)
        m_frames[i] = new CompareSlotFrame(i + 1, QString::fromLatin1(names[i]), this);
}

void CompareGrid::setTwoViews(bool two)
{
    m_twoViews = two;
    placeFrames();
}

void CompareGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFrames();
}

void CompareGrid::placeFrames()
{
    // An odd width gives the extra pixel to the right column: 801 splits into 400 and 401. In
    // two-view mode the bottom row has zero height, so the top frames fill the whole height and
    // the bottom frames are hidden.
    const int leftWidth = width() / 2;
    const int rightWidth = width() - leftWidth;
    const int bottomHeight = m_twoViews ? 0 : height() / 2;
    const int topHeight = height() - bottomHeight;
    m_frames[0]->setGeometry(0, 0, leftWidth, topHeight);
    m_frames[1]->setGeometry(0, topHeight, leftWidth, bottomHeight);
    m_frames[2]->setGeometry(leftWidth, 0, rightWidth, topHeight);
    m_frames[3]->setGeometry(leftWidth, topHeight, rightWidth, bottomHeight);
    m_frames[1]->setVisible(bottomHeight > 0);
    m_frames[3]->setVisible(bottomHeight > 0);
}
