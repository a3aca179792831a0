#pragma once

#include <QGroupBox>

class CompareSlotView;
class QByteArray;
namespace kinetrix::imaging {
struct Picture;
}

// One of the compare window's four slots: a titled frame ("비교화면n" while idle,
// "비교화면n - <date>" with a picture) around its picture view. The slot number is the
// view's tag; the view's hint is the ID of the picture it shows.
class CompareSlotFrame : public QGroupBox {
    Q_OBJECT
public:
    CompareSlotFrame(int tag, const QString &objectName, QWidget *parent = nullptr);

    int tag() const { return m_tag; }
    CompareSlotView *view() const { return m_view; }
    QString idleCaption() const;
    QString hint() const { return m_hint; }
    QString dateText() const { return m_date; }
    bool isEmpty() const;

    // Shows the picture with its drawing (none when empty) and names it in the caption.
    void showPicture(const kinetrix::imaging::Picture &picture, const QByteArray &drawing, const QString &imageId,
                     const QString &date);
    // Back to an empty view under the idle caption.
    void reset();
    // "화면 자동맞춤": fitted to the frame, or at its own size.
    void setAutoFit(bool fit);

private:
    void clearView();

    int m_tag;
    CompareSlotView *m_view;
    QString m_hint;
    QString m_date;
    bool m_autoFit = true;
};
