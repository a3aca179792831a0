// The capture window's controls and their wiring.
#include "CameraPanel.h"
#include "CaptureCameras.h"
#include "CaptureTexts.h"
#include "CaptureView.h"
#include "DataGrid.h"
#include "ScrollingColumn.h"
#include "TfmCapture.h"
#include "ThumbnailStrip.h"
#include "UdmDBCommon.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
// Sets the object name from a Latin-1 literal and returns the same pointer, so a widget can be
// created, named and assigned in one expression.
template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A flat, bold, blue, left-aligned push button that looks like a label but still emits clicked;
// both the name and the number use it, so clicking either one runs memberClick.
QPushButton *memberLabel(QWidget *parent, const char *name)
{
    auto *label = named(new QPushButton(parent), name);
    label->setFlat(true);
    label->setMinimumHeight(24);
    label->setCursor(Qt::PointingHandCursor);
    label->setStyleSheet(QStringLiteral("color: blue; font-weight: bold; text-align: left;"));
    return label;
}
} // namespace

// Lays out the window: member box and scrolling camera column on the left, the large view in the
// middle, the shooting grid on the right and the thumbnail panel across the bottom. The order
// matters. buildCameraColumn dereferences m_cameras, so m_cameras must already be set.
// buildPopupMenu must run after buildViewArea because it wires chkAutoFit and chkGuideLines and
// sets fitting on ImageEnVect2, all three created there.
void TfmCapture::buildControls()
{
    setWindowTitle(CaptureTexts::caption);
    auto *left = new QVBoxLayout;
    left->addWidget(buildMemberBox());
    // Three camera panels are taller than a small screen leaves beside the strip.
    left->addWidget(new ScrollingColumn(buildCameraColumn(), this), 1);
    auto *top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(buildViewArea(), 1);
    top->addWidget(buildShootingColumn());
    auto *layout = new QVBoxLayout(this);
    // Stretch 1 gives all spare height to the top row rather than to the thumbnail panel.
    layout->addLayout(top, 1);
    layout->addWidget(buildThumbnailPanel());
    // The progress panel is parented to the window but added to no layout, so it floats above the
    // other controls and stays hidden until shown.
    buildProgressPanel();
    buildPopupMenu();
    buildShortcuts();
}

QWidget *TfmCapture::buildMemberBox()
{
    auto *box = named(new QGroupBox(QStringLiteral("회원정보"), this), "grpMember");
    pnlName = memberLabel(box, "pnlName");
    pnlNo = memberLabel(box, "pnlNo");
    auto *btnDetails = named(new QPushButton(QStringLiteral("인적사항"), box), "btnDetails");
    auto *btnRecords = named(new QPushButton(QStringLiteral("기록사항"), box), "btnRecords");
    connect(pnlName, &QPushButton::clicked, this, &TfmCapture::memberClick);
    connect(pnlNo, &QPushButton::clicked, this, &TfmCapture::memberClick);
    connect(btnDetails, &QPushButton::clicked, this, &TfmCapture::btnDetailsClick);
    connect(btnRecords, &QPushButton::clicked, this, &TfmCapture::btnRecordsClick);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnDetails);
    buttons->addWidget(btnRecords);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(pnlName);
    layout->addWidget(pnlNo);
    layout->addLayout(buttons);
    return box;
}

QWidget *TfmCapture::buildCameraColumn()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    // One panel per camera number, from 1 to kCount inclusive; the handlers for their settings and
    // preview-stopped signals take an int camera number.
    for (int no = 1; no <= CaptureCameras::kCount; ++no) {
        auto *panel = new CameraPanel(*m_cameras, no, column);
        connect(panel, &CameraPanel::settingsRequested, this, &TfmCapture::cameraSettings);
        connect(panel, &CameraPanel::previewStopped, this, &TfmCapture::previewStopped);
        layout->addWidget(panel);
    }
    chkGhost = named(new QCheckBox(CaptureTexts::ghost, column), "chkGhost");
    sldGhostOpacity = named(new QSlider(Qt::Horizontal, column), "sldGhostOpacity");
    // The value is set before the connect below, so it is not pushed to ImageEnVect2, which does
    // not exist yet at this point.
    sldGhostOpacity->setRange(0, 100);
    sldGhostOpacity->setValue(CaptureView::kDefaultGhostOpacity);
    // The check box only triggers updateGhost, while each slider move goes straight to the large
    // view's ghost opacity.
    connect(chkGhost, &QCheckBox::toggled, this, &TfmCapture::updateGhost);
    connect(sldGhostOpacity, &QSlider::valueChanged, this, [this](int v) { ImageEnVect2->setGhostOpacity(v); });
    layout->addWidget(chkGhost);
    layout->addWidget(sldGhostOpacity);
    layout->addStretch();
    return column;
}

