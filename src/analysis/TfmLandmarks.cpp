/*
 * Lets the trainer place posture landmarks on one JPEG picture, shows the resulting measures
 * against their normal ranges, and saves them through LandmarkStore. The constructor decodes the
 * picture and takes the pixel scale from its resolution; load then reads the ranges and the stored
 * set. m_editing is shared by the view, the figure, the next-point label and the measure table,
 * and every change to it ends in refresh. Marker detection finds markers of the configured colour
 * and assigns them to the current view's landmarks. Close and reject both go through settle, which
 * offers to save unsaved points unless the window is read-only.
 */
#include "TfmLandmarks.h"

#include "AppSettings.h"
#include "Database.h"
#include "GlobalVar.h"
#include "LandmarkView.h"
#include "PictureDrawing.h"
#include "Prompt.h"
#include "imaging/MarkerDetector.h"
#include "imaging/Picture.h"

#include <QDate>

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace kinetrix::imaging;
using namespace kinetrix::analysis;

namespace {
// Background of every cell in a measure row whose value is below or above its range.
const QColor kOutsideColour(255, 205, 205);

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default, so without this Enter would press whichever
    // button has focus.
    button->setAutoDefault(false);
    return button;
}

QString nextPointText(const LandmarkEditing &editing)
{
    const QString next = editing.nextName();
    // An empty next name means every landmark of the view has been placed.
    return next.isEmpty() ? u"모든 기준점을 찍었습니다. 점을 끌어 고칠 수 있습니다."_s : u"다음 점: "_s + next;
}

// What marker detection could not use, for the trainer to confirm or place by hand.
QString markerReport(const MarkerDetection &detection, const MarkerAssignment &assignment)
{
    // When there are neither markers nor issues, only kNoMarkersMessage is shown and no count
    // line.
    if (detection.markers.isEmpty() && detection.issues.isEmpty())
        return kNoMarkersMessage;
    // The first line gives the number of markers found and the number of points in the set after
    // assignment.
    QStringList lines{u"마커 %1개를 찾아 %2개 기준점에 배정했습니다."_s.arg(detection.markers.size())
                          .arg(assignment.set.points.size())};
    for (const MarkerIssue &issue : detection.issues)
        lines << markerIssueMessage(issue);
    for (const QPointF &point : assignment.unassigned)
        lines << u"배정하지 못한 마커: (%1, %2)"_s.arg(qRound(point.x())).arg(qRound(point.y()));
    QStringList missing;
    // Each missing key is turned into its display name through its index in the view's landmark
    // list.
    for (const QString &key : assignment.missing)
        missing << postureLandmarks(assignment.set.view).at(landmarkIndex(assignment.set.view, key)).name;
    if (!missing.isEmpty())
        lines << u"마커가 없는 기준점: "_s + missing.join(u", "_s);
    return lines.join(u'\n');
}
} // namespace

TfmLandmarks::TfmLandmarks(Database &db, const QString &imageId, const QByteArray &jpeg, const QColor &markerColour,
                           ReportShower showReport, QWidget *parent)
    : QDialog(parent), m_db(db), m_imageId(imageId), m_markerColour(markerColour), m_showReport(std::move(showReport))
{
    setObjectName(u"TfmLandmarks"_s);
    setWindowTitle(u"자세 기준점 측정"_s);
    m_view = new LandmarkView(m_editing, this);
    m_view->setObjectName(u"landmarkView"_s);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addWidget(buildPanel());
    resize(1280, 700);
    connect(m_view, &LandmarkView::pointsChanged, this, &TfmLandmarks::refresh);
    PictureError error = PictureError::None;
    // If decoding fails, a warning is shown and m_picture stays a null image. The view and load
    // still run, so stored points can be opened.
    if (const std::optional<Picture> picture = decodeJpeg(jpeg, &error)) {
        m_picture = picture->image;
        m_editing.setScale(scaleFromResolution(picture->resolution));
    } else {
        Prompt::instance().message(pictureErrorMessage(error), Prompt::Icon::Warning);
    }
    m_view->setPicture(m_picture);
    load();
}

