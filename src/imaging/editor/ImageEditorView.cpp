/*
 * Shows a picture with its drawing layer in a zoomable, scrollable area and routes mouse and
 * keyboard input to the current drawing tool. All coordinates pass through origin() and m_zoom:
 * viewToImage and imageToView convert between viewport and image pixels, and updateImageArea
 * repaints an image rectangle. Tools share m_context, which points at the drawing, region and
 * image; its callbacks queue signals in m_pending. dispatch() runs a tool call, repaints the area
 * touched before and after, then flushes that queue. The mouse mode chooses between tools, panning
 * and dragging the magnifier layer.
 */
#include "imaging/editor/ImageEditorView.h"

#include "Prompt.h"
#include "imaging/RegionTools.h"
#include "imaging/Renderer.h"
#include "imaging/SelectTool.h"

#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace kinetrix::imaging::editor {

namespace {

// Grip distance in screen pixels; updateGeometryOfView turns it into image pixels, e.g. 4 at zoom
// 2 gives a tolerance of 2.
constexpr double kGripScreenPixels = 4;
// Limits for setZoom only; the zoom computed in fit mode is not clamped by them.
constexpr double kMinZoom = 0.02;
constexpr double kMaxZoom = 32;
const QString kSelectTool = QStringLiteral("select");
const QString kUnreadableDrawing = QStringLiteral("드로잉 자료를 읽을 수 없습니다.\r\n%1");

// Region bounds grown by 2 pixels on each side so the whole outline is repainted; an empty region
// gives an empty rect, which updateImageArea ignores.
QRectF regionArea(const RegionSelection &region)
{
    return region.isEmpty() ? QRectF() : QRectF(region.bounds()).adjusted(-2, -2, 2, 2);
}

} // namespace

QString ImageEditorView::iconMimeType()
{
    return QStringLiteral("application/x-kinetrix-icon-id");
}

ImageEditorView::ImageEditorView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // Mouse tracking delivers moves without a pressed button, so tools receive hover movement.
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_context.drawing = &m_drawing;
    m_context.region = &m_region;
    // This pointer must be refreshed whenever the picture changes, which pictureReplaced does.
    m_context.image = &m_image.image();
    // Tools call back while handling a mouse event; the host hears of it once the event is
    // done, so it may switch tools without pulling the current one from under itself.
    m_context.objectCreated = [this](ObjectHandle h) { m_pending.append([this, h] { emit objectCreated(h); }); };
    m_context.objectMovedOrResized = [this](ObjectHandle h) {
        m_pending.append([this, h] { emit objectMovedOrResized(h); });
    };
    m_context.selectionChanged = [this] { m_pending.append([this] { emit selectionChanged(); }); };
    m_context.regionChanged = [this] { m_pending.append([this] { emit regionChanged(); }); };
}

ImageEditorView::~ImageEditorView()
{
    // Pairs the activate() call made in setTool.
    if (m_tool)
        m_tool->deactivate();
}

void ImageEditorView::setPicture(const Picture &picture)
{
    m_image.setImage(picture.image);
    m_resolution = picture.resolution;
    // The resolution is stored and also copied into m_context.measure, which tools and
    // renderOptions() read.
    m_context.measure.resolution = picture.resolution;
    pictureReplaced();
}

void ImageEditorView::clearImage()
{
    setPicture(Picture{});
}

bool ImageEditorView::editImage(const std::function<bool(EditableImage &)> &edit)
{
    // The callback reports whether it changed the image; only then is the view reset and
    // imageChanged emitted.
    if (!edit(m_image))
        return false;
    pictureReplaced();
    return true;
}

// Common reset after any image change. It ends text editing and any half-drawn tool gesture and
// re-points the context at the new image. Zeroing m_cacheZoom forces the scaled cache to rebuild,
// because no real zoom is 0. Finally it recomputes zoom and scroll ranges.
void ImageEditorView::pictureReplaced()
{
    finishTextEditing();
    if (m_tool)
        m_tool->cancel();
    m_context.image = &m_image.image();
    m_cacheZoom = 0;
    updateGeometryOfView();
    viewport()->update();
    emit imageChanged();
}

