/*
 * Builds a monthly attendance sheet from AttendanceStore::monthlySheet. Each row is one member,
 * and the columns are centre, name and telephone, followed by one narrow column per day, D1 to
 * D31. A day cell shows a mark when its count is at least 1. A query, started by 확인, by FormShow
 * or through the month spin box's connection, resets the day range to the whole month, hides the
 * days the month does not have, and recolours the day headers. 적용 and 취소 only hide or show day
 * columns, without reading again. Member names come from the CUSTOMER_SEL_LOOK lookup, which is
 * read again only when the sheet lists a UID that is not yet cached.
 */
#include "TfmAttendanceMonthly.h"

#include "AttendanceMonth.h"
#include "AttendanceStore.h"
#include "DataGrid.h"
#include "ErrorBox.h"
#include "Prompt.h"
#include "UdmDBCommon.h"
#include "WaitCursor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
const QString kEvent = QStringLiteral("LESSON_ATTENDANCE_AIUD0");
const QString kMember = QStringLiteral("MEMBER_ID");
// dayColumn depends on this count matching the columns placed before the days in sheetColumns. Day
// 1 is grid column 3, and day 31 is column 33.
constexpr int kFixedColumns = 3; // centre, name, telephone
constexpr int kDayWidth = 26;

// The mark of an attended day: an orange disc with a white rim, visible on a selected row too.
QIcon attendanceMark()
{
    // The icon is painted once, on the first call, and shared by every marked cell. QPixmap needs
    // the application object, so the first call has to come after that object exists.
    static const QIcon mark = [] {
        QPixmap pixmap(14, 14);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 1.5));
        painter.setBrush(QColor(235, 110, 20));
        // Shrinking the rectangle by one pixel on each side keeps the 1.5-pixel white rim inside
        // the 14×14 pixmap.
        painter.drawEllipse(pixmap.rect().adjusted(1, 1, -1, -1));
        return QIcon(pixmap);
    }();
    return mark;
}

QVector<GridColumn> sheetColumns(const Dataset &centres, const Dataset &members)
{
    GridColumn centre = GridColumn::make(QStringLiteral("IS_ACTIVE"), QStringLiteral("센터"), 80);
    centre.lookup = GridLookup{&centres, QStringLiteral("ID"), QStringLiteral("C_NAME")};
    GridColumn name = GridColumn::make(kMember, QStringLiteral("회원명"), 90);
    name.lookup = GridLookup{&members, QStringLiteral("UID"), QStringLiteral("CNAME")};
    QVector<GridColumn> columns{centre, name, GridColumn::make(QStringLiteral("CTEL"), QStringLiteral("전화번호"), 110)};
    for (int day = 1; day <= AttendanceMonth::kMaxDays; ++day) {
        GridColumn c = GridColumn::make(QStringLiteral("D%1").arg(day), QString::number(day), kDayWidth);
        c.alignment = Qt::AlignCenter;
        c.sortable = false; // and so neither grouped
        c.filterable = false;
        // Any count of 1 or more shows the same mark, so 3 attendances look the same as 1. A count
        // of 0 or a null value converts to 0 and shows no icon.
        c.iconOf = [](const QVariant &count) { return count.toLongLong() >= 1 ? attendanceMark() : QIcon(); };
        columns << c;
    }
    return columns;
}

QSpinBox *spin(const char *name, int min, int max, int value)
{
    auto *box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(min, max);
    box->setValue(value);
    return box;
}
} // namespace

TfmAttendanceMonthly::TfmAttendanceMonthly(TdmDBCommon &dm, QWidget *parent)
    : CentreListWindow(dm, kEvent, QStringLiteral("IS_ACTIVE"), parent), spnYear(spin("spnYear", 1900, 9999, 2000)),
      spnMonth(spin("spnMonth", 1, 12, 1)), spnFrom(spin("spnFrom", 1, 31, 1)), spnTo(spin("spnTo", 1, 31, 31)),
      gridSheet(new DataGrid)
{
    setObjectName(QStringLiteral("TfmAttendanceMonthly"));
    setWindowTitle(QStringLiteral("출석표"));
    QLayout *bar = buildToolbar();
    gridSheet->setObjectName(QStringLiteral("gridSheet"));
    gridSheet->setReadOnly(true);
    gridSheet->setColumns(sheetColumns(m_dm.t_center, CUSTOMER_SEL_LOOK));
    QHeaderView *header = gridSheet->view()->header();
    header->setSectionsMovable(false);
    header->setStretchLastSection(false); // day 31 as narrow as the other days
    for (int day = 1; day <= AttendanceMonth::kMaxDays; ++day)
        header->setSectionResizeMode(dayColumn(day), QHeaderView::Fixed);
    trackCurrentMember(kMember);
    connect(spnMonth, &QSpinBox::valueChanged, this, &TfmAttendanceMonthly::btnSearchClick);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(gridSheet, 1);
}

