// The frame's widgets and their wiring.

#include "imaging/editor/TfrmImageEditor2.h"

#include "imaging/editor/ColorButton.h"
#include "imaging/editor/EditorGlyphs.h"
#include "imaging/editor/EditorTexts.h"
#include "imaging/editor/IconStrip.h"
#include "imaging/editor/UpDown.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

namespace kinetrix::imaging::editor {

namespace {

// This is the maximum width for the style combos, the alignment combo and the transparency slider,
// and the fixed width of the callout text box.
constexpr int kFieldWidth = 84; // the tool panel is narrow

// name becomes the button's object name, which is how buttons are later found, for example btnHide
// by findChild. toolId is stored as the "toolId" property that regionButtonToggled hands to
// setTool. symbol goes through toolGlyph; some symbols are whole words, passed as they are.
struct ToolButtonSpec {
    const char *name;
    const char *toolId;
    const char *symbol;
};

// The drawing-tool group: at most one is down.
const ToolButtonSpec kDrawingTools[] = {
    {"btnSelect", "select", "↖"},     {"btnLine", "line", "╱"},       {"btnLineAng", "lineAngle", "∡"},
    {"btnAngle", "angle", "∠"},       {"btnLength", "ruler", "↔"},    {"btnEllipse", "ellipse", "○"},
    {"btnRect", "box", "□"},          {"btnText", "text", "T"},       {"btnPolyline", "polyline", "polyline"},
    {"btnLineLabel", "callout", "↗"},
};

// These four go into the non-exclusive region group. The magnifier button joins the same group
// later, without a toolId.
const ToolButtonSpec kRegionTools[] = {
    {"btnSelRect", "regionRect", "⬚"},
    {"btnSelEllipse", "regionEllipse", "◌"},
    {"btnSelPoly", "regionPolygon", "✎"},
    {"btnSelMagic", "regionMagic", "✱"},
};

// The edit gets a fixed width so the panel layout cannot stretch it.
QLineEdit *lineEdit(const char *name, const QString &text, int width)
{
    auto *edit = new QLineEdit(text);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFixedWidth(width);
    return edit;
}

// Items are icons with empty text, so a combo's index is the only way to tell the chosen style.
// The icon size is 48×14 so each sample fits the narrow panel.
QComboBox *styleCombo(const char *name, const QList<QIcon> &items)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(name));
    combo->setIconSize(QSize(48, 14));
    combo->setMaximumWidth(kFieldWidth);
    for (const QIcon &icon : items)
        combo->addItem(icon, QString());
    return combo;
}

// The trailing stretch packs the children to the left. Zero margins and 2-pixel spacing keep rows
// compact inside form and group layouts.
QWidget *row(std::initializer_list<QWidget *> widgets)
{
    auto *w = new QWidget;
    auto *layout = new QHBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (QWidget *child : widgets)
        layout->addWidget(child);
    layout->addStretch();
    return w;
}

// The grid is installed on owner, so every widget later added to it is reparented to owner.
QGridLayout *buttonGrid(QWidget *owner)
{
    auto *grid = new QGridLayout(owner);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(1);
    return grid;
}

} // namespace

// Buttons are 26×26 and auto-raised, and take their icon from toolGlyph rather than text.
QToolButton *TfrmImageEditor2::toolButton(const char *name, const QString &symbol, bool checkable)
{
    auto *button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(toolGlyph(symbol));
    button->setAutoRaise(true);
    button->setCheckable(checkable);
    button->setFixedSize(26, 26);
    return button;
}