QWidget *TfmCapture::buildViewArea()
{
    auto *area = new QWidget(this);
    ImageEnVect2 = named(new CaptureView(area), "ImageEnVect2");
    // A right-click opens m_popup at the click point mapped to screen coordinates; m_popup is
    // built later, in buildPopupMenu, and the lambda reads it only at click time.
    ImageEnVect2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ImageEnVect2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_popup->popup(ImageEnVect2->mapToGlobal(at)); });
    // Created hidden and added to no layout here.
    ImageEnVect3 = named(new PhotoView(area), "ImageEnVect3");
    ImageEnVect3->hide();
    lblImageSize = named(new QLabel(area), "lblImageSize");

    auto *btnCapture = named(new QPushButton(QStringLiteral("사진캡쳐"), area), "btnCapture");
    auto *btnFace = named(new QPushButton(QStringLiteral("얼굴캡쳐(회원정보에 저장)"), area), "btnFaceCapture");
    auto *btnImport = named(new QPushButton(QStringLiteral("사진가져오기"), area), "btnImport");
    auto *btnRotate = named(new QPushButton(QStringLiteral("이미지회전"), area), "btnRotate");
    auto *btnClear = named(new QPushButton(QStringLiteral("화면지우기"), area), "btnClear");
    chkAutoFit = named(new QCheckBox(QStringLiteral("화면자동맞춤"), area), "chkAutoFit");
    chkGuideLines = named(new QCheckBox(QStringLiteral("수직/수평선"), area), "chkGuideLines");
    connect(btnCapture, &QPushButton::clicked, this, &TfmCapture::btnCaptureClick);
    connect(btnFace, &QPushButton::clicked, this, &TfmCapture::btnFaceCaptureClick);
    connect(btnImport, &QPushButton::clicked, this, &TfmCapture::btnImportClick);
    connect(btnRotate, &QPushButton::clicked, this, &TfmCapture::btnRotateClick);
    connect(btnClear, &QPushButton::clicked, this, &TfmCapture::btnClearClick);

    // Buttons above, view settings and the picture's size below: in one row they made the
    // window wider than a small screen.
    auto *buttons = new QHBoxLayout;
    // The casts give the initializer list a single element type so the range-for can walk it.
    for (QWidget *w : {static_cast<QWidget *>(btnCapture), static_cast<QWidget *>(btnFace),
                       static_cast<QWidget *>(btnImport), static_cast<QWidget *>(btnRotate),
                       static_cast<QWidget *>(btnClear)})
        buttons->addWidget(w);
    buttons->addStretch();
    auto *settings = new QHBoxLayout;
    settings->addWidget(chkAutoFit);
    settings->addWidget(chkGuideLines);
    settings->addStretch();
    settings->addWidget(new QLabel(CaptureTexts::imageSizeLabel, area));
    settings->addWidget(lblImageSize);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addLayout(settings);
    layout->addWidget(ImageEnVect2, 1);
    return area;
}

