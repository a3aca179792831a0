// Evaluations, findings and prescriptions on a real company database: the seeded
// assignments, side toggles, grade cycles, selection, finding pictures, the previous
// evaluation's findings, and the exercise catalogue's administration.
#include "../analysis/AnalysisFixture.h"
#include "EvaluationTestHelpers.h"
#include "DbError.h"
#include "EvaluationResult.h"
#include "ItemAdminStore.h"
#include "StaticCheckStore.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using kinetrix::evaluation::ItemAdminStore;
using kinetrix::evaluation::StaticCheckStore;

namespace {
// Tests StaticCheckStore and ItemAdminStore directly, without a window, on a fresh AnalysisFixture
// database per test. Evaluations are added per member, findings per evaluation and tree node, and
// each finding's prescription is built from the node's assignments for its side. toggleSide,
// cycleGrade and toggleSelected rebuild or change that prescription; the tests read it back
// through column over PRACTICE_ID and IS_SELECTED. Several tests reach the database through
// fx->db() to add Firebird exceptions and triggers, count rows or insert IDs by hand, so they rely
// on the table and column names in their SQL.
const QString kMember = u"20240101120000000"_s;
constexpr int kRoundShoulder = 221; // 라운드숄더: 4, 5, 6 for no side; 4, 6 for the left

} // namespace

class TestStaticCheckStore : public QObject {
    Q_OBJECT

    std::unique_ptr<AnalysisFixture> fx;
    // Rebuilt in every init on the fixture's database.
    std::unique_ptr<StaticCheckStore> store;

    // The defaults give a grade-1 finding on node kRoundShoulder; returns the new finding's ID.
    int newFinding(int dataId, int node = kRoundShoulder, int grade = 1)
    {
        return store->addFinding(dataId, node, grade);
    }
    QList<int> prescribed(int findingId) { return column(store->prescriptions(findingId), u"PRACTICE_ID"_s); }
    // Uses the same rows as prescribed, so both lists line up index by index.
    QList<int> selected(int findingId) { return column(store->prescriptions(findingId), u"IS_SELECTED"_s); }

private slots:
    void init()
    {
        fx = std::make_unique<AnalysisFixture>();
        store = std::make_unique<StaticCheckStore>(fx->db());
    }
    void cleanup()
    {
        store.reset();
        fx.reset();
    }

    // Numbers follow the member's highest, whatever was read before; other members count apart.
    void evaluationsAreNumberedOnTheServerAndDatedAsText()
    {
        const int first = store->addEvaluation(kMember, QDate(2026, 3, 9));
        store->addEvaluation(kMember, QDate(2026, 4, 1));
        // Another member's evaluation in between does not take a number from this member's
        // sequence.
        store->addEvaluation(u"20240101120000099"_s, QDate(2026, 4, 2));
        const int third = store->addEvaluation(kMember, QDate(2026, 5, 1));
        const Dataset rows = store->evaluations(kMember);
        QCOMPARE(column(rows, u"C_IDX"_s), (QList<int>{1, 2, 3}));
        QCOMPARE(rows.value(0, u"ID"_s).toInt(), first);
        // The date comes back as text in year-month-day order with hyphens.
        QCOMPARE(rows.value(0, u"C_DATE"_s).toString(), u"2026-03-09"_s);
        QCOMPARE(rows.value(2, u"ID"_s).toInt(), third);
        QCOMPARE(column(store->evaluations(u"20240101120000099"_s), u"C_IDX"_s), QList<int>{1});
    }

    void sameLeafTwiceGivesTwoFindingsWithTheirOwnPrescriptions()
    {
        const int data = store->addEvaluation(kMember, QDate::currentDate());
        const int a = newFinding(data, kRoundShoulder, 1);
        const int b = newFinding(data, kRoundShoulder, 3);
        // Only b is narrowed to 4 and 6; a keeps its own three rows, so each finding owns its
        // prescription.
        store->toggleSide(b, 1);
        QCOMPARE(column(store->findings(data), u"ID"_s), (QList<int>{a, b}));
        QCOMPARE(column(store->findings(data), u"RESULT_LEVEL"_s), (QList<int>{1, 3}));
        QCOMPARE(prescribed(a), (QList<int>{4, 5, 6}));
        QCOMPARE(prescribed(b), (QList<int>{4, 6}));
        // Every prescription row carries the evaluation's ID as DATA_ID.
        QCOMPARE(column(store->prescriptions(a), u"DATA_ID"_s), (QList<int>{data, data, data}));
    }

