/*
 * Runs a check-in window. The member types the last four digits of a phone number on the on-screen
 * keypad or a keyboard, and btnSearchClick looks for matching enrolments. A single match, or the
 * one picked in TfmSelectTelno, is shown and the attend and status buttons are enabled.
 * btnAttendClick records the check-in under a fresh row ID, and resetWindow returns the window to
 * waiting. MemberUID and m_enrolmentId carry the shown member between these steps and are cleared
 * whenever no member is shown. A one-second timer keeps the clock label current.
 */
#include "TfmAttendMain.h"

#include "AttendanceStore.h"
#include "CentreCodes.h"
#include "ErrorBox.h"
#include "GlobalVar.h"
#include "Prompt.h"
#include "RowId.h"
#include "TfmAttendCalendar.h"
#include "TfmSelectTelno.h"
#include "UdmDBCommon.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kEnterNumber = QStringLiteral("번호를 입력하세요.");
const QString kNoMember = QStringLiteral("회원정보가 없습니다.");
const QString kFourToSearch = QStringLiteral("검색할 번호 숫자4개를 입력해야 합니다.");
const QString kNoNumber = QStringLiteral("등록된 번호가 없습니다.\r\n다시 입력하세요.");
const QString kAllEnded = QStringLiteral("회원님의 수강이 모두 종료되었습니다.");
const QString kAskDesk = QStringLiteral("안내데스크에 문의하세요.");
const QString kFourToAttend = QStringLiteral("회원님의 전화번호 끝의 4자리를 입력하세요.");
const QString kAlready = QStringLiteral("회원님은 이미 오늘 출석을 하셨습니다.");
const QString kDone = QStringLiteral("출석처리가 완료되었습니다.");
const QString kNotStored = QStringLiteral("출석이 저장되지 않았습니다. 출석 버튼을 다시 누르세요.");
const QString kNoMemberCheck = QStringLiteral("회원정보가 없습니다. 확인하세요.");
const QString kNoDetails = QStringLiteral("없음.");
// The format for the end date in messages and the dates in the details box.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// Big enough for a fingertip on a touch screen (about 2 cm at ordinary densities).
constexpr int kKeyWidth = 110;
constexpr int kKeyHeight = 80;

// Takes the font by value, so the widget's own font stays as it was until the caller sets the
// result.
QFont sized(QFont font, int points, bool bold = false)
{
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}
} // namespace

// These give outside code the exact strings that the check-in prompts show.
const QString &TfmAttendMain::checkedInText() { return kDone; }
const QString &TfmAttendMain::alreadyInText() { return kAlready; }
const QString &TfmAttendMain::notStoredText() { return kNotStored; }

TfmAttendMain::TfmAttendMain(TdmDBCommon &dm, QWidget *parent)
    : QWidget(parent), m_dm(dm), pnlNumbers(new QLabel), lblMessage(new QLabel(kNoMember)),
      lblDateTime(new QLabel), mmoComment(new QPlainTextEdit(kNoDetails)), m_clock(new QTimer(this))
{
    setObjectName(QStringLiteral("TfmAttendMain"));
    setWindowTitle(QStringLiteral("출석관리"));
    // Keys reach the window itself: the keypad buttons never take the focus from it.
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(buildKeypad());
    layout->addWidget(buildMemberPanel(), 1);
    connect(m_clock, &QTimer::timeout, this, &TfmAttendMain::tick);
    // Ticks every second. tick() is also called at once so the label is not empty before the first
    // timeout.
    m_clock->start(1000);
    tick();
}

QPushButton *TfmAttendMain::keypadButton(const QString &caption, const QString &name)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(name);
    // NoFocus on every key keeps focus on the window, so keyPressEvent still receives typed digits
    // after a tap.
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumSize(kKeyWidth, kKeyHeight);
    button->setFont(sized(button->font(), 24, true));
    return button;
}

QWidget *TfmAttendMain::buildKeypad()
{
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    auto *prompt = new QLabel(QStringLiteral("전화번호 마지막 4자리 숫자 입력"));
    prompt->setFont(sized(prompt->font(), 16, true));
    column->addWidget(prompt);

    pnlNumbers->setObjectName(QStringLiteral("pnlNumbers"));
    pnlNumbers->setAlignment(Qt::AlignCenter);
    pnlNumbers->setMinimumHeight(kKeyHeight + 20);
    pnlNumbers->setStyleSheet(QStringLiteral("background: black; color: yellow;"));
    pnlNumbers->setFont(sized(pnlNumbers->font(), 44, true));
    column->addWidget(pnlNumbers);

    auto *keys = new QGridLayout;
    for (int digit = 0; digit <= 9; ++digit) {
        QPushButton *key = keypadButton(QString::number(digit), QStringLiteral("btn%1").arg(digit));
        connect(key, &QPushButton::clicked, this, [this, digit] { digitClick(digit); });
        // 1 to 9 in three rows as on a telephone, 0 in the middle of the fourth.
        keys->addWidget(key, digit == 0 ? 3 : (digit - 1) / 3, digit == 0 ? 1 : (digit - 1) % 3);
    }
    QPushButton *clear = keypadButton(QStringLiteral("삭제"), QStringLiteral("btnDelete"));
    connect(clear, &QPushButton::clicked, this, &TfmAttendMain::btnDeleteClick);
    keys->addWidget(clear, 3, 0);
    QPushButton *search = keypadButton(QStringLiteral("확인"), QStringLiteral("btnSearch"));
    connect(search, &QPushButton::clicked, this, &TfmAttendMain::btnSearchClick);
    keys->addWidget(search, 3, 2);
    column->addLayout(keys);
    return panel;
}

