#pragma once

#include "DataGrid.h"
#include "GlobalVar.h"
#include "TestSupport.h"
#include "UdmDBCommon.h"

#include <QtTest>
#include <memory>

// A company database with two centres, three members and two lectures, the data module
// on it and a scripted prompt.
struct CentreFixture {
    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<TdmDBCommon> dm;
    ScriptedPrompt *prompt = nullptr;
    const QString kim = QStringLiteral("20200101000000001");  // centre 1
    const QString lee = QStringLiteral("20200101000000002");  // centre 2
    const QString park = QStringLiteral("20200101000000003"); // centre 1
    const QString yoga = QStringLiteral("20200101000000101");
    const QString pilates = QStringLiteral("20200101000000102");

    void setUp()
    {
        folder = std::make_unique<TestFolder>();
        gsAppFolder = folder->appFolder();
        gsCompID = folder->compId();
        dm = std::make_unique<TdmDBCommon>(folder->config(), folder->compId());
        dm->DataModuleCreate();
        prompt = ScriptedPrompt::install();
        Database &db = dm->connection();
        for (const QString &name : {QStringLiteral("본점"), QStringLiteral("분점")})
            db.exec(QStringLiteral("insert into REGISTED_CENTER (C_NAME) values (?)"), {name});
        dm->refreshCenters();
        addMember(kim, QStringLiteral("김회원"), QStringLiteral("010-1111-2222"), 1);
        addMember(lee, QStringLiteral("이회원"), QStringLiteral("010-3333-4444"), 2);
        addMember(park, QStringLiteral("박회원"), QStringLiteral("010-5555-6666"), 1);
        db.execProc(QStringLiteral("LESSON_INS"), {yoga, QStringLiteral("요가"), QString(), gsCompID});
        db.execProc(QStringLiteral("LESSON_INS"), {pilates, QStringLiteral("필라테스"), QString(), gsCompID});
        dm->LESSON_SEL_LOOK.replaceRows(db.selectProc(QStringLiteral("LESSON_SEL_LOOK")), QStringLiteral("ID"));
    }
    void tearDown()
    {
        Prompt::install(nullptr);
        dm.reset();
        folder.reset();
    }
    void addMember(const QString &uid, const QString &name, const QString &tel, int centre)
    {
        dm->connection().exec(
            QStringLiteral("insert into CUSTOMER (UID, CNAME, CTEL, COMPANY_ID, IS_ACTIVE) values (?, ?, ?, ?, ?)"),
            {uid, name, tel, gsCompID, centre});
    }
    void addLockers(const QStringList &numbers)
    {
        for (const QString &number : numbers)
            dm->connection().execProc(QStringLiteral("LOCKER_DATA_INS"),
                                      {QVariant(QMetaType(QMetaType::Int)), number, 0, QString(), QString()});
    }
    // A centre window on the data module, shown as the main window shows it (kept after close).
    template <typename Window> std::unique_ptr<Window> openWindow()
    {
        auto window = std::make_unique<Window>(*dm);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("window not shown");
        return window;
    }
    // The footer text under `field` of a grid.
    static QString footerOf(const DataGrid *grid, const QString &field)
    {
        GridModel &model = *grid->model();
        return model.summaryText(model.columnOf(field));
    }
    Dataset query(const QString &sql, const QVariantList &params = {}) { return dm->connection().select(sql, params); }
    int count(const QString &table)
    {
        return query(QStringLiteral("select count(*) as N from ") + table).value(0, QStringLiteral("N")).toInt();
    }
    // A second workstation's own connection to the same company database.
    std::unique_ptr<Database> otherWorkstation()
    {
        auto other = std::make_unique<Database>(folder->config(), folder->config().companyDatabasePath(folder->compId()));
        other->open();
        return other;
    }
    // Where the cash book read back disagrees with the enrolments and sales, or empty: each
    // cash-paid enrolment has one fee entry of its fee, each cash refund one entry paying it
    // out on its day, each cash sale one entry of its paid amount, and nothing else is linked.
    QString booksMismatch() { return booksMismatch(dm->connection()); }
    static QString booksMismatch(Database &db)
    {
        const Dataset wrong = db.select(QStringLiteral(
            "select 'fee ' || l.ID as WHAT from LESSON_CUSTOMER l "
            "where (select count(*) from CASH_INOUT c where c.LESSON_ID = l.ID and c.CASH_OUT = 0) "
            "  <> iif(l.PAY_KIND = 0, 1, 0) "
            "  or exists(select 1 from CASH_INOUT c where c.LESSON_ID = l.ID and c.CASH_OUT = 0 "
            "            and c.CASH_IN <> l.LEC_PRICE) "
            "union all "
            "select 'refund ' || l.ID from LESSON_CUSTOMER l "
            "where (select count(*) from CASH_INOUT c where c.LESSON_ID = l.ID and c.CASH_OUT <> 0) "
            "  <> iif(l.OUT_KIND = 0 and l.OUT_PRICE > 0, 1, 0) "
            "  or exists(select 1 from CASH_INOUT c where c.LESSON_ID = l.ID and c.CASH_OUT <> 0 "
            "            and (c.CASH_OUT <> l.OUT_PRICE or cast(c.C_DATE as varchar(10)) <> l.OUT_DATE)) "
            "union all "
            "select 'sale ' || s.ID from PRODUCT_SALE s "
            "where (select count(*) from CASH_INOUT c where c.PRODUCT_SALE_ID = s.ID) <> iif(s.PAY_WAY = 0, 1, 0) "
            "  or exists(select 1 from CASH_INOUT c where c.PRODUCT_SALE_ID = s.ID and c.CASH_IN <> s.PAYED) "
            "union all "
            "select 'orphan ' || c.ID from CASH_INOUT c "
            "where (c.LESSON_ID is not null and not exists(select 1 from LESSON_CUSTOMER l where l.ID = c.LESSON_ID)) "
            "  or (c.PRODUCT_SALE_ID is not null "
            "      and not exists(select 1 from PRODUCT_SALE s where s.ID = c.PRODUCT_SALE_ID))"));
        QStringList found;
        for (int i = 0; i < wrong.recordCount(); ++i)
            found << wrong.value(i, QStringLiteral("WHAT")).toString();
        return found.join(QStringLiteral(", "));
    }
    // A trigger that refuses every insert or update of `table`: a failure in the middle of an action.
    void failWrites(const QString &table)
    {
        Database &db = dm->connection();
        db.exec(QStringLiteral("create exception E_TEST_FAULT 'test fault'"));
        db.exec(QStringLiteral("create trigger TEST_FAULT for ") + table +
                QStringLiteral(" active before insert or update position 9 as begin exception E_TEST_FAULT; end"));
    }
};
