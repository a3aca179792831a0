/*
 * Shows one evaluation's result rows in a read-only grid, an optional table of landmark measures
 * and an editable opinion box, and turns them into prescription report data. The caller fills it
 * through setRows, setMeasures, setComments and the public customer fields. The grid displays
 * vtResult by pointer, so row colouring, video playback and reportData all read that one dataset
 * by record number. Videos and reports go out through the injected m_library.video and
 * m_showReport callbacks; each is called only when it is set.
 */
#include "TfmStaticResultView.h"

#include <QTableWidget>

#include "DataGrid.h"
#include "EvaluationTexts.h"
#include "Prompt.h"
#include "VisualTabOrder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using kinetrix::evaluation::ResultRow;
using kinetrix::reports::PrescriptionLine;
using kinetrix::reports::PrescriptionReportData;

namespace {
// Dataset field order; setRows appends each row's ten values in exactly this order, so the two
// lists must change together.
const QStringList kFields{QStringLiteral("no"),           QStringLiteral("id"),
                          QStringLiteral("body_point"),   QStringLiteral("check_item"),
                          QStringLiteral("practice_name"), QStringLiteral("practice_id"),
                          QStringLiteral("check_level"),  QStringLiteral("check_level_no"),
                          QStringLiteral("direction_kind"), QStringLiteral("previous")};

// Level text for grade 2 gives blue and grade 3 gives red; any other text gives an invalid QColor,
// which the row-colour callback treats as "leave the row uncoloured".
QColor levelColour(const QString &level)
{
    if (level == EvaluationTexts::gradeText(2))
        return Qt::blue;
    if (level == EvaluationTexts::gradeText(3))
        return Qt::red;
    return {};
}
} // namespace

void TfmStaticResultView::setMeasures(const QList<kinetrix::evaluation::MeasureLine> &lines)
{
    // Rows are resized first so setItem below always targets an existing row; old items beyond the
    // new count are dropped.
    tblMeasures->setRowCount(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        const auto &line = lines.at(row);
        const QStringList cells{line.view, line.name, line.value, line.previous, line.change, line.range};
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells.at(column));
            // An out-of-range measure tints every one of its six cells, not only the value cell.
            if (line.outside)
                item->setBackground(QColor(255, 205, 205));
            tblMeasures->setItem(row, column, item);
        }
    }
    // An empty list hides the table, so visits without measures show no empty header.
    tblMeasures->setVisible(!lines.isEmpty());
}

// vtResult starts as an empty dataset with the kFields columns, so the grid has columns before
// setRows is first called.
TfmStaticResultView::TfmStaticResultView(LibraryOpeners library, ReportShower showReport, QWidget *parent)
    : QDialog(parent), m_library(std::move(library)), m_showReport(std::move(showReport)), vtResult(kFields, {}),
      gridResult(new DataGrid(this)), memComments(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("TfmStaticResultView"));
    setWindowTitle(QStringLiteral("정적분석결과조회"));
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->setReadOnly(true);
    gridResult->setFilterRowVisible(false);
    gridResult->setGroupBoxVisible(false);
    GridColumn body = GridColumn::make(QStringLiteral("body_point"), QStringLiteral("신체부위"), 110);
    // Consecutive rows with equal body points merge into one cell; this relies on rows arriving
    // grouped by body point.
    body.mergeEqual = true;
    GridColumn item = GridColumn::make(QStringLiteral("check_item"), QStringLiteral("평가결과"), 180);
    item.mergeEqual = true;
    gridResult->setColumns({GridColumn::make(QStringLiteral("no"), QStringLiteral("No"), 40), body,
                            GridColumn::make(QStringLiteral("direction_kind"), QStringLiteral("좌/우"), 50), item,
                            GridColumn::make(QStringLiteral("check_level"), QStringLiteral("구분"), 50),
                            GridColumn::make(QStringLiteral("practice_name"), QStringLiteral("처방운동명"), 200),
                            GridColumn::make(QStringLiteral("previous"), QStringLiteral("이전"), 90)});
    // Called per record number; returns nullopt for uncoloured levels so the grid keeps its
    // default colours, otherwise only the second CellColors colour is set.
    gridResult->model()->setRowColors([this](int recNo) -> std::optional<CellColors> {
        const QColor colour = levelColour(vtResult.value(recNo, QStringLiteral("check_level")).toString());
        return colour.isValid() ? std::optional<CellColors>(CellColors{QColor(), colour}) : std::nullopt;
    });
    // The grid keeps a pointer to vtResult, so setRows replaces its contents in place and only
    // needs a reload afterwards.
    gridResult->setDataset(&vtResult);
    connect(gridResult, &DataGrid::recordDoubleClicked, this, &TfmStaticResultView::playVideo);

    tblMeasures = new QTableWidget(0, 6, this);
    tblMeasures->setObjectName(QStringLiteral("tblMeasures"));
    tblMeasures->setHorizontalHeaderLabels({QStringLiteral("측정면"), QStringLiteral("측정항목"), QStringLiteral("값"),
                                            QStringLiteral("이전"), QStringLiteral("변화"), QStringLiteral("정상범위")});
    tblMeasures->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblMeasures->setMaximumHeight(180);
    tblMeasures->hide();

    memComments->setObjectName(QStringLiteral("memComments"));
    memComments->setMaximumHeight(90);
    btnVideo = new QPushButton(QStringLiteral("영상보기"), this);
    btnVideo->setObjectName(QStringLiteral("btnVideo"));
    btnPrint = new QPushButton(QStringLiteral("운동처방출력"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    // With auto-default off, Enter does not press either button as the dialog's default.
    for (QPushButton *b : {btnVideo, btnPrint})
        b->setAutoDefault(false);
    // Uses the grid's current record; playVideo returns at once when there is none (negative
    // record number).
    connect(btnVideo, &QPushButton::clicked, this, [this] { playVideo(gridResult->currentRecNo()); });
    connect(btnPrint, &QPushButton::clicked, this, &TfmStaticResultView::btnPrintClick);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnVideo);
    buttons->addStretch();
    buttons->addWidget(btnPrint);
    auto *layout = new QVBoxLayout(this);
    // Stretch factor 1 gives the grid all spare height; the other widgets are capped by their
    // maximum heights.
    layout->addWidget(gridResult, 1);
    layout->addWidget(tblMeasures);
    layout->addWidget(new QLabel(QStringLiteral("종합의견"), this));
    layout->addWidget(memComments);
    layout->addLayout(buttons);
    resize(860, 600);
    keepVisualTabOrder(this);
}

