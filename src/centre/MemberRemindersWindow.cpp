/*
 * Shows the two reminder lists in tabs, each a read-only grid over a Dataset owned by the window.
 * requery reads both lists from MemberReminderStore, and withTicks adds a TICK field to each.
 * applyFilter then narrows both lists by the centre and lecture combos and binds or reloads the
 * grids. Ticks live only in these client-side datasets, so a requery resets them. The SMS and
 * Excel buttons act on whichever tab is shown.
 */
#include "MemberRemindersWindow.h"

#include "CentreCodes.h"
#include "ColumnKit.h"
#include "DataGrid.h"
#include "GlobalVar.h"
#include "GridActions.h"
#include "Prompt.h"
#include "UdmDBCommon.h"
#include "VisualTabOrder.h"
#include "WaitCursor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QString kTick = QStringLiteral("TICK");
const QString kId = QStringLiteral("ID");
const QString kMember = QStringLiteral("MEMBER_UID");
const QString kOptOut = QStringLiteral("SMS_OPT_OUT");
const QString kTickMark = QStringLiteral("●");
const QString kNoneTicked = QStringLiteral("문자를 보낼 회원을 선택하세요.");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kAll = QStringLiteral("전체");

using ColumnKit::looked;
using ColumnKit::text;

// The rows with a TICK field: ticked unless the member refuses messages or has re-enrolled.
Dataset withTicks(const Dataset &rows) {
    // Each row is copied and given one value at the end, matching the TICK name appended to the
    // field list. A row with SMS_OPT_OUT 1, or with RENEWED 1 where that field exists, gets 0; any
    // other row gets 1. The absent list has no RENEWED field, so fieldIndex gives -1 and only the
    // opt-out decides.
    QStringList fields = rows.fieldNames();
    fields << kTick;
    const int optOut = rows.fieldIndex(kOptOut);
    const int renewed = rows.fieldIndex(QStringLiteral("RENEWED"));
    QVector<Dataset::Row> ticked;
    ticked.reserve(rows.allRows().size());
    for (Dataset::Row row : rows.allRows()) {
        const bool off = row.at(optOut).toInt() == 1 || (renewed >= 0 && row.at(renewed).toInt() == 1);
        row << (off ? 0 : 1);
        ticked << row;
    }
    return Dataset(fields, ticked);
}

GridColumn tickColumn(const Dataset &list) {
    // Shows ● for a TICK of 1. The lambda holds a reference to the window's list, not a copy, so
    // it reads whatever rows requery last moved in, and a toggle shows at the next repaint.
    GridColumn c = text("TICK", QStringLiteral("★"), 32);
    c.alignment = Qt::AlignCenter;
    c.filterable = false;
    c.valueOf = [&list](int recNo) { return list.value(recNo, kTick).toInt() == 1 ? kTickMark : QString(); };
    return c;
}

// A flag column that shows `shown` for 1 and nothing otherwise.
GridColumn flagColumn(const char *field, const QString &caption, const QString &shown, const Dataset &list) {
    GridColumn c = text(field, caption, 60);
    c.alignment = Qt::AlignCenter;
    const QString name = QString::fromLatin1(field);
    // The list is captured by reference and the field name and text by value. With RENEWED 1 the
    // cell shows 재등록; with 0 or null it is empty.
    c.valueOf = [&list, name, shown](int recNo) {
        return list.value(recNo, name).toInt() == 1 ? shown : QString();
    };
    return c;
}

GridColumn sessionsColumn(const Dataset &list) {
    GridColumn c = text("LEC_MONTH", QStringLiteral("사용/전체"), 70);
    c.alignment = Qt::AlignCenter;
    // Only count-based enrolments show used over total: USED_CNT 3 and LEC_MONTH 10 give "3/10".
    // Other kinds show an empty cell even though the column is bound to LEC_MONTH.
    c.valueOf = [&list](int recNo) -> QVariant {
        if (list.value(recNo, QStringLiteral("M_KIND")).toInt() != CentreCodes::kKindCount)
            return QString();
        return QStringLiteral("%1/%2")
            .arg(list.value(recNo, QStringLiteral("USED_CNT")).toInt())
            .arg(list.value(recNo, QStringLiteral("LEC_MONTH")).toInt());
    };
    return c;
}

QSpinBox *spin(const char *name, int minimum, int maximum, int value) {
    auto *box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

QPushButton *command(const char *name, const QString &caption) {
    auto *button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(caption);
    return button;
}

// Quotes a value for the filter expression by doubling each single quote, so a'b becomes 'a''b'
// and cannot end the literal early.
QString quoted(const QString &value) {
    QString doubled = value;
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}
} // namespace

