#pragma once

#include <QLabel>

// The posture windows' progress box: blue, white bold text, placed at a quarter of the
// window's height and centred, shown while a long step runs.
class ProgressBox : public QLabel {
    Q_OBJECT
public:
    explicit ProgressBox(QWidget *window);

    void showText(const QString &text);
    // Keeps the box where it belongs after the window was resized.
    void place();
};

// Shows the box with the hourglass for the life of a scope; both reset however it ends.
class ProgressScope {
public:
    ProgressScope(ProgressBox &box, const QString &text);
    ~ProgressScope();
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;

private:
    ProgressBox &m_box;
};