void TfrmImageEditor2::buildLayout()
{
    // ImageEnVect1 gets no parent here; it is reparented when added to the left layout.
    // ImageEnVect2 is parented to the frame and hidden, and serves only as printImage's off-screen
    // canvas.
    ImageEnVect1 = new ImageEditorView;
    ImageEnVect1->setObjectName(QStringLiteral("ImageEnVect1"));
    ImageEnVect2 = new ImageEditorView(this);
    ImageEnVect2->setObjectName(QStringLiteral("ImageEnVect2"));
    ImageEnVect2->hide();

    auto *left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    left->addWidget(buildTopBar());
    left->addWidget(ImageEnVect1, 1);

    // The left column takes all spare width (stretch 1), while the tool panel keeps its fixed
    // width on the right.
    auto *main = new QHBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addLayout(left, 1);
    main->addWidget(buildToolPanel());

    actPrintPreview = new QAction(texts::kPrintPreviewAction, this);
    actPrintPreview->setObjectName(QStringLiteral("actPrintPreview"));
    actPrintPreview->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // WidgetWithChildrenShortcut limits Ctrl+P to when focus is inside this frame. The action must
    // also be added to the frame for the shortcut to be live.
    actPrintPreview->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actPrintPreview);
    // The call comes last, after every child widget has been created, so the whole widget tree
    // exists when it runs.
    applyControlHints(this);
}

QWidget *TfrmImageEditor2::buildTopBar()
{
    chkStaticFit = new QCheckBox(QStringLiteral("화면맞춤"));
    chkStaticFit->setObjectName(QStringLiteral("chkStaticFit"));
    chkStaticFit->setChecked(true);
    btnSaveDraw = new QPushButton(QStringLiteral("저장"));
    btnSaveDraw->setObjectName(QStringLiteral("btnSaveDraw"));
    btnPrint = new QPushButton(QStringLiteral("출력"));
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    chkIncludeDrawing = new QCheckBox(QStringLiteral("드로잉포함"));
    chkIncludeDrawing->setObjectName(QStringLiteral("chkIncludeDrawing"));
    // "드로잉포함" starts checked, so printImage bakes the drawing objects by default. All three check
    // boxes in the bar start checked.
    chkIncludeDrawing->setChecked(true);
    CheckBox1 = new QCheckBox(QStringLiteral("범례사용"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    QWidget *bar = row({chkStaticFit, btnSaveDraw, btnPrint, chkIncludeDrawing, CheckBox1});
    // The bar height is fixed, so the image view below receives all the remaining height.
    bar->setFixedHeight(23);
    return bar;
}

QWidget *TfrmImageEditor2::buildToolPanel()
{
    pnlTools = new QWidget;
    pnlTools->setObjectName(QStringLiteral("pnlTools"));
    // The panel's width is fixed and shared between the tab widget (stretch 1) and the handle's
    // fixed width.
    pnlTools->setFixedWidth(kToolPanelWidth);
    pcTools = new QTabWidget;
    pcTools->setObjectName(QStringLiteral("pcTools"));
    // The tab order is fixed: TOOLS at index 0, ICONS at index 1.
    pcTools->addTab(buildToolsPage(), QStringLiteral("TOOLS"));
    pcTools->addTab(buildIconsPage(), QStringLiteral("ICONS"));

    pnlHandle = new QPushButton(QStringLiteral("▶"));
    pnlHandle->setObjectName(QStringLiteral("pnlHandle"));
    pnlHandle->setFixedWidth(kHandleWidth);
    // The handle is fixed in width but expands vertically, forming a full-height strip at the
    // panel's right edge.
    pnlHandle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    pnlHandle->setCursor(Qt::PointingHandCursor);
    pnlHandle->setFlat(true);
    pnlHandle->setStyleSheet(
        QStringLiteral("QPushButton { background: grey; color: yellow; font-size: 7px; border: none; padding: 0; }"));

    auto *layout = new QHBoxLayout(pnlTools);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pcTools, 1);
    layout->addWidget(pnlHandle);
    return pnlTools;
}

QWidget *TfrmImageEditor2::buildToolsPage()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(buildDrawingGroup());
    layout->addWidget(buildImageGroup());
    lblImageWidth = new QLabel;
    lblImageWidth->setObjectName(QStringLiteral("lblImageWidth"));
    lblImageHeight = new QLabel;
    lblImageHeight->setObjectName(QStringLiteral("lblImageHeight"));
    layout->addWidget(row({new QLabel(QStringLiteral("크기:")), lblImageWidth, new QLabel(QStringLiteral("X")),
                           lblImageHeight}));
    // The stretch keeps the groups and the size row at the top of the page when there is spare
    // height.
    layout->addStretch();
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("tsTools"));
    scroll->setWidget(content);
    // widgetResizable lets the content follow the scroll area's width. With the horizontal bar
    // off, only vertical scrolling is possible in the narrow panel.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

