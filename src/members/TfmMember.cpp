/*
 * Shows the member list for a span of registration years, with a side panel for the focused
 * member's details, photo, lessons and attendance. The list is the data module's CUSTOMER_SEL
 * dataset, which the grid displays directly. The year span last opened is kept, so refreshes and
 * server events re-read the same span. Dialogs open through MemberWindowHooks. Writes raise
 * IsMyAction, so the server event echoing this window's own change is skipped; the window
 * refreshes itself after the write. Database steps run inside runGuarded.
 */
#include "TfmMember.h"

#include "AppSettings.h"
#include "CommonTexts.h"
#include "DataGrid.h"
#include "GlobalVar.h"
#include "GridActions.h"
#include "IniFile.h"
#include "MemberStore.h"
#include "Prompt.h"
#include "ScrollingColumn.h"
#include "UdmDBCommon.h"
#include "VisualTabOrder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("회원관리");
// This is the only server event the window reacts to; onServerEvent ignores any other name.
const QString kCustomerEvent = QStringLiteral("CUSTOMER_AIUD_event");
const QString kFilterPrompt = QStringLiteral("필터를 적용하려면 이곳을 클릭하세요");
const QString kNoRecipients = QStringLiteral("전송대상 리스트가 없습니다. 명단을 먼저 선택하세요.");
const QString kPrintTitle = QStringLiteral("회원 등록현황");
const QString kLayoutName = QStringLiteral("gridMember");
// The photo is read per focused member by its UID; the list itself does not carry it.
const QString kPhotoStatement = QStringLiteral("select photo from customer where uid = :uid");
const QString kUid = QStringLiteral("UID");

// A 10-pixel circle is drawn inside a 12×12 transparent pixmap, leaving a 1-pixel margin for the
// antialiased edge.
QIcon sexIcon(const QColor &colour)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(1, 1, 10, 10);
    return QIcon(pixmap);
}

// The centre column shows the C_NAME of the centres row whose ID equals IS_ACTIVE. The lookup
// keeps a pointer to centres, so that dataset has to outlive the grid. SEX values "남" and "여" get
// coloured icons, and other values get none.
QVector<GridColumn> memberColumns(const Dataset &centres)
{
    auto col = [](const char16_t *field, const char16_t *caption, int width = 90) {
        return GridColumn::make(QString::fromUtf16(field), QString::fromUtf16(caption), width);
    };
    // Hidden columns keep a field in the grid's column set without showing it. They get a caption
    // only when one is passed.
    auto hidden = [](const char16_t *field, const char16_t *caption = u"") {
        GridColumn c = GridColumn::hidden(QString::fromUtf16(field));
        c.caption = QString::fromUtf16(caption);
        return c;
    };
    GridColumn centre = col(u"IS_ACTIVE", u"센터명");
    centre.lookup = GridLookup{&centres, QStringLiteral("ID"), QStringLiteral("C_NAME")};
    GridColumn sex = col(u"SEX", u"성별", 55);
    sex.alignment = Qt::AlignCenter;
    sex.icons.insert(QStringLiteral("남"), sexIcon(QColor(0x3b, 0x6e, 0xd6)));
    sex.icons.insert(QStringLiteral("여"), sexIcon(QColor(0xe0, 0x4f, 0x7a)));
    GridColumn age = col(u"CAGE", u"나이", 50);
    age.alignment = Qt::AlignRight | Qt::AlignVCenter;
    GridColumn regDate = col(u"REG_DATE", u"등록일자", 85);
    regDate.alignment = Qt::AlignCenter;
    return {hidden(u"UID"),
            regDate,
            centre,
            col(u"CNAME", u"회원명", 80),
            sex,
            age,
            col(u"CTEL", u"전화번호", 110),
            col(u"JOBKIND", u"직업"),
            col(u"CEMAIL", u"이메일", 140),
            hidden(u"CBIGO"),
            hidden(u"HOBBY"),
            hidden(u"PURPOSE", u"수련목적"),
            col(u"BLOOD", u"혈액형", 60),
            col(u"BLOOD_PRESSURE", u"혈압", 60),
            hidden(u"BODY_STATUS"),
            col(u"FOOD_KIND", u"식습관"),
            col(u"FOOD_HOW_MUCH", u"식사량", 60),
            col(u"FOOD_HOW_OFTEN", u"식사회수", 70),
            col(u"HOW_TO_COME", u"수련경로"),
            col(u"HOW_TO_COME_ETC", u"수련경로기타"),
            col(u"PURPOSE_DESC", u"수련목적", 160),
            hidden(u"PURPOSE_ETC", u"수련목적기타")};
}