MemberRemindersWindow::MemberRemindersWindow(TdmDBCommon &dm, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_kinds(CentreCodes::lookup(CentreCodes::memberKinds())),
      tabLists(new QTabWidget), cbbCenter(new QComboBox), cbbLecture(new QComboBox) {
    setObjectName(QStringLiteral("MemberRemindersWindow"));
    setWindowTitle(caption());
    setAttribute(Qt::WA_DeleteOnClose);
    // The spin boxes start from a default ReminderLimits, the same values counts() takes when
    // given no limits.
    const ReminderLimits limits;
    spnExpiringDays = spin("spnExpiringDays", 0, 365, limits.expiringDays);
    spnSessionsLeft = spin("spnSessionsLeft", 0, 999, limits.sessionsLeft);
    // The absent limit cannot go below 1, while the other two limits may be 0.
    spnAbsentDays = spin("spnAbsentDays", 1, 3650, limits.absentDays);
    cbbCenter->setObjectName(QStringLiteral("cbbCenter"));
    cbbLecture->setObjectName(QStringLiteral("cbbLecture"));

    // One centre column, naming the IS_ACTIVE code from the data module's centre list, is copied
    // into both grids.
    const GridColumn centre = looked("IS_ACTIVE", QStringLiteral("센터명"), 80, m_dm.t_center,
                                     QStringLiteral("ID"), QStringLiteral("C_NAME"));
    gridExpiring = makeGrid(
        "gridExpiring",
        {tickColumn(m_expiring), GridColumn::hidden(kId), GridColumn::hidden(kMember),
         GridColumn::hidden(QStringLiteral("LEC_CODE")), centre, text("CNAME", QStringLiteral("회원명"), 80),
         text("CTEL", QStringLiteral("전화번호"), 115), text("L_NAME", QStringLiteral("강좌명"), 120),
         looked("M_KIND", QStringLiteral("구분"), 50, m_kinds),
         text("START_DATE", QStringLiteral("시작일자"), 85), text("END_DATE", QStringLiteral("종료일자"), 85),
         sessionsColumn(m_expiring), text("LEFT_CNT", QStringLiteral("남은횟수"), 65),
         flagColumn("RENEWED", QStringLiteral("재등록"), QStringLiteral("재등록"), m_expiring),
         flagColumn("SMS_OPT_OUT", QStringLiteral("문자수신"), QStringLiteral("거부"), m_expiring)},
        m_expiring);
    gridAbsent = makeGrid(
        "gridAbsent",
        {tickColumn(m_absent), GridColumn::hidden(kId), GridColumn::hidden(kMember),
         GridColumn::hidden(QStringLiteral("LEC_CODE")), centre, text("CNAME", QStringLiteral("회원명"), 80),
         text("CTEL", QStringLiteral("전화번호"), 115), text("L_NAME", QStringLiteral("강좌명"), 120),
         looked("M_KIND", QStringLiteral("구분"), 50, m_kinds),
         text("END_DATE", QStringLiteral("종료일자"), 85),
         text("LAST_DATE", QStringLiteral("최근출석일"), 85),
         text("ABSENT_DAYS", QStringLiteral("미출석일수"), 75),
         flagColumn("SMS_OPT_OUT", QStringLiteral("문자수신"), QStringLiteral("거부"), m_absent)},
        m_absent);

    auto *expiringPage = new QWidget;
    auto *expiringBar = new QHBoxLayout;
    expiringBar->addWidget(new QLabel(QStringLiteral("종료일까지")));
    expiringBar->addWidget(spnExpiringDays);
    expiringBar->addWidget(new QLabel(QStringLiteral("일 이내, 또는 남은 횟수")));
    expiringBar->addWidget(spnSessionsLeft);
    expiringBar->addWidget(new QLabel(QStringLiteral("회 이하")));
    expiringBar->addStretch();
    auto *expiringLayout = new QVBoxLayout(expiringPage);
    expiringLayout->addLayout(expiringBar);
    expiringLayout->addWidget(gridExpiring, 1);
    tabLists->addTab(expiringPage, QStringLiteral("종료 예정"));

    auto *absentPage = new QWidget;
    auto *absentBar = new QHBoxLayout;
    absentBar->addWidget(new QLabel(QStringLiteral("마지막 출석 후")));
    absentBar->addWidget(spnAbsentDays);
    absentBar->addWidget(new QLabel(QStringLiteral("일 이상 미출석")));
    absentBar->addStretch();
    auto *absentLayout = new QVBoxLayout(absentPage);
    absentLayout->addLayout(absentBar);
    absentLayout->addWidget(gridAbsent, 1);
    tabLists->addTab(absentPage, QStringLiteral("장기 미출석"));
    tabLists->setObjectName(QStringLiteral("tabLists"));

    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("센터")));
    bar->addWidget(cbbCenter);
    bar->addWidget(new QLabel(QStringLiteral("강좌")));
    bar->addWidget(cbbLecture);
    QPushButton *btnSearch = command("btnSearch", QStringLiteral("조회"));
    QPushButton *btnSelectAll = command("btnSelectAll", QStringLiteral("전체선택"));
    QPushButton *btnDeselectAll = command("btnDeselectAll", QStringLiteral("전체해제"));
    QPushButton *btnSms = command("btnSMS", QStringLiteral("문자전송"));
    QPushButton *btnExcel = command("btnExcel", QStringLiteral("엑셀저장"));
    for (QPushButton *button : {btnSearch, btnSelectAll, btnDeselectAll, btnSms, btnExcel})
        bar->addWidget(button);
    bar->addStretch();
    connect(btnSearch, &QPushButton::clicked, this, &MemberRemindersWindow::requery);
    connect(btnSelectAll, &QPushButton::clicked, this, [this] { setAllTicks(true); });
    connect(btnDeselectAll, &QPushButton::clicked, this, [this] { setAllTicks(false); });
    connect(btnSms, &QPushButton::clicked, this, &MemberRemindersWindow::btnSmsClick);
    connect(btnExcel, &QPushButton::clicked, this, &MemberRemindersWindow::btnExcelClick);
    // Choosing a centre or lecture only refilters the lists already read. activated fires on user
    // choice, not on the fill done in showEvent.
    connect(cbbCenter, &QComboBox::activated, this, &MemberRemindersWindow::applyFilter);
    connect(cbbLecture, &QComboBox::activated, this, &MemberRemindersWindow::applyFilter);
    // valueChanged fires on every step, so each change of a limit reads both lists from the server
    // again.
    for (QSpinBox *box : {spnExpiringDays, spnSessionsLeft, spnAbsentDays})
        connect(box, &QSpinBox::valueChanged, this, &MemberRemindersWindow::requery);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(tabLists, 1);
    keepVisualTabOrder(this);
}

