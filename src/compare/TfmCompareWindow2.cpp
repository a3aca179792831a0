/*
 * Builds the before/after comparison window on top of CompareWindowBase: an ImageEditorView canvas
 * inside a group box, and a right-hand panel with size labels, an auto-fit box, a transparency
 * slider, delete and print buttons and the base's set list. The base hands pictures in through
 * placePicture, which adds each one to the editor's drawing over a background grown to hold it. A
 * saved set is the whole canvas, serialised by BeforeAfterCanvas::toBytes into one blob in
 * CanvasSetStore. loadSet reads that blob back with readCanvas and replaces the drawing and
 * background. Changes made here to the drawing are followed by layerChanged.
 */
#include "TfmCompareWindow2.h"

#include "BeforeAfterCanvas.h"
#include "CompareSetStore.h"
#include "CompareReport.h"
#include "GlobalVar.h"
#include "Prompt.h"
#include "UdmDBCommon.h"
#include "UnreadableSet.h"
#include "WaitCursor.h"
#include "imaging/DrawingFormat.h"
#include "imaging/Renderer.h"
#include "imaging/editor/ImageEditorView.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

using namespace kinetrix::imaging;
using kinetrix::imaging::editor::ImageEditorView;

// m_store is built on the database connection before the body runs, so the set callbacks below can
// use it as soon as the base calls them.
TfmCompareWindow2::TfmCompareWindow2(TdmDBCommon &dm, Hooks hooks, QWidget *parent)
    : CompareWindowBase(dm, std::move(hooks), parent), showReport(defaultReportShower()), m_store(dm.connection())
{
    setObjectName(QStringLiteral("TfmCompareWindow2"));
    setWindowTitle(QStringLiteral("사전/사후비교"));
    auto *frame = new QGroupBox(QStringLiteral("사전사후 비교"), this);
    ImageEnVect1 = new ImageEditorView(frame);
    ImageEnVect1->setObjectName(QStringLiteral("ImageEnVect1"));
    // The editor starts on the select tool, the same tool placePicture returns to after each
    // placement.
    ImageEnVect1->setTool(QStringLiteral("select"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(ImageEnVect1);
    // buildRightPanel must run after ImageEnVect1 exists, because it connects the auto-fit box and
    // the buttons to the view.
    buildLayout(frame, buildRightPanel());
    // The first callback serialises background and drawing together, so a set stores what is on
    // screen. The add callback files the new set under gsMemberUID, the current member. Save and
    // delete work by the set's id.
    addSetCommands({[this] { return BeforeAfterCanvas::toBytes(ImageEnVect1->image(), ImageEnVect1->drawing()); },
                    [this](const QString &title, const QByteArray &canvas) {
                        return m_store.addSet(gsMemberUID, title, canvas);
                    },
                    [this](const QString &id, const QString &title, int changeNo, const QByteArray &canvas) {
                        m_store.saveSet(id, title, changeNo, canvas);
                    },
                    [this](const QString &id) { m_store.deleteSet(id); }, QStringLiteral("정말 삭제합니까?")});
    // Reset is an extra command. actSetReset only empties the view after the user confirms, and it
    // writes nothing to the store.
    addSetCommand(QStringLiteral("세트 초기화"), &TfmCompareWindow2::actSetReset);
}

QWidget *TfmCompareWindow2::buildRightPanel()
{
    auto *panel = new QWidget(this);
    const auto button = [panel](const char *name, const QString &text) {
        auto *b = new QPushButton(text, panel);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    lblWidth = new QLabel(panel);
    lblWidth->setObjectName(QStringLiteral("lblWidth"));
    lblHeight = new QLabel(panel);
    lblHeight->setObjectName(QStringLiteral("lblHeight"));
    chkAutoFit = new QCheckBox(QStringLiteral("자동맞춤"), panel);
    chkAutoFit->setObjectName(QStringLiteral("chkAutoFit"));
    // Auto-fit starts on, which matches fitCanvas: that only fits while this box is checked.
    // Unticking the box calls setFitToView(false) through the connection below.
    chkAutoFit->setChecked(true);
    tbTransparency = new QSlider(Qt::Horizontal, panel);
    tbTransparency->setObjectName(QStringLiteral("tbTransparency"));
    // The raw position from 0 to 255 goes unchanged to BeforeAfterCanvas::setOpacity, and a new
    // canvas starts at the top value.
    tbTransparency->setRange(0, 255);
    tbTransparency->setValue(255);
    tbTransparency->setTickPosition(QSlider::TicksBelow);
    tbTransparency->setTickInterval(10);
    btnDeleteSelected = button("btnDeleteSelected", QStringLiteral("선택삭제"));
    btnDeleteAll = button("btnDeleteAll", QStringLiteral("전체삭제"));
    btnPrint = button("btnPrint", QStringLiteral("비교결과출력"));

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *size = new QHBoxLayout;
    size->addWidget(lblWidth);
    size->addWidget(lblHeight);
    layout->addLayout(size);
    layout->addWidget(chkAutoFit);
    layout->addWidget(new QLabel(QStringLiteral("투명도"), panel));
    layout->addWidget(tbTransparency);
    layout->addWidget(btnDeleteSelected);
    layout->addWidget(btnDeleteAll);
    layout->addWidget(btnPrint);
    // With stretch factor 1, the base's set list takes all the spare height below the buttons.
    layout->addWidget(setList(QStringLiteral("작성일자")), 1);

    connect(chkAutoFit, &QCheckBox::toggled, ImageEnVect1, &ImageEditorView::setFitToView);
    connect(tbTransparency, &QSlider::valueChanged, this, &TfmCompareWindow2::tbTransparencyChange);
    connect(btnDeleteSelected, &QPushButton::clicked, this, &TfmCompareWindow2::btnDeleteSelectedClick);
    connect(btnDeleteAll, &QPushButton::clicked, this, &TfmCompareWindow2::btnDeleteAllClick);
    connect(btnPrint, &QPushButton::clicked, this, &TfmCompareWindow2::btnPrintClick);
    return panel;
}

Dataset TfmCompareWindow2::readSets(const QString &memberUid)
{
    return m_store.sets(memberUid);
}

void TfmCompareWindow2::placePicture(const QImage &picture, const QString &pictureId)
{
    // The labels show the size of the picture being placed, not the size of the whole canvas.
    lblWidth->setNum(picture.width());
    lblHeight->setNum(picture.height());
    // A null result leaves the current background as it is. Otherwise the view gets the returned
    // background, worked out from the current image and the new picture's size, before the picture
    // object goes on top.
    const QImage background = BeforeAfterCanvas::grownBackground(ImageEnVect1->image(), picture.size());
    if (!background.isNull())
        ImageEnVect1->setPicture(Picture{background, Resolution{}});
    // The picture id goes into place with the picture. Printing later looks up each bitmap
    // object's date by the object's name.
    BeforeAfterCanvas::place(ImageEnVect1->drawing(), picture, pictureId);
    ImageEnVect1->setTool(QStringLiteral("select"));
    ImageEnVect1->layerChanged();
    fitCanvas();
}

void TfmCompareWindow2::fitCanvas()
{
    // Does nothing while the box is unticked; it only ever turns fitting on.
    if (chkAutoFit->isChecked())
        ImageEnVect1->setFitToView(true);
}

void TfmCompareWindow2::tbTransparencyChange(int position)
{
    // The slider position (0 to 255) is handed straight to setOpacity together with the drawing.
    BeforeAfterCanvas::setOpacity(ImageEnVect1->drawing(), position);
    ImageEnVect1->layerChanged();
}

void TfmCompareWindow2::btnDeleteSelectedClick()
{
    ImageEnVect1->deleteSelected();
}

void TfmCompareWindow2::btnDeleteAllClick()
{
    // Removes only the drawing objects and keeps the background image, unlike clearView.
    ImageEnVect1->drawing().clear();
    ImageEnVect1->layerChanged();
}

void TfmCompareWindow2::actSetReset()
{
    // Asks for confirmation first. clearView also drops the background, so the whole canvas
    // empties, but no stored set changes.
    if (Prompt::instance().askYesNo(QStringLiteral("모든 윈도우가 삭제됩니다. 초기화를 할까요?"),
                                    QStringLiteral("레이어 초기화"), Prompt::Icon::Warning))
        clearView();
}

void TfmCompareWindow2::clearView()
{
    ImageEnVect1->drawing().clear();
    ImageEnVect1->clearImage();
    ImageEnVect1->layerChanged();
}

void TfmCompareWindow2::loadSet(int recNo)
{
    // A negative row, as with no selection, does nothing.
    if (recNo < 0)
        return;
    WaitCursor wait;
    // The id is read from the base's sets dataset at the given row.
    const QString id = sets().value(recNo, QStringLiteral("ID")).toString();
    QByteArray bytes;
    // When the guarded read fails, the method returns before the current canvas is touched.
    if (!runGuarded([&] { bytes = m_store.canvas(id); }))
        return;
    Canvas canvas;
    QString error;
    // A blob that readCanvas rejects gives a warning from unreadableSetText. That text tells a set
    // written for a newer kDrawingFormatVersion apart from a damaged one. The canvas on screen
    // stays as it was.
    if (!readCanvas(bytes, canvas, &error)) {
        Prompt::instance().message(
            unreadableSetText(QStringLiteral("저장된 비교 화면을 읽을 수 없습니다."), bytes, kDrawingFormatVersion, error),
            Prompt::Icon::Warning);
        return;
    }
    // The old objects are cleared before the stored background and objects are set, so nothing
    // from the previous set remains.
    ImageEnVect1->drawing().clear();
    ImageEnVect1->setPicture(Picture{canvas.background, Resolution{}});
    ImageEnVect1->drawing().setObjects(canvas.objects);
    ImageEnVect1->layerChanged();
    fitCanvas();
}

QImage TfmCompareWindow2::canvasPicture() const
{
    // An empty view gives a null image. Otherwise the drawing is baked onto the background with
    // default RenderOptions.
    if (ImageEnVect1->isImageEmpty())
        return {};
    return bakeDrawing(ImageEnVect1->image(), ImageEnVect1->drawing().objects(), RenderOptions{});
}

void TfmCompareWindow2::btnPrintClick()
{
    // Returns silently when there is no background, no object or no report shower.
    if (ImageEnVect1->isImageEmpty() || ImageEnVect1->drawing().isEmpty() || !showReport)
        return;
    // Each photograph's date as stored, read by the picture it was placed from.
    QList<QDateTime> taken;
    // The objects are copied once, so the date lookup and the report see the same list.
    const QList<DrawObject> objects = ImageEnVect1->drawing().objects();
    // taken gets one date per Bitmap object, in drawing order. An object with an empty name, or
    // with no stored row, gets a null QDateTime.
    runGuarded([&] {
        // A CompareSetStore on the same connection supplies the picture rows. Only the
        // PICTURE_DATE of the first row is used.
        CompareSetStore pictures(m_dm.connection());
        for (const DrawObject &o : objects) {
            if (o.kind != ObjectKind::Bitmap)
                continue;
            const Dataset row = o.name.isEmpty() ? Dataset() : pictures.picture(o.name);
            taken.append(row.isEmpty() ? QDateTime() : row.value(0, QStringLiteral("PICTURE_DATE")).toDateTime());
        }
    });
    // The report data combines the background with its resolution, every object, the dates and the
    // settings folder.
    const kinetrix::reports::PictureRowReport report(
        canvasReportDesign(),
        canvasReportData(Picture{ImageEnVect1->image(), ImageEnVect1->resolution()}, objects, taken, settingsFolder()));
    showReport(this, report);
}