QWidget *TfrmImageEditor2::buildDrawingGroup()
{
    auto *group = new QGroupBox(QStringLiteral("벡터 드로잉"));
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(1, 1, 1, 1);

    auto *tools = new QWidget;
    QGridLayout *grid = buttonGrid(tools);
    // This group is exclusive, so one drawing tool replaces another. regionButtonToggled relaxes
    // exclusivity briefly to put all of them up.
    m_toolGroup = new QButtonGroup(this);
    m_toolGroup->setExclusive(true);
    int cell = 0;
    for (const ToolButtonSpec &spec : kDrawingTools) {
        QToolButton *b = toolButton(spec.name, QString::fromUtf8(spec.symbol), true);
        b->setProperty("toolId", QString::fromLatin1(spec.toolId));
        m_toolGroup->addButton(b);
        // The grid has five columns: cell 7 lands at row 1, column 2. The ten tools fill rows 0
        // and 1.
        grid->addWidget(b, cell / 5, cell % 5);
        ++cell;
    }
    struct Command {
        const char *name;
        const char *symbol;
    };
    const Command commands[] = {{"btnHLines", "≡"},    {"btnVLines", "vlines"},       {"btnRotate", "⟲"},
                                {"btnSelectAll", "▣"}, {"btnDeselectAll", "▢"}, {"btnDelete", "✕"},
                                {"btnHide", "◐"},      {"btnCopyObjects", "copy"}, {"btnPasteObjects", "paste"}};
    for (const Command &c : commands)
        grid->addWidget(toolButton(c.name, QString::fromUtf8(c.symbol)), cell / 5, cell % 5), ++cell;
    // findChild succeeds because adding to the grid reparented each button to tools.
    m_btnHide = tools->findChild<QToolButton *>(QStringLiteral("btnHide"));
    // Hidden template buttons whose glyphs the hide button takes.
    m_btnTempOn = toolButton("btnTempOn", QStringLiteral("◑"));
    m_btnTempOff = toolButton("btnTempOff", QStringLiteral("◐"));
    m_btnTempOn->setParent(tools);
    m_btnTempOff->setParent(tools);
    m_btnTempOn->hide();
    m_btnTempOff->hide();
    m_btnHide->setProperty("tag", 0);
    layout->addWidget(tools);
    layout->addWidget(buildPropertyControls());
    return group;
}

