/*
 * Lays out a row of picture panels, each a framed caption label over an ImageEditorView, inside a
 * horizontally scrolling box under a bar of width, fit and print controls. Panel state lives in
 * m_panels; a panel counts as shown exactly while its imageId is non-empty, which showPicture sets
 * and which hideAll or a failed showPicture clears. Clicks reach the frame through an event filter
 * on each caption and viewport, which find their panel by the panelIndex property. The slider and
 * spin box mirror each other and change widths; code that only sets them for display blocks their
 * signals so no width changes. Loading is a scoped guard that hides the panels behind a message.
 */
#include "MultiPictureFrame.h"

#include "MultiPictureTexts.h"
#include "ReportPictures.h"
#include "imaging/Picture.h"
#include "imaging/editor/ImageEditorView.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

using kinetrix::imaging::editor::ImageEditorView;

namespace {
const QColor kSelectedColour(Qt::blue);
const QColor kMarkedColour(Qt::red);
// Dynamic property holding a panel's position, set on its caption, view and viewport.
const char *kPanelIndex = "panelIndex";

QColor buttonFace(const QWidget *widget) { return widget->palette().color(QPalette::Button); }
} // namespace

MultiPictureFrame::MultiPictureFrame(const QStringList &captions, QWidget *parent) : QWidget(parent)
{
    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(1, 0, 0, 0);
    rowLayout->setSpacing(0);
    // Panel order and indices follow the captions list.
    for (int i = 0; i < captions.size(); ++i)
        addPanel(row, captions.at(i), i);
    // The stretch takes the spare room, so the fixed-width panels stay packed to the left.
    rowLayout->addStretch(1);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("sbPanels"));
    m_scroll->setWidget(row);
    m_scroll->setWidgetResizable(true);
    // The row scrolls only sideways.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildBar());
    layout->addWidget(m_scroll, 1);

    lblLoading = new QLabel(MultiPictureTexts::loading, this);
    lblLoading->setObjectName(QStringLiteral("pnlLoading"));
    lblLoading->setAlignment(Qt::AlignCenter);
    lblLoading->setStyleSheet(QStringLiteral("background: #1f4e9c; color: white; font-weight: bold; padding: 16px;"));
    lblLoading->adjustSize();
    lblLoading->hide();

    // Starts with every panel hidden, at the default width, and none coloured: index -1 matches no
    // panel, so all take the button face colour.
    hideAll();
    setAllWidths(kDefaultWidth);
    colourPanels(-1, {});
}

QWidget *MultiPictureFrame::buildBar()
{
    auto *bar = new QWidget(this);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 2, 4, 2);
    auto *label = new QLabel(QStringLiteral("창넓이:"), bar);
    tbWidth = new QSlider(Qt::Horizontal, bar);
    tbWidth->setObjectName(QStringLiteral("tbWidth"));
    tbWidth->setRange(kMinWidth, kMaxWidth);
    tbWidth->setFixedWidth(200);
    label->setBuddy(tbWidth);
    speWidth = new QSpinBox(bar);
    speWidth->setObjectName(QStringLiteral("speWidth"));
    speWidth->setRange(kMinWidth, kMaxWidth);
    chkApplyAll = new QCheckBox(QStringLiteral("전체창에 적용"), bar);
    chkApplyAll->setObjectName(QStringLiteral("chkApplyAll"));
    btnDefaultSize = new QPushButton(QStringLiteral("기본크기로..."), bar);
    btnDefaultSize->setObjectName(QStringLiteral("btnDefaultSize"));
    btnSaveWindow = new QPushButton(QStringLiteral("창설정 저장"), bar);
    btnSaveWindow->setObjectName(QStringLiteral("btnSaveWindow"));
    chkAutoFit = new QCheckBox(QStringLiteral("자동맞춤"), bar);
    chkAutoFit->setObjectName(QStringLiteral("chkAutoFit"));
    chkAutoFit->setChecked(true);
    lblShownCount = new QLabel(bar);
    lblShownCount->setObjectName(QStringLiteral("lblShownCount"));
    lblShownCount->setStyleSheet(QStringLiteral("color: #b00000;"));
    btnPrint = new QPushButton(QStringLiteral("출력"), bar);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    for (QWidget *w : std::initializer_list<QWidget *>{label, tbWidth, speWidth, chkApplyAll, btnDefaultSize, btnSaveWindow,
                                                       chkAutoFit, lblShownCount})
        layout->addWidget(w);
    layout->addStretch(1);
    layout->addWidget(btnPrint);

    // Only the slider changes widths; the spin box just forwards to it. Setting an equal value
    // emits nothing, so the two do not loop.
    connect(tbWidth, &QSlider::valueChanged, this, [this](int value) {
        speWidth->setValue(value);
        applyWidth(value);
    });
    connect(speWidth, &QSpinBox::valueChanged, tbWidth, &QSlider::setValue);
    connect(btnDefaultSize, &QPushButton::clicked, this, &MultiPictureFrame::btnDefaultSizeClick);
    connect(btnSaveWindow, &QPushButton::clicked, this, &MultiPictureFrame::saveWidthClicked);
    connect(chkAutoFit, &QCheckBox::toggled, this, &MultiPictureFrame::chkAutoFitClick);
    connect(btnPrint, &QPushButton::clicked, this, &MultiPictureFrame::printClicked);
    return bar;
}

