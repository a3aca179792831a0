/*
 * Runs the layer comparison window: pictures placed from the base window become layers of the
 * view's stack, and the side panel edits the current layer and lists all layers as a strip of
 * icons. A change to the stack goes through stackChanged and then showLayerSettings, which copies
 * the current layer's settings into the controls and rebuilds the strip. m_showing is raised while
 * the controls or the strip are filled from the stack, so that their own change signals neither
 * write back into a layer nor move the current one. Sets are read, stored and loaded through
 * LayerSetStore as the bytes writeLayers produces and readLayers reads.
 */
#include "TfmCompareLayer.h"

#include "CommonTexts.h"
#include "GlobalVar.h"
#include "PhotoIcon.h"
#include "Prompt.h"
#include "SetTitleEditing.h"
#include "UdmDBCommon.h"
#include "UnreadableSet.h"
#include "WaitCursor.h"
#include "imaging/LayerFormat.h"
#include "imaging/editor/LayerView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace kinetrix::imaging;
using kinetrix::imaging::editor::LayerView;

namespace {
constexpr int kStripIcon = 48;
// The transparency controls run from 0 to 255; 128 is about half, and it is what they show when
// there is no layer.
constexpr int kIdleTransparency = 128;
} // namespace

TfmCompareLayer::TfmCompareLayer(TdmDBCommon &dm, Hooks hooks, QWidget *parent)
    : CompareWindowBase(dm, std::move(hooks), parent), m_store(dm.connection())
{
    setObjectName(QStringLiteral("TfmCompareLayer"));
    setWindowTitle(QStringLiteral("비교분석(레이어)"));
    ImageEnView1 = new LayerView(this);
    ImageEnView1->setObjectName(QStringLiteral("ImageEnView1"));
    // buildRightPanel creates the controls that buildViewMenu and connectControls use below, so it
    // must run first.
    buildLayout(ImageEnView1, buildRightPanel());
    // A rename goes straight to the store with the row's counter; the list is then read again with
    // the edited set's ID passed to reloadSets.
    SetTitleEditing{[this](const QString &id, const QString &name, int changeNo) { m_store.renameSet(id, name, changeNo); },
                    [this](const QString &id) { reloadSets(id); }}
        .attach(setGrid(), this);
    // The set commands get, in order: the stack written as bytes, adding and saving those bytes
    // for the current member and company, deleting, the delete question, a test that the stack
    // holds a layer, and clearing the view.
    addSetCommands({[this] { return writeLayers(ImageEnView1->stack()); },
                    [this](const QString &title, const QByteArray &layers) {
                        return m_store.addSet(gsMemberUID, title, gsCompID, layers);
                    },
                    [this](const QString &id, const QString &title, int changeNo, const QByteArray &layers) {
                        m_store.saveSet(id, title, changeNo, layers);
                    },
                    [this](const QString &id) { m_store.deleteSet(id); }, CommonTexts::deleteQuestion,
                    [this] { return !ImageEnView1->stack().isEmpty(); }, [this] { btnDeleteAllClick(); }});
    buildViewMenu();
    connectControls();
    // Fills the controls while the stack is still empty, so they start at the idle values.
    showLayerSettings();
}