void ImageEditorView::layerChanged()
{
    viewport()->update();
}

void ImageEditorView::loadDrawingFromBytes(const QByteArray &bytes)
{
    // Wrapper that drops the result of loadDrawing.
    loadDrawing(bytes);
}

bool ImageEditorView::loadDrawing(const QByteArray &bytes)
{
    QString error;
    const bool loaded = m_drawing.loadFromBytes(bytes, &error);
    if (!loaded) {
        // Objects of the previous picture must not stay on this one.
        m_drawing.clear();
        Prompt::instance().message(kUnreadableDrawing.arg(error), Prompt::Icon::Warning);
    }
    // selectionChanged is emitted on both success and failure, since loading and clearing both
    // change the objects the selection refers to.
    layerChanged();
    emit selectionChanged();
    return loaded;
}

void ImageEditorView::deleteSelected()
{
    // Does nothing, and emits nothing, when no object is selected.
    if (m_drawing.selection().isEmpty())
        return;
    m_drawing.removeSelected();
    layerChanged();
    emit selectionChanged();
}

void ImageEditorView::unselectAll()
{
    m_drawing.unselectAll();
    layerChanged();
    emit selectionChanged();
}

// Opens a line edit over a text object, placed in viewport coordinates at the zoomed font size;
// the edited text is written back only in finishTextEditing.
void ImageEditorView::editText(ObjectHandle handle)
{
    finishTextEditing();
    const DrawObject *o = m_drawing.object(handle);
    if (!o)
        return;
    m_editedText = handle;
    m_textEditor = new QLineEdit(o->text, viewport());
    m_textEditor->setObjectName(QStringLiteral("textEditor"));
    QFont font(o->font.face);
    // A zero height becomes 32 pixels and a negative height counts by its magnitude. Zoom then
    // applies, with an 8-pixel floor: height -20 at zoom 0.25 gives 5, raised to 8.
    const int pixels = o->font.height == 0 ? 32 : std::abs(o->font.height);
    font.setPixelSize(std::max(8, int(std::lround(pixels * m_zoom))));
    m_textEditor->setFont(font);
    const QRectF frame = objectFrame(*o);
    const QPoint topLeft = imageToView(frame.topLeft()).toPoint();
    const int height = m_textEditor->sizeHint().height();
    // The editor is as wide as the zoomed frame but never narrower than 160 pixels.
    m_textEditor->setGeometry(QRect(topLeft, QSize(std::max(160, int(frame.width() * m_zoom)), height)));
    connect(m_textEditor, &QLineEdit::editingFinished, this, &ImageEditorView::finishTextEditing);
    m_textEditor->show();
    m_textEditor->setFocus();
}

void ImageEditorView::finishTextEditing()
{
    if (!m_textEditor)
        return;
    // m_textEditor is cleared before anything else, so an editingFinished raised while hiding, or
    // any nested call, returns at once instead of writing the text twice.
    QLineEdit *editor = std::exchange(m_textEditor, nullptr);
    if (DrawObject *o = m_drawing.object(m_editedText)) {
        // Both the old and the new text extents are repainted, since the bounds can grow or shrink
        // with the text.
        updateImageArea(objectBounds(*o, renderOptions()));
        o->text = editor->text();
        updateImageArea(objectBounds(*o, renderOptions()));
    }
    m_editedText = kNoObject;
    editor->hide();
    // deleteLater rather than delete, since this may run inside the editor's own editingFinished
    // signal.
    editor->deleteLater();
    setFocus();
}

void ImageEditorView::clearRegion()
{
    if (m_region.isEmpty())
        return;
    // The old outline area is repainted before the region is cleared, while its bounds are still
    // known.
    updateImageArea(regionArea(m_region));
    m_region = RegionSelection();
    emit regionChanged();
}

