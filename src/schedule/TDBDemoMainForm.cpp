#include "TDBDemoMainForm.h"

#include "GlobalVar.h"
#include "Prompt.h"
#include "ScheduleExport.h"
#include "ScheduleModel.h"
#include "Scheduler.h"
#include "UdmDBCommon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace kinetrix::schedule;

namespace {

const QList<std::pair<QString, ScheduleExport::Format>> &exportFormats()
{
    using F = ScheduleExport::Format;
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
    mainLayout()->insertWidget(0, buildToolbar());
    // A refresh that fails must end in a message, not escape the event loop.
    connect(&dm, &TdmDBCommon::serverEvent, this,
            [this](const QString &name) { runGuarded([&] { m_model.serverEvent(name); }); });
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
    cbbViewMode->addItems({QStringLiteral("일별"), QStringLiteral("작업주별"), QStringLiteral("주별"),
                           QStringLiteral("월별"), QStringLiteral("시간별"), QStringLiteral("년별")});
    cbbExport = new QComboBox;
    cbbExport->setObjectName(QStringLiteral("cbbExport"));
    for (const auto &format : exportFormats())
        cbbExport->addItem(format.first);
    btnExport = new QPushButton(QStringLiteral("내보내기"));
    btnExport->setObjectName(QStringLiteral("btnExport"));
    chkSmartRefresh = new QCheckBox(QStringLiteral("Smart refresh"));
    chkSmartRefresh->setObjectName(QStringLiteral("chkSmartRefresh"));
    chkSmartRefresh->setChecked(true);
    row->addWidget(new QLabel(QStringLiteral("달력모드:")));
    row->addWidget(cbbViewMode);
    row->addSpacing(16);
    row->addWidget(new QLabel(QStringLiteral("내보내기:")));
    row->addWidget(cbbExport);
    row->addWidget(btnExport);
    row->addSpacing(16);
    row->addWidget(chkSmartRefresh);
    row->addStretch();
    connect(cbbViewMode, &QComboBox::activated, this, &TDBDemoMainForm::cbbViewModeChange);
    connect(btnExport, &QPushButton::clicked, this, &TDBDemoMainForm::btnExportClick);
    connect(chkSmartRefresh, &QCheckBox::clicked, this, &TDBDemoMainForm::chkSmartRefreshClick);
    return bar;
}

void TDBDemoMainForm::FormCreate()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    runGuarded([this] { m_model.reload(); });
    Scheduler->selectWorkStart(QDate::currentDate());
    TimerTimer();
}

void TDBDemoMainForm::cbbViewModeChange()
{
    Scheduler->setMode(kinetrix::schedule::Scheduler::Mode(cbbViewMode->currentIndex()));
}

void TDBDemoMainForm::btnExportClick()
{
    const auto &[name, format] = exportFormats().at(cbbExport->currentIndex());
    const QString suffix = ScheduleExport::suffix(format);
    const QString path = Prompt::instance().saveFileName(QStringLiteral("내보내기"), gsAppFolder,
                                                         QStringLiteral("%1 (*.%2)").arg(name, suffix));
    if (path.isEmpty())
        return;
    QString error;
    if (!ScheduleExport::write(path, format, m_model.events(), &error))
        Prompt::instance().message(error, Prompt::Icon::Error);
}

void TDBDemoMainForm::chkSmartRefreshClick()
{
    m_model.setSmartRefresh(chkSmartRefresh->isChecked());
    if (chkSmartRefresh->isChecked())
        runGuarded([this] { m_model.reload(); }); // catch up with what was missed
}