    void sideButtonTwiceReturnsToNoSideWithEveryExerciseSelected()
    {
        const int data = store->addEvaluation(kMember, QDate::currentDate());
        const int f = newFinding(data);
        QCOMPARE(store->toggleSide(f, 1), 1);
        QCOMPARE(prescribed(f), (QList<int>{4, 6}));
        // Unselects the first row, exercise 4.
        store->toggleSelected(f, store->prescriptions(f).value(0, u"ID"_s).toInt());
        QCOMPARE(selected(f), (QList<int>{0, 1}));
        // The same side again clears it to 0 and rebuilds from the no-side list, with everything
        // selected; the choice made under side 1 is not kept.
        QCOMPARE(store->toggleSide(f, 1), 0);
        QCOMPARE(prescribed(f), (QList<int>{4, 5, 6}));
        QCOMPARE(selected(f), (QList<int>{1, 1, 1}));
        QCOMPARE(store->toggleSide(f, 3), 3);
        // From side 3, pressing side 2 switches to 2 instead of clearing.
        QCOMPARE(store->toggleSide(f, 2), 2); // another side replaces it
    }

    void gradeCyclesAndRebuildsTheSelection()
    {
        const int data = store->addEvaluation(kMember, QDate::currentDate());
        const int f = newFinding(data, kRoundShoulder, 2);
        const Dataset rows = store->prescriptions(f);
        // Unselecting rows 1 and 2 leaves only exercise 4 chosen.
        store->toggleSelected(f, rows.value(1, u"ID"_s).toInt());
        store->toggleSelected(f, rows.value(2, u"ID"_s).toInt());
        QCOMPARE(selected(f), (QList<int>{1, 0, 0}));
        // The grade steps 2 to 3 to 1 to 2, and each step rebuilds the prescription with every row
        // selected.
        QCOMPARE(store->cycleGrade(f), 3);
        QCOMPARE(selected(f), (QList<int>{1, 1, 1}));
        QCOMPARE(store->cycleGrade(f), 1);
        QCOMPARE(store->cycleGrade(f), 2);
    }

    // A prescription that cannot be rebuilt undoes the action: the finding, its side, grade
    // and prescription (with its choices) stay as they were, and no new finding is left.
    void failedRebuildLeavesTheFindingAsItWas()
    {
        const int data = store->addEvaluation(kMember, QDate::currentDate());
        const int f = newFinding(data, kRoundShoulder, 2);
        store->toggleSelected(f, store->prescriptions(f).value(0, u"ID"_s).toInt());
        // Every insert of exercise 6 into the prescription table now raises, so any rebuild whose
        // list includes 6 fails.
        fx->db().exec(u"create exception E_TEST_FAIL 'test'"_s);
        fx->db().exec(u"create trigger T_TEST_FAIL for NSTATIC_RESULT_PRACTICE active before insert as "
                      "begin if (new.PRACTICE_ID = 6) then exception E_TEST_FAIL; end"_s);
        // Side 1 (4, 6), a new grade and a new finding all rebuild with exercise 6, so each of the
        // three must throw DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, store->toggleSide(f, 1));
        QVERIFY_THROWS_EXCEPTION(DbError, store->cycleGrade(f));
        QVERIFY_THROWS_EXCEPTION(DbError, newFinding(data, kRoundShoulder, 1));
        const Dataset findings = store->findings(data);
        // Only f remains, so the failed newFinding left no finding behind.
        QCOMPARE(column(findings, u"ID"_s), QList<int>{f});
        QCOMPARE(findings.value(0, u"DIRECTION_KIND"_s).toInt(), 0);
        QCOMPARE(findings.value(0, u"RESULT_LEVEL"_s).toInt(), 2);
        QCOMPARE(prescribed(f), (QList<int>{4, 5, 6}));
        // The unselected first row survives, so the failed rebuilds did not even partly replace
        // the earlier rows.
        QCOMPARE(selected(f), (QList<int>{0, 1, 1}));
    }

