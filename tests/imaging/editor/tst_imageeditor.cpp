// The image editor frame driven like a user: mouse and keys on the offscreen platform.
#include "../SampleObjects.h"
#include "EditorFixture.h"
#include "GlobalVar.h"
#include "TestSupport.h"
#include "imaging/DrawingFormat.h"
#include "imaging/ImageEdits.h"
#include "imaging/Measurements.h"
#include "imaging/editor/ColorButton.h"
#include "imaging/editor/EditorPrinting.h"
#include "imaging/editor/IconStrip.h"
#include "imaging/editor/UpDown.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QInputMethodEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QStatusBar>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QToolButton>

using namespace kinetrix::imaging;
using namespace kinetrix::imaging::editor;
using namespace kinetrix::imaging::editor::test;

// Lets ObjectKind be a QTest data column in eachToolDrawsItsKind.
Q_DECLARE_METATYPE(kinetrix::imaging::ObjectKind)

namespace {

// Converting to RGB32 first drops alpha and other pixel formats, so colours compare as plain
// opaque values.
QSet<QRgb> coloursOf(const QImage &image)
{
    QSet<QRgb> colours;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            colours.insert(rgb.pixel(x, y));
    return colours;
}

// Counts exact matches only; edge pixels close to the colour are not counted.
int countColour(const QImage &image, QRgb colour)
{
    int n = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            n += rgb.pixel(x, y) == colour;
    return n;
}

// Latin text is typed key by key; Korean text arrives as the input method commits it.
void typeInto(QLineEdit *edit, const QString &text)
{
    // Select all and Backspace clear the old text by key, as a user would, before the new text
    // arrives.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Any character at or above 128 switches to one input-method commit of the whole string.
    bool latin = true;
    for (QChar c : text)
        latin = latin && c.unicode() < 128;
    if (latin) {
        QTest::keyClicks(edit, text);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(edit, &commit);
}

} // namespace

class TestImageEditor : public QObject
{
    Q_OBJECT

    QTemporaryDir m_appFolder;
    // Installed afresh in each init; tests read the prompts it recorded and set fileName for file
    // choices through it.
    ScriptedPrompt *prompt = nullptr;

private slots:
    void init()
    {
        // Each test points the app folder at its temporary directory and removes any icon library
        // an earlier test left, so every frame starts with an empty library.
        gsAppFolder = m_appFolder.path() + u'/';
        QFile::remove(m_appFolder.filePath(IconLibrary::fileName()));
        prompt = ScriptedPrompt::install();
    }

    void layoutAndStartValues()
    {
        EditorFixture f;
        TfrmImageEditor2 &e = *f.frame;
        QCOMPARE(e.pnlTools->width(), TfrmImageEditor2::kToolPanelWidth);
        QCOMPARE(e.pnlHandle->text(), QStringLiteral("▶"));
        QCOMPARE(e.pcTools->tabText(0), QStringLiteral("TOOLS"));
        QCOMPARE(e.pcTools->tabText(1), QStringLiteral("ICONS"));
        // The row that holds btnSaveDraw is a fixed 23 pixels high.
        QCOMPARE(e.btnSaveDraw->parentWidget()->height(), 23);
        QCOMPARE(e.colorLine->color(), QColor(Qt::red));
        QCOMPARE(e.colorBrush->color(), QColor(Qt::blue));
        QCOMPARE(e.cbbPenStyle->count(), 6);
        QCOMPARE(e.cbbBrushStyle->count(), 8);
        QCOMPARE(e.cbbStartShape->count(), 4);
        QCOMPARE(e.cbbTextAlign->count(), 4);
        QCOMPARE(e.udLineThick->position(), 2);
        QCOMPARE(e.trkTransfer->value(), 255);
        QCOMPARE(e.edtMScale->text(), QStringLiteral("10"));
        QCOMPARE(e.edtHLineCount->text(), QStringLiteral("3"));
        QCOMPARE(e.edtLineText->text(), QStringLiteral("설명선 내용"));
        QCOMPARE(e.udMagnify->position(), 2);
        QCOMPARE(e.cbbAngle->count(), 8);
        QCOMPARE(e.cbbAngle->currentText(), QStringLiteral("0"));
        QCOMPARE(e.dialogFont().face, QStringLiteral("굴림"));
        QCOMPARE(e.dialogFont().height, -32);
        QVERIFY(e.CheckBox1->isChecked() && e.chkIncludeDrawing->isChecked());
        QVERIFY(f.control("btnSelect")->isChecked());
        QCOMPARE(f.view()->toolId(), QStringLiteral("select"));
        QCOMPARE(f.view()->measure().scale, 10.0);
        const DrawObject &t = f.drawing().objectTemplate();
        QCOMPARE(t.penColor, QColor(Qt::red));
        QCOMPARE(t.penWidth, 2);
        QCOMPARE(t.flags, kAllStyleFlags);
        // hints: tooltip and long help text in the status tip
        QCOMPARE(f.control("btnAngle")->toolTip(), QStringLiteral("내외각도"));
        QCOMPARE(f.control("btnAngle")->statusTip(), QStringLiteral("세점을 이용하여 내각 또는 외각을 잽니다."));
        // btnPrint uses its tooltip text as its status tip.
        QCOMPARE(e.btnPrint->statusTip(), e.btnPrint->toolTip());
        QVERIFY(e.chkStaticFit->toolTip().isEmpty());
    }

    void longHelpGoesToTheHostsStatusLine()
    {
        QMainWindow host;
        host.setStatusBar(new QStatusBar);
        auto *frame = new TfrmImageEditor2;
        host.setCentralWidget(frame);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        auto *button = frame->findChild<QAbstractButton *>(QStringLiteral("btnLineAng"));
        // Hovering is simulated with one enter event sent to the button; its long help must reach
        // the host window's status bar while the tooltip keeps the short name.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(button, &enter);
        QCOMPARE(host.statusBar()->currentMessage(), QStringLiteral("직선각도를 그립니다."));
        QCOMPARE(button->toolTip(), QStringLiteral("직선각"));
    }

    void toolPanelCollapsesAndReopens()
    {
        EditorFixture f;
        // One click collapses the panel to the handle's width and flips the arrow; the second
        // click restores both.
        QTest::mouseClick(f.frame->pnlHandle, Qt::LeftButton);
        QCOMPARE(f.frame->pnlTools->width(), TfrmImageEditor2::kHandleWidth);
        QCOMPARE(f.frame->pnlHandle->text(), QStringLiteral("◀"));
        QTest::mouseClick(f.frame->pnlHandle, Qt::LeftButton);
        QCOMPARE(f.frame->pnlTools->width(), TfrmImageEditor2::kToolPanelWidth);
        QCOMPARE(f.frame->pnlHandle->text(), QStringLiteral("▶"));
    }

    // btnLineAng and btnLineLabel both make LineLabel objects.
    void eachToolDrawsItsKind_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<ObjectKind>("kind");
        QTest::newRow("직선") << "btnLine" << ObjectKind::Line;
        QTest::newRow("직선각") << "btnLineAng" << ObjectKind::LineLabel;
        QTest::newRow("길이 자") << "btnLength" << ObjectKind::Ruler;
        QTest::newRow("원") << "btnEllipse" << ObjectKind::Ellipse;
        QTest::newRow("사각형") << "btnRect" << ObjectKind::Box;
        QTest::newRow("텍스트") << "btnText" << ObjectKind::Text;
        QTest::newRow("자유선") << "btnPolyline" << ObjectKind::Polyline;
        QTest::newRow("설명선") << "btnLineLabel" << ObjectKind::LineLabel;
        QTest::newRow("내외각도") << "btnAngle" << ObjectKind::Angle;
    }

