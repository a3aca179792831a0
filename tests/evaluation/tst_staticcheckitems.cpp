// Item administration on a real company database, worked with the mouse: assignments by
// node and side, several exercises applied or dropped at once, deletes with confirmation,
// exercises added, renamed and deleted, and the library windows it opens.
#include "../analysis/AnalysisFixture.h"
#include "EvaluationTestHelpers.h"
#include "../members/WidgetLookup.h"
#include "CommonTexts.h"
#include "DataGrid.h"
#include "EvaluationTexts.h"
#include "ExerciseDrag.h"
#include "StaticCheckStore.h"
#include "PostureDragViews.h"
#include "TfmStaticCheckItems.h"

#include <QButtonGroup>
#include <QDropEvent>
#include <QMimeData>
#include <QRadioButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Drives a TfmStaticCheckItems window with simulated mouse clicks and synthetic drag events, then
// checks the assignment and exercise datasets the window exposes. Each test gets a fresh
// AnalysisFixture database and a ScriptedPrompt that answers confirmations and name inputs from
// prepared lists. It also gets library openers that record each caption and id instead of opening
// anything. Most tests first click node kRoundShoulder and compare against its seeded lists.
constexpr int kRoundShoulder = 221; // 4, 5, 6 for no side and both; 4, 6 for the left

} // namespace

class TestStaticCheckItems : public QObject {
    Q_OBJECT

    std::unique_ptr<AnalysisFixture> fx;
    // Rebuilt in every init on the fixture's database, so no test sees another's edits.
    std::unique_ptr<TfmStaticCheckItems> window;
    // Set in init; tests fill answers and inputs before the click that asks, then read shown,
    // errors or lastText afterwards.
    ScriptedPrompt *prompt = nullptr;
    // All three library openers append here in call order; cleared in init so each test compares
    // only its own openings.
    QList<QPair<QString, int>> opened;

    void click(const char *name) { QTest::mouseClick(child<QPushButton>(window.get(), name), Qt::LeftButton); }
    // PRACTICE_ID of every row in dataset order, so comparisons also catch wrong order and
    // duplicates.
    QList<int> assigned() { return column(window->assignments(), u"PRACTICE_ID"_s); }