QWidget *TfrmImageEditor2::buildPropertyControls()
{
    auto *box = new QWidget;
    auto *form = new QFormLayout(box);
    form->setContentsMargins(1, 1, 1, 1);
    form->setSpacing(2);

    colorLine = new ColorButton(Qt::red);
    colorLine->setObjectName(QStringLiteral("colorLine"));
    colorBrush = new ColorButton(Qt::blue);
    colorBrush->setObjectName(QStringLiteral("colorBrush"));
    QList<QIcon> pens, fills, shapes;
    // Index i of the combo holds the sample for penStyleFromIndex(i), counting from 0 up to and
    // including kLastPenStyle. Each lookup is dereferenced without a check, so every index in
    // range must map to a style. The fill loop works the same way.
    for (quint8 i = 0; i <= kLastPenStyle; ++i)
        pens << penStyleSample(*penStyleFromIndex(i));
    for (quint8 i = 0; i <= kLastFillStyle; ++i)
        fills << fillStyleSample(*fillStyleFromIndex(i));
    // Four line shapes, indices 0 to 3, fill one list shared by the start-shape and end-shape
    // combos, so equal indices mean equal shapes.
    for (int i = 0; i <= 3; ++i)
        shapes << lineShapeSample(*lineShapeFromIndex(i));
    cbbPenStyle = styleCombo("cbbPenStyle", pens);
    cbbBrushStyle = styleCombo("cbbBrushStyle", fills);
    cbbStartShape = styleCombo("cbbStartShape", shapes);
    cbbEndShape = styleCombo("cbbEndShape", shapes);
    cbbTextAlign = new QComboBox;
    cbbTextAlign->setObjectName(QStringLiteral("cbbTextAlign"));
    cbbTextAlign->setMaximumWidth(kFieldWidth);
    // The alignment entries sit at fixed indices 0 to 3, in the order given.
    cbbTextAlign->addItems({QStringLiteral("왼쪽"), QStringLiteral("오른쪽"), QStringLiteral("가운데"),
                            QStringLiteral("양쪽")});

    edtLineThick = lineEdit("edtLineThick", QStringLiteral("2"), 36);
    // The range is 1 to 10 with a start of 2, matching the edit's initial text "2".
    udLineThick = new UpDown(edtLineThick, 1, 10, 2);
    udLineThick->setObjectName(QStringLiteral("udLineThick"));
    trkTransfer = new QSlider(Qt::Horizontal);
    trkTransfer->setObjectName(QStringLiteral("trkTransfer"));
    trkTransfer->setRange(0, 255);
    // The slider runs 0 to 255 and starts at its maximum.
    trkTransfer->setValue(255);
    trkTransfer->setMaximumWidth(kFieldWidth);
    edtMScale = lineEdit("edtMScale", QStringLiteral("10"), 48);
    // With the "1:" label in front, the default position 10 reads as a scale of 1:10. The range is
    // 1 to 1000.
    ud1 = new UpDown(edtMScale, 1, 1000, 10);
    ud1->setObjectName(QStringLiteral("ud1"));
    auto *btnFont = toolButton("btnFont", QStringLiteral("F"));
    chkTextStretch = new QCheckBox(QStringLiteral("자동맞춤"));
    chkTextStretch->setObjectName(QStringLiteral("chkTextStretch"));
    chkKeepDraw = new QCheckBox(QStringLiteral("연속모드"));
    chkKeepDraw->setObjectName(QStringLiteral("chkKeepDraw"));
    edtHLineCount = lineEdit("edtHLineCount", QStringLiteral("3"), 36);
    edtLineText = lineEdit("edtLineText", texts::kCalloutDefault, kFieldWidth);

    form->addRow(QStringLiteral("선색상"), colorLine);
    form->addRow(QStringLiteral("선스타일"), cbbPenStyle);
    form->addRow(QStringLiteral("면색상"), colorBrush);
    form->addRow(QStringLiteral("면스타일"), cbbBrushStyle);
    form->addRow(QStringLiteral("선시작모양"), cbbStartShape);
    form->addRow(QStringLiteral("선끝모양"), cbbEndShape);
    form->addRow(QStringLiteral("선두께"), row({edtLineThick, udLineThick}));
    form->addRow(QStringLiteral("투명도"), trkTransfer);
    form->addRow(QStringLiteral("길이 Scale"), row({new QLabel(QStringLiteral("1:")), edtMScale, ud1}));
    form->addRow(QStringLiteral("문자정렬"), cbbTextAlign);
    form->addRow(row({btnFont, chkTextStretch}));
    form->addRow(row({chkKeepDraw, edtHLineCount}));
    form->addRow(QStringLiteral("설명선 내용"), edtLineText);
    return box;
}

