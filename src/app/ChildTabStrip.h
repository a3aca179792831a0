#pragma once

#include <QWidget>

class QMdiArea;
class QMdiSubWindow;
class QToolButton;

// The tabs of the main window's child windows: one tab per window, wrapping onto several
// rows, a close button on the active tab and on the tab under the mouse, and a button that
// lists every open window.
class ChildTabStrip : public QWidget {
    Q_OBJECT
public:
    explicit ChildTabStrip(QMdiArea *area, QWidget *parent = nullptr);

    // Rebuilds the tabs from the area's windows (after a window opens, closes or is renamed).
    void sync();
    QList<QToolButton *> tabs() const;


protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeTab(QMdiSubWindow *window);
    void fillWindowMenu();
    // Places the tabs in rows as wide as the strip and takes the height they need.
    void arrange();
    void updateCloseButtons();

    QMdiArea *m_area;
    QToolButton *btnWindowList;
    QList<QWidget *> m_tabs;
};