    // The side is read where it is written: a side stored by another workstation meanwhile
    // is what the toggle and the prescription follow.
    void sideToggleReadsTheStoredSide()
    {
        const int f = newFinding(store->addEvaluation(kMember, QDate::currentDate()));
        // A second store on the same database stands in for another workstation.
        StaticCheckStore other(fx->db());
        QCOMPARE(other.toggleSide(f, 1), 1);
        // The stored side is already 1, so pressing 1 clears it to 0; the result follows the
        // database, not what this store did before.
        QCOMPARE(store->toggleSide(f, 1), 0); // this window still showed no side
        QCOMPARE(prescribed(f), (QList<int>{4, 5, 6}));
    }

    void findingPictureTwiceKeepsOneRow()
    {
        const int data = store->addEvaluation(kMember, QDate::currentDate());
        const int f = newFinding(data);
        // 0 means the finding has no picture yet.
        QCOMPARE(store->pictureId(f), 0);
        store->storePicture(f, AnalysisFixture::jpeg(40, 30, Qt::red));
        const int first = store->pictureId(f);
        QVERIFY(first > 0);
        const QByteArray second = AnalysisFixture::jpeg(20, 10, Qt::blue);
        store->storePicture(f, second);
        // The second store updates the same row: the ID is kept and the bytes are replaced,
        // leaving one row in the table.
        QCOMPARE(store->pictureId(f), first);
        QCOMPARE(store->picture(f), second);
        QCOMPARE(fx->db().select(u"select count(*) as N from NSTATIC_CHECK_RESULTIMG"_s).value(0, u"N"_s).toInt(), 1);
    }

    void commentsRefuseAStaleSave()
    {
        const int data = store->addEvaluation(kMember, QDate::currentDate());
        store->saveComments(data, u"첫 의견"_s, 0);
        QCOMPARE(store->evaluation(data).value(0, u"C_COMMENTS"_s).toString(), u"첫 의견"_s);
        // Both saves pass the same last argument; once the first has been stored, repeating it is
        // refused and the first text stays.
        QVERIFY_THROWS_EXCEPTION(DbError, store->saveComments(data, u"늦은 의견"_s, 0));
        QCOMPARE(store->evaluation(data).value(0, u"C_COMMENTS"_s).toString(), u"첫 의견"_s);
    }

    // Every recordable node has a name, and every assignment names a real exercise.
    void seededCatalogueIsConsistent()
    {
        // Counts assignments whose exercise does not exist, or whose node is not a leaf (a leaf
        // has no child rows).
        const Dataset orphans = fx->db().select(
            u"select count(*) as N from NPRACTICE_ASSIGN a where not exists(select 1 from NPRACTICE p where p.ID = a.PRACTICE_ID) "
            "or not exists(select 1 from CHECK_ITEM_TREE t where t.ID = a.RESULT_ID "
            "and not exists(select 1 from CHECK_ITEM_TREE c where c.PARENT_ID = t.ID))"_s);
        QCOMPARE(orphans.value(0, u"N"_s).toInt(), 0);
        // Counts leaves with no assignment for side 0.
        const Dataset bare = fx->db().select(
            u"select count(*) as N from CHECK_ITEM_TREE t where not exists(select 1 from CHECK_ITEM_TREE c where c.PARENT_ID = t.ID) "
            "and not exists(select 1 from NPRACTICE_ASSIGN a where a.RESULT_ID = t.ID and a.DIRECTION_KIND = 0)"_s);
        QCOMPARE(bare.value(0, u"N"_s).toInt(), 0);
        // A side button never empties a finding's prescription.
        const Dataset sideless = fx->db().select(
            u"select count(*) as N from CHECK_ITEM_TREE t join (select 1 as SIDE from RDB$DATABASE union all "
            "select 2 from RDB$DATABASE union all select 3 from RDB$DATABASE) s on 1 = 1 "
            "where not exists(select 1 from CHECK_ITEM_TREE c where c.PARENT_ID = t.ID) "
            "and not exists(select 1 from NPRACTICE_ASSIGN a where a.RESULT_ID = t.ID and a.DIRECTION_KIND = s.SIDE)"_s);
        QCOMPARE(sideless.value(0, u"N"_s).toInt(), 0);
        // Where no side had its own exercises, each side gets those for no side, in order.
        ItemAdminStore admin(fx->db());
        for (int side = 1; side <= 3; ++side) {
            // Nodes 623 and 233 give the same list on every side, copied from their no-side rows.
            QCOMPARE(column(admin.assignments(623, side), u"PRACTICE_ID"_s), QList<int>{18});
            QCOMPARE(column(admin.assignments(233, side), u"PRACTICE_ID"_s), (QList<int>{4, 6}));
        }
        QCOMPARE(column(admin.assignments(221, 1), u"PRACTICE_ID"_s), (QList<int>{4, 6})); // kept as seeded
        // Node 521 under side 2 prescribes 16 and 17.
        const int f = newFinding(store->addEvaluation(kMember, QDate::currentDate()), 521);
        store->toggleSide(f, 2);
        QCOMPARE(prescribed(f), (QList<int>{16, 17}));
    }

