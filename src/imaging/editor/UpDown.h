#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace kinetrix::imaging::editor {

// A pair of arrow buttons bound to an edit box: the arrows step a position within a range
// and write it into the box. Typing into the box moves the position too but is not a click;
// only the arrows emit clicked, which some controls treat differently from typing.
class UpDown : public QWidget
{
    Q_OBJECT
public:
    UpDown(QLineEdit *buddy, int minimum, int maximum, int position, QWidget *parent = nullptr);

    int position() const { return m_position; }
    void setPosition(int position);
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

signals:
    void clicked(int position);

private:
    void step(int delta);
    void followBuddy(const QString &text);

    QLineEdit *m_buddy;
    QToolButton *m_up;
    QToolButton *m_down;
    int m_min;
    int m_max;
    int m_position;
};

} // namespace kinetrix::imaging::editor