void MultiPictureFrame::addPanel(QWidget *row, const QString &caption, int index)
{
    Panel panel;
    panel.fixedCaption = caption;
    panel.frame = new QFrame(row);
    panel.frame->setObjectName(QStringLiteral("imgPanel%1").arg(index + 1));
    panel.frame->setFrameShape(QFrame::Box);
    panel.frame->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(panel.frame);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    panel.caption = new QLabel(caption, panel.frame);
    panel.caption->setObjectName(QStringLiteral("pnlTop%1").arg(index + 1));
    panel.caption->setAlignment(Qt::AlignCenter);
    panel.caption->setStyleSheet(QStringLiteral("color: blue; font-weight: bold; background: palette(button);"));
    // The caption and the viewport both get the index and the filter; the viewport rather than the
    // view, since the view's mouse presses arrive at its viewport.
    panel.caption->setProperty(kPanelIndex, index);
    panel.caption->installEventFilter(this);
    panel.view = new ImageEditorView(panel.frame);
    panel.view->setObjectName(QStringLiteral("ImageEnVect%1").arg(index + 1));
    panel.view->setProperty(kPanelIndex, index);
    panel.view->viewport()->setProperty(kPanelIndex, index);
    panel.view->viewport()->installEventFilter(this);
    // index is captured by value, so each panel reports its own position.
    connect(panel.view, &ImageEditorView::viewDoubleClicked, this, [this, index] { emit pictureDoubleClicked(index); });
    layout->addWidget(panel.caption);
    layout->addWidget(panel.view, 1);
    row->layout()->addWidget(panel.frame);
    m_panels << panel;
}

bool MultiPictureFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const QVariant index = watched->property(kPanelIndex);
        if (index.isValid()) {
            // A caption press marks the panel red without selecting it; a picture press selects it
            // blue and loads its width into the controls.
            const bool onCaption = qobject_cast<QLabel *>(watched) != nullptr;
            onCaption ? markPanel(index.toInt()) : selectPanel(index.toInt());
        }
    }
    // The press is not consumed, so the view and the label still receive it.
    return QWidget::eventFilter(watched, event);
}

void MultiPictureFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeLoadingLabel();
}

void MultiPictureFrame::placeLoadingLabel()
{
    lblLoading->adjustSize();
    // Centred horizontally with its bottom at the middle, clamped to the top: a height of 400 and
    // a 50-pixel label give y = 150.
    lblLoading->move((width() - lblLoading->width()) / 2, qMax(0, height() / 2 - lblLoading->height()));
}