QWidget *TfrmImageEditor2::buildImageGroup()
{
    auto *group = new QGroupBox(QStringLiteral("이미지편집"));
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(1, 1, 1, 1);
    auto *buttons = new QWidget;
    QGridLayout *grid = buttonGrid(buttons);
    m_regionGroup = new QButtonGroup(this);
    // Non-exclusive so all buttons may be up at once. regionButtonToggled then keeps at most one
    // down by hand.
    m_regionGroup->setExclusive(false); // at most one down, none allowed: kept by hand
    int cell = 0;
    for (const ToolButtonSpec &spec : kRegionTools) {
        QToolButton *b = toolButton(spec.name, QString::fromUtf8(spec.symbol), true);
        b->setProperty("toolId", QString::fromLatin1(spec.toolId));
        m_regionGroup->addButton(b);
        // Region tools take row 0, columns 0 to 3. Column 4 is left for the magnifier added below.
        grid->addWidget(b, 0, cell++);
    }
    const std::pair<const char *, const char *> commands[] = {
        {"btnCrop", "crop"}, {"btnPaste", "copy"}, {"btnBlur", "≈"},  {"btnImageEffects", "✦"},
        {"btnFlipH", "⇋"}, {"btnFlipV", "⇅"}, {"btnUndo", "↶"}, {"btnRedo", "↷"}};
    // Commands restart at cell 5, the start of row 1: btnCrop at (1,0) through btnUndo at (2,1)
    // and btnRedo at (2,2).
    cell = 5;
    for (const auto &[name, symbol] : commands)
        grid->addWidget(toolButton(name, QString::fromUtf8(symbol)), cell / 5, cell % 5), ++cell;
    m_btnMagnify = toolButton("btnMagnify", QStringLiteral("⌕"), true);
    // Adding the magnifier to the region group routes its toggles through regionButtonToggled,
    // which passes them on to btnMagnifyDown.
    m_regionGroup->addButton(m_btnMagnify);
    grid->addWidget(m_btnMagnify, 0, 4);
    layout->addWidget(buttons);

    edtMagnify = lineEdit("edtMagnify", QStringLiteral("2"), 36);
    // The range is 1 to 10 with a default of 2; btnMagnifyDown reads this position when the
    // magnifier goes down.
    udMagnify = new UpDown(edtMagnify, 1, 10, 2);
    udMagnify->setObjectName(QStringLiteral("udMagnify"));
    layout->addWidget(row({edtMagnify, udMagnify, new QLabel(QStringLiteral("배"))}));

    cbbAngle = new QComboBox;
    cbbAngle->setObjectName(QStringLiteral("cbbAngle"));
    cbbAngle->setEditable(true);
    // The list ends with an empty entry. The combo is editable, so any typed angle can also be
    // used.
    cbbAngle->addItems({QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270"),
                        QStringLiteral("-90"), QStringLiteral("-180"), QStringLiteral("-270"), QString()});
    cbbAngle->setCurrentIndex(0);
    // NoInsert keeps typed angles out of the list, so the fixed entries stay as built.
    cbbAngle->setInsertPolicy(QComboBox::NoInsert);
    cbbAngle->setMaximumWidth(70);
    layout->addWidget(row({new QLabel(QStringLiteral("이미지 회전")), cbbAngle}));
    auto *btnExport = new QPushButton(QStringLiteral("파일로 내보내기"));
    btnExport->setObjectName(QStringLiteral("btnExportImage"));
    layout->addWidget(btnExport);
    return group;
}

QWidget *TfrmImageEditor2::buildIconsPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsIcons"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(1, 1, 1, 1);
    // ImageEnMView1 is the icon strip that LoadIconLibrary, btnAddImageClick and btnDelImageClick
    // fill and empty.
    ImageEnMView1 = new IconStrip;
    ImageEnMView1->setObjectName(QStringLiteral("ImageEnMView1"));
    layout->addWidget(ImageEnMView1, 1);
    auto *add = new QPushButton(QStringLiteral("아이콘 추가"));
    add->setObjectName(QStringLiteral("btnAddImage"));
    auto *del = new QPushButton(QStringLiteral("아이콘 삭제"));
    del->setObjectName(QStringLiteral("btnDelImage"));
    layout->addWidget(row({add, del}));
    chkOriginalSize = new QCheckBox(QStringLiteral("원본사이즈"));
    chkOriginalSize->setObjectName(QStringLiteral("chkOriginalSize"));
    // Checked by default, so dropped icons keep their own size. Unchecked, dropIcon places them at
    // 100×100.
    chkOriginalSize->setChecked(true);
    layout->addWidget(row({chkOriginalSize}));
    auto *hint = new QLabel(texts::kDragHint);
    hint->setStyleSheet(QStringLiteral("color: grey;"));
    layout->addWidget(hint);
    return page;
}

} // namespace kinetrix::imaging::editor
