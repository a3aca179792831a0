// The demo company (kinetrix-db demo) lets the evaluation be tried at once: its item
// administrator logs in and finds "정적평가항목" in the menu, and the first member has two
// evaluations whose second shows its progress against the first.
#include "../members/WidgetLookup.h"
#include "DataGrid.h"
#include "DemoData.h"
#include "EvaluationWindows.h"
#include "GlobalVar.h"
#include "LoginService.h"
#include "TestSupport.h"
#include "TfmMain.h"
#include "TfmStaticCheck.h"
#include "TfmStaticCheckItems.h"
#include "TfmStaticResultView.h"
#include "UdmDBCommon.h"
#include "WindowRegistry.h"
#include "AppSettings.h"
#include "LandmarkStore.h"
#include "imaging/MarkerDetector.h"

#include <QAction>
#include <QRadioButton>
#include <QStackedWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

// Every slot works on one demo company that initTestCase creates in a temporary folder and
// cleanupTestCase removes, so the slots share its data and must leave it as they found it, apart
// from the globals each one sets and clears.
class TestDemoEvaluation : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    // The data module opened on the demo company; it is made once, shared by every slot, and reset
    // before the folder that holds its files.
    std::unique_ptr<TdmDBCommon> dm;

private slots:
    void initTestCase()
    {
        folder = std::make_unique<TestFolder>();
        gsAppFolder = folder->appFolder();
        QString company;
        // DemoData::create writes the name of the company it made into `company`, and the data
        // module is opened on that name.
        QVERIFY(DemoData::create(folder->config(), &company));
        dm = std::make_unique<TdmDBCommon>(folder->config(), company);
        dm->DataModuleCreate();
        // Installed once for all slots; cleanupTestCase removes it again with
        // Prompt::install(nullptr).
        ScriptedPrompt::install();
    }
    void cleanupTestCase()
    {
        Prompt::install(nullptr);
        // The global is cleared before dm is reset, so it never points at a destroyed data module;
        // the folder goes last, after everything opened in it.
        dmDBCommon = nullptr;
        dm.reset();
        folder.reset();
    }

    void itemAdministratorOpensTheItemWindow()
    {
        Database users(folder->config(), folder->config().userDatabasePath());
        users.open();
        // Logs in against the user database with the demo's item administrator; an empty result
        // fails the next check.
        const auto row = checkLogin(users, QString::fromLatin1(DemoData::kItemLoginId),
                                    QString::fromLatin1(DemoData::kItemPassword));
        QVERIFY(row);
        // The demo gives this login user kind 2.
        QCOMPARE(row->userKind, 2);
        applyLoginGlobals(*row);
        // The main window's menu reads the global data module, so it is set before TfmMain is
        // built and cleared again at the end of the slot.
        dmDBCommon = dm.get();
        WindowRegistry registry;
        registerEvaluationWindows(registry);
        TfmMain main(registry);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        auto *action = main.findChild<QAction *>(u"actStaticCheckItems"_s);
        QVERIFY(action->isVisible());
        action->trigger();
        // Triggering the action opens the items window as the current widget of the main window's
        // child area.
        auto *items = qobject_cast<TfmStaticCheckItems *>(main.childArea()->currentWidget());
        QVERIFY(items);
        // The demo company ships 20 exercises.
        QCOMPARE(items->exercises().recordCount(), 20);
        main.close();
        dmDBCommon = nullptr;
    }

    // The first member's photographs carry stickers; the earlier shooting's have their
    // landmarks stored, every one found, so the landmark window shows the change at once.
    void firstMemberHasStickerPhotographsWithLandmarks()
    {
        const Dataset member = dm->connection().select(u"select UID from CUSTOMER where CNAME = '김지연'"_s);
        // The query takes the first row only, so the member's name is assumed to be unique in the
        // demo data.
        const auto sets = kinetrix::analysis::LandmarkStore(dm->connection()).memberSets(member.value(0, u"UID"_s).toString());
        QCOMPARE(sets.size(), 3);
        QList<int> counts;
        for (const auto &set : sets)
            counts << int(set.set.points.size());
        // One landmark set per photograph, with 13, 10 and 6 points stored.
        QCOMPARE(counts, (QList<int>{13, 10, 6}));
        // Picks, by IMAGE_IDX, the member's first photograph that has no stored landmarks, that is
        // one of the later shooting's, to show that its stickers can still be detected.
        const QByteArray later = dm->connection()
                                     .select(u"select first 1 i.IMAGE_DATA from CUSTOMER_IMAGE3 i where i.CUST_UID = ? "
                                             "and not exists(select 1 from PICTURE_LANDMARKS l where l.IMAGE_ID = i.ID) "
                                             "order by i.IMAGE_IDX"_s,
                                             {member.value(0, u"UID"_s)})
                                     .value(0, u"IMAGE_DATA"_s)
                                     .toByteArray();
        // The default marker colour finds 13 stickers on that photograph, as many as the earlier
        // shooting's fullest landmark set holds.
        QCOMPARE(kinetrix::imaging::detectMarkers(QImage::fromData(later), QColor(QRgb(AppSettings::MarkerSettings::kDefaultColour)))
                     .markers.size(),
                 13);
    }

    void firstMemberShowsProgress()
    {
        const Dataset member = dm->connection().select(u"select UID, CNAME from CUSTOMER where CNAME = '김지연'"_s);
        QCOMPARE(member.recordCount(), 1);
        // The window reads the chosen member from these globals, so they are set before it is
        // constructed; the UID is cleared at the end so that later slots see no member.
        gsMemberUID = member.value(0, u"UID"_s).toString();
        gsMemberName = member.value(0, u"CNAME"_s).toString();
        QStringList progress;
        TfmStaticCheck::Hooks hooks;
        // Every dialog the window runs goes through this hook; only the result view is read, one
        // "item previous" text per row, and true is returned for any dialog.
        hooks.runDialog = [&](QDialog &d) {
            if (auto *view = qobject_cast<TfmStaticResultView *>(&d))
                for (int i = 0; i < view->table().recordCount(); ++i)
                    progress << view->table().value(i, u"check_item"_s).toString() + u' ' +
                                    view->table().value(i, u"previous"_s).toString();
            return true;
        };
        TfmStaticCheck window(*dm, hooks);
        window.resize(1400, 850);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The demo member has two evaluations; the click below picks record 1, the second one.
        QCOMPARE(window.evaluations().recordCount(), 2);
        DataGrid *grid = window.evaluationGrid();
        QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {},
                          grid->view()->visualRect(grid->model()->indexOfRecNo(1, 1)).center());
        QCOMPARE(window.evaluations().value(u"C_IDX"_s).toInt(), 2);
        QCOMPARE(window.findings().recordCount(), 3);
        // "rbSelected" limits the result to selected exercises before "btnResult" runs the result
        // view through the hook.
        child<QRadioButton>(&window, "rbSelected")->click();
        QTest::mouseClick(child<QPushButton>(&window, "btnResult"), Qt::LeftButton);
        // A finding fills one row per exercise, so the same text repeats; after removing
        // duplicates, one entry is left per finding, the last being a finding of the first
        // evaluation that is now resolved.
        progress.removeDuplicates();
        QCOMPARE(progress, (QStringList{u"전방머리자세(거북목) 심각(개선)"_s, u"라운드숄더(둥근 어깨) 중등(유지)"_s,
                                        u"견갑골 외전 신규"_s, u"좌측 골반 높음 경미(해소)"_s}));
        gsMemberUID.clear();
    }
};

QTEST_MAIN(TestDemoEvaluation)
#include "tst_demoevaluation.moc"