// LEC_CODE is shown as the lesson name looked up in lessons by ID. The pointer is kept, so the
// lookup follows later refills of that dataset.
QVector<GridColumn> lessonColumns(const Dataset &lessons)
{
    GridColumn lesson = GridColumn::make(QStringLiteral("LEC_CODE"), QStringLiteral("강의명"), 110);
    lesson.lookup = GridLookup{&lessons, QStringLiteral("ID"), QStringLiteral("L_NAME")};
    return {GridColumn::make(QStringLiteral("REG_DATE"), QStringLiteral("등록일자"), 80), lesson,
            GridColumn::make(QStringLiteral("START_DATE"), QStringLiteral("시작일자"), 80),
            GridColumn::make(QStringLiteral("LEC_MONTH"), QStringLiteral("개월"), 40)};
}

// The lesson column's footer counts the attendance rows in the given format.
QVector<GridColumn> attendanceColumns()
{
    GridColumn lesson = GridColumn::make(QStringLiteral("L_NAME"), QStringLiteral("강좌명"), 110);
    lesson.summary = SummaryKind::Count;
    lesson.summaryFormat = QStringLiteral("#, (일)");
    return {lesson, GridColumn::make(QStringLiteral("ATT_DATE"), QStringLiteral("출석일자"), 80),
            GridColumn::make(QStringLiteral("IN_TIME"), QStringLiteral("시간"), 50)};
}

QLineEdit *readOnlyEdit(const QString &name)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}

// Buttons are appended in call order, so the top bar's order follows the calls in buildTopBar. A
// tooltip is set only when a hint is given.
QPushButton *button(QHBoxLayout *bar, const QString &name, const QString &text, const QString &hint = {})
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    bar->addWidget(b);
    return b;
}
} // namespace

// m_hooks is moved in, and any hook may be empty, so each caller checks its hook before use. The
// years are set after the controls exist and before the first show loads anything.
TfmMember::TfmMember(TdmDBCommon &dm, MemberWindowHooks hooks, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("TfmMember"));
    setWindowTitle(kCaption);
    keepVisualTabOrder(this);
    // Closing the window also deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    const QDate today = QDate::currentDate();
    edtEndYear->setValue(today.year());
    edtStartYear->setValue(defaultStartYear(today));
    connect(&m_dm, &TdmDBCommon::serverEvent, this, &TfmMember::onServerEvent);
}

TfmMember::~TfmMember() = default;

// The start year goes back one year before April. Example: 2024-03-15 gives 2023, and 2024-04-01
// gives 2024.
int TfmMember::defaultStartYear(const QDate &today) { return today.month() >= 4 ? today.year() : today.year() - 1; }

// The same path serves to restore the layout in FormShow and to save columns in
// btnSaveColumnsClick.
QString TfmMember::layoutFile() const { return settingsFolder() + AppSettings::memberGridFileName(); }

// gridMember is created first because buildTopBar and buildContextMenu connect to it.
void TfmMember::buildControls()
{
    gridMember = new DataGrid;
    gridMember->setObjectName(QStringLiteral("gridMember"));
    gridMember->setColumns(memberColumns(m_dm.t_center));
    gridMember->setMultiSelect(true);
    gridMember->setFilterPrompt(kFilterPrompt);
    // Every focus change refreshes the side panel, and a double-click on a record edits it, as the
    // edit button does.
    connect(gridMember, &DataGrid::currentRecordChanged, this, &TfmMember::showFocusedMember);
    connect(gridMember, &DataGrid::recordDoubleClicked, this, &TfmMember::btnEditClick);

    auto *splitter = new QSplitter;
    splitter->addWidget(buildSidePanel());
    splitter->addWidget(gridMember);
    // The grid, not the side panel, takes any extra width.
    splitter->setStretchFactor(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildTopBar());
    layout->addWidget(splitter, 1);
    buildContextMenu();
}