void TfmStaticResultView::setComments(const QString &text) { memComments->setPlainText(text); }

void TfmStaticResultView::setRows(const QVector<ResultRow> &rows)
{
    // Builds the new data in a local dataset and moves it into vtResult in one step; "no" is a
    // 1-based running number, so three rows are numbered 1, 2, 3.
    Dataset table(kFields, {});
    int no = 0;
    for (const ResultRow &r : rows)
        table.appendRow({++no, r.id, r.bodyPoint, r.checkItem, r.practiceName, r.practiceId, r.checkLevel,
                         r.checkLevelNo, r.directionKind, r.previous});
    // Positions the dataset on its first record before it replaces vtResult.
    table.first();
    vtResult = std::move(table);
    // Needed because the grid only holds a pointer and does not see the replacement on its own.
    gridResult->reload();
}

void TfmStaticResultView::playVideo(int recNo)
{
    if (recNo < 0)
        return;
    // toInt yields 0 for empty or non-numeric text, so such rows count as having no exercise and
    // show the no-video message.
    const int practice = vtResult.value(recNo, QStringLiteral("practice_id")).toInt();
    if (practice <= 0) {
        Prompt::instance().message(EvaluationTexts::noVideo);
        return;
    }
    if (m_library.video)
        m_library.video(this, EvaluationTexts::videoCaption + vtResult.value(recNo, QStringLiteral("practice_name")).toString(),
                        practice);
}

PrescriptionReportData TfmStaticResultView::reportData() const
{
    // Values go to the layout as they are: nothing is quoted, so quotes print as typed.
    PrescriptionReportData data;
    data.customerName = CustomerName;
    data.customerTel = CustomerTel;
    // The date goes out already formatted as text.
    data.checkDate = EvaluationTexts::dateText(CheckDate);
    data.checkChasoo = CheckChasoo;
    data.comments = memComments->toPlainText();
    // One prescription line per dataset record, in the grid's row order, with id and level number
    // converted to int.
    for (int i = 0; i < vtResult.recordCount(); ++i) {
        const auto text = [&](const char *field) { return vtResult.value(i, QString::fromLatin1(field)).toString(); };
        data.lines.append(PrescriptionLine{vtResult.value(i, QStringLiteral("id")).toInt(), text("body_point"),
                                           text("direction_kind"), text("check_item"), text("check_level"),
                                           vtResult.value(i, QStringLiteral("check_level_no")).toInt(),
                                           text("practice_name"), text("previous")});
    }
    return data;
}

void TfmStaticResultView::btnPrintClick()
{
    // The report is rebuilt on every click, so an opinion edited since setComments is printed as
    // it now reads.
    const kinetrix::reports::PrescriptionReport report(reportData());
    if (m_showReport)
        m_showReport(this, report);
}
