/*
 * The appointments window: a toolbar inserted above the scheduler and status line that
 * TDemoBasicMainForm lays out, over storage built from the database connection and gsCompID and
 * owned by the base. FormCreate loads the model and selects the start of today's working day. Each
 * toolbar control calls the model, ScheduleExport or ICalendarFile; model loads, refreshes and
 * imports run inside runGuarded, whose result decides whether the import's count is reported.
 * Server events from the data module are passed to the model the same way.
 */
#include "TDBDemoMainForm.h"

#include "GlobalVar.h"
#include "ICalendarFile.h"
#include "Prompt.h"
#include "ScheduleExport.h"
#include "ScheduleModel.h"
#include "Scheduler.h"
#include "UdmDBCommon.h"

#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace kinetrix::schedule;

namespace {

const QString kImportCaption = QStringLiteral("가져오기");
const QString kImported = QStringLiteral("일정 %1개를 가져왔습니다.");
const QString kCannotRead = QStringLiteral("파일을 읽을 수 없습니다.\r\n%1");

const QList<std::pair<QString, ScheduleExport::Format>> &exportFormats()
{
    using F = ScheduleExport::Format;
    // The list's order is the combo box's order, since btnExportClick looks the format up by the
    // combo's index.
    static const QList<std::pair<QString, F>> list{{QStringLiteral("엑셀"), F::Excel},
                                                  {QStringLiteral("텍스트"), F::Text},
                                                  {QStringLiteral("HTML"), F::Html},
                                                  {QStringLiteral("XML"), F::Xml},
                                                  {QStringLiteral("iCalendar"), F::ICalendar}};
    return list;
}

} // namespace

TDBDemoMainForm::TDBDemoMainForm(TdmDBCommon &dm, QWidget *parent)
    : TDemoBasicMainForm(std::make_unique<ScheduleStorage>(dm.connection(), gsCompID), parent)
{
    setWindowTitle(QStringLiteral("일정관리"));
    // Index 0 puts the toolbar above the scheduler and status bar the base has already added.
    mainLayout()->insertWidget(0, buildToolbar());
    // A refresh that fails must end in a message, not escape the event loop.
    connect(&dm, &TdmDBCommon::serverEvent, this,
            [this](const QString &name) { runGuarded([&] { m_model.serverEvent(name); }); });
    // Runs after the toolbar exists; the base constructor has already made Scheduler and started
    // the timer.
    FormCreate();
}

TDBDemoMainForm::~TDBDemoMainForm() = default;

QWidget *TDBDemoMainForm::buildToolbar()
{
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    cbbViewMode = new QComboBox;
    cbbViewMode->setObjectName(QStringLiteral("cbbViewMode"));
    // The items must stay in Scheduler::Mode's order, because cbbViewModeChange casts the index to
    // the mode.
    cbbViewMode->addItems({QStringLiteral("일별"), QStringLiteral("작업주별"), QStringLiteral("주별"),
                           QStringLiteral("월별"), QStringLiteral("시간별"), QStringLiteral("년별")});
    cbbExport = new QComboBox;
    cbbExport->setObjectName(QStringLiteral("cbbExport"));
    for (const auto &format : exportFormats())
        cbbExport->addItem(format.first);
    btnExport = new QPushButton(QStringLiteral("내보내기"));
    btnExport->setObjectName(QStringLiteral("btnExport"));
    btnImport = new QPushButton(kImportCaption);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    chkSmartRefresh = new QCheckBox(QStringLiteral("Smart refresh"));
    chkSmartRefresh->setObjectName(QStringLiteral("chkSmartRefresh"));
    // setChecked emits no clicked signal, so this line does not touch the model's smart-refresh
    // setting.
    chkSmartRefresh->setChecked(true);
    row->addWidget(new QLabel(QStringLiteral("달력모드:")));
    row->addWidget(cbbViewMode);
    row->addSpacing(16);
    row->addWidget(new QLabel(QStringLiteral("내보내기:")));
    row->addWidget(cbbExport);
    row->addWidget(btnExport);
    row->addWidget(btnImport);
    row->addSpacing(16);
    row->addWidget(chkSmartRefresh);
    row->addStretch();
    // activated fires only on a user's choice, not on changes of the index made in code.
    connect(cbbViewMode, &QComboBox::activated, this, &TDBDemoMainForm::cbbViewModeChange);
    connect(btnExport, &QPushButton::clicked, this, &TDBDemoMainForm::btnExportClick);
    connect(btnImport, &QPushButton::clicked, this, &TDBDemoMainForm::btnImportClick);
    connect(chkSmartRefresh, &QCheckBox::clicked, this, &TDBDemoMainForm::chkSmartRefreshClick);
    return bar;
}

void TDBDemoMainForm::FormCreate()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    runGuarded([this] { m_model.reload(); });
    Scheduler->setDayViewDays(3); // yesterday, today and tomorrow
    // Today's working start is selected and scrolled into view in the day views.
    Scheduler->selectWorkStart(QDate::currentDate());
    // Fills the status line at once instead of waiting for the timer's first tick.
    TimerTimer();
}

void TDBDemoMainForm::cbbViewModeChange()
{
    // For example index 3, the fourth item, becomes Mode::Month.
    Scheduler->setMode(kinetrix::schedule::Scheduler::Mode(cbbViewMode->currentIndex()));
}

void TDBDemoMainForm::btnExportClick()
{
    // The format's name also labels the dialog's filter, formatted as "name (*.suffix)".
    const auto &[name, format] = exportFormats().at(cbbExport->currentIndex());
    const QString suffix = ScheduleExport::suffix(format);
    const QString path = Prompt::instance().saveFileName(QStringLiteral("내보내기"), gsAppFolder,
                                                         QStringLiteral("%1 (*.%2)").arg(name, suffix));
    // An empty path ends the export without writing anything.
    if (path.isEmpty())
        return;
    QString error;
    // On failure write fills error, which is shown as an error message.
    if (!ScheduleExport::write(path, format, m_model.events(), &error))
        Prompt::instance().message(error, Prompt::Icon::Error);
}

// The whole file is checked before anything is stored, and stored in one transaction.
void TDBDemoMainForm::btnImportClick()
{
    const QString path =
        Prompt::instance().openFileName(kImportCaption, gsAppFolder, QStringLiteral("iCalendar (*.ics)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Prompt::instance().message(kCannotRead.arg(path), Prompt::Icon::Error);
        return;
    }
    QString refusal;
    // One byte past the limit is enough to refuse a file that is too large.
    const auto read = ICalendarFile::read(file.read(ICalendarFile::kMaxBytes + 1), &refusal);
    // A non-empty refusal means the content was rejected, so the model is not called and nothing
    // is stored.
    if (!refusal.isEmpty()) {
        Prompt::instance().message(refusal, Prompt::Icon::Warning);
        return;
    }
    // The count is only reported when runGuarded reports success; otherwise it stays 0 and no
    // message is shown.
    int stored = 0;
    if (runGuarded([&] { stored = m_model.importEvents(read); }))
        Prompt::instance().message(kImported.arg(stored));
}

void TDBDemoMainForm::chkSmartRefreshClick()
{
    // The model's setting follows the box's new state before any reload.
    m_model.setSmartRefresh(chkSmartRefresh->isChecked());
    if (chkSmartRefresh->isChecked())
        runGuarded([this] { m_model.reload(); }); // catch up with what was missed
}