QWidget *TfmMember::buildTopBar()
{
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    edtStartYear = new QSpinBox;
    edtStartYear->setObjectName(QStringLiteral("edtStartYear"));
    edtEndYear = new QSpinBox;
    edtEndYear->setObjectName(QStringLiteral("edtEndYear"));
    for (QSpinBox *year : {edtStartYear, edtEndYear}) {
        year->setRange(1000, 9999);
        // Both spin boxes are filtered by this window, so eventFilter sees their clicks.
        year->installEventFilter(this);
        for (QObject *child : year->children())
            child->installEventFilter(this); // clicks land on the inner line edit
    }
    cbbCenter = new QComboBox;
    cbbCenter->setObjectName(QStringLiteral("cbbCenter"));
    // activated fires only on a user's choice, so the setCurrentIndex in btnCenterClick does not
    // re-apply the filter.
    connect(cbbCenter, &QComboBox::activated, this, &TfmMember::cbbCenterCloseUp);

    row->addWidget(new QLabel(QStringLiteral("등록년도:")));
    row->addWidget(edtStartYear);
    row->addWidget(new QLabel(QStringLiteral("~")));
    row->addWidget(edtEndYear);
    connect(button(row, QStringLiteral("btnSearch"), QStringLiteral("조회")), &QPushButton::clicked, this,
            &TfmMember::btnSearchClick);
    row->addWidget(cbbCenter);
    const QString centreHint = QStringLiteral("센터등록");
    connect(button(row, QStringLiteral("btnCenter"), centreHint, centreHint), &QPushButton::clicked, this,
            &TfmMember::btnCenterClick);
    connect(button(row, QStringLiteral("btnHistory"), QStringLiteral("개인기록")), &QPushButton::clicked, this,
            &TfmMember::btnHistoryClick);
    connect(button(row, QStringLiteral("btnAdd"), QStringLiteral("등록")), &QPushButton::clicked, this,
            &TfmMember::btnAddClick);
    connect(button(row, QStringLiteral("btnEdit"), QStringLiteral("수정")), &QPushButton::clicked, this,
            &TfmMember::btnEditClick);
    connect(button(row, QStringLiteral("btnDelete"), QStringLiteral("삭제")), &QPushButton::clicked, this,
            &TfmMember::btnDeleteClick);
    const QString smsHint = QStringLiteral("문자전송");
    btnSMS = button(row, QStringLiteral("btnSMS"), smsHint, smsHint);
    connect(btnSMS, &QPushButton::clicked, this, &TfmMember::btnSMSClick);
    chkFilter = new QCheckBox(QStringLiteral("필터"));
    chkFilter->setObjectName(QStringLiteral("chkFilter"));
    // The filter and group boxes switch grid features directly, without going through this window.
    connect(chkFilter, &QCheckBox::toggled, gridMember, &DataGrid::setFilterRowVisible);
    chkGroup = new QCheckBox(QStringLiteral("그룹"));
    chkGroup->setObjectName(QStringLiteral("chkGroup"));
    connect(chkGroup, &QCheckBox::toggled, gridMember, &DataGrid::setGroupBoxVisible);
    row->addWidget(chkFilter);
    row->addWidget(chkGroup);
    const QString printHint = QStringLiteral("출력"), excelHint = QStringLiteral("엑셀저장"),
                  columnsHint = QStringLiteral("컬럼저장");
    connect(button(row, QStringLiteral("btnPrint"), printHint, printHint), &QPushButton::clicked, this,
            &TfmMember::btnPrintClick);
    connect(button(row, QStringLiteral("btnExcel"), excelHint, excelHint), &QPushButton::clicked, this,
            &TfmMember::btnExcelClick);
    connect(button(row, QStringLiteral("btnSaveColumns"), columnsHint, columnsHint), &QPushButton::clicked, this,
            &TfmMember::btnSaveColumnsClick);
    row->addStretch();
    return bar;
}

