/*
 * Runs the send-SMS window: a recipient grid with tick boxes, a sender number and text with a
 * counter and a placeholder preview, a saved-texts panel, and buttons. The buttons send, open the
 * service's history or charge page, edit the account, and save or open recipient groups.
 * m_recipients holds the truth: fillGrid rebuilds the grid from it with signals blocked, and tick
 * changes flow back through gridItemChanged. m_settings is loaded on opening and loaded again
 * after the account dialog closes with OK. Each service request runs under guardedRequest, and the
 * browser and the account dialog are reached through the SmsWindowContext.
 */
#include "TfmSendingSMS.h"

#include "Prompt.h"
#include "RequestProgress.h"
#include "SmsGroups.h"
#include "SmsSavedTextsPanel.h"
#include "SmsSending.h"
#include "SoapError.h"
#include "TfmSMSMember.h"
#include "VisualTabOrder.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

using namespace kinetrix::messaging;

namespace {
const QString kNote = QStringLiteral("SMS(단문) : 80자 까지 입니다. 80자가 \r\n넘어가면 자동으로 LMS(장문)으로 전송\r\n"
                                     "됩니다. 각 서비스 종류에 따라 비용이 \r\n다르게 책정됨을 주의하세요. \r\n ");
const QString kNotWebAddress =
    QStringLiteral("문자 서비스가 알려 준 주소가 웹 주소(http, https)가 아니어서 열지 않았습니다.\n%1");
const QString kGroupCaption = QStringLiteral("전송그룹생성");
const QString kOpenGroupCaption = QStringLiteral("전송그룹열기");
const QString kNoTicked = QStringLiteral("전송그룹에 넣을 수신자를 선택하세요.");
const QString kGroupExists = QStringLiteral("같은 이름의 전송그룹이 있습니다.\n새 명단으로 바꿀까요?");
const QString kGroupSaved = QStringLiteral("전송그룹을 저장했습니다.");
const QString kGroupNotSaved = QStringLiteral("전송그룹을 저장할 수 없습니다.\n%1");
const QString kGroupNotOpened =
    QStringLiteral("전송그룹을 열 수 없습니다.\n전송그룹 폴더(%1)에 있는 전송그룹 파일만 열 수 있습니다.");
const QString kOptedOut = QStringLiteral("거부");
const QString kOptedOutHint = QStringLiteral("문자 수신 거부");
const QString kPreviewCaption = QStringLiteral("미리보기: ");
// The order must match the header labels, because fillGrid places name, number, sex and job at
// colName + 0..3.
enum Column { colCheck, colName, colTel, colSex, colJob };

// A service request with the wait cursor; a failure is shown in the standard error box.
bool guardedRequest(const std::function<void()> &request)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        request();
        QApplication::restoreOverrideCursor();
        return true;
    } catch (const SoapError &e) {
        QApplication::restoreOverrideCursor();
        Prompt::instance().errorBox(e.message(), e.detail(), false);
        return false;
    }
}
} // namespace