void MultiPictureFrame::hideAll()
{
    for (Panel &panel : m_panels) {
        panel.frame->hide();
        // Clearing the image and drawing and then calling layerChanged leaves nothing old to
        // paint; the fixed caption returns for panels whose caption came from a picture.
        panel.view->clearImage();
        panel.view->drawing().clear();
        panel.view->layerChanged();
        panel.imageId.clear();
        panel.caption->setText(panel.fixedCaption);
    }
    lblShownCount->clear();
}

bool MultiPictureFrame::showPicture(int index, const QByteArray &jpeg, const QByteArray &drawing,
                                    const QString &imageId, const QString &caption)
{
    Panel &panel = m_panels[index];
    // Cleared before decoding, so a failed picture leaves nothing of the previous one.
    panel.view->clearImage();
    panel.view->drawing().clear();
    panel.view->layerChanged();
    const auto picture = kinetrix::imaging::decodeJpeg(jpeg);
    if (jpeg.isEmpty() || !picture) {
        panel.frame->hide();
        panel.imageId.clear();
        return false;
    }
    panel.view->setPicture(*picture);
    panel.view->loadDrawing(drawing);
    panel.imageId = imageId;
    // A fixed caption wins over the per-picture one.
    if (panel.fixedCaption.isEmpty())
        panel.caption->setText(caption);
    panel.frame->show();
    // With auto fit off, a new picture is zoomed to the viewport width as the others are.
    if (!chkAutoFit->isChecked())
        fitToWidth(panel.view);
    return true;
}

bool MultiPictureFrame::isShown(int index) const { return !m_panels.at(index).imageId.isEmpty(); }

QString MultiPictureFrame::imageId(int index) const { return m_panels.at(index).imageId; }

QString MultiPictureFrame::caption(int index) const { return m_panels.at(index).caption->text(); }

ImageEditorView *MultiPictureFrame::view(int index) const { return m_panels.at(index).view; }

void MultiPictureFrame::replaceDrawing(int index, const QByteArray &drawing)
{
    // update repaints the viewport with the new drawing.
    m_panels[index].view->loadDrawing(drawing);
    m_panels[index].view->viewport()->update();
}

void MultiPictureFrame::setPictureTotal(int total)
{
    // Example: 7 pictures and 5 panels give shown = 5 and the notice; 3 pictures give shown = 3
    // and an empty label.
    const int shown = qMin(total, panelCount());
    lblShownCount->setText(total > shown ? MultiPictureTexts::shownOf(total, shown) : QString());
}

QColor MultiPictureFrame::panelColour(int index) const
{
    // Reads the Window colour that colourPanels set.
    return m_panels.at(index).frame->palette().color(QPalette::Window);
}

// setFixedWidth sets the minimum and maximum alike, so the minimum is the panel's width.
int MultiPictureFrame::panelWidth(int index) const { return m_panels.at(index).frame->minimumWidth(); }

void MultiPictureFrame::setAllWidths(int width)
{
    for (Panel &panel : m_panels)
        panel.frame->setFixedWidth(width);
    // Blocked so that setting the controls does not run applyWidth, which could resize only the
    // selected panel.
    const QSignalBlocker blockSlider(tbWidth);
    const QSignalBlocker blockSpin(speWidth);
    tbWidth->setValue(width);
    speWidth->setValue(width);
}

int MultiPictureFrame::sliderWidth() const { return tbWidth->value(); }

void MultiPictureFrame::colourPanels(int index, const QColor &colour)
{
    for (int i = 0; i < panelCount(); ++i) {
        QFrame *frame = m_panels[i].frame;
        QPalette palette = frame->palette();
        // Only one panel is coloured at a time: selecting or marking one returns every other to
        // the button face colour.
        palette.setColor(QPalette::Window, i == index ? colour : buttonFace(this));
        frame->setPalette(palette);
    }
}

