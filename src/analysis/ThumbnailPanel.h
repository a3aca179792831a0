#pragma once

#include <QWidget>

class PostureMemberColumn;
class TdmDBCommon;

// The foot of a posture window that holds the member column's thumbnail strip. F10 makes it
// tall ("썸네일창 크게"), F9 short ("썸네이창 작게"); the cells follow the strip's client
// height whatever resized it; Ctrl+S ("썸네일 저장") writes the selected picture to a file.
class ThumbnailPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSmallHeight = 60;
    static constexpr int kLargeHeight = 190;

    // The shortcuts act while the focus is anywhere in `window`.
    ThumbnailPanel(TdmDBCommon &dm, PostureMemberColumn &column, QWidget *window);

    void setSmall() { setFixedHeight(kSmallHeight); }
    void setLarge() { setFixedHeight(kLargeHeight); }
    // The selected picture's stored bytes, unchanged, to a file the user names.
    void saveSelected();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addShortcut(QWidget *window, const QKeySequence &keys, void (ThumbnailPanel::*action)());

    TdmDBCommon &m_dm;
    PostureMemberColumn &m_column;
};