QLayout *TfmAttendanceMonthly::buildToolbar()
{
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("조회년도")));
    bar->addWidget(spnYear);
    bar->addWidget(spnMonth);
    addCommands(bar, {{"btnSearch", QStringLiteral("확인"), [this] { requery(); }}});
    addCentreControl(bar);
    bar->addWidget(new QLabel(QStringLiteral("조회일자:")));
    bar->addWidget(spnFrom);
    bar->addWidget(new QLabel(QStringLiteral("~")));
    bar->addWidget(spnTo);
    addCommands(bar, {{"btnApply", QStringLiteral("적용"), [this] { btnApplyClick(); }},
                      {"btnCancel", QStringLiteral("취소"), [this] { btnCancelClick(); }},
                      {"btnHistory", QStringLiteral("개인기록"), [this] { showMemberHistory(kMember); }},
                      {"btnMemberInfo", QStringLiteral("인적사항"), [this] { showMemberInfo(kMember); }}});
    bar->addStretch();
    return bar;
}

// For example, day 5 gives 3 + 5 − 1 = 7.
int TfmAttendanceMonthly::dayColumn(int day) const { return kFixedColumns + day - 1; }

bool TfmAttendanceMonthly::dayColumnShown(int day) const
{
    return !gridSheet->view()->isColumnHidden(dayColumn(day));
}

void TfmAttendanceMonthly::FormShow()
{
    WaitCursor wait;
    CentreListWindow::FormShow();
    const QDate today = QDate::currentDate();
    {
        // Only the month box is connected to the search, so blocking it while both values are set
        // stops a query with the old year. The sheet is then loaded once, below.
        const QSignalBlocker block(spnMonth);
        spnYear->setValue(today.year());
        spnMonth->setValue(today.month());
    }
    requery();
}

void TfmAttendanceMonthly::showDays(int from, int to)
{
    const int monthDays = AttendanceMonth::daysIn(spnYear->value(), spnMonth->value());
    for (int day = 1; day <= AttendanceMonth::kMaxDays; ++day) {
        // Whether a day shows is left to AttendanceMonth::dayShown, which is given the month's
        // length and the chosen range.
        const bool shown = AttendanceMonth::dayShown(day, monthDays, from, to);
        // The model's flag and the view's hidden state are set together, so that what the grid
        // shows matches what is exported and printed.
        gridSheet->model()->column(dayColumn(day)).visible = shown; // exports and prints follow
        gridSheet->view()->setColumnHidden(dayColumn(day), !shown);
    }
}

void TfmAttendanceMonthly::colourDayHeaders(int year, int month)
{
    for (int day = 1; day <= AttendanceMonth::kMaxDays; ++day)
        gridSheet->model()->column(dayColumn(day)).headerColor = AttendanceMonth::dayHeaderColor(year, month, day);
    // The signal makes the header repaint with the new colours across every day column, because
    // setting headerColor on the column emits nothing itself.
    emit gridSheet->model()->headerDataChanged(Qt::Horizontal, dayColumn(1), dayColumn(AttendanceMonth::kMaxDays));
}

void TfmAttendanceMonthly::requery()
{
    const int year = spnYear->value();
    const int month = spnMonth->value();
    const int monthDays = AttendanceMonth::daysIn(year, month);
    // The maximum is lowered before the value is set, so the value lands on the month's length.
    // For February 2023 both become 28. spnFrom keeps its 1 to 31 range.
    spnTo->setMaximum(monthDays);
    spnTo->setValue(monthDays);
    showDays(1, monthDays);
    colourDayHeaders(year, month);
    runGuarded([&] {
        Dataset fresh = AttendanceStore(m_dm.connection()).monthlySheet(year, month);
        // The lookup is refreshed before showList, so new members already have names when their
        // rows appear.
        refreshMemberNames(fresh);
        showList(std::move(fresh), kMember);
    });
}

// The member lookup is read again only when the sheet lists someone it does not know yet.
void TfmAttendanceMonthly::refreshMemberNames(const Dataset &fresh)
{
    // With an empty cache and a non-empty sheet the lookup is always read. For example, on the
    // first query with 5 rows, known starts false. An empty sheet never forces a read.
    bool known = !m_knownMembers.isEmpty() || fresh.isEmpty();
    for (int r = 0; known && r < fresh.recordCount(); ++r)
        known = m_knownMembers.contains(fresh.value(r, kMember).toString().trimmed());
    if (known)
        return;
    CUSTOMER_SEL_LOOK.replaceRows(m_dm.connection().selectProc(QStringLiteral("CUSTOMER_SEL_LOOK")),
                                  QStringLiteral("UID"));
    // The cache is rebuilt from exactly what was just read, so a UID the lookup lacks leads to a
    // new read on every query that lists it.
    m_knownMembers.clear();
    for (int r = 0; r < CUSTOMER_SEL_LOOK.recordCount(); ++r)
        m_knownMembers.insert(CUSTOMER_SEL_LOOK.value(r, QStringLiteral("UID")).toString().trimmed());
}

void TfmAttendanceMonthly::btnApplyClick() { showDays(spnFrom->value(), spnTo->value()); }

// This passes the widest range, and dayShown still receives the month's length.
void TfmAttendanceMonthly::btnCancelClick() { showDays(1, AttendanceMonth::kMaxDays); }
