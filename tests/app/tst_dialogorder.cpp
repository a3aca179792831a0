// Every dialog's tab order against its screen, with keys sent to the window as a user's
// arrive: walked with Enter from its first control (Tab where Enter means something else),
// no control may be skipped and none may come before a control above it in its column or
// left of it in its row. The member and call-log dialogs are then filled with Enter alone,
// top to bottom, and store nothing until the save button is pressed.
#include "CameraSettingsDialog.h"
#include "CreateDatabaseDialog.h"
#include "Database.h"
#include "GlobalVar.h"
#include "LoginService.h"
#include "MemberSequences.h"
#include "MemberStore.h"
#include "MemberWindowHooks.h"
#include "SyntheticCameraSource.h"
#include "TAppManager.h"
#include "TestSupport.h"
#include "TfmCenter.h"
#include "TfmCustomerHistory.h"
#include "TfmHistoryEdit.h"
#include "TfmLogin.h"
#include "TfmMember.h"
#include "TfmMemberEdit.h"
#include "TfmMemberEditBasic.h"
#include "TfmMemberEditView.h"
#include "TfmMemberSelect.h"
#include "TfmPictureGenerator.h"
#include "TfmSMSMember.h"
#include "TfmSendingSMS.h"
#include "TfmSettings.h"
#include "UpdateServerDialog.h"
#include "TfmTelLog.h"
#include "TfmTelLogEdit.h"
#include "TfmUserAssign.h"
#include "TfmUserInfo.h"
#include "TypeText.h"
#include "UdmDBCommon.h"
#include "imaging/editor/ImageEffectsDialog.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kOverlap = 2; // frames of neighbours may touch

QRect frameIn(const QWidget *w, const QWidget *window) { return {w->mapTo(window, QPoint(0, 0)), w->size()}; }

int overlap(int aStart, int aLength, int bStart, int bLength)
{
    return std::min(aStart + aLength, bStart + bLength) - std::max(aStart, bStart);
}

// Where the screen says `a` comes before `b`: left of it in the same row, or above it in
// the same column. Controls in neither relation (a photo column beside a form) are free.
bool readsBefore(const QRect &a, const QRect &b)
{
    const bool sameRow = overlap(a.top(), a.height(), b.top(), b.height()) * 2 >= std::min(a.height(), b.height());
    const bool sameColumn = overlap(a.left(), a.width(), b.left(), b.width()) > 0;
    return (sameRow && a.left() + a.width() <= b.left() + kOverlap) ||
           (sameColumn && a.top() + a.height() <= b.top() + kOverlap);
}

QString nameOf(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Every control a user can reach with Tab.
QList<QWidget *> tabStops(QWidget *window)
{
    QList<QWidget *> stops;
    for (QWidget *w : window->findChildren<QWidget *>())
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && w->window() == window &&
            w->isVisibleTo(window) && w->isEnabled())
            stops << w;
    return stops;
}

// Fields in which a user moves on with Enter; elsewhere Enter types a line, picks a row or
// presses the button, so the user moves on with Tab.
bool leftWithEnter(QWidget *w)
{
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w) ||
           qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w) || qobject_cast<QAbstractSlider *>(w) ||
           qobject_cast<QListView *>(w);
}

void press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

// Counts every push of a button of the window.
struct ButtonPushes {
    int count = 0;
    explicit ButtonPushes(QWidget *window)
    {
        for (QPushButton *b : window->findChildren<QPushButton *>())
            QObject::connect(b, &QPushButton::clicked, b, [this] { ++count; });
    }
};

// One step of filling a form: the control that must have the focus and what to type
// ("체크" ticks a check box with the space bar).
struct Step {
    const char *control;
    QString text;
};

QWidget *focused() { return QApplication::focusWidget(); }

// Types each step into the focused control and leaves it with Enter (Tab from a memo, where
// Enter starts a new line); after every key nothing may be stored and the window stays open.
void fillByKeyboard(QWidget *window, const QList<Step> &steps, const std::function<int()> &storedCount)
{
    const int before = storedCount();
    for (const Step &step : steps) {
        QVERIFY2(focused(), step.control);
        QCOMPARE(nameOf(focused()), QString::fromLatin1(step.control));
        if (step.text == u"체크")
            press(window, Qt::Key_Space);
        else
            typeText(focused(), step.text);
        press(window, qobject_cast<QPlainTextEdit *>(focused()) ? Qt::Key_Tab : Qt::Key_Return);
        QVERIFY2(window->isVisible(), step.control);
        QCOMPARE(storedCount(), before);
    }
    QCOMPARE(nameOf(focused()), u"btnSave"_s);
}

} // namespace