void ImageEditorView::setScale(double scale)
{
    m_context.measure.scale = scale;
    layerChanged();
}

RenderOptions ImageEditorView::renderOptions() const
{
    RenderOptions options;
    options.measure = m_context.measure;
    return options;
}

void ImageEditorView::setTool(const QString &id)
{
    // Order matters here. Text editing ends first, then the old tool's preview area is repainted
    // and the tool deactivated. Only then is the new tool created and activated on the shared
    // context. An unknown id leaves no tool while the mode is still Tool, so mouse events are
    // ignored.
    finishTextEditing();
    if (m_tool) {
        updateImageArea(m_tool->previewBounds(renderOptions()));
        m_tool->deactivate();
    }
    m_tool = m_tools.create(id);
    if (m_tool)
        m_tool->activate(m_context);
    m_mode = MouseMode::Tool;
    viewport()->setCursor(id == kSelectTool ? Qt::ArrowCursor : Qt::CrossCursor);
    layerChanged();
}

QString ImageEditorView::toolId() const
{
    // Empty when there is no tool or another mouse mode is active.
    return m_tool && m_mode == MouseMode::Tool ? m_tool->id() : QString();
}

void ImageEditorView::setMouseMode(MouseMode mode)
{
    // Leaving Tool mode destroys the tool, so returning to it needs a new setTool call.
    if (mode != MouseMode::Tool && m_tool) {
        m_tool->deactivate();
        m_tool.reset();
    }
    m_mode = mode;
    viewport()->setCursor(mode == MouseMode::Layers ? Qt::SizeAllCursor : Qt::ArrowCursor);
    layerChanged();
}

// --- Zoom and scrolling --------------------------------------------------------------

void ImageEditorView::setFitToView(bool fit)
{
    m_fit = fit;
    // Turning fit off resets the zoom to 1:1 rather than keeping the fitted zoom.
    if (!fit)
        m_zoom = 1.0;
    updateGeometryOfView();
    viewport()->update();
}

void ImageEditorView::setZoom(double zoom)
{
    m_fit = false;
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    updateGeometryOfView();
    viewport()->update();
}

void ImageEditorView::updateGeometryOfView()
{
    const QSize size = image().size();
    const QSize area = viewport()->size();
    if (m_fit) {
        // The fit zoom is the smaller of the width and height ratios, e.g. a 2000 x 1000 image in
        // an 800 x 600 area gives min(0.4, 0.6) = 0.4. A zero-sized viewport gives 0, which falls
        // back to 1.
        m_zoom = isImageEmpty() ? 1.0
                                : std::min(area.width() / double(size.width()), area.height() / double(size.height()));
        if (m_zoom <= 0)
            m_zoom = 1.0;
    }
    const int contentW = int(std::ceil(size.width() * m_zoom));
    const int contentH = int(std::ceil(size.height() * m_zoom));
    // The scroll range is how far the zoomed content exceeds the viewport; in fit mode nothing
    // scrolls.
    horizontalScrollBar()->setRange(0, m_fit ? 0 : std::max(0, contentW - area.width()));
    verticalScrollBar()->setRange(0, m_fit ? 0 : std::max(0, contentH - area.height()));
    horizontalScrollBar()->setPageStep(area.width());
    verticalScrollBar()->setPageStep(area.height());
    m_context.tolerance = kGripScreenPixels / m_zoom;
}

QPointF ImageEditorView::origin() const
{
    // Centred when the picture is smaller than the view, else scrolled.
    const QSizeF content = QSizeF(image().size()) * m_zoom;
    const QSize area = viewport()->size();
    const double x = content.width() < area.width() ? (area.width() - content.width()) / 2
                                                     : -horizontalScrollBar()->value();
    const double y = content.height() < area.height() ? (area.height() - content.height()) / 2
                                                       : -verticalScrollBar()->value();
    // Floored so image pixels start on whole view pixels; e.g. content 300 wide in a 500-wide area
    // gives x = 100.
    return {std::floor(x), std::floor(y)};
}