    void eachToolDrawsItsKind()
    {
        QFETCH(QString, button);
        QFETCH(ObjectKind, kind);
        EditorFixture f;
        f.click(button.toLatin1().constData());
        QVERIFY(f.view()->toolId() != QStringLiteral("select"));
        // The angle tool takes three clicks rather than a drag.
        if (kind == ObjectKind::Angle) {
            for (QPoint p : {QPoint(100, 100), QPoint(200, 100), QPoint(200, 200)})
                f.clickAt(p);
        } else {
            f.drag(QPoint(100, 100), QPoint(200, 160));
        }
        QCOMPARE(f.drawing().count(), 1);
        QCOMPARE(f.last().kind, kind);
        // The new object is the only selected one.
        QCOMPARE(f.drawing().selection(), QList<ObjectHandle>{f.drawing().handleAt(0)});
        // back to "선택" after one object
        QCOMPARE(f.view()->toolId(), QStringLiteral("select"));
        QVERIFY(f.control("btnSelect")->isChecked());
    }

    void lineAngleLabelFollowsTheLine()
    {
        EditorFixture f;
        // A horizontal line drawn left to right gives the label text checked below.
        f.drawWith("btnLineAng", QPoint(100, 100), QPoint(300, 100));
        QCOMPARE(f.last().name, kLineAngleName);
        QCOMPARE(f.last().text, QStringLiteral(" -0.0°"));
        // dragging the end grip updates the label at once
        f.drag(QPoint(300, 100), QPoint(300, 135));
        // The drag started on the end of the still selected line, which grabbed its end grip.
        QCOMPARE(f.last().endPoint(), QPoint(300, 135));
        QCOMPARE(f.last().text, FormatLineAngle(LineDirectionDegrees(100, 100, 300, 135)));
        // The expected text comes from the same angle and format functions, so this checks that
        // the label was refreshed, and that this angle is formatted with two leading spaces.
        QVERIFY(f.last().text.startsWith(QStringLiteral("  ")));
    }

    void templateNameCarriesOver()
    {
        EditorFixture f;
        f.drawWith("btnLineAng", QPoint(50, 50), QPoint(150, 60));
        // The template keeps the line-angle name, so a text object placed with a single click
        // carries it too.
        f.click("btnText");
        f.clickAt(QPoint(300, 200));
        QCOMPARE(f.last().kind, ObjectKind::Text);
        QCOMPARE(f.last().name, kLineAngleName);
        QVERIFY(f.last().textAutoSize);

        // The callout tool puts its name, an outward begin arrow and the line colour as fill into
        // the template, and pads the text with one space each side.
        f.drawWith("btnLineLabel", QPoint(50, 250), QPoint(150, 300));
        QCOMPARE(f.last().name, kLineTextName);
        QCOMPARE(f.last().text, QStringLiteral(" 설명선 내용 "));
        QCOMPARE(f.last().beginShape, LineShape::OutwardArrow);
        QCOMPARE(f.last().fillColor, f.frame->colorLine->color());
        // A box drawn next still takes the callout's name, so the name stays in the template
        // across kinds.
        f.drawWith("btnRect", QPoint(400, 50), QPoint(450, 90));
        QCOMPARE(f.last().kind, ObjectKind::Box);
        QCOMPARE(f.last().name, kLineTextName);
    }

    void textIsTypedIntoTheNewObject()
    {
        EditorFixture f;
        f.drawWith("btnText", QPoint(100, 100), QPoint(300, 140));
        QLineEdit *editor = f.view()->textEditor();
        QVERIFY(editor);
        // Keys go to the in-place editor from textEditor(); Return closes it and writes the text
        // into the last object.
        QTest::keyClicks(editor, QStringLiteral("Hip"));
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(!f.view()->textEditor());
        QCOMPARE(f.last().text, QStringLiteral("Hip"));
        // a click on the picture also ends the typing
        f.drawWith("btnText", QPoint(100, 200), QPoint(300, 240));
        QTest::keyClicks(f.view()->textEditor(), QStringLiteral("Knee"));
        // A click elsewhere on the picture commits the typing as well.
        f.clickAt(QPoint(500, 350));
        QVERIFY(!f.view()->textEditor());
        QCOMPARE(f.last().text, QStringLiteral("Knee"));
    }

    void calloutTextFollowsTheBox()
    {
        EditorFixture f;
        f.drawWith("btnLineLabel", QPoint(50, 250), QPoint(150, 300));
        // The Korean text arrives as an input-method commit; both the selected callout and the
        // template get it padded with spaces.
        typeInto(f.frame->edtLineText, QStringLiteral("어깨"));
        QCOMPARE(f.last().text, QStringLiteral(" 어깨 "));
        QCOMPARE(f.drawing().objectTemplate().text, QStringLiteral(" 어깨 "));
    }

    void continuousMode()
    {
        EditorFixture f;
        // With chkKeepDraw ticked the chosen tool stays after each object; unticking it returns to
        // select after the next object.
        QTest::mouseClick(f.frame->chkKeepDraw, Qt::LeftButton);
        QVERIFY(f.frame->chkKeepDraw->isChecked());
        f.click("btnLine");
        f.drag(QPoint(10, 10), QPoint(100, 10));
        f.drag(QPoint(10, 50), QPoint(100, 50));
        QCOMPARE(f.drawing().count(), 2);
        QCOMPARE(f.view()->toolId(), QStringLiteral("line"));
        QVERIFY(f.control("btnLine")->isChecked());
        QTest::mouseClick(f.frame->chkKeepDraw, Qt::LeftButton);
        f.drag(QPoint(10, 90), QPoint(100, 90));
        QCOMPARE(f.drawing().count(), 3);
        QCOMPARE(f.view()->toolId(), QStringLiteral("select"));
    }

    void fillStyleShownAndKept()
    {
        EditorFixture f;
        // Index 2 is DiagonalRising.
        f.frame->cbbBrushStyle->setCurrentIndex(2);
        f.drawWith("btnRect", QPoint(100, 100), QPoint(200, 200));
        QCOMPARE(f.last().fillStyle, FillStyle::DiagonalRising);
        QTest::mouseDClick(f.viewport(), Qt::LeftButton, {}, f.at(QPoint(400, 300)));
        QVERIFY(f.drawing().selection().isEmpty());
        f.frame->cbbBrushStyle->setCurrentIndex(0); // template only: nothing selected
        QCOMPARE(f.last().fillStyle, FillStyle::DiagonalRising);

        // Selecting the box shows its fill style in the combo; a colour change then reaches the
        // box and leaves its style as it was.
        f.clickAt(QPoint(150, 150));
        QCOMPARE(f.drawing().selection().size(), 1);
        QCOMPARE(f.frame->cbbBrushStyle->currentIndex(), 2);
        f.frame->colorBrush->setColor(Qt::green);
        QCOMPARE(f.last().fillColor, QColor(Qt::green));
        QCOMPARE(f.last().fillStyle, FillStyle::DiagonalRising);
    }