QWidget *TfmAttendMain::buildMemberPanel()
{
    auto *panel = new QWidget;
    panel->setMinimumWidth(3 * kKeyWidth + 40); // the details lines unbroken
    auto *column = new QVBoxLayout(panel);
    lblDateTime->setObjectName(QStringLiteral("lblDateTime"));
    lblDateTime->setFont(sized(lblDateTime->font(), 16));
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setFont(sized(lblMessage->font(), 18, true));
    lblMessage->setWordWrap(true);
    lblMessage->setMinimumHeight(90);
    auto *details = new QGroupBox(QStringLiteral("회원세부정보"));
    mmoComment->setObjectName(QStringLiteral("mmoComment"));
    mmoComment->setReadOnly(true);
    // The details box also never takes focus, for the same reason as the keys.
    mmoComment->setFocusPolicy(Qt::NoFocus);
    mmoComment->setFont(sized(mmoComment->font(), 14));
    (new QVBoxLayout(details))->addWidget(mmoComment);

    btnAttend = keypadButton(QStringLiteral("출석"), QStringLiteral("btnAttend"));
    connect(btnAttend, &QPushButton::clicked, this, &TfmAttendMain::btnAttendClick);
    btnStatus = keypadButton(QStringLiteral("출석현황"), QStringLiteral("btnStatus"));
    connect(btnStatus, &QPushButton::clicked, this, &TfmAttendMain::btnStatusClick);
    // Both stay disabled until showMember sets a member.
    btnAttend->setEnabled(false);
    btnStatus->setEnabled(false);
    btnStatus->setMinimumWidth(2 * kKeyWidth);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnAttend);
    buttons->addWidget(btnStatus);

    column->addWidget(lblDateTime);
    column->addWidget(lblMessage);
    column->addWidget(details, 1);
    column->addLayout(buttons);
    return panel;
}

void TfmAttendMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // Centred only when shown as its own top-level window; when embedded, it stays where its
    // parent's layout puts it.
    if (isWindow() && screen())
        move(screen()->availableGeometry().center() - rect().center());
    // Focus goes to the window so the first typed digit reaches keyPressEvent.
    setFocus();
}

void TfmAttendMain::tick()
{
    lblDateTime->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void TfmAttendMain::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // The keypad's digits arrive as the same keys with the keypad modifier.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        digitClick(key - Qt::Key_0);
    else if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
        btnDeleteClick();
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        btnSearchClick();
    else
        QWidget::keyPressEvent(event);
}

// The display always mirrors m_entry, so every change to the entry is followed by this call.
void TfmAttendMain::repaintDisplay() { pnlNumbers->setText(m_entry.text()); }

void TfmAttendMain::digitClick(int digit)
{
    // Digit 7 becomes the character '7' for m_entry.
    m_entry.press(QChar(u'0' + digit));
    repaintDisplay();
}

void TfmAttendMain::btnDeleteClick()
{
    // 삭제 clears the whole entry, not one digit; Backspace and Delete do the same.
    m_entry.clear();
    repaintDisplay();
}

void TfmAttendMain::btnSearchClick()
{
    // An incomplete entry only raises a warning, and nothing is read.
    if (!m_entry.complete()) {
        Prompt::instance().message(kFourToSearch, Prompt::Icon::Warning);
        return;
    }
    Dataset matches;
    // When runGuarded returns false, nothing on screen changes.
    if (!runGuarded([&] { matches = AttendanceStore(m_dm.connection()).matches(m_entry.text()); }))
        return;
    // Exactly one enrolment is shown directly, none goes to showNoMatch, and several open
    // TfmSelectTelno.
    if (matches.recordCount() == 1) {
        showMember(matches, 0);
        return;
    }
    if (matches.isEmpty()) {
        showNoMatch();
        return;
    }
    TfmSelectTelno choice(matches, this);
    // Cancelling, or a row below 0, leaves the window as it was, entry included.
    if (runDialog(choice) && choice.chosenRow() >= 0)
        showMember(matches, choice.chosenRow());
}