QPointF ImageEditorView::viewToImage(QPointF p) const
{
    return (p - origin()) / m_zoom;
}

QPointF ImageEditorView::imageToView(QPointF p) const
{
    return p * m_zoom + origin();
}

void ImageEditorView::updateImageArea(const QRectF &imageRect)
{
    if (imageRect.isEmpty())
        return;
    const QRectF view(imageToView(imageRect.topLeft()), imageToView(imageRect.bottomRight()));
    // The view rect is grown by 2 pixels so rounding and antialiased edges are covered.
    viewport()->update(view.toAlignedRect().adjusted(-2, -2, 2, 2));
}

void ImageEditorView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateGeometryOfView();
}

void ImageEditorView::scrollContentsBy(int, int)
{
    // origin() reads the scroll bars directly, so a scroll needs only a full repaint, not a
    // viewport scroll.
    viewport()->update();
}

void ImageEditorView::wheelEvent(QWheelEvent *event)
{
    // Ctrl+wheel zooms by 1.25 or 0.8 around the mouse; without Ctrl, or without a picture, the
    // wheel scrolls normally.
    if (!(event->modifiers() & Qt::ControlModifier) || isImageEmpty()) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    const QPointF anchor = viewToImage(event->position());
    setZoom(m_zoom * (event->angleDelta().y() > 0 ? 1.25 : 0.8));
    // Keep the image point under the mouse where it was.
    const QPointF drift = imageToView(anchor) - event->position();
    // Example: at zoom 1 with origin 0, an anchor at image (100,100) under the mouse moves to view
    // (125,125) at zoom 1.25, so scrolling by 25 brings it back. The drift is truncated to whole
    // pixels.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + int(drift.x()));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + int(drift.y()));
    event->accept();
}

// --- Painting -------------------------------------------------------------------------