TfmSendingSMS::TfmSendingSMS(const QList<SmsRecipient> &recipients, SmsWindowContext context, QWidget *parent)
    : QDialog(parent), m_context(std::move(context)), m_recipients(recipients)
{
    // A recipient who opted out starts unticked, even if the caller passed them ticked.
    for (SmsRecipient &r : m_recipients)
        r.check_send = r.check_send && !r.optedOut;
    setObjectName(QStringLiteral("fmSendingSMS"));
    setWindowTitle(QStringLiteral("문자전송"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(1100, 560);
    buildRecipientGrid();
    auto *ticks = new QHBoxLayout;
    ticks->addWidget(button("btnSelectAll", QStringLiteral("전체선택")));
    ticks->addWidget(button("btnDeselectAll", QStringLiteral("전체해제")));
    ticks->addStretch();
    ticks->addWidget(button("btnMakeGroup", kGroupCaption));
    ticks->addWidget(button("btnOpenGroup", kOpenGroupCaption));
    auto *left = new QVBoxLayout;
    left->addLayout(ticks);
    left->addWidget(gridRecipients, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addWidget(buildMessagePanel());
    // Built after buildMessagePanel, because its signals are wired to memMessage, which that panel
    // creates.
    pnlSavedTexts = new SmsSavedTextsPanel(m_context.appFolder, this);
    layout->addWidget(pnlSavedTexts, 2);
    connect(pnlSavedTexts, &SmsSavedTextsPanel::saveRequested, this,
            [this] { pnlSavedTexts->saveText(memMessage->toPlainText()); });
    connect(pnlSavedTexts, &SmsSavedTextsPanel::textChosen, memMessage, &QPlainTextEdit::setPlainText);

    // The buttons are found by the object names that button() gave them, so a renamed button must
    // be renamed in both places.
    connect(findChild<QPushButton *>(QStringLiteral("btnSelectAll")), &QPushButton::clicked, this,
            [this] { setAllTicks(true); });
    connect(findChild<QPushButton *>(QStringLiteral("btnDeselectAll")), &QPushButton::clicked, this,
            [this] { setAllTicks(false); });
    connect(findChild<QPushButton *>(QStringLiteral("btnMakeGroup")), &QPushButton::clicked, this,
            &TfmSendingSMS::btnMakeGroupClick);
    connect(findChild<QPushButton *>(QStringLiteral("btnOpenGroup")), &QPushButton::clicked, this,
            &TfmSendingSMS::btnOpenGroupClick);
    fillGrid();
    loadSettings();
    keepVisualTabOrder(this);
}

QPushButton *TfmSendingSMS::button(const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    // Keeps a focused button from becoming the dialog's default, so Enter does not press it.
    b->setAutoDefault(false);
    return b;
}

void TfmSendingSMS::buildRecipientGrid()
{
    // Five columns, one per Column entry.
    gridRecipients = new QTableWidget(0, 5, this);
    gridRecipients->setObjectName(QStringLiteral("gridRecipients"));
    gridRecipients->setHorizontalHeaderLabels({QStringLiteral("★"), QStringLiteral("성명"), QStringLiteral("전화번호"),
                                               QStringLiteral("남/여"), QStringLiteral("직업")});
    gridRecipients->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridRecipients->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridRecipients->verticalHeader()->hide();
    gridRecipients->setTabKeyNavigation(false); // Tab goes on to the text; arrows move between rows
    gridRecipients->horizontalHeader()->resizeSection(colCheck, 32);
    // itemChanged also fires when fillGrid sets items; fillGrid blocks the grid's signals so that
    // this handler does not run mid-build.
    connect(gridRecipients, &QTableWidget::itemChanged, this, &TfmSendingSMS::gridItemChanged);
    connect(gridRecipients, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { gridDoubleClicked(row); });
}

QWidget *TfmSendingSMS::buildMessagePanel()
{
    auto *panel = new QWidget(this);
    edtSenderNo = new QLineEdit(panel);
    edtSenderNo->setObjectName(QStringLiteral("edtSenderNo"));
    memMessage = new QPlainTextEdit(panel);
    memMessage->setObjectName(QStringLiteral("memMessage"));
    memMessage->setTabChangesFocus(true);
    connect(memMessage, &QPlainTextEdit::textChanged, this, &TfmSendingSMS::memMessageChange);
    // Starts with the counter for an empty text.
    lblCount = new QLabel(counterText({}), panel);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    lblPreview = new QLabel(panel);
    lblPreview->setObjectName(QStringLiteral("lblPreview"));
    lblPreview->setWordWrap(true);
    // Stays hidden until the text has placeholders and at least one recipient is ticked;
    // showPreview decides.
    lblPreview->hide();

    auto *kinds = new QGridLayout;
    kinds->addWidget(new QLabel(QStringLiteral("SMS(단문)"), panel), 0, 0);
    kinds->addWidget(new QLabel(QStringLiteral("한글40자"), panel), 0, 1);
    kinds->addWidget(new QLabel(QStringLiteral("영문80자"), panel), 0, 2);
    kinds->addWidget(lblCount, 1, 0, 1, 3, Qt::AlignRight);

    auto *commands = new QGridLayout;
    commands->addWidget(button("btnSend", QStringLiteral("전송")), 0, 0);
    commands->addWidget(button("btnSMSMember", QStringLiteral("바로빌회원정보")), 0, 1);
    commands->addWidget(button("btnHistory", QStringLiteral("전송내역조회")), 1, 0);
    commands->addWidget(button("btnCharge", QStringLiteral("잔액조회 및 충전")), 1, 1);
    commands->addWidget(button("btnClose", QStringLiteral("종료")), 2, 1);

    lblService = new QLabel(panel);
    lblService->setObjectName(QStringLiteral("lblService"));
    // Shows in red why the account is not ready; loadSettings hides it when the check passes.
    lblService->setStyleSheet(QStringLiteral("color: red;"));
    lblService->setWordWrap(true);

    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(lblService);
    layout->addWidget(new QLabel(QStringLiteral("발신번호"), panel));
    layout->addWidget(edtSenderNo);
    layout->addWidget(memMessage, 1);
    layout->addLayout(kinds);
    layout->addWidget(lblPreview);
    layout->addWidget(new QLabel(kNote, panel));
    layout->addLayout(commands);

    connect(findChild<QPushButton *>(QStringLiteral("btnSend")), &QPushButton::clicked, this,
            &TfmSendingSMS::btnSendClick);
    connect(findChild<QPushButton *>(QStringLiteral("btnHistory")), &QPushButton::clicked, this,
            &TfmSendingSMS::btnHistoryClick);
    connect(findChild<QPushButton *>(QStringLiteral("btnCharge")), &QPushButton::clicked, this,
            &TfmSendingSMS::btnChargeClick);
    connect(findChild<QPushButton *>(QStringLiteral("btnSMSMember")), &QPushButton::clicked, this,
            &TfmSendingSMS::btnSMSMemberClick);
    // Closing rejects the dialog, which ends exec in showSendingSMS.
    connect(findChild<QPushButton *>(QStringLiteral("btnClose")), &QPushButton::clicked, this, &QDialog::reject);
    return panel;
}

void TfmSendingSMS::fillGrid()
{
    // Without the blocker, each setItem and setCheckState would call gridItemChanged and rewrite
    // m_recipients while the rows are still being made.
    const QSignalBlocker quiet(gridRecipients);
    gridRecipients->setRowCount(int(m_recipients.size()));
    for (int row = 0; row < m_recipients.size(); ++row) {
        const SmsRecipient &r = m_recipients[row];
        auto *tick = new QTableWidgetItem;
        if (r.optedOut) {
            // With no ItemIsUserCheckable flag the cell cannot be ticked, so it shows a word and a
            // tooltip instead of a box.
            tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable); // never ticked
            tick->setText(kOptedOut);
            tick->setToolTip(kOptedOutHint);
        } else {
            tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            tick->setCheckState(r.check_send ? Qt::Checked : Qt::Unchecked);
        }
        gridRecipients->setItem(row, colCheck, tick);
        const QStringList values{r.cname, r.ctel, r.sex, r.job};
        for (int c = 0; c < values.size(); ++c) {
            auto *item = new QTableWidgetItem(values[c]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable); // name and number are not edited here
            gridRecipients->setItem(row, colName + c, item);
        }
    }
}

void TfmSendingSMS::gridItemChanged(QTableWidgetItem *item)
{
    // Only tick-column changes for rows that exist in m_recipients update the model.
    if (item->column() == colCheck && item->row() < m_recipients.size()) {
        SmsRecipient &r = m_recipients[item->row()];
        r.check_send = !r.optedOut && item->checkState() == Qt::Checked;
        showPreview();
    }
}

// Toggling the check state emits itemChanged, so gridItemChanged then updates m_recipients and the
// preview. Rows of opted-out recipients are skipped, because their cell has no check state.
void TfmSendingSMS::gridDoubleClicked(int row)
{
    if (row < 0 || row >= m_recipients.size() || m_recipients.at(row).optedOut)
        return;
    QTableWidgetItem *tick = gridRecipients->item(row, colCheck);
    tick->setCheckState(tick->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// Rewrites the model first and then rebuilds the grid. Since fillGrid blocks signals, the preview
// has to be refreshed here.
void TfmSendingSMS::setAllTicks(bool ticked)
{
    for (SmsRecipient &r : m_recipients)
        r.check_send = ticked && !r.optedOut;
    fillGrid();
    showPreview();
    if (!m_recipients.isEmpty())
        gridRecipients->setCurrentCell(0, colCheck);
}

void TfmSendingSMS::memMessageChange()
{
    lblCount->setText(counterText(memMessage->toPlainText()));
    showPreview();
}

// A text with placeholders shows what the first ticked recipient receives.
void TfmSendingSMS::showPreview()
{
    const QString text = memMessage->toPlainText();
    // The preview uses the first ticked recipient in list order, the same one that gets the first
    // message.
    const auto first = std::find_if(m_recipients.cbegin(), m_recipients.cend(),
                                    [](const SmsRecipient &r) { return r.check_send && !r.optedOut; });
    const bool shown = hasPlaceholders(text) && first != m_recipients.cend();
    lblPreview->setText(shown ? kPreviewCaption + fillPlaceholders(text, *first) : QString());
    lblPreview->setVisible(shown);
}

void TfmSendingSMS::loadSettings()
{
    m_settings = SmsSettings::load(m_context.appFolder, m_context.secrets);
    edtSenderNo->setText(m_settings.account.senderNo);
    // Told on opening, not only after typing a whole message.
    const SmsCheck ready = checkBeforeSending(QStringLiteral("-"), QStringLiteral("-"), m_settings);
    lblService->setText(checkMessage(ready));
    lblService->setVisible(ready != SmsCheck::Ok);
}

void TfmSendingSMS::btnSendClick()
{
    const QString text = memMessage->toPlainText();
    // Checks the sender number typed in the window, not the one stored in the settings.
    const SmsCheck check = checkBeforeSending(edtSenderNo->text(), text, m_settings);
    if (check != SmsCheck::Ok) {
        Prompt::instance().message(checkMessage(check));
        if (check == SmsCheck::SenderMissing)
            edtSenderNo->setFocus();
        else if (check == SmsCheck::TextMissing)
            memMessage->setFocus();
        return;
    }
    // buildMessages skips unticked and opted-out recipients and fills the placeholders for each of
    // them.
    const QList<XMSMessage> messages = buildMessages(m_recipients, edtSenderNo->text(), text);
    QString answer;
    // The waiter lets the user cancel. A cancelled send comes back as a result-unknown SoapError,
    // not as a plain cancel.
    RequestProgress progress(this);
    const bool answered =
        guardedRequest([&] { answer = sendMessages(m_settings, messages, m_context.timeoutMs, progress.waiter()); });
    // Hidden before any result box is shown.
    progress.hide();
    if (answered)
        Prompt::instance().message(answer);
}

void TfmSendingSMS::openServicePage(bool history)
{
    const SmsSettings &s = m_settings;
    // The pages need the account but no sender or text, so "-" stands in for both checks.
    const SmsCheck check = checkBeforeSending(QStringLiteral("-"), QStringLiteral("-"), s);
    if (check != SmsCheck::Ok) {
        Prompt::instance().message(checkMessage(check));
        return;
    }
    QString address;
    RequestProgress progress(this);
    const BaroSmsService service = serviceOf(s, m_context.timeoutMs, progress.waiter());
    const bool answered = guardedRequest([&] {
        const QString &key = s.account.certKey;
        // The history button asks for the history page; the charge button asks for the charge page
        // with the same credentials.
        address = history ? service.GetSMSHistoryURL(key, s.account.loginId, s.password, s.pagePassword)
                          : service.GetCashChargeURL(key, s.account.loginId, s.password, s.pagePassword);
    });
    progress.hide();
    if (!answered)
        return;
    // Only http and https addresses are handed to the browser; anything else is shown to the user
    // in a warning.
    const std::optional<QUrl> page = servicePage(address);
    if (!page) {
        Prompt::instance().message(kNotWebAddress.arg(address), Prompt::Icon::Warning);
        return;
    }
    m_context.openUrl(*page);
}

void TfmSendingSMS::btnHistoryClick() { openServicePage(true); }

void TfmSendingSMS::btnChargeClick() { openServicePage(false); }

void TfmSendingSMS::btnSMSMemberClick()
{
    // The dialog loads and saves the settings itself. Only an OK close reloads them, and that also
    // resets the sender number field to the stored one.
    TfmSMSMember dialog(m_context.appFolder, m_context.secrets, this);
    if (m_context.runDialog(dialog))
        loadSettings();
}

void TfmSendingSMS::btnMakeGroupClick()
{
    // The group holds exactly the recipients whose check_send is set.
    QList<SmsRecipient> ticked;
    std::copy_if(m_recipients.begin(), m_recipients.end(), std::back_inserter(ticked),
                 [](const SmsRecipient &r) { return r.check_send; });
    Prompt &prompt = Prompt::instance();
    if (ticked.isEmpty()) {
        prompt.message(kNoTicked);
        return;
    }
    QString name;
    if (!prompt.input(kGroupCaption, QStringLiteral("전송그룹 이름:"), name))
        return;
    // Trimmed before nameProblem, so a name made only of spaces is judged as empty.
    name = name.trimmed();
    const SmsGroups groups(m_context.appFolder);
    if (const QString problem = SmsGroups::nameProblem(name); !problem.isEmpty()) {
        prompt.message(problem, Prompt::Icon::Warning);
        return;
    }
    // Replacing an existing group needs a yes from the user.
    if (groups.exists(name) && !prompt.askYesNo(kGroupExists, kGroupCaption))
        return;
    if (!groups.save(name, ticked)) {
        prompt.message(kGroupNotSaved.arg(QDir::toNativeSeparators(groups.fileOf(name))), Prompt::Icon::Error);
        return;
    }
    prompt.message(kGroupSaved);
}

void TfmSendingSMS::btnOpenGroupClick()
{
    const SmsGroups groups(m_context.appFolder);
    // Creates the group folder first, so the file dialog can open inside it on first use.
    QDir().mkpath(groups.folder());
    const QString file = Prompt::instance().openFileName(
        kOpenGroupCaption, groups.folder(), QStringLiteral("전송그룹 (*%1)").arg(SmsGroups::suffix()));
    if (file.isEmpty())
        return;
    // nullopt is reported along with the group folder, where the message says group files must be.
    const std::optional<QList<SmsRecipient>> members = groups.open(file);
    if (!members) {
        Prompt::instance().message(kGroupNotOpened.arg(QDir::toNativeSeparators(groups.folder())),
                                   Prompt::Icon::Warning);
        return;
    }
    // Replaces the whole list, and the ticks come from the group, so rows from before are gone.
    m_recipients = *members;
    fillGrid();
    showPreview();
    if (!m_recipients.isEmpty())
        gridRecipients->setCurrentCell(0, colCheck);
}

// Runs the window modally; it is destroyed when exec returns.
void showSendingSMS(QWidget *parent, const QList<SmsRecipient> &recipients, SmsWindowContext context)
{
    TfmSendingSMS window(recipients, std::move(context), parent);
    window.exec();
}