// The list is captured by reference in the lambdas, so it must be one of the window's own
// Datasets, which live as long as the grids.
DataGrid *MemberRemindersWindow::makeGrid(const char *name, const QVector<GridColumn> &columns,
                                          Dataset &list) {
    auto *grid = new DataGrid;
    grid->setObjectName(QString::fromLatin1(name));
    grid->setReadOnly(true);
    grid->setColumns(columns);
    // A click on the tick cell, or a double click on the row, ticks or unticks the member.
    connect(grid->view(), &QAbstractItemView::clicked, this, [this, grid, &list](const QModelIndex &index) {
        if (grid->model()->columnOf(kTick) == index.column())
            toggleTick(grid, list, grid->model()->recNo(index));
    });
    connect(
        grid->view(), &QAbstractItemView::doubleClicked, this, [this, grid, &list](const QModelIndex &index) {
            if (grid->model()->columnOf(kTick) != index.column()) // that cell's own click has toggled already
                toggleTick(grid, list, grid->model()->recNo(index));
        });
    // The focused row's UID is copied into the shared gsMemberUID. No row, or a blank UID, leaves
    // the previous value in place.
    connect(grid, &DataGrid::currentRecordChanged, this, [&list](int recNo) {
        const QString uid = recNo < 0 ? QString() : list.value(recNo, kMember).toString().trimmed();
        if (!uid.isEmpty())
            gsMemberUID = uid;
    });
    return grid;
}

void MemberRemindersWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The combo fills and the first query run only on the first show; showing the window again
    // keeps the current lists and ticks.
    if (m_shown)
        return;
    m_shown = true;
    WaitCursor wait;
    m_dm.SetCenter(cbbCenter);
    fillLectures();
    requery();
}

void MemberRemindersWindow::fillLectures() {
    cbbLecture->clear();
    // The leading 전체 item carries an empty string, which applyFilter treats as no lecture
    // condition. Each lecture ID is trimmed before it becomes item data.
    cbbLecture->addItem(kAll, QString());
    const Dataset &lectures = m_dm.LESSON_SEL_LOOK;
    for (int i = 0; i < lectures.recordCount(); ++i)
        cbbLecture->addItem(lectures.value(i, QStringLiteral("L_NAME")).toString(),
                            lectures.value(i, kId).toString().trimmed());
}

void MemberRemindersWindow::requery() {
    runGuarded([this] {
        MemberReminderStore store(m_dm.connection());
        // Both lists are read into locals and moved in only after both reads return, so a throw
        // from the second read leaves both earlier lists in place.
        Dataset expiring =
            withTicks(store.expiring(today, spnExpiringDays->value(), spnSessionsLeft->value()));
        Dataset absent = withTicks(store.absent(today, spnAbsentDays->value()));
        m_expiring = std::move(expiring);
        m_absent = std::move(absent);
    });
    // The combos' current conditions are applied to the newly read lists, and their grids reload.
    applyFilter();
    emit listRefreshed();
}