void ImageEditorView::rebuildCache()
{
    // The cache is rebuilt only when the zoom changes; setting m_cacheZoom to 0 forces a rebuild.
    if (m_cacheZoom == m_zoom)
        return;
    m_cacheZoom = m_zoom;
    // Only zooms below 1 use a pre-scaled smooth pixmap; at 1 and above the image is drawn
    // directly and scaled per exposed area.
    if (m_zoom >= 1.0 || isImageEmpty()) {
        m_cache = QPixmap();
        return;
    }
    // Each side is at least 1 pixel, e.g. a 100 x 30 image at zoom 0.02 becomes 2 x 1.
    const QSize scaled(std::max(1, int(std::lround(image().width() * m_zoom))),
                       std::max(1, int(std::lround(image().height() * m_zoom))));
    m_cache = QPixmap::fromImage(image().scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void ImageEditorView::paintPicture(QPainter &painter, const QRect &exposed)
{
    const QPointF o = origin();
    if (!m_cache.isNull()) {
        // Only the exposed part of the cache is copied; the source rect is the target moved back
        // into pixmap coordinates.
        const QRect target = QRect(o.toPoint(), m_cache.size()) & exposed;
        painter.drawPixmap(target, m_cache, target.translated(-o.toPoint()));
        return;
    }
    // At 1:1 and above only the exposed part of the picture is scaled.
    const QRectF source = QRectF(viewToImage(exposed.topLeft()), viewToImage(exposed.bottomRight() + QPoint(1, 1)))
                              .intersected(QRectF(image().rect()));
    // source is clipped to the image, so an exposed area outside the picture draws nothing.
    if (source.isEmpty())
        return;
    const QRectF target(imageToView(source.topLeft()), imageToView(source.bottomRight()));
    painter.drawImage(target, image(), source);
}

void ImageEditorView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QRect exposed = event->rect();
    // The background is filled over the whole exposed area first, as WA_OpaquePaintEvent requires.
    painter.fillRect(exposed, palette().color(QPalette::Dark));
    if (isImageEmpty())
        return;
    rebuildCache();
    paintPicture(painter, exposed);

    const RenderOptions options = renderOptions();
    painter.save();
    // From here the painter works in image coordinates, so drawing, region, tool preview and
    // selection are painted without applying zoom themselves.
    painter.translate(origin());
    painter.scale(m_zoom, m_zoom);
    const QRectF exposedImage(viewToImage(exposed.topLeft()), viewToImage(exposed.bottomRight() + QPoint(1, 1)));
    paintDrawing(painter, m_drawing, options, exposedImage);
    if (!m_region.isEmpty())
        paintRegionOutline(painter, m_region);
    if (m_mode == MouseMode::Tool && m_tool)
        m_tool->paintPreview(painter, options);
    // The view paints the selection marks unless the select tool is current.
    if (toolId() != kSelectTool)
        paintSelection(painter, m_drawing, options, m_context.tolerance);
    painter.restore();

    // The magnifier is painted after restore, in view coordinates, on top of everything else.
    if (m_magnifier) {
        const QRectF r(m_magnifier->rect());
        m_magnifier->paint(painter, image(), QRectF(imageToView(r.topLeft()), imageToView(r.bottomRight())));
    }
}

// --- Mouse and keyboard ---------------------------------------------------------------

ToolMouseEvent ImageEditorView::toolEvent(const QMouseEvent *event) const
{
    ToolMouseEvent e;
    const QPointF p = viewToImage(event->position());
    // Positions are floored to whole image pixels, so tools get integer coordinates even when
    // zoomed in.
    e.position = QPointF(std::floor(p.x()), std::floor(p.y()));
    e.button = event->button();
    e.modifiers = event->modifiers();
    return e;
}

QRectF ImageEditorView::gestureArea() const
{
    const RenderOptions options = renderOptions();
    // The area a gesture can touch: the selection with its grips, the region outline and the tool
    // preview. dispatch repaints the union of this area before and after a call.
    QRectF area = selectionBounds(m_drawing, options, m_context.tolerance) | regionArea(m_region);
    if (m_tool)
        area |= m_tool->previewBounds(options);
    return area;
}

void ImageEditorView::dispatch(const std::function<void(DrawTool &)> &call)
{
    // Tool calls are skipped outside Tool mode, without a tool, or without a picture.
    if (m_mode != MouseMode::Tool || !m_tool || isImageEmpty())
        return;
    const QRectF before = gestureArea();
    call(*m_tool);
    updateImageArea(before | gestureArea());
    flushNotifications();
}

void ImageEditorView::flushNotifications()
{
    // The queue is swapped out before running, so slots that queue more notifications or switch
    // tools never touch the list being walked.
    const QList<std::function<void()>> pending = std::exchange(m_pending, {});
    for (const auto &notify : pending)
        notify();
}

void ImageEditorView::mousePressEvent(QMouseEvent *event)
{
    finishTextEditing();
    setFocus(Qt::MouseFocusReason);
    // The press positions are kept because layer dragging and panning measure from them.
    m_pressPixel = viewToImage(event->position()).toPoint();
    m_panStart = event->position().toPoint();
    if (m_mode == MouseMode::Layers && m_magnifier) {
        // In Layers mode a press picks the magnifier grip under the mouse and remembers the
        // layer's rect, and it never reaches a tool.
        m_layerGrip = m_magnifier->gripAt(viewToImage(event->position()), m_context.tolerance);
        m_layerStart = m_magnifier->rect();
        return;
    }
    const ToolMouseEvent e = toolEvent(event);
    dispatch([&](DrawTool &t) { t.mousePress(e); });
}

void ImageEditorView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_mode == MouseMode::Layers) {
        if (m_magnifier && m_layerGrip != MagnifierLayer::Grip::None) {
            // The offset is measured in image pixels from the press point and applied to the rect
            // saved at the press, so errors do not build up over many moves.
            m_magnifier->drag(m_layerGrip, viewToImage(event->position()).toPoint() - m_pressPixel, m_layerStart);
            viewport()->update();
        }
        return;
    }
    if (m_mode == MouseMode::ZoomScroll && (event->buttons() & Qt::LeftButton)) {
        // Panning moves the scroll bars opposite to the mouse, one view pixel per pixel, and
        // restarts from the current point each move.
        const QPoint delta = event->position().toPoint() - m_panStart;
        m_panStart = event->position().toPoint();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
        return;
    }
    const ToolMouseEvent e = toolEvent(event);
    dispatch([&](DrawTool &t) { t.mouseMove(e); });
}