QWidget *TfmCompareLayer::buildRightPanel()
{
    auto *panel = new QWidget(this);
    imgMThumbView = new QListWidget(panel);
    imgMThumbView->setObjectName(QStringLiteral("imgMThumbView"));
    imgMThumbView->setViewMode(QListView::IconMode);
    imgMThumbView->setFlow(QListView::LeftToRight);
    imgMThumbView->setWrapping(false);
    imgMThumbView->setIconSize(QSize(kStripIcon, kStripIcon));
    // Leaves room below the 48-pixel icons for each item's caption.
    imgMThumbView->setFixedHeight(kStripIcon + 40);
    imgMThumbView->setStyleSheet(QStringLiteral("QListWidget { background: black; color: white; }"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(imgMThumbView);
    layout->addWidget(buildLayerControls(panel));
    layout->addWidget(buildLayerEffects(panel));
    // The set list gets the stretch, so it takes the height the groups above leave.
    layout->addWidget(setList(QStringLiteral("날짜")), 1);
    return panel;
}

QWidget *TfmCompareLayer::buildLayerControls(QWidget *parent)
{
    auto *group = new QGroupBox(QStringLiteral("레이어콘트롤"), parent);
    const auto button = [group](const char *name, const QString &text) {
        auto *b = new QPushButton(text, group);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    chkRotate = new QCheckBox(QStringLiteral("회전모드"), group);
    chkRotate->setObjectName(QStringLiteral("chkRotate"));
    btnDeleteSelected = button("btnDeleteSelected", QStringLiteral("선택삭제"));
    btnDeleteAll = button("btnDeleteAll", QStringLiteral("전체삭제"));
    btnUp = button("btnUp", QStringLiteral("위로"));
    btnDown = button("btnDown", QStringLiteral("아래로"));
    auto *grid = new QGridLayout(group);
    grid->addWidget(chkRotate, 0, 0, 1, 2);
    grid->addWidget(btnDeleteSelected, 1, 0);
    grid->addWidget(btnDeleteAll, 1, 1);
    grid->addWidget(btnUp, 2, 0);
    grid->addWidget(btnDown, 2, 1);
    return group;
}

QWidget *TfmCompareLayer::buildLayerEffects(QWidget *parent)
{
    auto *group = new QGroupBox(QStringLiteral("레이어효과"), parent);
    const auto check = [group](const char *name, const QString &text) {
        auto *c = new QCheckBox(text, group);
        c->setObjectName(QString::fromLatin1(name));
        // chkLayer's state is set again by showLayerSettings from the current layer.
        c->setChecked(true);
        return c;
    };
    chkAutoFit = check("chkAutoFit", QStringLiteral("자동맞춤"));
    chkOutline = check("chkOutline", QStringLiteral("윤곽선"));
    chkLayer = check("chkLayer", QStringLiteral("레이어"));
    cbbBlend = new QComboBox(group);
    cbbBlend->setObjectName(QStringLiteral("cbbBlend"));
    // connectControls casts the combo's index straight to BlendMode, so the captions must stay in
    // the enum's order.
    cbbBlend->addItems(blendModeCaptions());
    tbTransparency = new QSlider(Qt::Horizontal, group);
    tbTransparency->setObjectName(QStringLiteral("tbTransparency"));
    edtTransparency = new QSpinBox(group);
    edtTransparency->setObjectName(QStringLiteral("edtTransparency"));
    tbTransparency->setRange(0, 255);
    edtTransparency->setRange(0, 255);
    tbTransparency->setValue(kIdleTransparency);
    edtTransparency->setValue(kIdleTransparency);
    auto *layout = new QVBoxLayout(group);
    auto *checks = new QHBoxLayout;
    checks->addWidget(chkAutoFit);
    checks->addWidget(chkOutline);
    checks->addWidget(chkLayer);
    layout->addLayout(checks);
    layout->addWidget(new QLabel(QStringLiteral("레이어 합성모드"), group));
    layout->addWidget(cbbBlend);
    layout->addWidget(new QLabel(QStringLiteral("투명도"), group));
    auto *transparency = new QHBoxLayout;
    transparency->addWidget(tbTransparency, 1);
    transparency->addWidget(edtTransparency);
    layout->addLayout(transparency);
    return group;
}

void TfmCompareLayer::buildViewMenu()
{
    // The view's popup offers the panel's commands.
    auto *menu = new QMenu(ImageEnView1);
    QAction *rotate = menu->addAction(chkRotate->text());
    rotate->setCheckable(true);
    // The checkbox and the menu item mirror each other; the loop stops because setting a checked
    // state that is already held emits no toggled.
    connect(chkRotate, &QCheckBox::toggled, rotate, &QAction::setChecked);
    connect(rotate, &QAction::toggled, chkRotate, &QCheckBox::setChecked);
    for (QPushButton *button : {btnDeleteSelected, btnDeleteAll, btnUp, btnDown})
        connect(menu->addAction(button->text()), &QAction::triggered, button, &QPushButton::click);
    ImageEnView1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ImageEnView1, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &at) { menu->popup(ImageEnView1->mapToGlobal(at)); });
}

void TfmCompareLayer::connectControls()
{
    connect(imgMThumbView, &QListWidget::currentRowChanged, this, [this](int row) {
        // clear() reports row −1, and rebuildStrip sets the row under m_showing; both are ignored
        // here, or else a rebuild would select again and rebuild without end.
        if (m_showing || row < 0)
            return;
        ImageEnView1->stack().setCurrent(row);
        ImageEnView1->stackChanged();
        showLayerSettings();
    });
    connect(ImageEnView1, &LayerView::currentLayerPicked, this, &TfmCompareLayer::showLayerSettings);
    connect(chkRotate, &QCheckBox::toggled, ImageEnView1, &LayerView::setRotationMode);
    connect(chkAutoFit, &QCheckBox::toggled, ImageEnView1, &LayerView::setAutoFit);
    connect(chkOutline, &QCheckBox::toggled, ImageEnView1, &LayerView::setOutline);
    connect(chkLayer, &QCheckBox::toggled, this, [this](bool on) {
        // Visibility is written only from the user's click, never while showLayerSettings fills
        // the box.
        if (Layer *layer = ImageEnView1->stack().currentLayer(); layer && !m_showing) {
            layer->visible = on;
            layerChanged();
        }
    });
    connect(cbbBlend, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The combo reports −1 when it has no current item, and that is not a mode.
        if (Layer *layer = ImageEnView1->stack().currentLayer(); layer && !m_showing && index >= 0) {
            layer->mode = BlendMode(index);
            layerChanged();
        }
    });
    connect(tbTransparency, &QSlider::valueChanged, this, &TfmCompareLayer::setTransparency);
    connect(edtTransparency, &QSpinBox::valueChanged, this, &TfmCompareLayer::setTransparency);
    connect(btnDeleteSelected, &QPushButton::clicked, this, &TfmCompareLayer::btnDeleteSelectedClick);
    connect(btnDeleteAll, &QPushButton::clicked, this, &TfmCompareLayer::btnDeleteAllClick);
    connect(btnUp, &QPushButton::clicked, this, &TfmCompareLayer::btnUpClick);
    connect(btnDown, &QPushButton::clicked, this, &TfmCompareLayer::btnDownClick);
}