class TestDialogOrder : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<Database> users;
    std::unique_ptr<HashLogin> login;
    std::unique_ptr<TdmDBCommon> dm;
    std::unique_ptr<TAppManager> keyboard;
    FakeSecretStore secrets;
    SyntheticCameraSource camera;
    std::map<QString, std::function<QWidget *()>> dialogs;

    int count(const QString &table)
    {
        return dm->connection().select(u"select count(*) as N from "_s + table).value(0, u"N"_s).toInt();
    }

    void registerDialogs()
    {
        dialogs = {
            {u"TfmLogin"_s, [this] { return new TfmLogin(*login, &secrets, folder->appFolder()); }},
            {u"CreateDatabaseDialog"_s, [] { return new CreateDatabaseDialog; }},
            {u"TfmSettings"_s, [this] { return new TfmSettings(folder->appFolder(), &secrets); }},
            {u"UpdateServerDialog"_s, [this] { return new UpdateServerDialog(folder->appFolder(), &secrets); }},
            {u"TfmUserInfo"_s, [this] { return new TfmUserInfo(*users); }},
            {u"TfmUserAssign"_s, [this] { return new TfmUserAssign(*users); }},
            {u"TfmCenter"_s, [this] { return new TfmCenter(*dm); }},
            {u"TfmMemberEdit"_s, [this] { return new TfmMemberEdit(dm->t_center); }},
            {u"TfmMemberEditBasic"_s, [this] { return new TfmMemberEditBasic(dm->t_center); }},
            {u"TfmMemberEditView"_s, [this] { return new TfmMemberEditView(dm->connection(), dm->t_center); }},
            {u"TfmMemberSelect"_s, [this] { return new TfmMemberSelect(dm->connection(), dm->t_center); }},
            {u"TfmHistoryEdit"_s, [] { return new TfmHistoryEdit; }},
            {u"TfmCustomerHistory"_s, [this] { return new TfmCustomerHistory(dm->connection()); }},
            {u"TfmTelLogEdit"_s, [this] { return telLogEdit(); }},
            {u"TfmPictureGenerator"_s,
             [] { return new TfmPictureGenerator(std::make_unique<SyntheticCameraSource>()); }},
            {u"CameraSettingsDialog"_s, [this] { return new CameraSettingsDialog(camera); }},
            {u"ImageEffectsDialog"_s, [] {
                 QImage picture(200, 150, QImage::Format_RGB32);
                 picture.fill(Qt::gray);
                 return new kinetrix::imaging::editor::ImageEffectsDialog(picture);
             }},
            {u"TfmMember"_s, [this] { return new TfmMember(*dm, MemberWindowHooks{}); }},
            {u"TfmTelLog"_s, [this] { return new TfmTelLog(*dm); }},
            {u"TfmSMSMember"_s, [this] { return new TfmSMSMember(folder->appFolder(), &secrets); }},
            {u"TfmSendingSMS"_s, [this] {
                 return new TfmSendingSMS({{u"김하나"_s, u"010-1111-2222"_s, u"여"_s, u"교사"_s, true}},
                                          SmsWindowContext::system(folder->appFolder(), &secrets));
             }},
        };
    }

    TfmTelLogEdit *telLogEdit()
    {
        auto *dialog = new TfmTelLogEdit(*dm);
        dialog->SAVE_MODE = u"INSERT"_s;
        return dialog;
    }

    static void showAndWait(QWidget *window)
    {
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        // A dialog counts as active while its owner is; the keys must reach the dialog itself.
        QTRY_COMPARE(QApplication::activeWindow(), window);
    }

    // Shows the dialog, fills it by keyboard and saves with Ctrl+Enter; true when it closed
    // with OK.
    DialogRunner fillAndSave(const QList<Step> &steps, const QString &table)
    {
        return [=, this](QDialog &dialog) {
            showAndWait(&dialog);
            fillByKeyboard(&dialog, steps, [=, this] { return count(table); });
            if (QTest::currentTestFailed())
                return false;
            press(&dialog, Qt::Key_Return, Qt::ControlModifier);
            return dialog.result() == QDialog::Accepted;
        };
    }

    // The controls in the order Enter (or Tab, where Enter means something else) visits them,
    // from the first control of the window's tab order.
    static QList<QWidget *> walk(QWidget *window)
    {
        const QList<QWidget *> stops = tabStops(window);
        QWidget *first = window->nextInFocusChain();
        while (first != window && !stops.contains(first))
            first = first->nextInFocusChain();
        first->setFocus(Qt::TabFocusReason);
        QList<QWidget *> visited;
        ButtonPushes pushes(window);
        while (visited.size() <= stops.size() && !visited.contains(focused())) {
            QWidget *at = focused();
            visited << at;
            // A grid moves between its cells with Tab until its last one.
            for (int tries = 0; focused() == at && tries < 200; ++tries) {
                press(window, leftWithEnter(at) ? Qt::Key_Return : Qt::Key_Tab);
                if (!window->isVisible() || pushes.count > 0) {
                    qWarning("Enter in %s pressed a button", qPrintable(nameOf(at)));
                    return visited;
                }
            }
        }
        return visited;
    }