void ImageEditorView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_mode == MouseMode::Layers) {
        m_layerGrip = MagnifierLayer::Grip::None;
        return;
    }
    const ToolMouseEvent e = toolEvent(event);
    dispatch([&](DrawTool &t) { t.mouseRelease(e); });
}

void ImageEditorView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const ToolMouseEvent e = toolEvent(event);
    dispatch([&](DrawTool &t) { t.mouseDoubleClick(e); });
    // A double click on the view unselects all, whatever the tool.
    if (!m_drawing.selection().isEmpty())
        unselectAll();
    emit viewDoubleClicked();
}

void ImageEditorView::moveSelection(int key, Qt::KeyboardModifiers modifiers)
{
    // Arrows move by one image pixel. With Ctrl only the start point moves, with Alt only the end
    // point, and otherwise the whole object.
    const int dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
    const int dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
    const QRectF before = gestureArea();
    for (ObjectHandle h : m_drawing.selection()) {
        DrawObject *o = m_drawing.object(h);
        if (modifiers & Qt::ControlModifier)
            o->moveStartBy(dx, dy);
        else if (modifiers & Qt::AltModifier)
            o->moveEndBy(dx, dy);
        else
            o->moveBy(dx, dy);
        // Queued like tool callbacks and flushed only after the repaint.
        m_pending.append([this, h] { emit objectMovedOrResized(h); });
    }
    updateImageArea(before | gestureArea());
    flushNotifications();
}

void ImageEditorView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    if (key == Qt::Key_Delete) {
        deleteSelected();
        return;
    }
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    // Plain arrows go to the scroll area and scroll; any of Ctrl, Alt or Shift makes them move the
    // selection instead.
    if (arrow && mods != Qt::NoModifier) {
        moveSelection(key, mods);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// --- Icon drops -------------------------------------------------------------------------

void ImageEditorView::dragEnterEvent(QDragEnterEvent *event)
{
    // Every drag is accepted here; dropEvent decides what to do from its data.
    event->acceptProposedAction();
}

void ImageEditorView::dragMoveEvent(QDragMoveEvent *event)
{
    event->acceptProposedAction();
}

void ImageEditorView::dropEvent(QDropEvent *event)
{
    event->acceptProposedAction();
    // An icon id from the strip takes precedence over text; the emitted position is in viewport
    // coordinates, not image coordinates.
    const QByteArray id = event->mimeData()->data(iconMimeType());
    if (!id.isEmpty())
        emit iconDropped(QString::fromLatin1(id), event->position().toPoint());
    else if (event->mimeData()->hasText())
        emit textDropped(event->mimeData()->text(), event->position().toPoint());
}

// --- Magnifier --------------------------------------------------------------------------

void ImageEditorView::showMagnifier(int rate)
{
    // A new magnifier replaces any existing one and is centred on the image.
    m_magnifier = MagnifierLayer::centredOn(image().size(), rate);
    viewport()->update();
}

void ImageEditorView::setMagnifierRate(int rate)
{
    if (!m_magnifier)
        return;
    m_magnifier->setRate(rate);
    viewport()->update();
}

void ImageEditorView::removeMagnifier()
{
    m_magnifier.reset();
    // Resetting the grip ends any magnifier drag in progress.
    m_layerGrip = MagnifierLayer::Grip::None;
    viewport()->update();
}

} // namespace kinetrix::imaging::editor
