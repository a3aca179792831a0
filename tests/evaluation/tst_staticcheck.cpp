// The static evaluation window on a real company database, worked with the mouse: from the
// menu, photographs by tab, evaluations, findings with grades and sides, prescriptions,
// finding pictures, the opinion and the result view with its progress column.
#include "../analysis/AnalysisFixture.h"
#include "EvaluationTestHelpers.h"
#include "../app/TypeText.h"
#include "../members/WidgetLookup.h"
#include "DataGrid.h"
#include "EvaluationTexts.h"
#include "EvaluationWindows.h"
#include "PostureDragViews.h"
#include "PostureMemberColumn.h"
#include "TfmCheckCommennts.h"
#include "TfmMain.h"
#include "TfmStaticCheck.h"
#include "TfmStaticCheckItems.h"
#include "TfmStaticResultView.h"
#include "WindowRegistry.h"
#include "imaging/editor/ImageEditorView.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include "LandmarkFindings.h"
#include "LandmarkStore.h"
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// The member and shooting that init gives the fixture; every slot works on this member's shooting.
const QString kMember = u"20240101120000000"_s;
const QString kShooting = u"20240501100000000"_s;
constexpr int kRoundShoulder = 221; // 4, 5, 6 for no side; 4, 6 for the left
constexpr int kFlatFoot = 611;

} // namespace

// Each slot gets a fresh fixture database from init and builds its own window with open(); cleanup
// drops both, so no slot sees another's evaluations.
class TestStaticCheck : public QObject {
    Q_OBJECT

    std::unique_ptr<AnalysisFixture> fx;
    // Reset in cleanup before the fixture, whose data module it was built on.
    std::unique_ptr<TfmStaticCheck> window;
    // Set in init; slots read lastText, errors and shown from it, and script answers and inputs on
    // it.
    ScriptedPrompt *prompt = nullptr;
    // Taken from the front as the window runs its dialogs; with none left, the hook returns false.
    QList<std::function<bool(QDialog &)>> dialogSteps; // one per dialog the window runs
    QList<QPair<QString, int>> opened;                 // library windows: caption, id
    // What the last viewResult read from the result view, field by field.
    QVector<kinetrix::evaluation::ResultRow> shownRows;
    QStringList shownPrevious;

