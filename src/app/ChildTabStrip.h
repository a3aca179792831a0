#pragma once

#include <QWidget>

class ChildTab;
class QStackedWidget;
class QToolButton;

// The tabs of the main window's child windows: one tab per window of the stack, wrapping
// onto several rows, a close button on the active tab and on the tab under the mouse, and a
// button that lists every open window.
class ChildTabStrip : public QWidget {
    Q_OBJECT
public:
    explicit ChildTabStrip(QStackedWidget *area, QWidget *parent = nullptr);

    // Rebuilds the tabs from the stack's windows (after a window opens, closes or is renamed).
    void sync();
    QList<ChildTab *> tabs() const { return m_tabs; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fillWindowMenu();
    // Places the tabs in rows as wide as the strip and takes the height they need.
    void arrange();
    void updateActiveTab();

    QStackedWidget *m_area;
    QToolButton *btnWindowList;
    QList<ChildTab *> m_tabs;
};