    void previousFindingsComeFromTheEvaluationBefore()
    {
        const int first = store->addEvaluation(kMember, QDate(2026, 1, 5));
        newFinding(first, kRoundShoulder, 3);
        newFinding(first, 311, 2);
        const int second = store->addEvaluation(kMember, QDate(2026, 2, 5));
        newFinding(second, kRoundShoulder, 1);
        newFinding(second, 421, 2);
        // The earliest evaluation has nothing before it.
        QVERIFY(store->previousFindings(first).isEmpty());
        // RESULT_VALUE holds the node of each earlier finding, in the order they were added.
        QCOMPARE(column(store->previousFindings(second), u"RESULT_VALUE"_s), (QList<int>{kRoundShoulder, 311}));

        // An evaluation dated before the others, recorded afterwards, precedes them.
        const int late = store->addEvaluation(kMember, QDate(2025, 12, 1));
        newFinding(late, 611, 1);
        QCOMPARE(column(store->previousFindings(first), u"RESULT_VALUE"_s), QList<int>{611});
        QVERIFY(store->previousFindings(late).isEmpty());
        // Evaluations are listed by date, not by insertion order, so late comes first.
        QCOMPARE(column(store->evaluations(kMember), u"ID"_s), (QList<int>{late, first, second}));

        const auto summaries = kinetrix::evaluation::loadFindingSummaries(*store, second);
        // The two findings of second come in order, then node 311, found only in the earlier
        // evaluation, with grade 0.
        QCOMPARE(summaries.size(), 3);
        QCOMPARE(summaries.at(0).finding, u"라운드숄더(둥근 어깨)"_s);
        QCOMPARE(summaries.at(0).body, u"어깨"_s);
        // previous pairs the earlier grade's label with an outcome: node kRoundShoulder went from
        // 3 to 1, node 421 had no earlier finding, node 311 is gone.
        QCOMPARE(summaries.at(0).previous, u"심각(개선)"_s);
        QCOMPARE(summaries.at(1).previous, u"신규"_s);
        QCOMPARE(summaries.at(2).finding, u"흉추 후만 증가(굽은 등)"_s);
        QCOMPARE(summaries.at(2).body, u"척추"_s);
        QCOMPARE(summaries.at(2).grade, 0);
        QCOMPARE(summaries.at(2).previous, u"중등(해소)"_s);
    }

    void sameExerciseTwiceIsListedAndPrescribedTwice()
    {
        ItemAdminStore admin(fx->db());
        // Both copies of 7 are added after the seeded 4 and 6.
        admin.assign(kRoundShoulder, 2, {7, 7});
        QCOMPARE(column(admin.assignments(kRoundShoulder, 2), u"PRACTICE_ID"_s), (QList<int>{4, 6, 7, 7}));
        const int f = newFinding(store->addEvaluation(kMember, QDate::currentDate()));
        store->toggleSide(f, 2);
        // The prescription copies the duplicate rows as they are.
        QCOMPARE(prescribed(f), (QList<int>{4, 6, 7, 7}));
    }