    // QVERIFY inside this helper returns only from the helper on failure, so the calling test
    // carries on after a missed node.
    void clickNode(int id) { QVERIFY(::clickNode(window->tree(), id)); }
    void clickSide(int side)
    {
        // side is the button's id in the sides group; the comparison confirms the window took that
        // id as its selected side.
        QTest::mouseClick(window->sides()->button(side), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(window->selectedSide(), side);
    }
    QPoint exercisePoint(int recNo)
    {
        DataGrid *grid = window->exerciseGrid();
        // Record numbers count from zero while the seeded IDs count from one: record 9 holds
        // exercise ID 10, as the comments in the tests show.
        return grid->view()->visualRect(grid->model()->indexOfRecNo(recNo, 1)).center();
    }
    // Clicks the first exercise row and Ctrl-clicks the others.
    void selectExercises(const QList<int> &recNos)
    {
        QWidget *viewport = window->exerciseGrid()->view()->viewport();
        // The plain first click replaces any earlier selection and the Ctrl-clicks extend it, so
        // {9, 10, 11} ends with exactly three rows selected.
        for (int i = 0; i < recNos.size(); ++i)
            QTest::mouseClick(viewport, Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier,
                              exercisePoint(recNos.at(i)));
    }

private slots:
    void init()
    {
        fx = std::make_unique<AnalysisFixture>();
        prompt = ScriptedPrompt::install();
        opened.clear();
        LibraryOpeners library;
        // One recorder serves every opener, so the list keeps the order of clicks across how-to,
        // practice and video openings.
        const auto record = [this](QWidget *, const QString &caption, int id) { opened.append({caption, id}); };
        library.howToLibrary = record;
        library.practiceLibrary = record;
        library.video = record;
        window = std::make_unique<TfmStaticCheckItems>(fx->db(), library);
        // Fixed size so the rows that exerciseGrid clicks are laid out inside the visible
        // viewport.
        window->resize(1300, 800);
        window->show();
        // Mouse clicks are only delivered to a window that is shown and exposed.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup()
    {
        // The window goes before the fixture because it was built on the fixture's database.
        window.reset();
        fx.reset();
    }

    void sideFilterShowsOnlyThatSide()
    {
        clickNode(kRoundShoulder);
        QCOMPARE(assigned(), (QList<int>{4, 5, 6}));
        clickSide(1);
        QCOMPARE(assigned(), (QList<int>{4, 6}));
        // Side 3 lists rows stored under DIRECTION_KIND 3, as the next check proves, not the
        // no-side rows shown through.
        clickSide(3);
        QCOMPARE(assigned(), (QList<int>{4, 5, 6}));
        QCOMPARE(column(window->assignments(), u"DIRECTION_KIND"_s), (QList<int>{3, 3, 3}));
    }

    void threeSelectedExercisesAreAppliedAtOnce()
    {
        clickNode(kRoundShoulder);
        // Side 2 starts from 4 and 6; applying adds the three selected IDs after them.
        clickSide(2);
        selectExercises({9, 10, 11}); // IDs 10, 11, 12
        click("btnApply");
        QCOMPARE(assigned(), (QList<int>{4, 6, 10, 11, 12}));
        clickSide(0);
        // Side 0 is unchanged by what was applied under side 2.
        QCOMPARE(assigned(), (QList<int>{4, 5, 6}));
    }

    void sameExerciseTwiceIsListedTwice()
    {
        clickNode(kRoundShoulder);
        selectExercises({6});
        click("btnApply");
        // A second apply adds another row for exercise 7; the same exercise is not merged.
        click("btnApply");
        QCOMPARE(assigned(), (QList<int>{4, 5, 6, 7, 7}));
    }

    // The drag carries the selected exercises; the assignment list takes them on drop.
    void droppedExercisesAreAssigned()
    {
        clickNode(kRoundShoulder);
        clickSide(1);
        QWidget *target = window->assignmentGrid()->view()->viewport();
        // The drag data names IDs 13 and 14 itself, independent of what the exercise grid has
        // selected.
        std::unique_ptr<QMimeData> mime(ExerciseDrag::mimeFor({13, 14}));
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // Checked here so a refused drag-enter fails at this point, before the drop is even sent.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QCOMPARE(assigned(), (QList<int>{4, 6, 13, 14}));
    }

    void assignmentDeleteAsksFirst()
    {
        clickNode(kRoundShoulder);
        // Answers are consumed in order: the first delete is declined and changes nothing, the
        // second is confirmed and removes exercise 4.
        prompt->answers = {false, true};
        click("btnAssignDelete");
        QCOMPARE(prompt->lastText(), CommonTexts::deleteQuestion);
        QCOMPARE(assigned(), (QList<int>{4, 5, 6}));
        click("btnAssignDelete");
        QCOMPARE(assigned(), (QList<int>{5, 6}));
    }

    void exerciseAddedAfterADeleteGetsAFreeId()
    {
        clickNode(kRoundShoulder);
        selectExercises({2}); // ID 3
        prompt->answers = {true};
        click("btnDelete");
        // 20 seeded exercises minus the deleted one.
        QCOMPARE(window->exercises().recordCount(), 19);
        prompt->inputs = {u"코어 '안정화'"_s};
        click("btnAdd");
        const int id = window->exercises().value(u"ID"_s).toInt();
        // With 19 rows, count + 1 = 20 still belongs to a seeded exercise, so the new ID lies
        // above it.
        QVERIFY(id > 20);
        QCOMPARE(window->exercises().value(u"P_NAME"_s).toString(), u"코어 '안정화'"_s);
        QCOMPARE(window->exercises().recordCount(), 20);
        prompt->inputs = {u"코어 안정화"_s};
        click("btnEdit");
        QCOMPARE(window->exercises().value(u"P_NAME"_s).toString(), u"코어 안정화"_s);
        // With no input left, the prompt returns nothing and the add is treated as cancelled.
        prompt->inputs = {};
        click("btnAdd"); // cancelled
        QCOMPARE(window->exercises().recordCount(), 20);
    }

    // A name that cannot be stored whole is refused with the limit and asked for again.
    void exerciseNamesAreRefusedNotCut()
    {
        // 51 characters exceed the 50 limit and a blank name is refused; only the third input is
        // stored.
        prompt->inputs = {QString(51, u'가'), u"   "_s, u"코어 운동"_s};
        click("btnAdd");
        // Order in shown: input, refusal, input, refusal, input.
        QCOMPARE(prompt->shown.size(), 5); // three inputs, two refusals
        QCOMPARE(prompt->shown.at(1).text, EvaluationTexts::exerciseNameProblem(QString(51, u'가')));
        QVERIFY(prompt->shown.at(1).text.startsWith(u"운동명은 50자까지"_s));
        QCOMPARE(prompt->shown.at(3).text, u"운동명을 입력하세요."_s);
        QCOMPARE(window->exercises().recordCount(), 21);
        QCOMPARE(window->exercises().value(u"P_NAME"_s).toString(), u"코어 운동"_s);
        // The 60-character name is refused, then inputs run out and the rename is cancelled.
        prompt->inputs = {QString(60, u'a')}; // then cancelled
        click("btnEdit");
        QCOMPARE(window->exercises().value(u"P_NAME"_s).toString(), u"코어 운동"_s);
        // Reads the table directly to prove no name was cut down to exactly 50 characters.
        QCOMPARE(fx->db().select(u"select count(*) as N from NPRACTICE where char_length(P_NAME) = 50"_s)
                     .value(0, u"N"_s).toInt(), 0);
    }

    // Past prescriptions keep their exercise: deleting one that was prescribed is refused.
    void prescribedExerciseIsKept()
    {
        kinetrix::evaluation::StaticCheckStore store(fx->db());
        // Grade 2 on node kRoundShoulder with no side prescribes 4, 5 and 6, so exercise 5 is now
        // in use.
        store.addFinding(store.addEvaluation(u"20240101120000000"_s, QDate(2026, 1, 5)), kRoundShoulder, 2);
        clickNode(kRoundShoulder);
        selectExercises({4}); // ID 5
        prompt->answers = {true};
        click("btnDelete");
        // The refusal arrives as an error, and its text counts the prescriptions that use the
        // exercise.
        QCOMPARE(prompt->errors.size(), 1);
        QVERIFY2(prompt->errors.first().text.contains(u"운동처방 1건"_s), qPrintable(prompt->errors.first().text));
        QCOMPARE(window->exercises().recordCount(), 20);
        QCOMPARE(assigned(), (QList<int>{4, 5, 6}));
    }

    void viewersOpenWithTheirCaptions()
    {
        clickNode(kRoundShoulder);
        click("btnHowTo");
        click("btnAssignMethod");
        click("btnAssignVideo");
        selectExercises({4});
        click("btnPracticeMethod");
        click("btnPracticeVideo");
        // Expected in click order: the two assignment buttons give an empty name after the prefix
        // with id 4, and the exercise buttons give the selected exercise's name with ID 5.
        QCOMPARE(opened, (QList<QPair<QString, int>>{{u"측정방법 - 라운드숄더(둥근 어깨)"_s, 4},
                                                     {u"측정방법 - "_s, 4},
                                                     {u"동영상 운동처방 - "_s, 4},
                                                     {u"측정방법 - 벽 천사(월 엔젤)"_s, 5},
                                                     {u"동영상 운동처방 - 벽 천사(월 엔젤)"_s, 5}}));
    }
};

QTEST_MAIN(TestStaticCheckItems)
#include "tst_staticcheckitems.moc"