QWidget *TfmCapture::buildShootingColumn()
{
    auto *column = new QWidget(this);
    gridCheck = named(new DataGrid(column), "gridCheck");
    // The "No" column reads the UID field through a lookup into m_numbers (UID to NO), so it shows
    // the running number rather than the raw UID; UID and CUST_UID are also kept as hidden
    // columns.
    GridColumn number = GridColumn::make(QStringLiteral("UID"), QStringLiteral("No"), 35);
    number.lookup = GridLookup{&m_numbers, QStringLiteral("UID"), QStringLiteral("NO")};
    number.alignment = Qt::AlignRight | Qt::AlignVCenter;
    GridColumn date = GridColumn::make(QStringLiteral("PICTURE_DATE"), QStringLiteral("촬영일자"), 85);
    GridColumn count = GridColumn::make(QStringLiteral("PIC_CNT"), QStringLiteral("사진"), 40);
    count.alignment = Qt::AlignRight | Qt::AlignVCenter;
    gridCheck->setColumns({number, date, count, GridColumn::hidden(QStringLiteral("UID")),
                           GridColumn::hidden(QStringLiteral("CUST_UID"))});
    gridCheck->setReadOnly(true);
    // The grid works on m_dm.PICTURE_DATA_SEL itself, and every change of its current record calls
    // gridCheckFocusChanged.
    gridCheck->setDataset(&m_dm.PICTURE_DATA_SEL);
    gridCheck->setMinimumWidth(200);
    connect(gridCheck, &DataGrid::currentRecordChanged, this, &TfmCapture::gridCheckFocusChanged);

    auto *btnAdd = named(new QPushButton(QStringLiteral("추가"), column), "btnCheckAdd");
    auto *btnEdit = named(new QPushButton(QStringLiteral("수정"), column), "btnCheckEdit");
    auto *btnDelete = named(new QPushButton(QStringLiteral("삭제"), column), "btnCheckDelete");
    connect(btnAdd, &QPushButton::clicked, this, &TfmCapture::btnCheckAddClick);
    connect(btnEdit, &QPushButton::clicked, this, &TfmCapture::btnCheckEditClick);
    connect(btnDelete, &QPushButton::clicked, this, &TfmCapture::btnCheckDeleteClick);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnEdit);
    buttons->addWidget(btnDelete);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("사진데이터"), column));
    layout->addWidget(gridCheck, 1);
    layout->addLayout(buttons);
    return column;
}

QWidget *TfmCapture::buildThumbnailPanel()
{
    pnlThumbnails = named(new QWidget(this), "pnlThumbnails");
    ImageEnMView = named(new ThumbnailStrip(pnlThumbnails), "ImageEnMView");
    // A bar that came and went with the cells' width would change the height they follow.
    ImageEnMView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Events of the strip's viewport, the area the cells are drawn in, pass through this window's
    // eventFilter first.
    ImageEnMView->viewport()->installEventFilter(this);
    connect(ImageEnMView, &QListWidget::itemClicked, this, &TfmCapture::thumbnailClick);
    auto *btnDelete = named(new QPushButton(QStringLiteral("썸네일삭제"), pnlThumbnails), "btnThumbDelete");
    connect(btnDelete, &QPushButton::clicked, this, &TfmCapture::btnThumbDeleteClick);
    auto *layout = new QHBoxLayout(pnlThumbnails);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ImageEnMView, 1);
    // Kept at the top of the panel instead of stretching to the strip's height.
    layout->addWidget(btnDelete, 0, Qt::AlignTop);
    // The panel starts at the large height, the same one F10 sets.
    setStripHeight(kLargeStrip);
    return pnlThumbnails;
}

void TfmCapture::buildProgressPanel()
{
    pnlProcess = named(new QFrame(this), "pnlProcess");
    // QLabel derives from QFrame, so the #pnlProcess selector keeps the blue background off the
    // two labels, which take only the white bold text rule.
    pnlProcess->setStyleSheet(
        QStringLiteral("QFrame#pnlProcess { background: #1e50b4; } QLabel { color: white; font-weight: bold; }"));
    lblMessage = named(new QLabel(pnlProcess), "lblMessage");
    lblCount = named(new QLabel(pnlProcess), "lblCount");
    auto *layout = new QVBoxLayout(pnlProcess);
    layout->addWidget(lblMessage, 0, Qt::AlignCenter);
    layout->addWidget(lblCount, 0, Qt::AlignCenter);
    // Sized by hand because no layout manages the panel.
    pnlProcess->resize(260, 70);
    pnlProcess->hide();
}