void MultiPictureFrame::selectPanel(int index)
{
    // Before any click m_selected is 0, so the width controls act on the first panel.
    m_selected = index;
    colourPanels(index, kSelectedColour);
    const QSignalBlocker blockSlider(tbWidth);
    const QSignalBlocker blockSpin(speWidth);
    // The controls show the selected panel's width; blocked so this only displays it.
    tbWidth->setValue(m_panels.at(index).frame->minimumWidth());
    speWidth->setValue(tbWidth->value());
}

void MultiPictureFrame::markPanel(int index) { colourPanels(index, kMarkedColour); }

void MultiPictureFrame::applyWidth(int width)
{
    // The box is hidden while widths change and shown once afterwards, so intermediate layouts are
    // not painted.
    m_scroll->hide();
    for (int i = 0; i < panelCount(); ++i)
        if (chkApplyAll->isChecked() || i == m_selected)
            m_panels[i].frame->setFixedWidth(width);
    m_scroll->show();
}

void MultiPictureFrame::btnDefaultSizeClick()
{
    // Applies the default width as the slider would, then moves the controls to it without a
    // second apply.
    applyWidth(kDefaultWidth);
    const QSignalBlocker blockSlider(tbWidth);
    const QSignalBlocker blockSpin(speWidth);
    tbWidth->setValue(kDefaultWidth);
    speWidth->setValue(kDefaultWidth);
}

void MultiPictureFrame::fitToWidth(ImageEditorView *view)
{
    if (view->isImageEmpty() || view->image().width() <= 0)
        return;
    // Zoom is the viewport width over the image width: a 196-pixel viewport and a 980-pixel image
    // give 0.2, so the whole width shows. Empty or zero-width images are skipped, which avoids
    // dividing by zero.
    view->setZoom(double(view->viewport()->width()) / view->image().width());
}

void MultiPictureFrame::chkAutoFitClick(bool checked)
{
    for (Panel &panel : m_panels) {
        // Checked hands sizing back to the view's own fit; unchecked sets a fixed zoom to the
        // width.
        if (checked)
            panel.view->setFitToView(true);
        else
            fitToWidth(panel.view);
        panel.view->viewport()->update();
    }
}

QList<QByteArray> MultiPictureFrame::reportImages(QSizeF boxMm, int dpi) const
{
    QList<QByteArray> images;
    for (const Panel &panel : m_panels) {
        // An empty entry keeps the list aligned with panel indices.
        if (panel.imageId.isEmpty()) {
            images << QByteArray();
            continue;
        }
        const kinetrix::imaging::Picture picture{panel.view->image(), panel.view->resolution()};
        images << kinetrix::reports::reportJpeg(
            kinetrix::reports::bakeForPrint(picture, panel.view->drawing().objects(), boxMm, dpi), dpi);
    }
    return images;
}

QStringList MultiPictureFrame::shownCaptions() const
{
    QStringList captions;
    for (const Panel &panel : m_panels)
        captions << (panel.imageId.isEmpty() ? QString() : panel.caption->text());
    return captions;
}

MultiPictureFrame::Loading::Loading(MultiPictureFrame &frame) : m_frame(frame)
{
    m_frame.placeLoadingLabel();
    m_frame.lblLoading->show();
    m_frame.lblLoading->raise();
    // Disabled and hidden so the panels take no input while the filling runs.
    m_frame.m_scroll->setEnabled(false);
    m_frame.m_scroll->hide();
    m_frame.lblLoading->repaint(); // the filling below runs on this thread: paint the message first
}

MultiPictureFrame::Loading::~Loading()
{
    // Undoes the constructor's steps, so the panels return when the guard leaves scope, also when
    // an exception unwinds it.
    m_frame.m_scroll->setEnabled(true);
    m_frame.m_scroll->show();
    m_frame.lblLoading->hide();
}

// True while a Loading guard holds the message up and the frame itself is visible.
bool MultiPictureFrame::isLoadingShown() const { return lblLoading->isVisible(); }