void TfmCompareLayer::setTransparency(int value)
{
    // Each control follows the other.
    tbTransparency->setValue(value);
    edtTransparency->setValue(value);
    // Worked through: dragging the slider to 200 calls this with 200; setting the spin box emits
    // again, and the inner call stores 200 and redraws. Back in the outer call the layer already
    // holds 200, so the comparison keeps it from redrawing twice.
    if (Layer *layer = ImageEnView1->stack().currentLayer(); layer && !m_showing && layer->transparency != value) {
        layer->transparency = value;
        layerChanged();
    }
}

void TfmCompareLayer::layerChanged()
{
    // The strip shows pictures only: a setting leaves it as it is.
    ImageEnView1->stackChanged();
}

void TfmCompareLayer::showLayerSettings()
{
    m_showing = true;
    // Without a layer the controls return to what a new window shows, not the last layer's.
    const Layer *layer = ImageEnView1->stack().currentLayer();
    // With no layer the controls show 128 and Normal; chkLayer stays checked unless a layer exists
    // and is hidden.
    const int transparency = layer ? layer->transparency : kIdleTransparency;
    tbTransparency->setValue(transparency);
    edtTransparency->setValue(transparency);
    chkLayer->setChecked(!layer || layer->visible);
    cbbBlend->setCurrentIndex(layer ? int(layer->mode) : int(BlendMode::Normal));
    m_showing = false;
    // Rebuilt after m_showing is lowered; rebuildStrip raises it again for itself.
    rebuildStrip();
}

void TfmCompareLayer::rebuildStrip()
{
    m_showing = true;
    imgMThumbView->clear();
    const LayerStack &stack = ImageEnView1->stack();
    for (int i = 0; i < stack.count(); ++i) {
        // Captions count from 0, matching the stack's index.
        imgMThumbView->addItem(new QListWidgetItem(layerIcon(stack.layer(i).image), QStringLiteral("Layer %1").arg(i)));
    }
    // The strip's selection follows the stack's current layer.
    if (!stack.isEmpty())
        imgMThumbView->setCurrentRow(stack.current());
    m_showing = false;
}

QIcon TfmCompareLayer::layerIcon(const QImage &picture)
{
    // Shrinking a 12 MP photograph takes a moment: once per picture.
    auto found = m_icons.find(picture.cacheKey());
    // The key is QImage::cacheKey, which copies sharing the same image data share, so a layer's
    // picture finds its entry on every rebuild.
    if (found == m_icons.end()) {
        const QImage small = picture.scaled(kStripIcon, kStripIcon, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        found = m_icons.insert(picture.cacheKey(), photoIcon(small));
    }
    return *found;
}

void TfmCompareLayer::placePicture(const QImage &picture, const QString &)
{
    // The picture's ID is not used: the layer keeps only the image.
    ImageEnView1->stack().addPicture(picture);
    ImageEnView1->stackChanged();
    showLayerSettings();
}

void TfmCompareLayer::btnDeleteSelectedClick()
{
    ImageEnView1->stack().removeCurrent();
    ImageEnView1->stackChanged();
    showLayerSettings();
}

void TfmCompareLayer::btnDeleteAllClick()
{
    ImageEnView1->stack().clear();
    ImageEnView1->stackChanged();
    showLayerSettings();
}

void TfmCompareLayer::btnUpClick()
{
    // "위로": from index i to i − 1, toward the front of the strip.
    if (ImageEnView1->stack().moveCurrentDown()) {
        // Redrawn only when the stack reports a move.
        ImageEnView1->stackChanged();
        showLayerSettings();
    }
}

void TfmCompareLayer::btnDownClick()
{
    // The opposite of 위로, and again redrawn only when the stack reports a move.
    if (ImageEnView1->stack().moveCurrentUp()) {
        ImageEnView1->stackChanged();
        showLayerSettings();
    }
}

Dataset TfmCompareLayer::readSets(const QString &memberUid)
{
    return m_store.sets(memberUid);
}

void TfmCompareLayer::loadSet(int recNo)
{
    if (recNo < 0)
        return;
    WaitCursor wait;
    const QString id = sets().value(recNo, QStringLiteral("ID")).toString();
    QByteArray bytes;
    // A failed read, or a set with no layer data, leaves the view as it is.
    if (!runGuarded([&] { bytes = m_store.layers(id); }) || bytes.isEmpty())
        return;
    QString error;
    // The stored bytes are read straight into the view's stack; on failure the message carries the
    // bytes, kLayerFormatVersion and the reader's error.
    if (!readLayers(bytes, ImageEnView1->stack(), &error)) {
        Prompt::instance().message(
            unreadableSetText(QStringLiteral("저장된 레이어를 읽을 수 없습니다."), bytes, kLayerFormatVersion, error),
            Prompt::Icon::Warning);
        return;
    }
    ImageEnView1->stackChanged();
    showLayerSettings();
}
