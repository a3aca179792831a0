/*
 * A tool button that shows its colour as a framed swatch icon and opens the colour dialog when
 * clicked. Both choose() and setColor() redraw through showColour() and emit colorChanged only for
 * a colour that differs.
 */
#include "imaging/editor/ColorButton.h"

#include <QColorDialog>
#include <QPainter>

namespace kinetrix::imaging::editor {

ColorButton::ColorButton(const QColor &colour, QWidget *parent) : QToolButton(parent), m_colour(colour)
{
    setIconSize(QSize(40, 14));
    showColour();
    connect(this, &QToolButton::clicked, this, &ColorButton::choose);
}

void ColorButton::setColor(const QColor &colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    showColour();
    emit colorChanged(colour);
}

void ColorButton::choose()
{
    // A cancelled dialog returns an invalid colour, which leaves the current colour unchanged.
    const QColor chosen = QColorDialog::getColor(m_colour, this);
    if (chosen.isValid())
        setColor(chosen);
}

void ColorButton::showColour()
{
    QPixmap swatch(iconSize());
    swatch.fill(m_colour);
    // The rectangle is shrunk by one pixel so the frame drawn with the default pen stays inside
    // the pixmap.
    QPainter(&swatch).drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    setIcon(swatch);
}

} // namespace kinetrix::imaging::editor