QWidget *TfmMember::buildSidePanel()
{
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);

    auto *basic = new QGroupBox(QStringLiteral("회원 기본정보"));
    auto *form = new QFormLayout(basic);
    edtRegDate = readOnlyEdit(QStringLiteral("edtRegDate"));
    edtName = readOnlyEdit(QStringLiteral("edtName"));
    edtJob = readOnlyEdit(QStringLiteral("edtJob"));
    edtHobby = readOnlyEdit(QStringLiteral("edtHobby"));
    edtTel = readOnlyEdit(QStringLiteral("edtTel"));
    edtEmail = readOnlyEdit(QStringLiteral("edtEmail"));
    form->addRow(QStringLiteral("등록일자"), edtRegDate);
    form->addRow(QStringLiteral("회원성명"), edtName);
    form->addRow(QStringLiteral("직      업"), edtJob);
    form->addRow(QStringLiteral("취      미"), edtHobby);
    form->addRow(QStringLiteral("전화번호"), edtTel);
    form->addRow(QStringLiteral("이 메 일"), edtEmail);
    imgPhoto = new QLabel;
    imgPhoto->setObjectName(QStringLiteral("imgPhoto"));
    // This fixed size is the box that showPhoto scales each photo into.
    imgPhoto->setFixedSize(150, 180);
    imgPhoto->setAlignment(Qt::AlignCenter);
    imgPhoto->setFrameShape(QFrame::StyledPanel);
    form->addRow(imgPhoto);
    // The details and photo scroll on a small screen; the two lists below stay in view.
    column->addWidget(new ScrollingColumn(basic));

    auto *lessons = new QGroupBox(QStringLiteral("강의등록 현황"));
    gridLesson = new DataGrid;
    gridLesson->setObjectName(QStringLiteral("gridLesson"));
    gridLesson->setColumns(lessonColumns(m_dm.LESSON_SEL_LOOK));
    connect(gridLesson, &DataGrid::recordDoubleClicked, this, &TfmMember::gridLessonDblClick);
    (new QVBoxLayout(lessons))->addWidget(gridLesson);
    column->addWidget(lessons, 1);

    auto *attendance = new QGroupBox(QStringLiteral("출석현황"));
    gridAttendance = new DataGrid;
    gridAttendance->setObjectName(QStringLiteral("gridAttendance"));
    gridAttendance->setColumns(attendanceColumns());
    (new QVBoxLayout(attendance))->addWidget(gridAttendance);
    column->addWidget(attendance, 1);
    return panel;
}

void TfmMember::buildContextMenu()
{
    popupMember = new QMenu(this);
    popupMember->setObjectName(QStringLiteral("popupMember"));
    popupMember->addAction(QStringLiteral("등록"), this, &TfmMember::btnAddClick);
    popupMember->addAction(QStringLiteral("수정"), this, &TfmMember::btnEditClick);
    popupMember->addAction(QStringLiteral("삭제"), this, &TfmMember::btnDeleteClick);
    popupMember->addSeparator();
    popupMember->addAction(QStringLiteral("문자전송"), this, &TfmMember::btnSMSClick);
    popupMember->addAction(QStringLiteral("출력"), this, &TfmMember::btnPrintClick);
    popupMember->addAction(QStringLiteral("엑셀저장"), this, &TfmMember::btnExcelClick);
    popupMember->addAction(QStringLiteral("컬럼저장"), this, &TfmMember::btnSaveColumnsClick);
    // The menu opens at the viewport point mapped to global coordinates, because a scroll area's
    // customContextMenuRequested reports viewport positions.
    QTreeView *view = gridMember->view();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint &at) { popupMember->popup(view->viewport()->mapToGlobal(at)); });
}

void TfmMember::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // FormShow runs on the first show only. Setting m_shown also lets eventFilter start searches
    // from then on.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfmMember::FormShow()
{
    // The steps run in order as one guarded step. Centres fill cbbCenter, and LESSON_SEL_LOOK is
    // refilled keyed by ID for the lesson name lookup. A saved column layout is applied when its
    // file exists, and then the list opens for the years shown in the boxes.
    runGuarded([this] {
        m_dm.SetCenter(cbbCenter);
        m_dm.LESSON_SEL_LOOK.replaceRows(m_dm.connection().selectProc(QStringLiteral("LESSON_SEL_LOOK")),
                                         QStringLiteral("ID"));
        if (QFile::exists(layoutFile()))
            gridMember->restoreLayout(IniFile(layoutFile()), kLayoutName);
        openMembers(edtStartYear->value(), edtEndYear->value());
    });
}

