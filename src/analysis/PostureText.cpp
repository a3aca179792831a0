/*
 * Builds the text objects for posture labels from a drawing template. textFrom turns any template
 * into a borderless, auto-sized text named kObjectName, with no points or bitmap left over from
 * the template. droppedLabel then sets the font and fits the box to the text at a given corner,
 * while centredLabel gives a yellow label a fixed box at the picture's centre. pointSize and
 * fontHeightForPoints turn a picture height into points, and points into the stored font height.
 */
#include "PostureText.h"

#include "imaging/Renderer.h"

#include <cmath>

using namespace kinetrix::imaging;

namespace PostureText {

namespace {
constexpr int kWidthPerCharacter = 100;
constexpr int kCentredHeight = 100;

// The template's points and bitmap are cleared so a copied shape or image object leaves none of
// its geometry or pixels in the label. Each caller sets the box afterwards.
DrawObject textFrom(const DrawObject &objectTemplate, const QString &text)
{
    DrawObject label = objectTemplate;
    label.kind = ObjectKind::Text;
    label.name = kObjectName;
    label.text = text;
    label.penWidth = 1;
    label.penStyle = PenStyle::None;
    label.points.clear();
    label.bitmap = QImage();
    label.textAutoSize = true;
    return label;
}
} // namespace

int pointSize(int pictureHeight)
{
    if (pictureHeight < 1000)
        return 20;
    if (pictureHeight < 2000)
        return 40;
    if (pictureHeight < 3000)
        return 50;
    return 60;
}

// Example: 20 points gives round(20 × 96 / 72) = round(26.67) = 27, stored as −27.
int fontHeightForPoints(int points) { return -int(std::lround(points * 96.0 / 72.0)); }

DrawObject droppedLabel(const DrawObject &objectTemplate, const ObjectFont &font, const QString &text, QPoint topLeft)
{
    DrawObject label = textFrom(objectTemplate, text);
    label.setFont(font);
    // The box starts at zero size so objectFrame measures the text with the font alone. The fitted
    // width and height then move the end point, at least by nothing: a 0-wide frame gives max(1,
    // 0) − 1 = 0, so end = topLeft.
    label.setStartEnd(topLeft, topLeft);
    const QRect fitted = objectFrame(label).toAlignedRect();
    label.setStartEnd(topLeft, topLeft + QPoint(std::max(1, fitted.width()) - 1, std::max(1, fitted.height()) - 1));
    return label;
}

DrawObject centredLabel(const DrawObject &objectTemplate, const QString &text, QSize picture)
{
    DrawObject label = textFrom(objectTemplate, text);
    ObjectFont font = label.font;
    font.color = Qt::yellow;
    font.height = 0;
    label.setFont(font);
    const QPoint topLeft(picture.width() / 2, picture.height() / 2);
    // Example: a 3-character text gets a 300 × 100 box whose top-left corner is the picture's
    // centre. An empty text still gets a width of 1.
    const int width = std::max(1, kWidthPerCharacter * int(text.size()));
    label.setStartEnd(topLeft, topLeft + QPoint(width - 1, kCentredHeight - 1));
    return label;
}

} // namespace PostureText
