/*
 * Sets up a shown TfrmImageEditor2 holding a grid JPEG at 1:1 zoom and drives it with the mouse in
 * image coordinates. The constructor shows the frame, waits until it is exposed, opens the encoded
 * grid through OpenImageStream and clicks chkStaticFit to take the view out of fit mode. Each
 * mouse helper then maps an image point through imageToView, so tests can name points on the
 * picture rather than on the widget.
 */
#pragma once

// A shown editor frame with a picture at 1:1 zoom, and mouse helpers in image coordinates.

#include "imaging/Picture.h"
#include "imaging/editor/TfrmImageEditor2.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCheckBox>
#include <QtTest>

#include <memory>

namespace kinetrix::imaging::editor::test {

// White with a dark grid every 50 pixels, so edits show.
inline QImage gridPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (x % 50 == 0 || y % 50 == 0)
                image.setPixel(x, y, qRgb(20, 20, 20));
    return image;
}

inline QByteArray jpegOf(const QImage &image)
{
    return encodeJpeg(image);
}

struct EditorFixture {
    std::unique_ptr<TfrmImageEditor2> frame;

    explicit EditorFixture(QSize pictureSize = QSize(600, 400))
    {
        frame = std::make_unique<TfrmImageEditor2>();
        frame->resize(1100, 800);
        frame->show();
        // On failure QVERIFY returns from the constructor at once, so the picture is never opened
        // and later steps work on an empty frame.
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        QBuffer jpeg;
        jpeg.setData(jpegOf(gridPicture(pictureSize)));
        jpeg.open(QIODevice::ReadOnly);
        QVERIFY(frame->OpenImageStream(jpeg));
        // The view is taken to open fitted; the check below confirms this one click left fit mode.
        QTest::mouseClick(frame->chkStaticFit, Qt::LeftButton); // 1:1, centred
        QVERIFY(!frame->ImageEnVect1->fitToView());
    }

    ImageEditorView *view() const { return frame->ImageEnVect1; }
    QWidget *viewport() const { return view()->viewport(); }
    Drawing &drawing() const { return view()->drawing(); }

    template<typename T = QAbstractButton>
    T *control(const char *name) const
    {
        // Searches by object name anywhere under the frame; a wrong name ends the whole test run
        // through qFatal instead of failing one check.
        T *w = frame->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }

    void click(const char *button) const { QTest::mouseClick(control(button), Qt::LeftButton); }

    // The view position is rounded to whole pixels, so at zooms other than 1 an image point can
    // land one pixel off.
    QPoint at(QPoint imagePoint) const { return view()->imageToView(QPointF(imagePoint)).toPoint(); }

    void press(QPoint p, Qt::KeyboardModifiers mods = {}) const { QTest::mousePress(viewport(), Qt::LeftButton, mods, at(p)); }
    void release(QPoint p) const { QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at(p)); }
    void clickAt(QPoint p, Qt::KeyboardModifiers mods = {}) const
    {
        QTest::mouseClick(viewport(), Qt::LeftButton, mods, at(p));
    }
    void drag(QPoint from, QPoint to) const
    {
        // The midpoint move gives the view at least one move event with the button held, so tools
        // that react to a drag see one.
        press(from);
        QTest::mouseMove(viewport(), at((from + to) / 2));
        QTest::mouseMove(viewport(), at(to));
        release(to);
    }
    void drawWith(const char *tool, QPoint from, QPoint to) const
    {
        click(tool);
        drag(from, to);
    }

    // The newest object is the one at the end of the drawing; on an empty drawing this asks for
    // index -1.
    const DrawObject &last() const { return drawing().objectAt(drawing().count() - 1); }
};

} // namespace kinetrix::imaging::editor::test
