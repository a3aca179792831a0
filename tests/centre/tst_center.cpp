// The centre dialog on a real company database: add (also with an empty name), rename,
// delete with its confirmation, cancelling each question, and the server refusing to delete
// a centre that records still use.
#include "DataGrid.h"
#include "DbError.h"
#include "RowId.h"
#include "TestSupport.h"
#include "TfmCenter.h"
#include "UdmDBCommon.h"

#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

// Each test runs against a company database created afresh by init and removed by cleanup, so no
// test sees rows left by another, and every test starts with the single centre 본점.
class TestCenter : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    // Data module opened on the test folder's company database; each dialog under test holds it by
    // reference, so it is reset only in cleanup, after the test's dialogs are gone.
    std::unique_ptr<TdmDBCommon> dm;
    // Non-owning handle to the scripted prompt: tests queue typed inputs and yes/no answers on it
    // before a click, and read back the texts and icons it was shown.
    ScriptedPrompt *prompt = nullptr;

    // Reads the names straight from the table rather than from the dialog's grid, so a check shows
    // what was really stored; ordering by ID puts a newly added centre after 본점 as long as new
    // rows get larger IDs.
    QStringList storedNames()
    {
        const Dataset rows = dm->connection().select(u"select C_NAME from REGISTED_CENTER order by ID"_s);
        QStringList names;
        for (int i = 0; i < rows.recordCount(); ++i)
            names << rows.value(i, u"C_NAME"_s).toString();
        return names;
    }
    // Finds the button by its object name and clicks it as a user would, so the dialog's own slot
    // runs together with its prompts.
    void click(TfmCenter &dialog, const QString &button)
    {
        QTest::mouseClick(dialog.findChild<QPushButton *>(button), Qt::LeftButton);
    }