bool TfmMember::eventFilter(QObject *watched, QEvent *event)
{
    // A click into either year box searches, as the search button does.
    if (event->type() == QEvent::MouseButtonPress && m_shown)
        btnSearchClick();
    // The event is passed on, so the spin box still gets the click. Before the first show no
    // search runs.
    return QWidget::eventFilter(watched, event);
}

void TfmMember::openMembers(int startYear, int endYear)
{
    // The span is stored before the read. A positive m_openedStart therefore tells onServerEvent
    // that a list has been opened.
    m_openedStart = startYear;
    m_openedEnd = endYear;
    refreshMembers();
}

void TfmMember::refreshMembers()
{
    Dataset &list = m_dm.CUSTOMER_SEL;
    // Rows are replaced keyed on UID for the stored span. The first call attaches the dataset to
    // the grid, and later calls reload the grid in place.
    list.replaceRows(m_dm.connection().selectProc(QStringLiteral("CUSTOMER_SEL"), {m_openedStart, m_openedEnd}), kUid);
    if (gridMember->model()->dataset() != &list)
        gridMember->setDataset(&list);
    else
        gridMember->reload();
    // The panel is redrawn because the focused row may have changed or left, and listRefreshed
    // lets other code follow.
    showFocusedMember();
    emit listRefreshed();
}

void TfmMember::btnSearchClick()
{
    runGuarded([this] { openMembers(edtStartYear->value(), edtEndYear->value()); });
}

void TfmMember::cbbCenterCloseUp()
{
    // The centre filter works on the loaded dataset rather than on a new query. Example: centre 3
    // gives "IS_ACTIVE = 3". A value of 0 or non-numeric data turns filtering off.
    const int centre = cbbCenter->currentData().toInt();
    Dataset &list = m_dm.CUSTOMER_SEL;
    if (centre > 0) {
        list.setFilter(QStringLiteral("IS_ACTIVE = %1").arg(centre));
        list.setFiltered(true);
    } else {
        list.setFilter(QString());
        list.setFiltered(false);
    }
    gridMember->reload();
    showFocusedMember();
}

QString TfmMember::focusedUid() const
{
    // A negative record number means no row is focused and yields an empty UID, which callers
    // treat as no member.
    const int recNo = gridMember->currentRecNo();
    return recNo < 0 ? QString() : m_dm.CUSTOMER_SEL.value(recNo, kUid).toString();
}

QString TfmMember::focusedUidOrAsk() const
{
    const QString uid = focusedUid();
    // Callers return on an empty UID, after the user has been told to select a member.
    if (uid.isEmpty())
        Prompt::instance().message(CommonTexts::selectMember);
    return uid;
}

void TfmMember::showFocusedMember()
{
    // The text fields come from the list row, so they are filled even when the reads below fail.
    showBasicData();
    const QString uid = focusedUid();
    if (uid.isEmpty()) {
        clearFocusedMember(); // the focused row went away (a filter, a search)
        return;
    }
    // The photo and the lesson and attendance lists are read again on every focus change, in one
    // guarded step.
    runGuarded([&] {
        const Dataset photo = m_dm.connection().select(kPhotoStatement, {uid});
        showPhoto(photo.value(0, QStringLiteral("PHOTO")).toByteArray());
        loadLessonsAndAttendance(uid);
    });
}

void TfmMember::clearFocusedMember()
{
    // The datasets are cleared and the grids reloaded, so no lessons or attendance of a previous
    // member remain.
    showPhoto({});
    CurrentCustID.clear();
    LESSON_CUSTOMER_SEL_BYUSER.clear();
    LESSON_ATTENDANCE_SELID.clear();
    gridLesson->reload();
    gridAttendance->reload();
}

void TfmMember::showBasicData()
{
    const Dataset &list = m_dm.CUSTOMER_SEL;
    const int recNo = gridMember->currentRecNo();
    const auto text = [&](const QString &field) { return recNo < 0 ? QString() : list.value(recNo, field).toString(); };
    const QDate regDate = recNo < 0 ? QDate() : list.value(recNo, QStringLiteral("REG_DATE")).toDate();
    // An invalid or missing date shows as empty text.
    edtRegDate->setText(regDate.toString(QStringLiteral("yyyy-MM-dd")));
    edtName->setText(text(QStringLiteral("CNAME")));
    edtJob->setText(text(QStringLiteral("JOBKIND")));
    edtHobby->setText(text(QStringLiteral("HOBBY")));
    edtTel->setText(text(QStringLiteral("CTEL")));
    edtEmail->setText(text(QStringLiteral("CEMAIL")));
}

