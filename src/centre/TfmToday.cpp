/*
 * Daily summary window: four read-only grids filled from one DaySummaryStore read for the chosen
 * date, each filtered by centre. Each PanelParts pairs a panel's own dataset with its grid and the
 * field its centre filter uses. The Panel enum indexes both m_panels and the array built in
 * btnSearchClick, so their orders must match. On first show the window sets today's date,
 * refreshes the lookups, fills the centre box and reads. After that, a date change reads again,
 * while a centre choice only re-filters the rows already read.
 */
#include "TfmToday.h"

#include "CashColumns.h"
#include "CashBookStore.h"
#include "CentreCodes.h"
#include "DataGrid.h"
#include "DaySummaryStore.h"
#include "DialogFields.h"
#include "ProductSale.h"
#include "ProductStore.h"
#include "Prompt.h"
#include "SaleColumns.h"
#include "TodayColumns.h"
#include "UdmDBCommon.h"
#include "VisualTabOrder.h"
#include "WaitCursor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kId = QStringLiteral("ID");

// These are the sale fields passed to saleColumns for the sales panel.
QStringList todaySaleFields()
{
    return {kId,
            QStringLiteral("ITEM_ID"),
            QStringLiteral("S_QTY"),
            QStringLiteral("Q_PRICE"),
            QStringLiteral("T_PRICE"),
            QStringLiteral("PAYED"),
            QStringLiteral("PAY_WAY"),
            QStringLiteral("CENTER_ID")};
}

// An empty day shows its totals as 0, not blank.
QVector<GridColumn> withZeroTotals(QVector<GridColumn> columns)
{
    // Only the Sum footers get the "#,0" format; the counted footers keep theirs.
    for (GridColumn &c : columns)
        if (c.summary == SummaryKind::Sum)
            c.summaryFormat = QStringLiteral("#,0");
    return columns;
}
} // namespace

// m_panels lists the datasets in Panel order. The first two panels filter on is_active and the
// sales and cash panels on center_id.
TfmToday::TfmToday(TdmDBCommon &dm, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_newOrRenew(CentreCodes::lookup(CentreCodes::newOrRenew())),
      m_pays(CentreCodes::lookup(CentreCodes::payKinds())), m_payWays(CentreCodes::lookup(ProductSale::payWays())),
      m_panels{PanelParts{&LESSON_CUSTOMER_MIXSEL, QStringLiteral("is_active")},
               PanelParts{&LESSON_ATTENDANCE_SELDATE, QStringLiteral("is_active")},
               PanelParts{&PRODUCT_SALE_SEL, QStringLiteral("center_id")},
               PanelParts{&CASH_INOUT_SELDATE, QStringLiteral("center_id")}},
      dtpDate(DialogFields::dateBox(this, "dtpDate")), cbbCenter(new QComboBox(this))
{
    setObjectName(QStringLiteral("TfmToday"));
    setWindowTitle(QStringLiteral("일일통계"));
    setAttribute(Qt::WA_DeleteOnClose);
    cbbCenter->setObjectName(QStringLiteral("cbbCenter"));
    buildControls();
    keepVisualTabOrder(this);
    connect(dtpDate, &QDateEdit::dateChanged, this, &TfmToday::btnSearchClick);
    // QComboBox::activated fires only on a user choice, so filling the box in FormShow does not
    // start a re-filter.
    connect(cbbCenter, &QComboBox::activated, this, &TfmToday::centerClosed);
}

TfmToday::~TfmToday() = default;

void TfmToday::buildControls()
{
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("날짜:")));
    bar->addWidget(dtpDate);
    bar->addWidget(new QLabel(QStringLiteral("센터")));
    bar->addWidget(cbbCenter);
    auto *search = new QPushButton(QStringLiteral("조회"));
    search->setObjectName(QStringLiteral("btnSearch"));
    connect(search, &QPushButton::clicked, this, &TfmToday::btnSearchClick);
    bar->addWidget(search);
    bar->addStretch();

    auto *panels = new QGridLayout;
    // buildPanel stores each grid in m_panels, so it must run for a panel before grid(panel) is
    // used on the next lines.
    panels->addWidget(buildPanel(Enrolments, QStringLiteral("수강등록현황"), "gridLecture"), 0, 0);
    panels->addWidget(buildPanel(Attendance, QStringLiteral("회원출석현황"), "gridAttendance"), 0, 1);
    panels->addWidget(buildPanel(Sales, QStringLiteral("상품판매현황"), "gridSale"), 1, 0);
    panels->addWidget(buildPanel(Cash, QStringLiteral("수입/지출현황"), "gridCash"), 1, 1);
    grid(Enrolments)->setColumns(withZeroTotals(todayEnrolmentColumns({m_dm.LESSON_SEL_LOOK, m_newOrRenew, m_pays})));
    grid(Attendance)->setColumns(todayAttendanceColumns());
    grid(Sales)->setColumns(
        withZeroTotals(saleColumns({m_dm.t_center, m_dm.PRODUCTS_SEL_LOOK, m_payWays}, todaySaleFields())));
    grid(Cash)->setColumns(withZeroTotals(cashDayColumns(m_dm.t_center, m_dm.CASH_INOUT_KIND_SEL_LOOK)));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(panels, 1);
}

