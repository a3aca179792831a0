#pragma once

#include <QWidget>

class QToolButton;

// One tab of the main window's strip: the child window's caption drawn whole in the style's
// tab shape, and a close button that shows on the active tab and the tab under the mouse.
// Room for the button is always kept, so the caption never moves or gets covered.
class ChildTab : public QWidget {
    Q_OBJECT
public:
    ChildTab(QWidget *childWindow, QWidget *parent = nullptr);

    QWidget *childWindow() const { return m_child; }
    QString text() const { return m_text; }
    void setText(const QString &text);
    bool isActive() const { return m_active; }
    void setActive(bool active);
    QToolButton *closeButton() const { return m_close; }
    // Where the caption is drawn, in the tab's coordinates.
    QRect captionRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int sidePadding() const;
    void updateCloseButton();

    QWidget *m_child;
    QToolButton *m_close;
    QString m_text;
    bool m_active = false;
    bool m_hovered = false;
};