    void open()
    {
        TfmStaticCheck::Hooks hooks;
        // Each dialog the window runs uses up one scripted step.
        hooks.runDialog = [this](QDialog &d) { return dialogSteps.isEmpty() ? false : dialogSteps.takeFirst()(d); };
        // All three library openers record into the same list, so a slot sees every opened window
        // in click order.
        const auto record = [this](QWidget *, const QString &caption, int id) { opened.append({caption, id}); };
        hooks.library.howTo = record;
        hooks.library.practice = record;
        hooks.library.video = record;
        window = std::make_unique<TfmStaticCheck>(*fx->dm, hooks);
        // A fixed size keeps the grids and tabs laid out, so that clicks aimed by geometry land on
        // them.
        window->resize(1400, 850);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void click(const char *name) { QTest::mouseClick(child<QPushButton>(window.get(), name), Qt::LeftButton); }

    static QPoint rowPoint(DataGrid *grid, int recNo)
    {
        // The centre of column 1 in the row of record recNo, in viewport coordinates.
        const QModelIndex index = grid->model()->indexOfRecNo(recNo, 1);
        return grid->view()->visualRect(index).center();
    }
    static void clickRow(DataGrid *grid, int recNo)
    {
        QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, rowPoint(grid, recNo));
    }
    // As the platform delivers it: press, release, double-click, release.
    static void doubleClickRow(DataGrid *grid, int recNo)
    {
        // The first click selects the row, so the double-click acts on that same row.
        QWidget *viewport = grid->view()->viewport();
        const QPoint at = rowPoint(grid, recNo);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    }
    void clickNode(int id) { QVERIFY(::clickNode(window->tree(), id)); }
    void clickTab(int index)
    {
        QTabBar *tabs = window->postureTabs();
        // Clicks the centre of the tab, as the user would, rather than setting the index.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }
    void record(int node, const char *gradeButton)
    {
        // Chooses the node and then presses the grade button; whether a finding comes of it
        // depends on the window, for example a branch or no evaluation records nothing.
        clickNode(node);
        click(gradeButton);
    }
    // One entry per prescription row: the exercise ID, and IS_SELECTED as 1 or 0.
    QList<int> prescribed() { return column(window->prescriptions(), u"PRACTICE_ID"_s); }
    QList<int> selected() { return column(window->prescriptions(), u"IS_SELECTED"_s); }

    // Runs "평가결과조회" and keeps what the view was filled with.
    void viewResult(bool onlySelected)
    {
        // The radio is set first because the result follows it.
        child<QRadioButton>(window.get(), onlySelected ? "rbSelected" : "rbAll")->click();
        dialogSteps.append([this](QDialog &d) {
            // The step assumes the first dialog the window runs is the result view.
            auto &view = static_cast<TfmStaticResultView &>(d);
            shownRows.clear();
            shownPrevious.clear();
            const Dataset &t = view.table();
            for (int i = 0; i < t.recordCount(); ++i) {
                // Read in the field order of ResultRow, so that slots can compare whole rows.
                shownRows.append({t.value(i, u"id"_s).toInt(), t.value(i, u"body_point"_s).toString(),
                                  t.value(i, u"check_item"_s).toString(), t.value(i, u"practice_name"_s).toString(),
                                  t.value(i, u"practice_id"_s).toInt(), t.value(i, u"check_level"_s).toString(),
                                  t.value(i, u"check_level_no"_s).toInt(), t.value(i, u"direction_kind"_s).toString(),
                                  t.value(i, u"previous"_s).toString()});
                shownPrevious << t.value(i, u"previous"_s).toString();
            }
            return true;
        });
        click("btnResult");
        // An unused step means the result view never ran.
        QVERIFY(dialogSteps.isEmpty());
    }

private slots:
    void init()
    {
        fx = std::make_unique<AnalysisFixture>();
        // One shooting with three pictures 400, 420 and 440 pixels high, on the first three tabs.
        fx->addShooting(kMember, kShooting, {400, 420, 440});
        AnalysisFixture::chooseMember(kMember);
        prompt = ScriptedPrompt::install();
        opened.clear();
        // `shownRows` is not cleared here; it is overwritten by each viewResult.
        dialogSteps.clear();
    }
    void cleanup()
    {
        window.reset();
        fx.reset();
        // Cleared so the next fixture does not start on a member chosen here.
        gsMemberUID.clear();
    }

    void openedFromTheMenu()
    {
        // The menu finds the window's data module through this global, so it is set for the slot
        // only.
        dmDBCommon = fx->dm.get();
        WindowRegistry registry;
        registerEvaluationWindows(registry);
        TfmMain main(registry);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        main.findChild<QAction *>(u"actStaticCheck"_s)->trigger();
        auto *shown = qobject_cast<TfmStaticCheck *>(main.childArea()->currentWidget());
        QVERIFY(shown);
        QCOMPARE(shown->windowTitle(), u"정적평가"_s);
        // The member chosen in init is the one the window shows.
        QCOMPARE(shown->memberColumn()->memberUid(), kMember);
        QVERIFY(!shown->view()->isImageEmpty());
        main.close();
        dmDBCommon = nullptr;
    }

    void tabsPastTheShootingsPicturesAreEmpty()
    {
        open();
        QCOMPARE(window->pictureDataId(), kShooting);
        const QList<int> heights{400, 420, 440};
        // Seven tabs: the shooting's three pictures fill tabs 0 to 2, and the rest are empty.
        for (int tab = 0; tab < 7; ++tab) {
            clickTab(tab);
            QCOMPARE(window->view()->isImageEmpty(), tab >= 3);
            if (tab < 3)
                QCOMPARE(window->view()->image().height(), heights.at(tab));
        }
    }

    // Another window filled the shared picture cache with another member meanwhile.
    void shownAgainAfterAnotherWindowUsedTheCache()
    {
        // A second member with one 600-pixel picture, loaded into the shared picture cache after
        // the window opened.
        fx->addShooting(u"20240101120000077"_s, u"20240701100000000"_s, {600});
        open();
        fx->dm->CreateMemberLocalPicture(u"20240101120000077"_s);
        fx->dm->SelectLocalPictureByID(u"20240701100000000"_s);
        window->hide();
        window->show();
        // Shown again, the window shows its own shooting's first picture (400 pixels), not the
        // 600-pixel one left in the cache.
        QCOMPARE(window->pictureDataId(), kShooting);
        QVERIFY(!window->view()->isImageEmpty());
        QCOMPARE(window->view()->image().height(), 400);
    }

    void findingWithoutEvaluationIsRefused()
    {
        open();
        record(kRoundShoulder, "btnLevel1");
        // Without an evaluation, the grade button shows noEvaluation and adds nothing.
        QCOMPARE(prompt->lastText(), EvaluationTexts::noEvaluation);
        QVERIFY(window->findings().isEmpty());
    }

    // Landmark measures of the latest side view outside their ranges suggest 거북목 and
    // 라운드숄더 once each; declined, nothing is added; accepted, both are, with prescriptions.
    void landmarkMeasuresSuggestFindings()
    {
        using namespace kinetrix::imaging;
        // The first picture of the shooting from init, with a second shooting added below as the
        // later one.
        const QString earlier = fx->db().select(u"select first 1 ID from CUSTOMER_IMAGE3 where CHECK_ID = ?"_s, {kShooting})
                                    .value(0, u"ID"_s)
                                    .toString();
        const QString later = fx->addShooting(kMember, u"20240601100000000"_s, {400}).first();
        // A left side view whose tragus and greater trochanter x can be moved; c7 and acromion
        // stay put.
        const auto side = [](double tragusX, double trochanterX) {
            return kinetrix::analysis::StoredLandmarks{
                {PostureView::LeftSide,
                 {{u"tragus"_s, {tragusX, 280}}, {u"c7"_s, {520, 330}}, {u"acromion"_s, {480, 420}},
                  {u"greater_trochanter"_s, {trochanterX, 1200}}}},
                {0.5, true},
                std::nullopt};
        };
        kinetrix::analysis::LandmarkStore landmarks(fx->db());
        landmarks.save(earlier, side(500, 480)); // CVA 68.20°
        landmarks.save(later, side(420, 540)); // CVA 26.57°, head 30 mm and shoulder 30 mm forward
        // The latest set is compared with the one before: 26.57° − 68.20° gives −41.63°.
        const auto measures = kinetrix::evaluation::latestMeasures(landmarks.memberSets(kMember));
        QCOMPARE(measures.first().key, u"craniovertebral"_s);
        QCOMPARE(kinetrix::evaluation::formatChange(measures.first()), u"-41.63°"_s);

        open();
        // Suggestions need an evaluation to add to.
        click("btnNewData");
        // Declined first: the prompt lists each suggestion with its measure and normal range, and
        // nothing is added.
        prompt->answers = {false};
        click("btnLandmarkFindings");
        QVERIFY2(prompt->lastText().contains(u"- 전방머리자세(거북목): 두개척추각 26.57° (정상범위 50.00 ~ 70.00°)"_s),
                 qPrintable(prompt->lastText()));
        QVERIFY(prompt->lastText().contains(u"- 라운드숄더(둥근 어깨): 어깨 전방 이동 30.0 mm"_s));
        QVERIFY(window->findings().isEmpty());
        prompt->answers = {true};
        click("btnLandmarkFindings");
        // Accepted: both findings, 111 before round shoulder, and their prescriptions.
        QCOMPARE(column(window->findings(), u"RESULT_VALUE"_s), (QList<int>{111, kRoundShoulder}));
        QVERIFY(!window->prescriptions().isEmpty());

        // the result view lists the measures with the previous visit's value and the change
        QStringList shownMeasure;
        dialogSteps.append([&](QDialog &d) {
            auto *table = d.findChild<QTableWidget *>(u"tblMeasures"_s);
            // The first row of the measure table, column by column, but only when it is shown and
            // has rows.
            if (table && !table->isHidden() && table->rowCount() > 0)
                for (int c = 0; c < table->columnCount(); ++c)
                    shownMeasure << table->item(0, c)->text();
            return true;
        });
        click("btnResult");
        // View, measure, now, before, change, normal range.
        QCOMPARE(shownMeasure, (QStringList{u"좌측면"_s, u"두개척추각"_s, u"26.57°"_s, u"68.20°"_s, u"-41.63°"_s,
                                            u"50.00 ~ 70.00°"_s}));
    }

    void sameLeafTwiceGivesTwoFindingsWithOwnPrescriptions()
    {
        open();
        click("btnNewData");
        QCOMPARE(window->evaluations().recordCount(), 1);
        record(kRoundShoulder, "btnLevel2");
        // Grade 2 without a side prescribes 4, 5 and 6.
        QCOMPARE(prescribed(), (QList<int>{4, 5, 6}));
        record(kRoundShoulder, "btnLevel1");
        click("btnLeft");
        QCOMPARE(column(window->findings(), u"RESULT_VALUE"_s), (QList<int>{kRoundShoulder, kRoundShoulder}));
        QCOMPARE(column(window->findings(), u"RESULT_LEVEL"_s), (QList<int>{2, 1}));
        QCOMPARE(column(window->findings(), u"DIRECTION_KIND"_s), (QList<int>{0, 1}));
        // The second finding of the same node, moved to the left, has its own prescriptions 4 and
        // 6, while the first keeps 4, 5 and 6.
        QCOMPARE(prescribed(), (QList<int>{4, 6}));
        clickRow(window->findingGrid(), 0);
        QCOMPARE(prescribed(), (QList<int>{4, 5, 6}));
        // A branch records nothing.
        record(220, "btnLevel3");
        QCOMPARE(window->findings().recordCount(), 2);
    }

    void leftTwiceReturnsToNoSideWithAllSelected()
    {
        open();
        click("btnNewData");
        record(kRoundShoulder, "btnLevel1");
        click("btnLeft");
        QCOMPARE(prescribed(), (QList<int>{4, 6}));
        // Double-clicking row 0 deselects exercise 4.
        doubleClickRow(window->prescriptionGrid(), 0);
        QCOMPARE(selected(), (QList<int>{0, 1}));
        click("btnLeft");
        // Left again goes back to side 0, rebuilding 4, 5 and 6 with every row selected.
        QCOMPARE(window->findings().value(u"DIRECTION_KIND"_s).toInt(), 0);
        QCOMPARE(prescribed(), (QList<int>{4, 5, 6}));
        QCOMPARE(selected(), (QList<int>{1, 1, 1}));
    }

    void gradeCycleRebuildsAndReselects()
    {
        open();
        click("btnNewData");
        record(kRoundShoulder, "btnLevel3");
        // Double-clicking row 1 deselects it.
        doubleClickRow(window->prescriptionGrid(), 1);
        click("btnSelect"); // the same row again: selected once more
        doubleClickRow(window->prescriptionGrid(), 2);
        // Row 2 deselected, rows 0 and 1 selected.
        QCOMPARE(selected(), (QList<int>{1, 1, 0}));
        // A double-click on the finding cycles its grade 3 → 1 and rebuilds the prescriptions, all
        // selected; once more gives 2.
        doubleClickRow(window->findingGrid(), 0);
        QCOMPARE(window->findings().value(u"RESULT_LEVEL"_s).toInt(), 1);
        QCOMPARE(selected(), (QList<int>{1, 1, 1}));
        doubleClickRow(window->findingGrid(), 0);
        QCOMPARE(window->findings().value(u"RESULT_LEVEL"_s).toInt(), 2);
    }

    // The "이전" column of each evaluation, as "평가결과조회" shows it under "전체".
    QList<QStringList> progressOfEach()
    {
        // Clicks each evaluation row in turn and reads its result view under "전체".
        QList<QStringList> all;
        for (int r = 0; r < window->evaluations().recordCount(); ++r) {
            clickRow(window->evaluationGrid(), r);
            viewResult(false);
            all << shownPrevious;
        }
        return all;
    }

    // Numbers come from the member's highest, whichever row the list is on, and "이전" is the
    // evaluation created just before; adding one later leaves the older ones as they were.
    void eachEvaluationComparesWithItsTruePredecessor()
    {
        open();
        // Three evaluations graded 3, 2 and 1 on the round shoulder, three rows each.
        for (const char *grade : {"btnLevel3", "btnLevel2", "btnLevel1"}) {
            click("btnNewData");
            record(kRoundShoulder, grade);
        }
        const QList<QStringList> before = progressOfEach();
        QCOMPARE(before, (QList<QStringList>{QStringList(3, u"신규"_s), QStringList(3, u"심각(개선)"_s),
                                             QStringList(3, u"중등(개선)"_s)}));
        // After the refresh the first evaluation is current; "btnNewData" then appends the fourth
        // with C_IDX 4 and makes it current.
        QTest::mouseClick(window->memberColumn()->btnRefresh, Qt::LeftButton); // the member reloaded
        QCOMPARE(window->evaluations().recNo(), 0);
        click("btnNewData");
        QCOMPARE(column(window->evaluations(), u"C_IDX"_s), (QList<int>{1, 2, 3, 4}));
        QCOMPARE(window->evaluations().recNo(), 3);
        // The window's evaluation ID follows the new current record.
        QCOMPARE(window->checkDataId(), window->evaluations().value(u"ID"_s).toInt());
        QVERIFY(window->findings().isEmpty());
        const QList<QStringList> after = progressOfEach();
        QCOMPARE(after.mid(0, 3), before);
        // The empty fourth evaluation shows only the third one's grade-1 finding, as resolved.
        QCOMPARE(after.at(3), QStringList{u"경미(해소)"_s});
    }

    // "평가결과조회" prints an evaluation without findings: what the one before had is resolved.
    void resultOfAnEvaluationWithoutFindings()
    {
        open();
        click("btnNewData");
        // Flat foot graded 3, then a new evaluation left empty.
        record(kFlatFoot, "btnLevel3");
        click("btnNewData");
        QVERIFY(window->findings().isEmpty());
        viewResult(true);
        // A single row: the earlier finding, resolved.
        QCOMPARE(shownPrevious, QStringList{u"심각(해소)"_s});
        QCOMPARE(shownRows.first().checkItem, u"평발(편평족)"_s);
    }

    // A prescription that cannot be rebuilt undoes the whole action: side, grade and a new
    // finding stay as stored before, with the exercises and choices the finding had.
    void failedPrescriptionLeavesTheFindingAsItWas()
    {
        open();
        click("btnNewData");
        record(kRoundShoulder, "btnLevel2");
        doubleClickRow(window->prescriptionGrid(), 0);
        // The trigger rejects inserting exercise 6 into a prescription, so any rebuild that
        // includes 6 fails.
        fx->db().exec(u"create exception E_TEST_FAIL 'test'"_s);
        fx->db().exec(u"create trigger T_TEST_FAIL for NSTATIC_RESULT_PRACTICE active before insert as "
                      "begin if (new.PRACTICE_ID = 6) then exception E_TEST_FAIL; end"_s);
        // Left rebuilds to 4 and 6, the grade cycle rebuilds 4, 5 and 6, and a new round-shoulder
        // finding needs them too; each failure shows one error.
        click("btnLeft");
        QCOMPARE(prompt->errors.size(), 1);
        doubleClickRow(window->findingGrid(), 0);
        QCOMPARE(prompt->errors.size(), 2);
        record(kRoundShoulder, "btnLevel1");
        QCOMPARE(prompt->errors.size(), 3);
        // The database still holds the one finding, side 0 and grade 2, and the window keeps
        // exercise 4 deselected as before.
        const Dataset stored = fx->db().select(u"select ID, DIRECTION_KIND, RESULT_LEVEL from NSTATIC_CHECK_RESULT"_s);
        QCOMPARE(stored.recordCount(), 1);
        QCOMPARE(stored.value(0, u"DIRECTION_KIND"_s).toInt(), 0);
        QCOMPARE(stored.value(0, u"RESULT_LEVEL"_s).toInt(), 2);
        QCOMPARE(column(window->findings(), u"DIRECTION_KIND"_s), QList<int>{0});
        QCOMPARE(prescribed(), (QList<int>{4, 5, 6}));
        QCOMPARE(selected(), (QList<int>{0, 1, 1}));
    }

    void findingPictureTwiceKeepsOneRow()
    {
        open();
        click("btnTakePicture"); // disabled without a finding
        click("btnNewData");
        record(kFlatFoot, "btnLevel2");
        QVERIFY(!child<QPushButton>(window.get(), "btnViewPicture")->isEnabled());
        // One picture row for the finding.
        click("btnTakePicture");
        const Dataset first = fx->db().select(u"select ID, RESULT_ID from NSTATIC_CHECK_RESULTIMG"_s);
        QCOMPARE(first.recordCount(), 1);
        clickTab(1);
        // A second picture from tab 1 replaces the first in the same row, keeping its ID.
        click("btnTakePicture");
        const Dataset second = fx->db().select(u"select ID from NSTATIC_CHECK_RESULTIMG"_s);
        QCOMPARE(second.recordCount(), 1);
        QCOMPARE(second.value(0, u"ID"_s), first.value(0, u"ID"_s));
        QVERIFY(child<QPushButton>(window.get(), "btnViewPicture")->isEnabled());
        bool shown = false;
        dialogSteps.append([&](QDialog &d) {
            // The step checks the view dialog's title and its image view child.
            shown = d.windowTitle() == u"측정자세보기"_s && d.findChild<QWidget *>(u"ImageEnView1"_s);
            return true;
        });
        click("btnViewPicture");
        QVERIFY(shown);
    }

    void opinionIsSavedAndShownInTheResult()
    {
        open();
        click("btnNewData");
        record(kFlatFoot, "btnLevel1");
        dialogSteps.append([](QDialog &d) {
            auto *editor = child<QPlainTextEdit>(&d, "memComments");
            editor->setFocus();
            // A tab and quotes check that the text is stored exactly as typed.
            typeText(editor, u"발목\t'안정성' 운동"_s);
            return pressSave(d);
        });
        click("btnComments");
        QCOMPARE(window->evaluations().value(u"C_COMMENTS"_s).toString(), u"발목\t'안정성' 운동"_s);
    }

    // One character over the limit keeps the dialog open with the text; nothing is cut.
    void overLongOpinionIsRefusedWithItsLimit()
    {
        open();
        click("btnNewData");
        bool refused = false;
        dialogSteps.append([&](QDialog &d) {
            auto *editor = child<QPlainTextEdit>(&d, "memComments");
            // Exactly 10240 characters, then one more typed at the end.
            editor->setPlainText(QString(10240, u'가'));
            editor->setFocus();
            QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(editor, Qt::Key_A);
            // Refused with the text left at 10241 characters; one backspace brings it back to the
            // limit, and that saves.
            refused = !pressSave(d) && editor->toPlainText().size() == 10241;
            QTest::keyClick(editor, Qt::Key_Backspace);
            return pressSave(d);
        });
        click("btnComments");
        QVERIFY(refused);
        // The first message shown is commentsProblem for the 10241-character text.
        QCOMPARE(prompt->shown.first().text, EvaluationTexts::commentsProblem(QString(10241, u'가')));
        QVERIFY(prompt->shown.first().text.startsWith(u"평가자 의견은 10,240자까지"_s));
        QCOMPARE(window->evaluations().value(u"C_COMMENTS"_s).toString(), QString(10240, u'가'));
    }

    // An exercise renamed in "정적평가항목" shows under its new name in the open window.
    void renamedExerciseShowsInTheOpenWindow()
    {
        open();
        click("btnNewData");
        record(kRoundShoulder, "btnLevel1");
        // Exercise 5 is prescription row 1, with its name in column 2.
        QCOMPARE(window->prescriptionGrid()->model()->displayText(1, 2), u"벽 천사(월 엔젤)"_s);
        TfmStaticCheckItems items(fx->db(), LibraryOpeners{});
        items.resize(1300, 800);
        items.show();
        QVERIFY(QTest::qWaitForWindowExposed(&items));
        // Record 4 of the items grid is exercise 5; the scripted input is the new name.
        clickRow(items.exerciseGrid(), 4); // ID 5
        prompt->inputs = {u"벽 천사 운동"_s};
        QTest::mouseClick(child<QPushButton>(&items, "btnEdit"), Qt::LeftButton);
        // QTRY_COMPARE runs the event loop until the open window shows the new name or times out.
        QTRY_COMPARE(window->prescriptionGrid()->model()->displayText(1, 2), u"벽 천사 운동"_s);
        viewResult(false);
        QCOMPARE(shownRows.at(1).practiceName, u"벽 천사 운동"_s);
    }

    void resultFollowsTheSelectionRadio()
    {
        open();
        click("btnNewData");
        // Round shoulder at grade 2 with three exercises, then row 1 deselected.
        record(kRoundShoulder, "btnLevel2");
        doubleClickRow(window->prescriptionGrid(), 1);
        record(kFlatFoot, "btnLevel3");
        // Node 312 loses its exercises before it is recorded, so its finding fills one row with
        // practice 0.
        fx->db().exec(u"delete from NPRACTICE_ASSIGN where RESULT_ID = ?"_s, {312});
        record(312, "btnLevel1"); // 편평등, now without exercises
        viewResult(false);
        // All: 3 shoulder rows, 2 flat-foot rows and 1 row without an exercise; Selected drops the
        // deselected shoulder row.
        QCOMPARE(shownRows.size(), 3 + 2 + 1);
        viewResult(true);
        QCOMPARE(shownRows.size(), 2 + 2 + 1);
        QCOMPARE(shownRows.first().checkItem, u"라운드숄더(둥근 어깨)"_s);
        QCOMPARE(shownRows.first().bodyPoint, u"어깨"_s);
        QCOMPARE(shownRows.last().practiceId, 0);
        QCOMPARE(shownRows.last().checkLevel, u"경미"_s);
    }

    void progressColumnComparesWithThePreviousEvaluation()
    {
        open();
        click("btnNewData");
        // First evaluation: round shoulder 3 and flat foot 2; second: round shoulder 1 and node
        // 321 graded 2.
        record(kRoundShoulder, "btnLevel3");
        record(kFlatFoot, "btnLevel2");
        click("btnNewData");
        record(kRoundShoulder, "btnLevel1");
        record(321, "btnLevel2");
        viewResult(true);
        // The shoulder's three rows improved from 심각, node 321's three rows are new, and the flat
        // foot missing from the second evaluation comes last as resolved, with grade number 0.
        QCOMPARE(shownPrevious, (QStringList{u"심각(개선)"_s, u"심각(개선)"_s, u"심각(개선)"_s, u"신규"_s,
                                             u"신규"_s, u"신규"_s, u"중등(해소)"_s}));
        QCOMPARE(shownRows.last().checkItem, u"평발(편평족)"_s);
        QCOMPARE(shownRows.last().checkLevelNo, 0);
    }

    void helpAndExerciseContentOpenTheLibrary()
    {
        open();
        clickNode(kRoundShoulder);
        // Help works on the chosen node before any evaluation exists.
        click("btnHelp");
        click("btnNewData");
        record(kRoundShoulder, "btnLevel1");
        clickRow(window->prescriptionGrid(), 1);
        click("btnPracticeContent");
        click("btnVideo");
        // In click order: the node's help, then exercise 5's content and its video.
        QCOMPARE(opened, (QList<QPair<QString, int>>{{u"측정방법 - 라운드숄더(둥근 어깨)"_s, 4},
                                                     {u"측정방법 - 벽 천사(월 엔젤)"_s, 5},
                                                     {u"동영상 운동처방 - 벽 천사(월 엔젤)"_s, 5}}));
    }
};

// QTEST_MAIN gives the test the application object that the shown windows need.
QTEST_MAIN(TestStaticCheck)
#include "tst_staticcheck.moc"