QWidget *TfmToday::buildPanel(Panel panel, const QString &caption, const char *gridName)
{
    auto *box = new QGroupBox(caption);
    auto *grid = new DataGrid(box);
    grid->setObjectName(QString::fromLatin1(gridName));
    grid->setReadOnly(true);
    (new QVBoxLayout(box))->addWidget(grid);
    m_panels[panel].grid = grid;
    // Filtering is turned on with no filter set, which shows every row until a centre is chosen.
    m_panels[panel].rows->setFiltered(true);
    return box;
}

void TfmToday::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // FormShow runs only on the first show. Later shows, after the window was hidden, keep the
    // date and the rows.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfmToday::FormShow()
{
    WaitCursor wait;
    {
        // The signal is blocked so that setting today's date does not start a read before the
        // lookups and the centre box are ready. btnSearchClick runs at the end instead.
        const QSignalBlocker blocker(dtpDate);
        dtpDate->setDate(QDate::currentDate());
    }
    refreshLookups();
    m_dm.SetCenter(cbbCenter);
    btnSearchClick();
}

void TfmToday::refreshLookups()
{
    runGuarded([this] {
        Database &db = m_dm.connection();
        m_dm.LESSON_SEL_LOOK.replaceRows(db.selectProc(QStringLiteral("LESSON_SEL_LOOK")), kId);
        ProductStore(db).refreshLookup(m_dm.PRODUCTS_SEL_LOOK);
        m_dm.CASH_INOUT_KIND_SEL_LOOK.replaceRows(CashBookStore(db).accountLookup(), kId);
    });
}

void TfmToday::btnSearchClick()
{
    WaitCursor wait;
    DaySummary day;
    // If the read fails, the panels keep their previous rows and panelsRead is not emitted.
    if (!runGuarded([&] { day = DaySummaryStore(m_dm.connection()).read(dtpDate->date()); }))
        return;
    // This array is in Panel order, so entry p goes to m_panels[p].
    const std::array<Dataset *, 4> fresh{&day.enrolments, &day.attendance, &day.sales, &day.cash};
    for (int p = 0; p < int(m_panels.size()); ++p) {
        PanelParts &panel = m_panels.at(p);
        // Rows are replaced in the panel's own dataset, keyed on ID. The dataset is attached to
        // its grid on the first read, and later reads just reload it.
        panel.rows->replaceRows(*fresh.at(p), kId);
        if (panel.grid->model()->dataset() != panel.rows)
            panel.grid->setDataset(panel.rows);
        else
            panel.grid->reload();
    }
    emit panelsRead();
}

void TfmToday::centerClosed()
{
    const int centre = cbbCenter->currentData().toInt();
    for (PanelParts &panel : m_panels) {
        // A centre of 0 or less means all centres and gives an empty filter. Example: centre 3 on
        // the sales panel gives "center_id = 3".
        panel.rows->setFilter(centre > 0 ? QStringLiteral("%1 = %2").arg(panel.centreField).arg(centre) : QString());
        panel.rows->setFiltered(true); // an empty filter shows every row
        panel.grid->reload();
    }
}