private slots:
    void initTestCase()
    {
        folder = std::make_unique<TestFolder>();
        gsAppFolder = folder->appFolder();
        users = std::make_unique<Database>(folder->config(), folder->config().userDatabasePath());
        users->open();
        login = std::make_unique<HashLogin>(*users);
        applyLoginGlobals(*login->check(TestFolder::adminLogin(), TestFolder::adminPassword()));
        dm = std::make_unique<TdmDBCommon>(folder->config(), folder->compId());
        dm->DataModuleCreate();
        dmDBCommon = dm.get();
        ScriptedPrompt::install();
        for (const QString &centre : {u"본점"_s, u"분점"_s})
            dm->connection().exec(u"insert into REGISTED_CENTER (C_NAME) values (?)"_s, {centre});
        dm->refreshCenters();
        registerDialogs();
        keyboard = std::make_unique<TAppManager>(true, true);
    }
    void cleanupTestCase()
    {
        keyboard.reset();
        Prompt::install(nullptr);
        dmDBCommon = nullptr;
        dm.reset();
        login.reset();
        users.reset();
        folder.reset();
    }

    void enterWalksTheScreenOrder_data()
    {
        QTest::addColumn<QString>("dialog");
        for (const auto &entry : dialogs)
            QTest::newRow(qPrintable(entry.first)) << entry.first;
    }
    void enterWalksTheScreenOrder()
    {
        QFETCH(QString, dialog);
        std::unique_ptr<QWidget> window(dialogs.at(dialog)());
        showAndWait(window.get());
        const QList<QWidget *> visited = walk(window.get());

        QStringList missed;
        for (QWidget *stop : tabStops(window.get()))
            if (!visited.contains(stop))
                missed << nameOf(stop);
        QVERIFY2(missed.isEmpty(), qPrintable(u"not reached: "_s + missed.join(u", ")));
        for (qsizetype later = 1; later < visited.size(); ++later)
            for (qsizetype earlier = 0; earlier < later; ++earlier)
                QVERIFY2(!readsBefore(frameIn(visited[later], window.get()), frameIn(visited[earlier], window.get())),
                         qPrintable(nameOf(visited[earlier]) + u" before "_s + nameOf(visited[later])));
    }

    // The member form row by row: 성명 성별 / 나이 등록일자 / 전화번호 이메일 / 직업 취미 ...
    void memberRegistrationByEnterAlone()
    {
        const QList<Step> steps = {
            {"edtName", u"홍길동"_s},      {"cbbSex", u"남"_s},           {"edtAge", u"35"_s},
            {"edtRegDate", {}},            {"edtTel", u"010-1234-5678"_s}, {"edtEmail", u"hong@example.kr"_s},
            {"chkSmsOptOut", u"체크"_s},
            {"edtJob", u"교사"_s},         {"edtHobby", u"등산"_s},        {"cbbHowToCome", u"인"_s},
            {"edtHowToComeEtc", u"블로그"_s}, {"edtRemarks", u"오전반"_s},  {"chkPurpose0", u"체크"_s},
            {"chkPurpose1", {}},           {"chkPurpose2", {}},            {"chkPurpose3", u"체크"_s},
            {"chkPurpose4", {}},           {"chkPurpose5", {}},            {"chkPurpose6", {}},
            {"chkPurpose7", {}},           {"chkPurpose8", {}},            {"chkPurpose9", {}},
            {"edtPurposeEtc", u"자세"_s},  {"edtBlood", u"A"_s},           {"cbbBloodPressure", u"높"_s},
            {"edtBodyStatus", u"허리 통증"_s}, {"cbbFoodKind", u"채"_s},   {"cbbFoodHowMuch", u"과"_s},
            {"cbbFoodHowOften", u"불"_s},  {"cbbCenter", u"분"_s},
        };
        MemberSequenceContext context{dm->connection(), dm->t_center};
        context.runDialog = fillAndSave(steps, u"CUSTOMER"_s);
        const std::optional<SavedMember> saved = registerMember(nullptr, context);
        QVERIFY(saved);
        const std::optional<MemberRecord> r = MemberStore(dm->connection()).load(saved->uid);
        QVERIFY(r);
        const QList<std::pair<QString, QString>> storedAndTyped = {
            {r->cname, u"홍길동"_s},        {r->sex, u"남"_s},
            {r->cage, u"35"_s},             {r->ctel, u"010-1234-5678"_s},
            {r->cemail, u"hong@example.kr"_s}, {r->jobkind, u"교사"_s},
            {r->hobby, u"등산"_s},          {r->howToCome, u"인터넷"_s},
            {r->howToComeEtc, u"블로그"_s}, {r->cbigo, u"오전반"_s},
            {r->purpose, u"0,3"_s},         {r->purposeEtc, u"자세"_s},
            {r->blood, u"A"_s},             {r->bloodPressure, u"높음"_s},
            {r->bodyStatus, u"허리 통증"_s}, {r->foodKind, u"채식>육식"_s},
            {r->foodHowMuch, u"과식"_s},    {r->foodHowOften, u"불규칙적"_s},
        };
        for (const auto &[stored, typed] : storedAndTyped)
            QCOMPARE(stored, typed);
        QCOMPARE(r->regDate, QDate::currentDate());
        QCOMPARE(r->isActive.toInt(), 2);
        QVERIFY(r->smsOptOut);
    }

    // The short form of the member selection, which opens on its date box.
    void walkInByEnterAlone()
    {
        const QList<Step> steps = {
            {"edtRegDate", {}},        {"edtName", u"최단골"_s},       {"cbbSex", u"남"_s},
            {"edtJob", u"학생"_s},     {"edtTel", u"010-3333-4444"_s}, {"edtEmail", u"choi@example.kr"_s},
            {"edtRemarks", u"소개"_s}, {"cbbCenter", u"분"_s},
        };
        TfmMemberSelect select(dm->connection(), dm->t_center);
        select.setDialogRunner(fillAndSave(steps, u"CUSTOMER"_s));
        showAndWait(&select);
        const int before = count(u"CUSTOMER"_s);
        QTest::mouseClick(select.findChild<QPushButton *>(u"btnNew"_s), Qt::LeftButton);
        QCOMPARE(count(u"CUSTOMER"_s), before + 1);
        const Dataset row = dm->connection().select(
            u"select CNAME, SEX, JOBKIND, CTEL, CEMAIL, CBIGO, IS_ACTIVE from CUSTOMER where CNAME = ?"_s, {u"최단골"_s});
        QCOMPARE(row.recordCount(), 1);
        QStringList stored;
        for (const QString &field : row.fieldNames())
            stored << row.value(0, field).toString();
        QCOMPARE(stored, QStringList({u"최단골"_s, u"남"_s, u"학생"_s, u"010-3333-4444"_s, u"choi@example.kr"_s,
                                      u"소개"_s, u"2"_s}));
    }

    // A new call-log entry, which opens on its date box; the memos are left with Tab.
    void callLogEntryByEnterAlone()
    {
        const QList<Step> steps = {
            {"dtpInDate", {}},           {"edtInTime", u"10:30"_s},     {"cbbKind", u"방"_s},
            {"mmoInDesc", u"가격 문의"_s}, {"cbbState", u"진"_s},        {"edtReceiver", u"김접수"_s},
            {"mmoReturnDesc", u"안내함"_s}, {"edtDamdang", u"이담당"_s}, {"edtCaller", u"박손님"_s},
            {"cbbCenter", u"분"_s},
        };
        std::unique_ptr<TfmTelLogEdit> dialog(telLogEdit());
        QVERIFY(fillAndSave(steps, u"DAY_LOG"_s)(*dialog));
        const Dataset rows = dm->connection().select(
            u"select IN_DATE, IN_TIME, IN_KIND, IN_DESC, IS_DONE, RECEIVED, RETURN_DESC, DAMDANG, CALLER, CENTER_ID "
            "from DAY_LOG"_s);
        QCOMPARE(rows.recordCount(), 1);
        QStringList stored;
        for (const QString &field : rows.fieldNames())
            stored << rows.value(0, field).toString();
        QCOMPARE(stored, QStringList({QDate::currentDate().toString(Qt::ISODate), u"10:30"_s, u"2"_s, u"가격 문의"_s,
                                      u"2"_s, u"김접수"_s, u"안내함"_s, u"이담당"_s, u"박손님"_s, u"2"_s}));
    }
};

QTEST_MAIN(TestDialogOrder)
#include "tst_dialogorder.moc"