    // An exercise that a past prescription used stays, so old results keep its name.
    void prescribedExerciseIsNotDeleted()
    {
        ItemAdminStore admin(fx->db());
        const int data = store->addEvaluation(kMember, QDate::currentDate());
        // The default finding prescribes 4, 5 and 6, so exercise 5 is now in use.
        newFinding(data);
        try {
            admin.deleteExercise(5);
            // Reached only if the delete returned instead of throwing.
            QFAIL("deleted");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(u"운동처방 1건"_s), qPrintable(e.message()));
        }
        QVERIFY(admin.exercises().locate(u"ID"_s, 5));
        // The refused delete also left the exercise's assignments in place.
        QCOMPARE(column(admin.assignments(kRoundShoulder, 0), u"PRACTICE_ID"_s), (QList<int>{4, 5, 6}));
        const auto summaries = kinetrix::evaluation::loadFindingSummaries(*store, data);
        // Index 1 of the finding's exercises is exercise 5, and its name still resolves.
        QCOMPARE(summaries.at(0).exercises.at(1).name, u"벽 천사(월 엔젤)"_s);
    }

    // Texts the columns cannot hold whole are refused with the limit, never cut.
    void overLongTextsAreRefusedNotCut()
    {
        ItemAdminStore admin(fx->db());
        // Returns the DbError message, or an empty string if write did not throw, so a missing
        // refusal shows up as a mismatch.
        const auto refusal = [](auto &&write) {
            try {
                write();
            } catch (const DbError &e) {
                return e.message();
            }
            return QString();
        };
        QCOMPARE(refusal([&] { admin.addExercise(QString(51, u'가')); }), u"운동명은 50자까지 입력할 수 있습니다."_s);
        QCOMPARE(refusal([&] { admin.addExercise(u"  "_s); }), u"운동명을 입력하세요."_s);
        QCOMPARE(refusal([&] { admin.renameExercise(1, QString(51, u'a')); }), u"운동명은 50자까지 입력할 수 있습니다."_s);
        // Exactly 50 characters are accepted and stored whole.
        const int id = admin.addExercise(QString(50, u'가'));
        Dataset rows = admin.exercises();
        QVERIFY(rows.locate(u"ID"_s, id));
        QCOMPARE(rows.value(u"P_NAME"_s).toString(), QString(50, u'가'));

        const int data = store->addEvaluation(kMember, QDate::currentDate());
        // 10241 characters exceed the 10240 limit; 10240 itself is accepted below.
        QCOMPARE(refusal([&] { store->saveComments(data, QString(10241, u'의'), 0); }),
                 u"평가자 의견은 10,240자까지 입력할 수 있습니다."_s);
        store->saveComments(data, QString(10240, u'의'), 0);
        QCOMPARE(store->evaluation(data).value(0, u"C_COMMENTS"_s).toString(), QString(10240, u'의'));
    }

    void sideFilterShowsOnlyThatSide()
    {
        ItemAdminStore admin(fx->db());
        QCOMPARE(column(admin.assignments(kRoundShoulder, 3), u"PRACTICE_ID"_s), (QList<int>{4, 5, 6}));
        QCOMPARE(column(admin.assignments(kRoundShoulder, 1), u"PRACTICE_ID"_s), (QList<int>{4, 6}));
        admin.assign(kRoundShoulder, 1, {12, 13, 14});
        // New side-1 rows follow the seeded ones, and side 3 is unaffected.
        QCOMPARE(column(admin.assignments(kRoundShoulder, 1), u"PRACTICE_ID"_s), (QList<int>{4, 6, 12, 13, 14}));
        QCOMPARE(column(admin.assignments(kRoundShoulder, 3), u"PRACTICE_ID"_s), (QList<int>{4, 5, 6}));
    }

    void exerciseAddedAfterADeleteGetsAFreeId()
    {
        ItemAdminStore admin(fx->db());
        admin.deleteExercise(3);
        const int count = admin.exercises().recordCount(); // 19: count + 1 = 20 is taken
        const int id = admin.addExercise(u"새 운동"_s);
        QVERIFY(id > 20);
        QCOMPARE(admin.exercises().recordCount(), count + 1);
        // The deleted exercise takes its assignments with it.
        QCOMPARE(fx->db().select(u"select count(*) as N from NPRACTICE_ASSIGN where PRACTICE_ID = 3"_s)
                     .value(0, u"N"_s).toInt(), 0);
        // IDs set by hand beyond the generator are stepped over.
        fx->db().exec(u"insert into NPRACTICE (ID, P_NAME) values (?, '수동')"_s, {id + 1});
        QCOMPARE(admin.addExercise(u"그다음"_s), id + 2);
        // The quotes are stored as they are, not altered.
        admin.renameExercise(id, u"이름 '바꿈'"_s);
        Dataset rows = admin.exercises();
        QVERIFY(rows.locate(u"ID"_s, id));
        QCOMPARE(rows.value(u"P_NAME"_s).toString(), u"이름 '바꿈'"_s);
    }
};

QTEST_GUILESS_MAIN(TestStaticCheckStore)
#include "tst_staticcheckstore.moc"