    void selectionShowsItsPropertiesWithoutWritingBack()
    {
        EditorFixture f;
        // Colour, width 7 and pen style index 3 (DashDot) are set before drawing, so the new line
        // takes them from the template.
        f.frame->colorLine->setColor(Qt::darkYellow);
        typeInto(f.frame->edtLineThick, QStringLiteral("7"));
        f.frame->cbbPenStyle->setCurrentIndex(3);
        f.drawWith("btnLine", QPoint(50, 50), QPoint(250, 50));
        QCOMPARE(f.last().penWidth, 7);
        QCOMPARE(f.last().penStyle, PenStyle::DashDot);
        // The double click on empty picture clears the selection, so the changes below reach the
        // template only and the line stays dark yellow.
        QTest::mouseDClick(f.viewport(), Qt::LeftButton, {}, f.at(QPoint(500, 300)));
        f.frame->colorLine->setColor(Qt::cyan);
        f.frame->udLineThick->setPosition(1);
        f.frame->cbbPenStyle->setCurrentIndex(0);
        QCOMPARE(f.last().penColor, QColor(Qt::darkYellow));
        // Selecting the line loads its values back into the controls; ctrlch() false and the
        // unchanged pen colour show that filling the controls wrote nothing to the object.
        f.clickAt(QPoint(150, 50));
        QCOMPARE(f.frame->colorLine->color(), QColor(Qt::darkYellow));
        QCOMPARE(f.frame->udLineThick->position(), 7);
        QCOMPARE(f.frame->edtLineThick->text(), QStringLiteral("7"));
        QCOMPARE(f.frame->cbbPenStyle->currentIndex(), 3);
        QVERIFY(!f.frame->ctrlch());
        QCOMPARE(f.last().penColor, QColor(Qt::darkYellow)); // showing wrote nothing back
    }

    void fontDialogAndAutoFit()
    {
        EditorFixture f;
        // The chooser given here edits the font and returns true for an accepted choice.
        f.frame->setFontChooser([](ObjectFont &font) {
            font.face = QStringLiteral("돋움");
            font.height = -20;
            font.bold = true;
            return true;
        });
        f.drawWith("btnText", QPoint(50, 50), QPoint(150, 90));
        // Ticking stretch sets the object's font height to 0; choosing a font through btnFont
        // unticks stretch and writes the chosen face, height and bold.
        QTest::mouseClick(f.frame->chkTextStretch, Qt::LeftButton);
        QCOMPARE(f.last().font.height, 0);
        f.click("btnFont");
        QVERIFY(!f.frame->chkTextStretch->isChecked());
        QCOMPARE(f.last().font.face, QStringLiteral("돋움"));
        QCOMPARE(f.last().font.height, -20);
        QVERIFY(f.last().font.bold);
        QCOMPARE(f.last().penColor, f.frame->colorLine->color()); // text takes the line colour
    }

    void hideTwiceShowsEverything()
    {
        EditorFixture f;
        f.drawWith("btnRect", QPoint(10, 10), QPoint(60, 60));
        f.drawWith("btnEllipse", QPoint(100, 10), QPoint(160, 60));
        f.drawing().object(f.drawing().handleAt(0))->setVisible(false); // hidden before
        QAbstractButton *hide = f.control("btnHide");
        // The first press sets hideState 1 and hides every object; the second sets 0 and shows
        // every one, including the object hidden before, so earlier hidden states are not
        // restored.
        f.click("btnHide");
        QCOMPARE(f.frame->hideState(), 1);
        QCOMPARE(hide->toolTip(), QStringLiteral("Show All"));
        for (const DrawObject &o : f.drawing().objects())
            QVERIFY(!o.isVisible());
        f.click("btnHide");
        QCOMPARE(f.frame->hideState(), 0);
        QCOMPARE(hide->toolTip(), QStringLiteral("Hide All"));
        for (const DrawObject &o : f.drawing().objects())
            QVERIFY(o.isVisible());
    }

    void printWithDrawingLeavesObjectsEditable()
    {
        EditorFixture f;
        QList<QImage> pages;
        // Each rendered page reaches this lambda as an image.
        f.frame->setPreviewer([&](const QImage &page) { pages << page; });
        const QImage original = f.view()->image();
        f.frame->colorLine->setColor(QColor(255, 0, 0));
        f.frame->cbbBrushStyle->setCurrentIndex(1); // no fill
        f.drawWith("btnLine", QPoint(20, 30), QPoint(300, 250));
        f.click("btnPrint");
        QCOMPARE(pages.size(), 1);
        // More than 200 exact red pixels means the line was drawn onto the page.
        QVERIFY(countColour(pages[0], qRgb(255, 0, 0)) > 200);
        // not anti-aliased: only the picture's own colours and the pen colour
        QSet<QRgb> allowed = coloursOf(original);
        allowed.insert(qRgb(255, 0, 0));
        QVERIFY(coloursOf(pages[0]).subtract(allowed).isEmpty());
        // Printing leaves the view's picture and its one object as they were, and ImageEnVect2
        // holds no objects afterwards.
        QCOMPARE(f.view()->image(), original);
        QCOMPARE(f.drawing().count(), 1);
        QVERIFY(f.frame->ImageEnVect2->drawing().isEmpty());

        // still editable: pick it with the mouse and delete it with the key
        QTest::mouseDClick(f.viewport(), Qt::LeftButton, {}, f.at(QPoint(500, 380)));
        // The double click on empty picture clears the selection; this click then picks the line
        // at its midpoint, (160,140).
        f.clickAt(QPoint(160, 140));
        QCOMPARE(f.drawing().selection().size(), 1);
        // The Delete key on the view removes the selected object, so the next page has no red at
        // all.
        QTest::keyClick(f.view(), Qt::Key_Delete);
        QCOMPARE(f.drawing().count(), 0);
        f.click("btnPrint");
        QCOMPARE(pages.size(), 2);
        QCOMPARE(countColour(pages[1], qRgb(255, 0, 0)), 0);

        // without the drawing: the picture alone
        f.drawWith("btnLine", QPoint(20, 30), QPoint(300, 250));
        // Unticking chkIncludeDrawing makes the page the picture alone, equal to the original
        // image.
        QTest::mouseClick(f.frame->chkIncludeDrawing, Qt::LeftButton);
        f.click("btnPrint");
        QCOMPARE(pages.last(), original);
    }