// Adds a named text entry to m_popup with the given enabled state and returns it, so callers can
// connect it or make it checkable.
QAction *TfmCapture::addPopupEntry(const QString &text, const char *name, bool enabled)
{
    QAction *action = m_popup->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(enabled);
    return action;
}

void TfmCapture::buildPopupMenu()
{
    m_popup = named(new QMenu(this), "popupView");
    // Entries without an action of their own are shown, disabled.
    addPopupEntry(QStringLiteral("카메라설정"), "actCameraSettings", false);
    addPopupEntry(QStringLiteral("화면새로고침"), "actRefresh", false);
    addPopupEntry(QStringLiteral("카메라 ON"), "actCameraOn", false);
    addPopupEntry(QStringLiteral("카메라 OFF"), "actCameraOff", false);
    connect(addPopupEntry(QStringLiteral("사진가져오기"), "actImport", true), &QAction::triggered, this,
            &TfmCapture::btnImportClick);
    connect(addPopupEntry(QStringLiteral("사진캡쳐"), "actCapture", true), &QAction::triggered, this,
            &TfmCapture::popupCaptureClick);
    addPopupEntry(QStringLiteral("분석요청"), "actAnalysis", false);
    connect(addPopupEntry(QStringLiteral("화면지우기"), "actClear", true), &QAction::triggered, this,
            &TfmCapture::btnClearClick);
    actAutoFit = addPopupEntry(QStringLiteral("화면자동맞춤"), "actAutoFit", true);
    actAutoFit->setCheckable(true);
    QAction *freeze = addPopupEntry(QStringLiteral("화면정지"), "actFreeze", true);
    freeze->setCheckable(true); // kept as a mark only: the live picture goes on
    actGuideLines = addPopupEntry(QStringLiteral("수직/수평선"), "actGuideLines", true);
    actGuideLines->setCheckable(true);
    m_popup->addSeparator();
    addPopupEntry(QStringLiteral("설정값저장"), "actSaveSettings", false);

    // The check box and the menu entry are one setting.
    connect(chkAutoFit, &QCheckBox::toggled, actAutoFit, &QAction::setChecked);
    // setChecked with the state an action or box already has emits no toggled, so these paired
    // connections stop after one round instead of looping.
    connect(actAutoFit, &QAction::toggled, chkAutoFit, &QCheckBox::setChecked);
    // Only the check box reaches autoFitToggled; a click on the menu entry gets there by way of
    // chkAutoFit.
    connect(chkAutoFit, &QCheckBox::toggled, this, &TfmCapture::autoFitToggled);
    connect(chkGuideLines, &QCheckBox::toggled, actGuideLines, &QAction::setChecked);
    connect(actGuideLines, &QAction::toggled, chkGuideLines, &QCheckBox::setChecked);
    connect(chkGuideLines, &QCheckBox::toggled, this, &TfmCapture::guideLinesToggled);
    // Checked at start, with the view both fitting and enlarging.
    chkAutoFit->blockSignals(true);
    chkAutoFit->setChecked(true);
    chkAutoFit->blockSignals(false);
    actAutoFit->setChecked(true);
    ImageEnVect2->setFitting(true, true);
}

void TfmCapture::buildShortcuts()
{
    // Each shortcut is a QAction that appears in no menu and is added to this window;
    // WidgetWithChildrenShortcut fires it only while focus is in this window or one of its
    // children.
    const auto shortcut = [this](const QKeySequence &keys, const char *name, auto handler) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
    };
    // F9 and F10 refill the strip keeping its selection and only then change the panel height.
    shortcut(QKeySequence(Qt::Key_F9), "actStripSmall", [this] {
        refillStripKeepingSelection();
        setStripHeight(kSmallStrip);
    });
    shortcut(QKeySequence(Qt::Key_F10), "actStripLarge", [this] {
        refillStripKeepingSelection();
        setStripHeight(kLargeStrip);
    });
    // Ctrl+S refills the strip in the same way before saving the thumbnail.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), "actSaveThumbnail", [this] {
        refillStripKeepingSelection();
        saveThumbnail();
    });
}