QWidget *TfmLandmarks::buildPanel()
{
    auto *panel = new QWidget(this);
    panel->setFixedWidth(360);
    cboView = new QComboBox(panel);
    cboView->setObjectName(u"cboView"_s);
    for (PostureView view : kPostureViews)
        cboView->addItem(postureViewName(view), int(view));
    lblNextPoint = new QLabel(panel);
    lblNextPoint->setObjectName(u"lblNextPoint"_s);
    lblNextPoint->setWordWrap(true);
    lblNextPoint->setStyleSheet(u"font-weight: bold;"_s);
    m_figure = new LandmarkFigure(m_editing, panel);
    m_figure->setObjectName(u"landmarkFigure"_s);
    btnDetectMarkers = makeButton(panel, "btnDetectMarkers", u"마커 자동인식"_s);
    btnClear = makeButton(panel, "btnClear", u"점 모두 지우기"_s);
    lblMarkerReport = new QLabel(panel);
    lblMarkerReport->setObjectName(u"lblMarkerReport"_s);
    lblMarkerReport->setWordWrap(true);
    tblMeasures = new QTableWidget(0, 3, panel);
    tblMeasures->setObjectName(u"tblMeasures"_s);
    tblMeasures->setHorizontalHeaderLabels({u"측정항목"_s, u"값"_s, u"정상범위"_s});
    tblMeasures->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblMeasures->verticalHeader()->hide();
    tblMeasures->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    btnPrint = makeButton(panel, "btnPrint", u"출력"_s);
    btnSave = makeButton(panel, "btnSave", u"저장"_s);
    btnClose = makeButton(panel, "btnClose", u"닫기"_s);

    auto *markerRow = new QHBoxLayout;
    markerRow->addWidget(btnDetectMarkers);
    markerRow->addWidget(btnClear);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnPrint);
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cboView);
    layout->addWidget(lblNextPoint);
    layout->addWidget(m_figure, 0, Qt::AlignHCenter);
    layout->addLayout(markerRow);
    layout->addWidget(lblMarkerReport);
    layout->addWidget(tblMeasures, 1);
    layout->addLayout(buttons);

    connect(cboView, &QComboBox::currentIndexChanged, this, &TfmLandmarks::viewChosen);
    connect(btnDetectMarkers, &QPushButton::clicked, this, &TfmLandmarks::btnDetectMarkersClick);
    connect(btnClear, &QPushButton::clicked, this, &TfmLandmarks::btnClearClick);
    connect(btnSave, &QPushButton::clicked, this, [this] { save(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPrint, &QPushButton::clicked, this, &TfmLandmarks::btnPrintClick);
    return panel;
}

// A set the program cannot read is shown as nothing and never overwritten.
void TfmLandmarks::load()
{
    // The scale from the picture is kept here because loaded() may replace it with the stored one.
    const PixelScale fromPicture = m_editing.scale();
    // A failed read turns the window read-only, so a set the program cannot read is never
    // overwritten.
    m_readOnly = !runGuarded([this] {
        LandmarkStore store(m_db);
        m_ranges = store.ranges();
        m_editing.loaded(store.load(m_imageId, PostureView::Front));
    });
    // A stored set with change number 0 is treated as not stored, and the picture's own scale is
    // put back.
    if (!m_editing.stored().changeNo)
        m_editing.setScale(fromPicture);
    // Read-only disables editing, detection and saving, but print and close stay usable.
    for (QWidget *w : std::initializer_list<QWidget *>{btnSave, btnDetectMarkers, btnClear, cboView, m_view})
        w->setEnabled(!m_readOnly);
    // The blocker keeps viewChosen from running here, which would ask about clearing points or
    // reset them.
    const QSignalBlocker blocker(cboView);
    cboView->setCurrentIndex(cboView->findData(int(m_editing.view())));
    refresh();
}

void TfmLandmarks::refresh()
{
    lblNextPoint->setText(nextPointText(m_editing));
    fillMeasures();
    m_view->update();
    m_figure->update();
}

QList<kinetrix::reports::LandmarkReportPage::Row> TfmLandmarks::measureRows() const
{
    QList<kinetrix::reports::LandmarkReportPage::Row> rows;
    for (const MeasureValue &value : m_editing.measures()) {
        const MeasureDef *def = findMeasure(value.key);
        const MeasureRange *range = rangeFor(m_ranges, value.key);
        const RangeState state = rangeState(m_ranges, value.key, value.value);
        // A measure with no range gets empty range text. Only Below and Above mark the row as
        // outside.
        rows.append({def->name, formatMeasure(value.value, def->unit), range ? formatRange(*range) : QString(),
                     state == RangeState::Below || state == RangeState::Above});
    }
    return rows;
}

void TfmLandmarks::fillMeasures()
{
    const auto rows = measureRows();
    // The table is rebuilt on every refresh, so rows left over from an earlier view are removed.
    tblMeasures->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const auto &r = rows.at(row);
        const QStringList cells{r.name, r.value, r.range};
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells.at(column));
            if (r.outside)
                item->setBackground(kOutsideColour);
            tblMeasures->setItem(row, column, item);
        }
    }
}

