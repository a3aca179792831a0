#pragma once

#include <QColor>
#include <QToolButton>

namespace kinetrix::imaging::editor {

// A button showing a colour; a click opens the colour dialog.
class ColorButton : public QToolButton
{
    Q_OBJECT
public:
    explicit ColorButton(const QColor &colour, QWidget *parent = nullptr);
    QColor color() const { return m_colour; }
    void setColor(const QColor &colour); // emits colorChanged when it differs

signals:
    void colorChanged(const QColor &colour);

private:
    void choose();
    void showColour();

    QColor m_colour;
};

} // namespace kinetrix::imaging::editor