    void ctrlPOpensThePreview()
    {
        EditorFixture f;
        int previews = 0;
        f.frame->setPreviewer([&](const QImage &) { ++previews; });
        // The frame is made active and the view focused before Ctrl+P, which must trigger the
        // preview exactly once.
        f.frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.frame.get()));
        f.view()->setFocus();
        QTest::keyClick(f.view(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(previews, 1);
        QCOMPARE(f.frame->actPrintPreview->text(), QStringLiteral("Print Preview..."));
    }

    void printedPageIsAPdf()
    {
        EditorFixture f;
        QImage page;
        f.frame->setPreviewer([&](const QImage &p) { page = p; });
        f.drawWith("btnRect", QPoint(100, 100), QPoint(200, 200));
        f.click("btnPrint");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
        {
            // The writer and painter are scoped so the PDF is finished and closed before the file
            // is read.
            QPdfWriter writer(pdf);
            QPainter painter(&writer);
            paintPrintPage(painter, painter.viewport(), page);
        }
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
        QVERIFY(file.size() > 1000);
        // the page paint path keeps the picture's proportions
        QImage sheet(1000, 1000, QImage::Format_RGB32);
        // If the page keeps the picture's 600x400 shape, scaled to the 1000-pixel width it is
        // about 667 high, so y 100 lies in the black band above it and (30,520) falls inside the
        // picture.
        sheet.fill(Qt::black);
        QPainter painter(&sheet);
        paintPrintPage(painter, sheet.rect(), page);
        painter.end();
        QCOMPARE(sheet.pixel(500, 100), qRgb(0, 0, 0));         // band above a 3:2 picture
        QVERIFY(QColor(sheet.pixel(30, 520)).lightness() > 200); // the picture, between grid lines
    }

    void magnifierRateOnlyFromTheArrows()
    {
        // On a 900x700 picture the 400-pixel magnifier sits at ((900-400)/2, (700-400)/2) =
        // (250,150); opening it clears the object selection and puts the view in layer mouse mode.
        EditorFixture f(QSize(900, 700));
        f.drawWith("btnRect", QPoint(10, 10), QPoint(60, 60));
        QVERIFY(!f.drawing().selection().isEmpty());
        f.click("btnMagnify");
        QVERIFY(f.drawing().selection().isEmpty());
        QCOMPARE(f.view()->layerCount(), 2);
        QCOMPARE(f.view()->magnifier()->rect(), QRect(250, 150, 400, 400));
        QCOMPARE(f.view()->magnifier()->rate(), 2);
        QCOMPARE(f.view()->mouseMode(), ImageEditorView::MouseMode::Layers);

        // Typed digits leave the rate at 2; only the arrows below set it.
        typeInto(f.frame->edtMagnify, QStringLiteral("5"));
        QCOMPARE(f.view()->magnifier()->rate(), 2);
        QVERIFY(prompt->shown.isEmpty()); // typing re-applies the length scale only
        QCOMPARE(f.view()->measure().scale, 10.0);
        // The up arrow starts from the typed 5 and gives 6, and the magnifier takes that rate.
        QTest::mouseClick(f.frame->udMagnify->upButton(), Qt::LeftButton);
        QCOMPARE(f.view()->magnifier()->rate(), f.frame->udMagnify->position());
        QCOMPARE(f.view()->magnifier()->rate(), 6);

        // dragged with the mouse; objects stay as they were
        f.drag(QPoint(450, 350), QPoint(400, 330));
        // The press at (450,350) is inside the magnifier, so the drag moves it by (-50,-20):
        // (250,150) becomes (200,130).
        QCOMPARE(f.view()->magnifier()->rect(), QRect(200, 130, 400, 400));
        // The box drawn from (10,10) to (60,60) counts both end pixels, so it is 51 wide.
        QCOMPARE(f.drawing().objectAt(0).rect(), QRect(10, 10, 51, 51));
        // pressing again takes it away and returns to the select tool
        f.click("btnMagnify");
        // A second press removes the layer and returns to the select tool.
        QCOMPARE(f.view()->layerCount(), 1);
        QCOMPARE(f.view()->toolId(), QStringLiteral("select"));
        QVERIFY(f.control("btnSelect")->isChecked());
    }

    void blurTwiceUndoTwiceIsBlurredOnce()
    {
        EditorFixture f;
        const QImage original = f.view()->image();
        f.click("btnBlur");
        const QImage once = f.view()->image();
        // No region is drawn, so the toolbar blur equals gaussianBlurred with a default
        // RegionSelection.
        QCOMPARE(once, gaussianBlurred(original, RegionSelection()));
        f.click("btnBlur");
        QVERIFY(f.view()->image() != once);
        // After two undos the picture is the once-blurred one, not the original; redo then gives
        // the second blur again.
        f.click("btnUndo");
        f.click("btnUndo");
        QCOMPARE(f.view()->image(), once);
        f.click("btnRedo");
        QCOMPARE(f.view()->image(), gaussianBlurred(once, RegionSelection()));
    }

    void rotationBoxIsRelative()
    {
        EditorFixture f(QSize(300, 200));
        const QImage original = f.view()->image();
        QComboBox *angle = f.frame->cbbAngle;
        // Setting the text and pressing Return applies the angle; each choice turns the current
        // picture further instead of setting an absolute angle.
        const auto choose = [&](const QString &text) {
            angle->setCurrentText(text);
            QTest::keyClick(angle, Qt::Key_Return);
        };
        choose(QStringLiteral("90"));
        // 90 on a 300x200 picture swaps the sides to 200x300.
        QCOMPARE(f.view()->image().size(), QSize(200, 300));
        choose(QStringLiteral("90"));
        // Two 90s equal one 180-degree counter-clockwise turn of the original, filled with the
        // view's background colour.
        QCOMPARE(f.view()->image(), rotatedCounterClockwise(original, 180, f.view()->backgroundColour()));
        const QImage turned = f.view()->image();
        choose(QStringLiteral("abc")); // not a number: 0, nothing changes
        // Empty text also leaves the picture unchanged.
        choose(QString());
        QCOMPARE(f.view()->image(), turned);
        // Index 3 then Down selects the next listed entry, -90, and changing the entry by key
        // applies it without Return.
        angle->setCurrentIndex(3);
        QTest::keyClick(angle, Qt::Key_Down); // the next listed angle, "-90"
        QCOMPARE(angle->currentText(), QStringLiteral("-90"));
        QCOMPARE(f.view()->image().size(), QSize(200, 300));
        // One undo takes back only the -90 turn, leaving the picture turned by 180.
        f.click("btnUndo"); // one step back
        QCOMPARE(f.view()->image(), turned);
    }

    void effectsOnTheRegionOrTheWhole()
    {
        EditorFixture f(QSize(200, 100));
        const QImage original = f.view()->image();
        ImageEffects grey;
        grey.greyscale = true;
        // The chooser receives the picture as shown and checks it equals the original; the inner
        // lambda lets QCOMPARE return from it, since the chooser itself must return an optional.
        f.frame->setEffectsChooser([&](const QImage &shown) {
            [&] { QCOMPARE(shown, original); }();
            return std::optional<ImageEffects>(grey);
        });
        // The rectangle region limits the effect, which must match withEffects over that same
        // region.
        f.click("btnSelRect");
        f.drag(QPoint(0, 0), QPoint(99, 99));
        const RegionSelection region = f.view()->region();
        f.click("btnImageEffects");
        QCOMPARE(f.view()->image(), withEffects(original, grey, region));
        f.click("btnUndo");
        QCOMPARE(f.view()->image(), original);
        // An empty optional counts as cancelled: the picture stays, and after the earlier undo
        // nothing is left to undo.
        f.frame->setEffectsChooser([](const QImage &) { return std::optional<ImageEffects>(); }); // cancelled
        f.click("btnImageEffects");
        QCOMPARE(f.view()->image(), original);
        QVERIFY(!f.view()->editableImage().canUndo());
    }

    void flipsMirrorThePicture()
    {
        EditorFixture f(QSize(120, 80));
        const QImage original = f.view()->image();
        f.click("btnFlipH");
        QCOMPARE(f.view()->image(), mirroredLeftRight(original));
        // Flips add up: the vertical flip acts on the already mirrored picture.
        f.click("btnFlipV");
        QCOMPARE(f.view()->image(), mirroredTopBottom(mirroredLeftRight(original)));
    }

    void regionSelectionCropAndCopy()
    {
        EditorFixture f;
        f.click("btnSelRect");
        QVERIFY(!f.control("btnSelect")->isChecked());
        // The bounds are checked as at least 99x49, so either an inclusive or an exclusive end
        // pixel passes.
        QCOMPARE(f.view()->toolId(), QStringLiteral("regionRect"));
        f.drag(QPoint(100, 100), QPoint(199, 149));
        const QRect area = f.view()->region().bounds();
        QVERIFY(area.width() >= 99 && area.height() >= 49);

        // region copy: a bitmap object where the area was, the only selected one
        f.click("btnPaste");
        QCOMPARE(f.drawing().count(), 1);
        QCOMPARE(f.last().kind, ObjectKind::Bitmap);
        QCOMPARE(f.last().rect(), area);
        QCOMPARE(f.drawing().selection().size(), 1);
        // The copy also clears the region and goes back to the select tool, unchecking the region
        // button.
        QVERIFY(f.view()->region().isEmpty());
        QCOMPARE(f.view()->toolId(), QStringLiteral("select"));
        QVERIFY(!f.control("btnSelRect")->isChecked());

        f.click("btnCrop"); // nothing without a region
        QCOMPARE(f.view()->image().size(), QSize(600, 400));
        f.click("btnSelEllipse");
        f.drag(QPoint(10, 20), QPoint(209, 119));
        const QRect ellipse = f.view()->region().bounds();
        // Cropping to an ellipse region gives a picture the size of its bounding box and clears
        // the region.
        f.click("btnCrop");
        QCOMPARE(f.view()->image().size(), ellipse.size());
        QVERIFY(f.view()->region().isEmpty());

        // releasing a region button chooses the select tool again
        f.click("btnSelPoly");
        QCOMPARE(f.view()->toolId(), QStringLiteral("regionPolygon"));
        // The region buttons exclude each other; pressing the already checked btnSelMagic again
        // releases it and checks the select tool.
        f.click("btnSelMagic");
        QVERIFY(!f.control("btnSelPoly")->isChecked());
        QCOMPARE(f.view()->toolId(), QStringLiteral("regionMagic"));
        f.click("btnSelMagic");
        QCOMPARE(f.view()->toolId(), QStringLiteral("select"));
        QVERIFY(f.control("btnSelect")->isChecked());
    }

    void choosingAToolEndsRegionSelection()
    {
        EditorFixture f;
        f.click("btnSelRect");
        f.drag(QPoint(100, 100), QPoint(200, 200));
        QVERIFY(!f.view()->region().isEmpty());
        // Choosing a drawing tool unchecks the region button and drops the region.
        f.click("btnLine");
        QVERIFY(!f.control("btnSelRect")->isChecked());
        QVERIFY(f.view()->region().isEmpty());
        QCOMPARE(f.view()->toolId(), QStringLiteral("line"));
    }

    void objectCommands()
    {
        EditorFixture f;
        f.drawWith("btnRect", QPoint(100, 100), QPoint(199, 139));
        f.drawWith("btnEllipse", QPoint(300, 100), QPoint(359, 159));
        f.click("btnSelectAll");
        QCOMPARE(f.drawing().selection().size(), 2);
        f.click("btnDeselectAll");
        QVERIFY(f.drawing().selection().isEmpty());
        // QRect(100,100,100,40) is the box drawn from 100..199 by 100..139.
        f.click("btnRotate"); // nothing selected: nothing happens
        QCOMPARE(f.drawing().objectAt(0).rect(), QRect(100, 100, 100, 40));

        f.clickAt(QPoint(150, 120));
        // Rotation swaps the box from 100x40 to 40x100 and keeps its centre within 2 pixels.
        f.click("btnRotate");
        QCOMPARE(f.drawing().objectAt(0).rect().size(), QSize(40, 100));
        const QPoint turnedCentre = f.drawing().objectAt(0).rect().center() - QRect(100, 100, 100, 40).center();
        QVERIFY(turnedCentre.manhattanLength() <= 2);

        // copy and paste through the clipboard, unmoved
        f.click("btnSelectAll");
        // The clipboard is read back with objectsFromMimeData to check that the copy put objects
        // there.
        f.click("btnCopyObjects");
        QVERIFY(!objectsFromMimeData(*QApplication::clipboard()->mimeData()).isEmpty());
        // Paste appends copies at unchanged positions after the originals and leaves two objects
        // selected, which Delete then removes.
        f.click("btnPasteObjects");
        QCOMPARE(f.drawing().count(), 4);
        QCOMPARE(f.drawing().objectAt(2), f.drawing().objectAt(0));
        QCOMPARE(f.drawing().objectAt(3), f.drawing().objectAt(1));
        QCOMPARE(f.drawing().selection().size(), 2);
        f.click("btnDelete");
        QCOMPARE(f.drawing().count(), 2);
    }

    void keyboardMovesTheSelection_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("mods");
        QTest::addColumn<QRect>("expected"); // start/end as Left, Top, Right, Bottom
        // Starting from Left 100, Top 100, Right 199, Bottom 140: Shift moves both ends one pixel,
        // Ctrl moves only the left and top values, Alt only the right and bottom values.
        QTest::newRow("shift right") << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                     << QRect(QPoint(101, 100), QPoint(200, 140));
        QTest::newRow("shift up") << int(Qt::Key_Up) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                  << QRect(QPoint(100, 99), QPoint(199, 139));
        QTest::newRow("ctrl left") << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                   << QRect(QPoint(99, 100), QPoint(199, 140));
        QTest::newRow("ctrl down") << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                   << QRect(QPoint(100, 101), QPoint(199, 140));
        QTest::newRow("alt right") << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::AltModifier)
                                   << QRect(QPoint(100, 100), QPoint(200, 140));
        QTest::newRow("alt up") << int(Qt::Key_Up) << Qt::KeyboardModifiers(Qt::AltModifier)
                                << QRect(QPoint(100, 100), QPoint(199, 139));
    }

    void keyboardMovesTheSelection()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, mods);
        QFETCH(QRect, expected);
        EditorFixture f;
        f.drawWith("btnLine", QPoint(100, 100), QPoint(199, 140));
        // The view gets focus so the arrow keys are handled by it.
        f.view()->setFocus();
        QTest::keyClick(f.view(), Qt::Key(key), mods);
        const DrawObject &o = f.last();
        QCOMPARE(QRect(QPoint(o.left, o.top), QPoint(o.right, o.bottom)), expected);
    }

    void guideLinesSpanAndSnap()
    {
        EditorFixture f(QSize(600, 1000));
        // On a 600x1000 picture three horizontal guides split the height into quarters at y 250,
        // 500 and 750, run from x 0 to 599 and use pen width 1.
        f.click("btnHLines");
        QCOMPARE(f.drawing().count(), 3);
        for (int i = 0; i < 3; ++i) {
            const DrawObject &o = f.drawing().objectAt(i);
            QCOMPARE(o.name, QStringLiteral("hLine%1").arg(i + 1));
            QCOMPARE(o.startPoint(), QPoint(0, 250 * (i + 1)));
            QCOMPARE(o.endPoint(), QPoint(599, 250 * (i + 1)));
            QCOMPARE(o.penWidth, 1);
        }
        QVERIFY(f.control("btnSelect")->isChecked());
        // dragged: it slides but still spans the full width
        f.view()->setZoom(0.5);
        // At zoom 0.5 the drag starts on the middle guide; its 40-pixel leftward part is ignored
        // and only the move down to 600 applies.
        f.drag(QPoint(300, 500), QPoint(260, 600));
        const DrawObject &moved = f.drawing().objectAt(1);
        QCOMPARE(moved.top, 600);
        QCOMPARE(moved.left, 0);
        QCOMPARE(moved.right, 600);
    }

    void guideLineCountLimit()
    {
        EditorFixture f(QSize(900, 400));
        // A count above 8 is refused with a prompt and the edit is set back to 8.
        typeInto(f.frame->edtHLineCount, QStringLiteral("9"));
        QCOMPARE(prompt->lastText(), QStringLiteral("가로/세로 다중라인은 최대 8라인까지입니다."));
        QCOMPARE(f.frame->edtHLineCount->text(), QStringLiteral("8"));
        // Eight vertical guides on a 900-wide picture come every 900/9 = 100 pixels, the first at
        // x 100, each running from y 0 to 399.
        f.click("btnVLines");
        QCOMPARE(f.drawing().count(), 8);
        QCOMPARE(f.drawing().objectAt(7).name, QStringLiteral("vLine8"));
        QCOMPARE(f.drawing().objectAt(0).startPoint(), QPoint(100, 0));
        QCOMPARE(f.drawing().objectAt(0).endPoint(), QPoint(100, 399));
    }

    void notANumberShowsAConversionError()
    {
        EditorFixture f;
        // A value that is not a number shows a conversion error quoting it and keeps the previous
        // scale of 10.
        typeInto(f.frame->edtMScale, QStringLiteral("x"));
        QVERIFY(prompt->lastText().contains(QStringLiteral("'x'")));
        QCOMPARE(f.view()->measure().scale, 10.0);
        typeInto(f.frame->edtMScale, QStringLiteral("1"));
        QCOMPARE(f.view()->measure().scale, 1.0);
    }

    void rulerShowsCentimetres()
    {
        EditorFixture f;
        // 300 pixels give 2.54 cm at scale 1, one inch at the 300 dpi the fixture's pictures
        // carry, and scale 10 makes the label ten times larger.
        f.drawWith("btnLength", QPoint(100, 200), QPoint(400, 200));
        QCOMPARE(f.last().rulerUnit, RulerUnit::Centimetre);
        QCOMPARE(f.last().rulerType, RulerType::DimensionCenter);
        QCOMPARE(MeasurementLabel(f.last(), f.view()->measure()), QStringLiteral("25.40 cm"));
        typeInto(f.frame->edtMScale, QStringLiteral("1"));
        QCOMPARE(MeasurementLabel(f.last(), f.view()->measure()), QStringLiteral("2.54 cm"));
    }

    void threePointAngleByClickOrder()
    {
        EditorFixture f;
        f.click("btnAngle");
        // Clicks are start, vertex, end: (10,10) through (110,10) to (110,110) reads 90°, while
        // (200,300) through (300,300) to (300,200) reads 270°, so the label depends on click
        // order.
        for (QPoint p : {QPoint(10, 10), QPoint(110, 10), QPoint(110, 110)})
            f.clickAt(p);
        QCOMPARE(MeasurementLabel(f.last(), f.view()->measure()), QStringLiteral("90.00°"));
        f.click("btnAngle");
        for (QPoint p : {QPoint(200, 300), QPoint(300, 300), QPoint(300, 200)})
            f.clickAt(p);
        QCOMPARE(MeasurementLabel(f.last(), f.view()->measure()), QStringLiteral("270.00°"));
    }

    void exportWritesJpegAndSaysSo()
    {
        EditorFixture f;
        f.drawWith("btnRect", QPoint(100, 100), QPoint(200, 200));
        QTemporaryDir dir;
        // The name ends in .png, yet the content is checked as JPEG; size and 300 dpi come from
        // the picture, and a light pixel at (160,120) inside the box's area shows the objects were
        // not painted into it.
        prompt->fileName = dir.filePath(QStringLiteral("export.png"));
        f.click("btnExportImage");
        QCOMPARE(prompt->lastText(), prompt->fileName + QStringLiteral("이(가) 저장되었습니다."));
        QFile file(prompt->fileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::optional<Picture> saved = decodeJpeg(file.readAll()); // JPEG whatever the extension
        QVERIFY(saved);
        QCOMPARE(saved->image.size(), QSize(600, 400));
        QCOMPARE(saved->resolution.dpiX, 300.0);
        QVERIFY(QColor(saved->image.pixel(160, 120)).lightness() > 200); // without objects
    }

    void emptyImageSavesNothing()
    {
        // With no picture opened, both stream saves write nothing, SaveFileAll fails and export
        // shows no prompt.
        TfrmImageEditor2 frame;
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        frame.SaveImageStream(buffer);
        frame.SaveDrawStream(buffer);
        QCOMPARE(buffer.size(), 0);
        QVERIFY(!frame.SaveFileAll(m_appFolder.filePath(QStringLiteral("all.kxc"))));
        prompt->fileName = m_appFolder.filePath(QStringLiteral("x.jpg"));
        QTest::mouseClick(frame.findChild<QAbstractButton *>(QStringLiteral("btnExportImage")), Qt::LeftButton);
        QVERIFY(prompt->shown.isEmpty());
    }

    void saveReloadCompareEveryKind()
    {
        EditorFixture f;
        // every kind with a tool, drawn with the mouse
        f.frame->chkKeepDraw->setChecked(true);
        // Each tool gets its own band: drags start 40 pixels apart from y 20 and are 30 high, so
        // no drag starts on an earlier object.
        const char *tools[] = {"btnLine", "btnLineAng", "btnLength", "btnEllipse", "btnRect",
                               "btnText", "btnPolyline", "btnLineLabel"};
        int y = 20;
        for (const char *tool : tools) {
            f.drawWith(tool, QPoint(20, y), QPoint(220, y + 30));
            y += 40;
        }
        f.click("btnAngle");
        for (QPoint p : {QPoint(300, 20), QPoint(400, 20), QPoint(400, 120)})
            f.clickAt(p);
        // a bitmap from a region copy and a memo added by code, as hosts do
        f.click("btnSelRect");
        f.drag(QPoint(300, 200), QPoint(360, 250));
        f.click("btnPaste");
        f.drawing().add(kinetrix::imaging::test::sampleObject(ObjectKind::Memo));
        QSet<ObjectKind> kinds;
        for (const DrawObject &o : f.drawing().objects())
            kinds.insert(o.kind);
        // The set must hold one entry for every kind from 1 to kLastObjectKind.
        QCOMPARE(kinds.size(), int(kLastObjectKind));

        QBuffer image, draw;
        image.open(QIODevice::ReadWrite);
        draw.open(QIODevice::ReadWrite);
        // Both buffers come back rewound to 0, so they can be read straight away.
        f.frame->GetImageStream(image, draw);
        QCOMPARE(image.pos(), 0);
        QCOMPARE(draw.pos(), 0);

        TfrmImageEditor2 other;
        // A second frame opened from the two streams must reproduce the objects, size and
        // resolution.
        QVERIFY(other.OpenImageStream(image, draw));
        QCOMPARE(other.ImageEnVect1->drawing().objects(), f.drawing().objects());
        QCOMPARE(other.ImageEnVect1->image().size(), QSize(600, 400));
        QCOMPARE(other.ImageEnVect1->resolution().dpiX, 300.0);

        // the combined file holds both
        const QString all = m_appFolder.filePath(QStringLiteral("all.kxc"));
        // The combined file is checked through readCanvas for both the objects and the 600x400
        // background.
        QVERIFY(f.frame->SaveFileAll(all));
        QFile file(all);
        QVERIFY(file.open(QIODevice::ReadOnly));
        Canvas canvas;
        QVERIFY(readCanvas(file.readAll(), canvas));
        QCOMPARE(canvas.objects, f.drawing().objects());
        QCOMPARE(canvas.background.size(), QSize(600, 400));
    }

    void openingReplacesEverything()
    {
        EditorFixture f;
        f.drawWith("btnRect", QPoint(10, 10), QPoint(50, 50));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.jpg"));
        // Opening a file drops the objects of the previous picture.
        QVERIFY(writeJpegFile(path, gridPicture(QSize(320, 240))));
        QVERIFY(f.frame->OpenImageFile(path));
        QVERIFY(f.drawing().isEmpty());
        QCOMPARE(f.view()->image().size(), QSize(320, 240));
        // A missing file empties the view and reports CannotOpen with the path.
        QVERIFY(!f.frame->OpenImageFile(dir.filePath(QStringLiteral("missing.jpg"))));
        QVERIFY(f.view()->isImageEmpty());
        QCOMPARE(prompt->lastText(), pictureErrorMessage(PictureError::CannotOpen, dir.filePath(QStringLiteral("missing.jpg"))));
        // Prompts are cleared so the count below starts at zero.
        prompt->shown.clear();

        // a corrupt drawing leaves no objects and is reported
        QBuffer image, draw;
        image.setData(jpegOf(gridPicture(QSize(50, 50))));
        draw.setData(QByteArray("KXDW garbage"));
        image.open(QIODevice::ReadOnly);
        draw.open(QIODevice::ReadOnly);
        // The picture loads but the drawing does not: the call fails, no objects remain, one
        // prompt is shown and the 50x50 picture stays.
        QVERIFY(!f.frame->OpenImageStream(image, draw));
        QVERIFY(f.drawing().isEmpty());
        QCOMPARE(prompt->shown.size(), 1);
        QCOMPARE(f.view()->image().size(), QSize(50, 50));
    }

    void unreadablePicturesAreReported()
    {
        EditorFixture f;
        QTemporaryDir dir;
        const auto file = [&](const QString &name, const QByteArray &bytes) {
            const QString path = dir.filePath(name);
            QFile out(path);
            if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
                qFatal("cannot write %s", qPrintable(path));
            return path;
        };
        // A zero-length file is reported as Empty, with the byte count in the message.
        const QString empty = file(QStringLiteral("빈파일.jpg"), QByteArray());
        QVERIFY(!f.frame->OpenImageFile(empty));
        QVERIFY(f.view()->isImageEmpty());
        QCOMPARE(prompt->lastText(), pictureErrorMessage(PictureError::Empty, empty));
        QVERIFY(prompt->lastText().contains(QStringLiteral("0 바이트")));

        // Bytes that cannot be decoded as a picture are reported as Damaged with the path.
        const QString garbage = file(QStringLiteral("garbage.jpg"), QByteArray("\xFF\xD8\xFF\xE0 not really", 16));
        QVERIFY(!f.frame->OpenImageFile(garbage));
        QCOMPARE(prompt->lastText(), pictureErrorMessage(PictureError::Damaged, garbage));
        QCOMPARE(prompt->shown.size(), 2);

        // A record without picture bytes is no fault; damaged bytes are.
        QBuffer none, damaged;
        damaged.setData(jpegOf(gridPicture(QSize(80, 60))).left(300));
        none.open(QIODevice::ReadOnly);
        damaged.open(QIODevice::ReadOnly);
        // An empty buffer fails without a prompt; the picture cut to 300 bytes prompts once with
        // the Damaged message that has no path.
        QVERIFY(!f.frame->OpenImageStream(none));
        QCOMPARE(prompt->shown.size(), 2);
        QVERIFY(!f.frame->OpenImageStream(damaged));
        QCOMPARE(prompt->shown.size(), 3);
        QCOMPARE(prompt->lastText(), pictureErrorMessage(PictureError::Damaged));
    }

    void defaultsGrowWithTallPictures()
    {
        EditorFixture f; // 600 x 400: the editor's own defaults
        TfrmImageEditor2 &e = *f.frame;
        QCOMPARE(e.udLineThick->position(), 2);
        QCOMPARE(e.dialogFont().height, -32);
        const auto open = [&](QSize size) {
            QImage picture(size, QImage::Format_RGB32);
            picture.fill(QColor(90, 120, 150));
            QBuffer jpeg;
            jpeg.setData(jpegOf(picture));
            jpeg.open(QIODevice::ReadOnly);
            QVERIFY(e.OpenImageStream(jpeg));
        };

        open(QSize(4000, 3000)); // 12 MP
        // Opening a 4000x3000 picture raises the default line width from 2 to 6 and the dialog
        // font height from -32 to -96.
        QCOMPARE(e.udLineThick->position(), 6);
        QCOMPARE(e.edtLineThick->text(), QStringLiteral("6"));
        QCOMPARE(e.dialogFont().height, -96);
        QTest::mouseClick(e.chkStaticFit, Qt::LeftButton); // fitted, as the photo is looked at
        f.drawWith("btnLength", QPoint(800, 1500), QPoint(3200, 1500));
        QCOMPARE(f.last().kind, ObjectKind::Ruler);
        QCOMPARE(f.last().penWidth, 6);
        QCOMPARE(f.last().font.height, -96);
        f.click("btnHLines");
        QCOMPARE(f.last().name, QStringLiteral("hLine3"));
        // The guides drawn on this picture use width 3 while the template's width is 6.
        QCOMPARE(f.last().penWidth, 3);

        // A width the user chose stays; the untouched text size follows each picture.
        QTest::mouseClick(e.udLineThick->downButton(), Qt::LeftButton);
        // Two down clicks set a width of 4 chosen by the user; it stays for the 1500x2000 picture
        // while the untouched font moves to -64, and the 640x480 picture brings the font back to
        // -32 with the width still 4.
        QTest::mouseClick(e.udLineThick->downButton(), Qt::LeftButton);
        QCOMPARE(f.drawing().objectTemplate().penWidth, 4);
        open(QSize(1500, 2000));
        QCOMPARE(e.udLineThick->position(), 4);
        QCOMPARE(e.dialogFont().height, -64);
        QCOMPARE(f.drawing().objectTemplate().font.height, -64);
        open(QSize(640, 480));
        QCOMPARE(e.udLineThick->position(), 4);
        QCOMPARE(e.dialogFont().height, -32);
    }

    void iconLibrarySurvivesARestart()
    {
        QTemporaryDir dir;
        const QString iconFile = dir.filePath(QStringLiteral("stamp.png"));
        QImage stamp(30, 20, QImage::Format_ARGB32);
        stamp.fill(qRgb(0, 200, 0));
        QVERIFY(stamp.save(iconFile));
        QString id;
        {
            // The first frame adds an icon from prompt->fileName and writes the library at once;
            // the second frame, built after the first is gone, must load the same id and bytes.
            EditorFixture f;
            f.frame->pcTools->setCurrentIndex(1);
            prompt->fileName = iconFile;
            f.click("btnAddImage");
            QCOMPARE(f.frame->ImageEnMView1->count(), 1);
            QCOMPARE(f.frame->ImageEnMView1->item(0)->text(), QStringLiteral("stamp.png"));
            id = f.frame->ImageEnMView1->idAt(0);
            QCOMPARE(id.size(), 17);
            QVERIFY(QFile::exists(f.frame->iconLibraryPath()));
        }
        EditorFixture f;
        QCOMPARE(f.frame->ImageEnMView1->count(), 1);
        QCOMPARE(f.frame->ImageEnMView1->idAt(0), id);
        QCOMPARE(f.frame->iconLibrary().records().first().name, QStringLiteral("stamp.png"));
        QFile original(iconFile);
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(f.frame->iconLibrary().records().first().image, original.readAll()); // bytes unchanged

        // a drag from the strip carries the icon's id
        QAbstractItemModel *strip = f.frame->ImageEnMView1->model();
        // The model's mimeData result is a new object that the caller deletes, hence the
        // unique_ptr.
        std::unique_ptr<QMimeData> dragged(strip->mimeData({strip->index(0, 0)}));
        QCOMPARE(dragged->data(ImageEditorView::iconMimeType()), id.toLatin1());

        // dropped on the view: a bitmap object at the drop point, actual size, alone selected
        f.frame->ImageEnMView1->setCurrentRow(0);
        QMimeData mime;
        mime.setData(ImageEditorView::iconMimeType(), id.toLatin1());
        const QPoint dropAt = f.at(QPoint(120, 80));
        // The view must accept the enter for the icon mime type; the drop then places the icon
        // with its top-left at the drop point.
        const auto dropIcon = [&] {
            QDragEnterEvent enter(dropAt, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f.viewport(), &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(dropAt, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f.viewport(), &drop);
        };
        dropIcon();
        QCOMPARE(f.drawing().count(), 1);
        QCOMPARE(f.last().kind, ObjectKind::Bitmap);
        // At actual size the 30x20 stamp gives a 30x20 bitmap at (120,80).
        QCOMPARE(f.last().rect(), QRect(120, 80, 30, 20));
        QCOMPARE(f.drawing().selection().size(), 1);
        QCOMPARE(f.view()->toolId(), QStringLiteral("select"));
        f.frame->pcTools->setCurrentIndex(1);
        // With chkOriginalSize unticked the same drop gives a 100x100 object.
        QTest::mouseClick(f.frame->chkOriginalSize, Qt::LeftButton);
        QVERIFY(!f.frame->chkOriginalSize->isChecked());
        dropIcon();
        QCOMPARE(f.last().rect(), QRect(120, 80, 100, 100));

        // deleting saves at once
        f.click("btnDelImage");
        // Deleting the icon leaves an empty library on disk that still loads.
        QCOMPARE(f.frame->ImageEnMView1->count(), 0);
        IconLibrary onDisk;
        QCOMPARE(onDisk.load(f.frame->iconLibraryPath()), IconLibrary::LoadResult::Loaded);
        QVERIFY(onDisk.records().isEmpty());
    }

    void damagedIconLibraryIsReportedAndKept()
    {
        const QString path = m_appFolder.filePath(IconLibrary::fileName());
        // Bytes the library cannot load.
        const QByteArray damaged("KXIL\x00\x01 this file was cut short", 28);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(damaged);
        }
        EditorFixture f;
        // Opening the frame reports the damaged library once, naming its file, and starts with no
        // icons.
        QCOMPARE(prompt->shown.size(), 1);
        QVERIFY(prompt->lastText().contains(IconLibrary::fileName()));
        QCOMPARE(f.frame->ImageEnMView1->count(), 0);
        f.drawWith("btnLine", QPoint(10, 10), QPoint(90, 90)); // the frame works
        QCOMPARE(f.drawing().count(), 1);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), damaged); // not overwritten
        }
        // changing the library writes a sound file
        QTemporaryDir dir;
        const QString iconFile = dir.filePath(QStringLiteral("a.png"));
        QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(iconFile));
        prompt->fileName = iconFile;
        f.frame->pcTools->setCurrentIndex(1);
        // Adding an icon replaces the damaged file with a loadable library holding that one icon.
        f.click("btnAddImage");
        IconLibrary onDisk;
        QCOMPARE(onDisk.load(path), IconLibrary::LoadResult::Loaded);
        QCOMPARE(onDisk.records().size(), 1);
    }

    void switchingToToolsPageEndsADrawingMode()
    {
        EditorFixture f;
        // Going to the icons page and back ends the ellipse tool and returns to select.
        f.click("btnEllipse");
        f.frame->pcTools->setCurrentIndex(1);
        f.frame->pcTools->setCurrentIndex(0);
        QCOMPARE(f.view()->toolId(), QStringLiteral("select"));
    }

    void hostSetsFontAndAutoFitThenApplies()
    {
        EditorFixture f;
        ObjectFont body;
        body.face = QStringLiteral("굴림체");
        body.height = -24;
        // colorLinePropertiesChange pushes the host's font and the stretch setting into the
        // template; with stretch on the height becomes 0.
        f.frame->setDialogFont(body);
        f.frame->chkTextStretch->setChecked(true);
        f.frame->colorLinePropertiesChange();
        const DrawObject &t = f.drawing().objectTemplate();
        QCOMPARE(t.font.face, QStringLiteral("굴림체"));
        QCOMPARE(t.font.height, 0); // auto fit: scaled with its box
        QVERIFY(t.textAutoSize);
    }

    void ctrlWheelZoomsAboutTheMouse()
    {
        EditorFixture f(QSize(2000, 1500));
        const QPoint mouse = f.at(QPoint(500, 400));
        // One notch of 120 units with Ctrl zooms from 1 to 1.25, and the image point under the
        // mouse stays within 2 pixels of (500,400).
        QWheelEvent wheel(QPointF(mouse), f.viewport()->mapToGlobal(QPointF(mouse)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.viewport(), &wheel);
        QCOMPARE(f.view()->zoom(), 1.25);
        const QPointF under = f.view()->viewToImage(QPointF(mouse));
        QVERIFY(std::abs(under.x() - 500) < 2 && std::abs(under.y() - 400) < 2);
    }

    void fitToScreen()
    {
        EditorFixture f(QSize(3000, 2000));
        // The fitted zoom is the smaller of the width and height ratios, so the whole 3000x2000
        // picture fits the viewport.
        QTest::mouseClick(f.frame->chkStaticFit, Qt::LeftButton);
        QVERIFY(f.view()->fitToView());
        const QSize area = f.viewport()->size();
        QCOMPARE(f.view()->zoom(), std::min(area.width() / 3000.0, area.height() / 2000.0));
        EditorFixture small(QSize(100, 50));
        QTest::mouseClick(small.frame->chkStaticFit, Qt::LeftButton);
        QVERIFY(small.view()->zoom() > 1.0); // also enlarged
        // drawing on a fitted picture lands in image coordinates
        f.drawWith("btnRect", QPoint(1000, 500), QPoint(2000, 1500));
        // Even on the fitted picture, mouse points map back to image coordinates within 3 pixels.
        QVERIFY(std::abs(f.last().left - 1000) <= 3);
        QVERIFY(std::abs(f.last().bottom - 1500) <= 3);
    }
};

QTEST_MAIN(TestImageEditor)
#include "tst_imageeditor.moc"