void TfmAttendMain::showNoMatch()
{
    AttendanceStore::Ended ended;
    // The result is not checked, so a failed read leaves ended as it was constructed, and the
    // message below follows that value.
    runGuarded([&] { ended = AttendanceStore(m_dm.connection()).ended(m_entry.text()); });
    MemberUID.clear();
    m_enrolmentId.clear();
    btnAttend->setEnabled(false);
    btnStatus->setEnabled(false);
    // With no member for the number, kNoNumber is shown. Otherwise every enrolment has ended, and
    // the last end date is added only when it is valid.
    if (ended.members == 0)
        lblMessage->setText(kNoNumber);
    else if (ended.lastEnd.isValid())
        lblMessage->setText(kAllEnded + QStringLiteral(" (종료일자: %1)\n").arg(ended.lastEnd.toString(kDateFormat)) +
                            kAskDesk);
    else
        lblMessage->setText(kAllEnded + u'\n' + kAskDesk);
    // The entry is cleared so the next attempt starts from an empty display.
    btnDeleteClick();
}

void TfmAttendMain::showMember(const Dataset &matches, int row)
{
    const auto v = [&](const char *field) { return matches.value(row, QString::fromLatin1(field)); };
    // Trimmed, so an ID made only of spaces counts as empty in btnAttendClick and btnStatusClick.
    MemberUID = v("MEMBER_UID").toString().trimmed();
    m_enrolmentId = v("ID").toString().trimmed();
    lblMessage->setText(v("CNAME").toString() + QStringLiteral("님 환영합니다!\n출석버튼을 눌러 출석처리를 하세요."));
    btnAttend->setEnabled(true);
    btnStatus->setEnabled(true);
    QStringList details{QStringLiteral("수강강좌명: ") + v("L_NAME").toString(),
                        QStringLiteral("수강시작일자: ") + v("START_DATE").toDate().toString(kDateFormat),
                        QStringLiteral("수강종료일자: ") + v("END_DATE").toDate().toString(kDateFormat),
                        QStringLiteral("락커번호: ") + v("LOCKER_NO").toString()};
    // Sessions are counted only for count-based enrolments.
    if (v("M_KIND").toInt() == CentreCodes::kKindCount)
        details << QStringLiteral("사용횟수: %1 / %2회").arg(v("USED_CNT").toInt()).arg(v("LEC_MONTH").toInt());
    mmoComment->setPlainText(details.join(u'\n'));
}

void TfmAttendMain::btnAttendClick()
{
    // If the entry was cleared after the search, the check-in is refused until the digits are
    // typed again.
    if (!m_entry.complete()) {
        Prompt::instance().message(kFourToAttend, Prompt::Icon::Warning);
        return;
    }
    // With no enrolment shown, the tap does nothing.
    if (m_enrolmentId.isEmpty())
        return;
    AttendanceStore store(m_dm.connection());
    // The ID and time are fixed before the call so tellWhatIsStored can ask about this exact
    // check-in after a failure.
    const QString attendanceId = newRowId();
    const QDateTime now = QDateTime::currentDateTime();
    bool recorded = false;
    DbError::Kind failure = DbError::Kind::Other;
    // A recorded value of false brings the kAlready warning. On failure runGuarded returns false
    // and fills failure with the error kind.
    if (!runGuarded([&] { recorded = store.checkIn(attendanceId, m_enrolmentId, now, gsCompID); }, &failure)) {
        tellWhatIsStored(attendanceId, now.date(), failure);
        return;
    }
    Prompt::instance().message(recorded ? kDone : kAlready,
                               recorded ? Prompt::Icon::Information : Prompt::Icon::Warning);
    // Reset after either answer, so the next member starts from a clear window.
    resetWindow();
}

// A check-in cut off with its connection may have been stored all the same; it is never
// sent twice, so the window reads back what the server holds and says that.
void TfmAttendMain::tellWhatIsStored(const QString &attendanceId, const QDate &date, DbError::Kind failure)
{
    // Only a lost connection or a timeout leaves the outcome unknown. Other failures return
    // without a second message.
    if (failure != DbError::Kind::ConnectionLost && failure != DbError::Kind::Timeout)
        return;
    bool stored = false;
    try {
        // Asks whether this attendance ID was stored on this date.
        stored = AttendanceStore(m_dm.connection()).recorded(attendanceId, date);
    } catch (const DbError &) {
        return; // still no server: the user has just been told
    }
    if (stored) {
        Prompt::instance().message(kDone, Prompt::Icon::Information);
        // Stored after all, so it is handled like a normal check-in and the window is reset.
        resetWindow();
    } else {
        // The member stays shown so 출석 can be pressed again, and that tap uses a new attendance
        // ID.
        Prompt::instance().message(kNotStored, Prompt::Icon::Warning);
    }
}

void TfmAttendMain::resetWindow()
{
    btnAttend->setEnabled(false);
    btnStatus->setEnabled(false);
    btnDeleteClick();
    mmoComment->clear();
    MemberUID.clear();
    m_enrolmentId.clear();
    // Waiting text for the next number; the constructor starts the label with kNoMember instead.
    lblMessage->setText(kEnterNumber);
}

void TfmAttendMain::btnStatusClick()
{
    // Without a shown member, only a warning appears.
    if (MemberUID.isEmpty()) {
        Prompt::instance().message(kNoMemberCheck, Prompt::Icon::Warning);
        return;
    }
    // The calendar exists only for the runDialog call and reads the current month on its first
    // show.
    TfmAttendCalendar calendar(m_dm, MemberUID, this);
    runDialog(calendar);
}
