#pragma once

#include "PictureSinks.h"
#include "imaging/DrawTool.h"
#include "imaging/EditableImage.h"
#include "imaging/ToolRegistry.h"
#include "imaging/editor/MagnifierLayer.h"

#include <QAbstractScrollArea>
#include <QPixmap>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;

namespace kinetrix::imaging::editor {

// The image view with its vector-object layer: a picture, the drawing on it, a region
// selection, the active mouse tool and the optional magnifier layer. Shows the picture
// fitted or zoomed with scroll bars, keeps a scaled copy of the picture for painting and
// repaints only the area a mouse gesture touched.
class ImageEditorView : public QAbstractScrollArea, public DrawingLayerSink
{
    Q_OBJECT
public:
    enum class MouseMode { ZoomScroll, Tool, Layers };

    static QString iconMimeType();

    explicit ImageEditorView(QWidget *parent = nullptr);
    ~ImageEditorView() override;

    // The picture.
    const QImage &image() const { return m_image.image(); }
    bool isImageEmpty() const { return m_image.isEmpty(); }
    const Resolution &resolution() const { return m_resolution; }
    void setPicture(const Picture &picture);
    void clearImage();
    // Runs an edit on the picture (with its one-step undo) and refreshes the display.
    bool editImage(const std::function<bool(EditableImage &)> &edit);
    const EditableImage &editableImage() const { return m_image; }
    QColor backgroundColour() const { return m_image.background(); }

    // The vector layer. After changing it directly call layerChanged().
    Drawing &drawing() { return m_drawing; }
    const Drawing &drawing() const { return m_drawing; }
    void layerChanged();
    void loadDrawingFromBytes(const QByteArray &bytes) override;
    // Replaces all objects; unreadable bytes leave no objects and are reported.
    bool loadDrawing(const QByteArray &bytes);
    void deleteSelected();
    void unselectAll();
    // An edit box over a text object in which the user types its text; Enter, leaving the
    // box, another tool or a click on the picture puts the text into the object.
    void editText(ObjectHandle handle);
    QLineEdit *textEditor() const { return m_textEditor; }
    void finishTextEditing();

    RegionSelection &region() { return m_region; }
    void clearRegion();

    const MeasureSettings &measure() const { return m_context.measure; }
    void setScale(double scale);
    RenderOptions renderOptions() const;

    // Mouse tools by id (ToolRegistry::standard()); setting one switches to MouseMode::Tool.
    void setTool(const QString &id);
    QString toolId() const;
    DrawTool *tool() const { return m_tool.get(); }
    MouseMode mouseMode() const { return m_mode; }
    void setMouseMode(MouseMode mode);

    bool fitToView() const { return m_fit; }
    void setFitToView(bool fit);
    double zoom() const { return m_zoom; }
    void setZoom(double zoom); // turns fitting off
    QPointF viewToImage(QPointF viewPoint) const;
    QPointF imageToView(QPointF imagePoint) const;

    // Layers: the picture, and the magnifier while it is shown.
    int layerCount() const { return m_magnifier ? 2 : 1; }
    const MagnifierLayer *magnifier() const { return m_magnifier ? &*m_magnifier : nullptr; }
    void showMagnifier(int rate);
    void setMagnifierRate(int rate);
    void removeMagnifier();

signals:
    void objectCreated(int handle);
    void objectMovedOrResized(int handle);
    void selectionChanged();
    void regionChanged();
    void imageChanged();
    void viewDoubleClicked();
    // An icon of the icon strip was dropped at the point (viewport coordinates).
    void iconDropped(const QString &iconId, QPoint viewPoint);
    // Any other drop that carries a text (e.g. a catalogue item), for the host to place.
    void textDropped(const QString &text, QPoint viewPoint);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    ToolMouseEvent toolEvent(const QMouseEvent *event) const;
    void dispatch(const std::function<void(DrawTool &)> &call);
    void flushNotifications();
    QRectF gestureArea() const;
    void updateImageArea(const QRectF &imageRect);
    void pictureReplaced();
    void updateGeometryOfView();
    void rebuildCache();
    void paintPicture(QPainter &painter, const QRect &exposed);
    void moveSelection(int key, Qt::KeyboardModifiers modifiers);
    QPointF origin() const;

    EditableImage m_image;
    Resolution m_resolution;
    Drawing m_drawing;
    RegionSelection m_region;
    ToolContext m_context;
    ToolRegistry m_tools = ToolRegistry::standard();
    std::unique_ptr<DrawTool> m_tool;
    MouseMode m_mode = MouseMode::ZoomScroll;
    QList<std::function<void()>> m_pending; // tool notifications, sent after the event

    bool m_fit = true;
    double m_zoom = 1.0;
    QPixmap m_cache; // the picture at the current zoom when below 1:1
    double m_cacheZoom = 0;

    std::optional<MagnifierLayer> m_magnifier;
    MagnifierLayer::Grip m_layerGrip = MagnifierLayer::Grip::None;
    QRect m_layerStart;
    QPoint m_pressPixel;
    QPoint m_panStart;
    QLineEdit *m_textEditor = nullptr;
    ObjectHandle m_editedText = kNoObject;
};

} // namespace kinetrix::imaging::editor