void MemberRemindersWindow::applyFilter() {
    QStringList parts;
    // Centre 3 and lecture L1 give "IS_ACTIVE = 3 and LEC_CODE = 'L1'". A centre value of 0 or
    // less, or the empty lecture of 전체, adds no condition; with neither, the expression is empty.
    if (const int centre = cbbCenter->currentData().toInt(); centre > 0)
        parts << QStringLiteral("IS_ACTIVE = %1").arg(centre);
    if (const QString lecture = cbbLecture->currentData().toString(); !lecture.isEmpty())
        parts << QStringLiteral("LEC_CODE = ") + quoted(lecture);
    const QString expression = parts.join(QStringLiteral(" and "));
    for (auto [list, grid] : {std::pair{&m_expiring, gridExpiring}, std::pair{&m_absent, gridAbsent}}) {
        list->setFilter(expression);
        list->setFiltered(true);
        // A grid is bound to its list on the first call and only reloaded after that.
        if (grid->model()->dataset() != list)
            grid->setDataset(list);
        else
            grid->reload();
    }
}

DataGrid *MemberRemindersWindow::shownGrid() const {
    // Tab 1 is the absent page, added second in the constructor; any other index means the
    // expiring page.
    return tabLists->currentIndex() == 1 ? gridAbsent : gridExpiring;
}

Dataset &MemberRemindersWindow::shownList() {
    return tabLists->currentIndex() == 1 ? m_absent : m_expiring;
}

const Dataset &MemberRemindersWindow::shownList() const {
    return tabLists->currentIndex() == 1 ? m_absent : m_expiring;
}

void MemberRemindersWindow::toggleTick(DataGrid *grid, Dataset &list, int recNo) {
    if (recNo < 0 || list.value(recNo, kOptOut).toInt() == 1)
        return; // a member who refuses messages is never ticked
    // The tick is flipped through the dataset's cursor: it moves to the clicked record, toggles
    // TICK between 0 and 1, then moves back to the record that was current.
    const int keep = list.recNo();
    list.moveTo(recNo);
    list.setValue(kTick, list.value(kTick).toInt() == 1 ? 0 : 1);
    list.moveTo(keep);
    // The tick cell is computed by valueOf from the dataset, so the viewport is repainted by hand.
    grid->view()->viewport()->update();
}

void MemberRemindersWindow::setAllTicks(bool ticked) {
    // Works only on the shown tab. Opt-out rows get 0 either way, while re-enrolled rows, which
    // withTicks leaves unticked, are ticked by select all.
    Dataset &list = shownList();
    const int keep = list.recNo();
    for (int recNo = 0; recNo < list.recordCount(); ++recNo) {
        list.moveTo(recNo);
        list.setValue(kTick, ticked && list.value(kOptOut).toInt() != 1 ? 1 : 0);
    }
    list.moveTo(keep);
    shownGrid()->view()->viewport()->update();
}

QList<SmsRecipient> MemberRemindersWindow::tickedRecipients() const {
    const Dataset &list = shownList();
    QList<SmsRecipient> recipients;
    for (int recNo = 0; recNo < list.recordCount(); ++recNo) {
        const QString tel = list.value(recNo, QStringLiteral("CTEL")).toString();
        // A row is skipped unless it is ticked, does not refuse messages and has a non-blank
        // telephone.
        if (list.value(recNo, kTick).toInt() != 1 || list.value(recNo, kOptOut).toInt() == 1 ||
            tel.trimmed().isEmpty())
            continue;
        SmsRecipient r;
        r.cname = list.value(recNo, QStringLiteral("CNAME")).toString();
        r.ctel = tel;
        r.lecture = list.value(recNo, QStringLiteral("L_NAME")).toString();
        // A null END_DATE gives an invalid date whose text is empty. A null LEFT_CNT gives an
        // empty sessionsLeft rather than 0.
        r.endDate = list.value(recNo, QStringLiteral("END_DATE")).toDate().toString(kDateFormat);
        const QVariant left = list.value(recNo, QStringLiteral("LEFT_CNT"));
        r.sessionsLeft = left.isNull() ? QString() : QString::number(left.toInt());
        recipients << r;
    }
    return recipients;
}

void MemberRemindersWindow::btnSmsClick() {
    const QList<SmsRecipient> recipients = tickedRecipients();
    // With nothing ticked the user is asked to choose members. Sending is left to
    // memberHooks.sendSms, and when no hook is set the click does nothing.
    if (recipients.isEmpty()) {
        Prompt::instance().message(kNoneTicked);
        return;
    }
    if (memberHooks.sendSms)
        memberHooks.sendSms(this, recipients);
}

void MemberRemindersWindow::btnExcelClick() {
    // Exports the grid on the shown tab, with the application folder passed to the export dialog.
    GridActions::exportWithDialog(*shownGrid(), gsAppFolder);
}