private slots:
    // The order matters: the folder supplies the config and company id the data module opens,
    // DataModuleCreate must run before any query, and the prompt is installed before a dialog can
    // ask anything; the seeded centre gives every test one row to start from.
    void init()
    {
        folder = std::make_unique<TestFolder>();
        dm = std::make_unique<TdmDBCommon>(folder->config(), folder->compId());
        dm->DataModuleCreate();
        prompt = ScriptedPrompt::install();
        dm->connection().exec(u"insert into REGISTED_CENTER (C_NAME) values (?)"_s, {u"본점"_s});
    }
    // Undoes init in reverse: the prompt is uninstalled first, then the data module is closed
    // before the folder holding its database is removed.
    void cleanup()
    {
        Prompt::install(nullptr);
        dm.reset();
        folder.reset();
    }

    // Column 0 of the grid is the ID and column 1 the name, which the later tests rely on when
    // they read index(row, 1).
    void showsTheCentresOnOpening()
    {
        TfmCenter dialog(*dm);
        QCOMPARE(dialog.windowTitle(), u"센터관리"_s);
        QCOMPARE(dialog.grid()->model()->rowCount(), 1);
        QCOMPARE(dialog.grid()->model()->index(0, 1).data().toString(), u"본점"_s);
        QCOMPARE(dialog.grid()->model()->headerData(0, Qt::Horizontal).toString(), u"ID"_s);
        QCOMPARE(dialog.grid()->model()->headerData(1, Qt::Horizontal).toString(), u"센터명"_s);
    }

    // The empty name has its own row because it is expected to be stored as typed, not treated as
    // a cancel.
    void addsACentre_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("a name") << u"강남점"_s;
        QTest::newRow("an empty name") << QString();
    }
    void addsACentre()
    {
        QFETCH(QString, typed);
        TfmCenter dialog(*dm);
        prompt->inputs << typed;
        click(dialog, u"btnAdd"_s);
        QCOMPARE(prompt->lastText(), u"센터명을 입력하세요"_s);
        QCOMPARE(storedNames(), (QStringList{u"본점"_s, typed}));
        QCOMPARE(dialog.grid()->model()->rowCount(), 2);
        // The grid's current record points at the new row of t_center, so after an add the focus
        // has moved to the added centre.
        QCOMPARE(dm->t_center.value(dialog.grid()->currentRecNo(), u"C_NAME"_s).toString(), typed);
    }

    void renamesTheFocusedCentre()
    {
        // Inserted before the dialog is built, so the dialog's first load lists two rows.
        dm->connection().exec(u"insert into REGISTED_CENTER (C_NAME) values (?)"_s, {u"분점"_s});
        TfmCenter dialog(*dm);
        // Zero-based: row 1 is 분점; only the focused row is renamed and 본점 stays as it is.
        dialog.grid()->setCurrentRecNo(1);
        prompt->inputs << u"역삼점"_s;
        click(dialog, u"btnEdit"_s);
        QCOMPARE(storedNames(), (QStringList{u"본점"_s, u"역삼점"_s}));
        QCOMPARE(dialog.grid()->model()->index(1, 1).data().toString(), u"역삼점"_s);
    }

    void cancellingTheInputChangesNothing()
    {
        TfmCenter dialog(*dm);
        click(dialog, u"btnAdd"_s); // no scripted input: the box is cancelled
        // With the input queue still empty the edit box is cancelled as well, so neither button
        // writes anything.
        click(dialog, u"btnEdit"_s);
        QCOMPARE(storedNames(), QStringList{u"본점"_s});
    }

    void deletesAfterConfirmation()
    {
        TfmCenter dialog(*dm);
        // The first question is answered no; once no answer is queued, later questions are taken
        // as OK, which the second click relies on.
        prompt->answers << false;
        click(dialog, u"btnDelete"_s);
        QCOMPARE(prompt->lastText(), u"선택한 자료를 삭제합니다. \r\n삭제한 자료는 되살릴 수 없습니다.\r\n삭제전에 반드시 확인하세요."_s);
        QCOMPARE(storedNames(), QStringList{u"본점"_s});
        click(dialog, u"btnDelete"_s); // OK
        QVERIFY(storedNames().isEmpty());
        QCOMPARE(dialog.grid()->model()->rowCount(), 0);
        // Counts the questions shown so far, so the last click can be checked to ask nothing once
        // the grid is empty.
        const int asked = int(prompt->shown.size());
        click(dialog, u"btnDelete"_s); // nothing left: no question
        QCOMPARE(int(prompt->shown.size()), asked);
    }

    // The expected message lists only the nonzero counts, in the order members, enrolments, calls,
    // joined by commas and followed by the shared tail; for example 0, 2, 1 gives "수강 2건, 통화기록 1건"
    // plus the tail.
    void aCentreStillInUseIsKept_data()
    {
        QTest::addColumn<int>("members");
        QTest::addColumn<int>("enrolments");
        QTest::addColumn<int>("calls");
        QTest::addColumn<QString>("message");
        const QString tail = u"이 아직 이 센터를 사용하고 있어 삭제할 수 없습니다."_s;
        QTest::newRow("members") << 3 << 0 << 0 << u"회원 3명"_s + tail;
        QTest::newRow("enrolments and calls") << 0 << 2 << 1 << u"수강 2건, 통화기록 1건"_s + tail;
        QTest::newRow("all") << 1 << 1 << 4 << u"회원 1명, 수강 1건, 통화기록 4건"_s + tail;
    }
    void aCentreStillInUseIsKept()
    {
        QFETCH(int, members);
        QFETCH(int, enrolments);
        QFETCH(int, calls);
        QFETCH(QString, message);
        Database &db = dm->connection();
        // Reads the largest centre ID, which right after an insert is the ID of the row just
        // added.
        const auto newest = [&db] {
            return db.select(u"select max(ID) as ID from REGISTED_CENTER"_s).value(0, u"ID"_s).toInt();
        };
        // Taken before 분점 is inserted, so this is the ID of 본점 from init, the centre that gets the
        // rows using it.
        const int used = newest();
        db.exec(u"insert into REGISTED_CENTER (C_NAME) values (?)"_s, {u"분점"_s});
        const int other = newest();
        for (int i = 0; i < members; ++i)
            db.exec(u"insert into CUSTOMER (UID, CNAME, IS_ACTIVE) values (?, ?, ?)"_s, {newRowId(), u"회원"_s, used});
        for (int i = 0; i < enrolments; ++i)
            db.exec(u"insert into LESSON_CUSTOMER (ID, MEMBER_UID, IS_ACTIVE) values (?, ?, ?)"_s,
                    {newRowId(), newRowId(), used});
        for (int i = 0; i < calls; ++i)
            db.exec(u"insert into DAY_LOG (IN_DATE, CENTER_ID) values (current_date, ?)"_s, {used});
        // One member of the other centre, which must not show up in the count for used: the
        // enrolments-and-calls row expects no members in its message.
        db.exec(u"insert into CUSTOMER (UID, CNAME, IS_ACTIVE) values (?, ?, ?)"_s, {newRowId(), u"다른센터"_s, other});

        TfmCenter dialog(*dm);
        // Row 0 is 본점, the centre in use.
        dialog.grid()->setCurrentRecNo(0);
        click(dialog, u"btnDelete"_s); // OK to the question
        QCOMPARE(prompt->lastText(), message);
        // The refusal is shown with the error icon, unlike the question before it.
        QCOMPARE(prompt->shown.last().icon, Prompt::Icon::Error);
        QCOMPARE(storedNames(), (QStringList{u"본점"_s, u"분점"_s}));
        QCOMPARE(dialog.grid()->model()->rowCount(), 2);

        // The same guard holds for a delete from anywhere else.
        QVERIFY_THROWS_EXCEPTION(DbError, db.exec(u"delete from REGISTED_CENTER where ID = ?"_s, {used}));
        // A centre nothing uses any more goes.
        db.exec(u"delete from CUSTOMER where IS_ACTIVE = ?"_s, {used});
        db.exec(u"delete from LESSON_CUSTOMER where IS_ACTIVE = ?"_s, {used});
        db.exec(u"delete from DAY_LOG where CENTER_ID = ?"_s, {used});
        // The refused delete left 본점 in row 0, so focusing it again and clicking, with OK to the
        // question, now removes it and leaves only 분점.
        dialog.grid()->setCurrentRecNo(0);
        click(dialog, u"btnDelete"_s);
        QCOMPARE(storedNames(), QStringList{u"분점"_s});
    }

    // Through the server, as an account with no rights on the counted tables.
    void theGuardHoldsForAnAccountWithoutTableRights()
    {
        // Skipped unless a private Firebird server is running, because this test needs a separate
        // user account.
        if (!TestServer::available())
            QSKIP("no private Firebird server (run through scripts/test)");
        QString compId;
        // Creates fresh databases on the server and writes the new company id into compId.
        const ServerConfig config = TestServer::freshDatabases(&compId);
        const QString path = config.companyDatabasePath(compId);
        Database owner(config, path);
        owner.open();
        // A fresh login built from the given prefix, so it cannot clash with an existing account.
        const QString account = TestServer::uniqueLogin(u"ctr"_s);
        owner.exec(u"create or alter user %1 password 'pw12345' using plugin Srp"_s.arg(account));
        // The account may only read and delete centres and has no rights on CUSTOMER, yet the
        // expected refusal still reports one member, so the count is worked out without the
        // caller's table rights.
        owner.exec(u"grant select, delete on REGISTED_CENTER to user %1"_s.arg(account));
        owner.exec(u"insert into REGISTED_CENTER (C_NAME) values (?)"_s, {u"본점"_s});
        owner.exec(u"insert into REGISTED_CENTER (C_NAME) values (?)"_s, {u"분점"_s});
        const Dataset ids = owner.select(u"select ID from REGISTED_CENTER order by ID"_s);
        owner.exec(u"insert into CUSTOMER (UID, CNAME, IS_ACTIVE) values (?, ?, ?)"_s,
                   {newRowId(), u"회원"_s, ids.value(0, u"ID"_s)});

        // Stays empty if the delete goes through, so the comparison below fails in that case.
        QString refused;
        {
            // Scoped so this connection is closed before the owner drops the account.
            Database db(config.as(account, u"pw12345"_s), path);
            db.open();
            try {
                db.exec(u"delete from REGISTED_CENTER where ID = ?"_s, {ids.value(0, u"ID"_s)});
            } catch (const DbError &e) {
                refused = e.message();
            }
            // The second centre has no rows using it, so the same account may delete it; the final
            // count of 1 checks that it went.
            db.exec(u"delete from REGISTED_CENTER where ID = ?"_s, {ids.value(1, u"ID"_s)});
        }
        owner.exec(u"drop user %1 using plugin Srp"_s.arg(account));
        QCOMPARE(refused, u"회원 1명이 아직 이 센터를 사용하고 있어 삭제할 수 없습니다."_s);
        QCOMPARE(owner.select(u"select count(*) as N from REGISTED_CENTER"_s).value(0, u"N"_s).toInt(), 1);
    }
};

QTEST_MAIN(TestCenter)
#include "tst_center.moc"