void TfmMember::showPhoto(const QByteArray &jpeg)
{
    QPixmap picture;
    // Only JPEG data is decoded. An empty or undecodable value clears the label rather than
    // keeping the previous member's photo.
    if (jpeg.isEmpty() || !picture.loadFromData(jpeg, "JPG")) {
        imgPhoto->clear();
        return;
    }
    // The photo is scaled into the label's 150×180 with its aspect kept. Example: a 600×600 photo
    // becomes 150×150.
    imgPhoto->setPixmap(picture.scaled(imgPhoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TfmMember::loadLessonsAndAttendance(const QString &uid)
{
    // Both datasets belong to this window and are reassigned for each member. The grids are
    // pointed at them again after each assignment.
    CurrentCustID = uid;
    LESSON_CUSTOMER_SEL_BYUSER =
        m_dm.connection().selectProc(QStringLiteral("LESSON_CUSTOMER_SEL_BYUSER"), {CurrentCustID});
    LESSON_ATTENDANCE_SELID = m_dm.connection().selectProc(QStringLiteral("LESSON_ATTENDANCE_SELID"), {CurrentCustID});
    gridLesson->setDataset(&LESSON_CUSTOMER_SEL_BYUSER);
    gridAttendance->setDataset(&LESSON_ATTENDANCE_SELID);
}

void TfmMember::onServerEvent(const QString &name)
{
    if (name != kCustomerEvent)
        return;
    // IsMyAction stands for one expected echo. The first matching event after this window's own
    // write is skipped and clears the flag, and later events refresh the list. Before any list has
    // opened, nothing is read.
    if (IsMyAction) {
        IsMyAction = false;
        return;
    }
    if (m_openedStart > 0)
        runGuarded([this] { refreshMembers(); });
}

// The method resets m_changeStarted and returns the callback the dialog calls just before its
// first write. Example: cancelling before saving leaves both flags false. A write that fails after
// the callback leaves both true, and the caller lowers IsMyAction because no echo is coming.
MemberWindowHooks::BeforeWrite TfmMember::expectOwnChange()
{
    m_changeStarted = false;
    return [this] {
        IsMyAction = true;
        m_changeStarted = true;
    };
}

void TfmMember::btnAddClick()
{
    // Without a hook no dialog opens.
    if (!m_hooks.registerMember)
        return;
    const auto saved = m_hooks.registerMember(this, expectOwnChange());
    if (!saved) {
        if (m_changeStarted)
            IsMyAction = false; // the write failed: no echo is coming
        return;
    }
    // The new member is focused when the centre filter shows it; otherwise the focused row
    // stays, and the panel shows that row's own data and photo.
    runGuarded([&] {
        refreshMembers();
        // locate() also moves the dataset's current record, and recNo() passes that record to the
        // grid.
        if (m_dm.CUSTOMER_SEL.locate(kUid, saved->uid))
            gridMember->setCurrentRecNo(m_dm.CUSTOMER_SEL.recNo());
    });
}

void TfmMember::btnEditClick()
{
    const QString uid = focusedUidOrAsk();
    if (uid.isEmpty() || !m_hooks.editMember)
        return;
    const auto saved = m_hooks.editMember(this, uid, expectOwnChange());
    if (!saved) {
        if (m_changeStarted)
            IsMyAction = false;
        return;
    }
    runGuarded([&] { refreshMembers(); }); // keeps the row by its UID and shows its stored photo
}

void TfmMember::btnDeleteClick()
{
    const QString uid = focusedUidOrAsk();
    if (uid.isEmpty())
        return;
    // This is the row position before deletion. After the refresh, focus returns to the same
    // index, capped at the last row. Example: deleting row 9 of 10 leaves 9 rows and focuses row
    // 8.
    const int position = gridMember->currentRecNo();
    // The question names whom it deletes: a list re-sorted by another workstation moves rows.
    const QString name = m_dm.CUSTOMER_SEL.value(position, QStringLiteral("CNAME")).toString();
    const QString tel = m_dm.CUSTOMER_SEL.value(position, QStringLiteral("CTEL")).toString().trimmed();
    const QString who = tel.isEmpty() ? name : QStringLiteral("%1(%2)").arg(name, tel);
    if (!Prompt::instance().askYesNo(who + QStringLiteral("\r\n") + CommonTexts::deleteQuestion, CommonTexts::deleteCaption,
                                     Prompt::Icon::Warning))
        return;
    // The flag is raised before the write and lowered again if the delete fails, since no echo is
    // due then.
    IsMyAction = true;
    const bool deleted = runGuarded([&] { m_dm.connection().execProc(QStringLiteral("CUSTOMER_DEL"), {uid}); });
    if (!deleted) {
        IsMyAction = false;
        return;
    }
    runGuarded([&] {
        refreshMembers();
        const int count = m_dm.CUSTOMER_SEL.recordCount();
        if (count > 0)
            gridMember->setCurrentRecNo(std::min(position, count - 1));
    });
}

void TfmMember::btnHistoryClick()
{
    const QString uid = focusedUidOrAsk();
    if (uid.isEmpty())
        return;
    if (m_hooks.personalRecord)
        m_hooks.personalRecord(this, uid);
}

void TfmMember::btnCenterClick()
{
    if (m_hooks.centres)
        m_hooks.centres(this);
    runGuarded([this] {
        // The chosen centre is kept by ID across the refill. A centre that is no longer present
        // falls back to index 0. This step runs even when there is no centres hook.
        const int keep = cbbCenter->currentData().toInt();
        m_dm.SetCenter(cbbCenter);
        const int index = cbbCenter->findData(keep);
        cbbCenter->setCurrentIndex(index < 0 ? 0 : index);
        gridMember->reload(); // centre names may have changed
    });
}

void TfmMember::btnSMSClick()
{
    const Dataset &list = m_dm.CUSTOMER_SEL;
    // The empty check looks at the rows shown in the grid. Recipients come only from
    // selectedRecNos(), and rows with a blank CTEL are skipped.
    if (gridMember->model()->shownRecNos().isEmpty()) {
        Prompt::instance().message(kNoRecipients);
        return;
    }
    QList<MemberWindowHooks::SmsRecipient> recipients;
    // A member who refuses messages is listed there but never ticked or sent to.
    const bool read = runGuarded([&] {
        MemberStore members(m_dm.connection());
        for (int recNo : gridMember->selectedRecNos()) {
            const QString tel = list.value(recNo, QStringLiteral("CTEL")).toString();
            if (tel.trimmed().isEmpty())
                continue;
            MemberWindowHooks::SmsRecipient r{list.value(recNo, QStringLiteral("CNAME")).toString(), tel,
                                              list.value(recNo, QStringLiteral("SEX")).toString(),
                                              list.value(recNo, QStringLiteral("JOBKIND")).toString(), true};
            // The opt-out is read from MemberStore by trimmed UID, once per selected row.
            r.optedOut = members.smsOptOut(list.value(recNo, QStringLiteral("UID")).toString().trimmed());
            recipients << r;
        }
    });
    // The SMS window opens only when every read succeeded and a hook is set.
    if (read && m_hooks.sendSms)
        m_hooks.sendSms(this, recipients);
}

void TfmMember::btnPrintClick() { gridMember->printPreview(kPrintTitle); }

void TfmMember::btnExcelClick() { GridActions::exportWithDialog(*gridMember, gsAppFolder); }

void TfmMember::btnSaveColumnsClick() { GridActions::saveColumns(*gridMember, layoutFile(), kLayoutName); }

void TfmMember::gridLessonDblClick()
{
    const int recNo = gridLesson->currentRecNo();
    if (recNo < 0 || !m_hooks.viewEnrolment)
        return;
    // The lesson dataset's current record moves to the double-clicked row, so the hook receives
    // the enrolment positioned on it.
    LESSON_CUSTOMER_SEL_BYUSER.moveTo(recNo);
    m_hooks.viewEnrolment(this, LESSON_CUSTOMER_SEL_BYUSER, m_dm.CUSTOMER_SEL);
}