void TfmLandmarks::btnPrintClick()
{
    // One report page with the member name and today's date in ISO form, holding the current set,
    // the picture and the same rows as the table.
    const kinetrix::reports::LandmarkReport report(
        {gsMemberName, QDate::currentDate().toString(Qt::ISODate), {{m_editing.set(), m_picture, measureRows()}}});
    m_showReport(this, report);
}

void TfmLandmarks::viewChosen(int index)
{
    const auto view = PostureView(cboView->itemData(index).toInt());
    // The question is asked only when points exist. Answering no puts the combo back on the
    // current view without reentering this slot.
    if (!m_editing.set().points.isEmpty() &&
        !Prompt::instance().askYesNo(u"다른 방향을 고르면 찍은 기준점이 지워집니다. 계속하시겠습니까?"_s, windowTitle())) {
        const QSignalBlocker blocker(cboView);
        cboView->setCurrentIndex(cboView->findData(int(m_editing.view())));
        return;
    }
    m_editing.setView(view);
    // The marker report belonged to the previous view, so it is cleared.
    lblMarkerReport->clear();
    refresh();
}

void TfmLandmarks::btnDetectMarkersClick()
{
    setCursor(Qt::WaitCursor);
    // Detection runs on the GUI thread, so the wait cursor is all the user sees until it ends.
    const MarkerDetection detection = detectMarkers(m_picture, m_markerColour);
    unsetCursor();
    QList<QPointF> centres;
    for (const DetectedMarker &marker : detection.markers)
        centres << marker.centre;
    // Only the marker centres are passed on. The current view decides which landmarks they can
    // fill.
    const MarkerAssignment assignment = assignMarkers(m_editing.view(), centres);
    m_editing.takeMarkers(assignment);
    lblMarkerReport->setText(markerReport(detection, assignment));
    refresh();
}

void TfmLandmarks::btnClearClick()
{
    m_editing.clearPoints();
    refresh();
}

bool TfmLandmarks::save()
{
    return runGuarded([this] {
        // The result of the store's save is passed to saved(). If the save throws, the message is
        // skipped and save() returns false.
        m_editing.saved(LandmarkStore(m_db).save(m_imageId, m_editing.toStore()));
        Prompt::instance().message(u"자세 기준점을 저장했습니다."_s);
    });
}

bool TfmLandmarks::settle()
{
    // A read-only window never asks. Otherwise settleUnsavedWork may save, discard or cancel;
    // cancel yields false.
    return m_readOnly || settleUnsavedWork(m_editing.unsaved(), [this] { return save(); },
                                           u"저장하지 않은 자세 기준점이 있습니다. 저장할까요?"_s, u"기준점 저장"_s);
}

void TfmLandmarks::closeEvent(QCloseEvent *event)
{
    if (!settle()) {
        // Ignoring the event keeps the window open after a cancel.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfmLandmarks::reject()
{
    // Escape and the 닫기 button reach reject, so they go through the same check as closing the
    // window.
    if (settle())
        QDialog::reject();
}

void showLandmarkWindow(QWidget *parent, Database &db, const QString &imageId, const QByteArray &jpeg)
{
    // The marker colour is stored in the settings as a QRgb number. The window runs modally and is
    // destroyed on return.
    TfmLandmarks window(db, imageId, jpeg, QColor(QRgb(AppSettings::MarkerSettings::colour(settingsFolder()))),
                        defaultReportShower(), parent);
    window.exec();
}
