/*
 * Judges a company's database after a soak run against what each workstation's log says it was
 * told. readBaseline must run before the run: it records row counts and the used sessions of each
 * M_KIND 3 enrolment, which checkInvariants later subtracts. checkInvariants reopens the same
 * company database, runs four checks that use only the tables, then checks sessions, drawings and
 * told outcomes against the log's JSON entries. Each result is a Check whose count is the number
 * of cases examined, whose broken is the number that failed, and which keeps at most five
 * examples. An outcome equal to kLost is never judged as stored or refused; it only widens the
 * range a result may fall in.
 */
#include "Soak.h"

#include "Database.h"
#include "imaging/DrawingFormat.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <cmath>

// The checks read the tables directly, as the server's administrator: they judge what the
// stores wrote and must not go through them.
namespace soak {

namespace {
// Trimming turns a null, empty or blank value into an empty string, so callers test for a missing
// id with isEmpty.
QString text(const Dataset &rows, int i, const char *field)
{
    return rows.value(i, QString::fromLatin1(field)).toString().trimmed();
}

// Every failure is counted, but only the first five are kept as examples.
void fail(Check &c, const QString &example)
{
    ++c.broken;
    if (c.examples.size() < 5)
        c.examples << example;
}

QString op(const QJsonObject &e)
{
    return e.value(QStringLiteral("op")).toString();
}
QString outcome(const QJsonObject &e)
{
    return e.value(QStringLiteral("outcome")).toString();
}
// A numeric id becomes its integer text (42 gives "42"), so it compares equal to ids read from the
// tables as text.
QString idOf(const QJsonObject &e)
{
    const QJsonValue v = e.value(QStringLiteral("id"));
    return v.isDouble() ? QString::number(v.toInt()) : v.toString();
}

// Σ(in − out) per "centre|day".
using DayTotals = QHash<QString, double>;
// Amounts are summed under a key such as "1|2024-03-05", made of the centre's integer value and
// the ISO day.
void add(DayTotals &totals, const QVariant &centre, const QDate &day, double amount)
{
    totals[QStringLiteral("%1|%2").arg(centre.toInt()).arg(day.toString(Qt::ISODate))] += amount;
}

// actual sums every posting; expected rebuilds the same sums from the sources, taking only fees
// with PAY_KIND 0, refunds with OUT_KIND 0 and sales with PAY_WAY 0.
Check cashBook(Database &db)
{
    Check c{QStringLiteral("cash book = cash fees + cash refunds + cash sales + manual entries, per centre and day")};
    DayTotals actual, expected;
    const Dataset postings = db.select(QStringLiteral("select CENTER_ID, C_DATE, CASH_IN - CASH_OUT as "
                                                      "AMOUNT, LESSON_ID, PRODUCT_SALE_ID from CASH_INOUT"));
    for (int i = 0; i < postings.recordCount(); ++i) {
        const QVariant centre = postings.value(i, QStringLiteral("CENTER_ID"));
        const QDate day = postings.value(i, QStringLiteral("C_DATE")).toDate();
        const double amount = postings.value(i, QStringLiteral("AMOUNT")).toDouble();
        add(actual, centre, day, amount);
        // A posting tied to neither an enrolment nor a sale is a manual entry and goes into both
        // sums, so it cancels out; tied postings must be matched by their sources.
        if (text(postings, i, "LESSON_ID").isEmpty() && text(postings, i, "PRODUCT_SALE_ID").isEmpty())
            add(expected, centre, day, amount);
    }
    const Dataset fees =
        db.select(QStringLiteral("select IS_ACTIVE, REG_DATE, LEC_PRICE from LESSON_CUSTOMER where PAY_KIND = 0"));
    // For fees, the enrolment's IS_ACTIVE column supplies the centre part of the key.
    for (int i = 0; i < fees.recordCount(); ++i)
        add(expected, fees.value(i, QStringLiteral("IS_ACTIVE")), fees.value(i, QStringLiteral("REG_DATE")).toDate(),
            fees.value(i, QStringLiteral("LEC_PRICE")).toDouble());
    const Dataset refunds =
        db.select(QStringLiteral("select IS_ACTIVE, OUT_DATE, OUT_PRICE from LESSON_CUSTOMER where IS_DONE = "
                                 "2 and OUT_KIND = 0 and OUT_PRICE <> 0"));
    // OUT_DATE is parsed from its text in ISO form, and the refund is negated because it is money
    // going out.
    for (int i = 0; i < refunds.recordCount(); ++i)
        add(expected, refunds.value(i, QStringLiteral("IS_ACTIVE")),
            QDate::fromString(text(refunds, i, "OUT_DATE"), Qt::ISODate),
            -refunds.value(i, QStringLiteral("OUT_PRICE")).toDouble());
    const Dataset sales =
        db.select(QStringLiteral("select CENTER_ID, S_DATE, PAYED from PRODUCT_SALE where PAY_WAY = 0"));
    for (int i = 0; i < sales.recordCount(); ++i)
        add(expected, sales.value(i, QStringLiteral("CENTER_ID")), sales.value(i, QStringLiteral("S_DATE")).toDate(),
            sales.value(i, QStringLiteral("PAYED")).toDouble());
    // The union of both sides' keys means a day that appears on only one side is compared against
    // 0, the default of value().
    QSet<QString> keys;
    for (auto it = actual.cbegin(); it != actual.cend(); ++it)
        keys << it.key();
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        keys << it.key();
    for (const QString &key : keys) {
        ++c.count;
        // Differences up to 0.5 are ignored; for example, book 10000 against sources 10000.3
        // passes.
        if (std::abs(actual.value(key) - expected.value(key)) > 0.5)
            fail(c, QStringLiteral("%1: book %2, sources %3").arg(key).arg(actual.value(key)).arg(expected.value(key)));
    }
    return c;
}

// Postings per enrolment: at most one fee and one refund; each source's cash has its posting.
Check postingsPerAction(Database &db)
{
    Check c{QStringLiteral("each enrolment and sale has at most one posting of each part")};
    // Linked postings are grouped by enrolment, sale and direction (P is 1 when CASH_OUT is
    // positive); coalesce lets a null id group as empty, and any group with more than one row is a
    // duplicate.
    const Dataset rows = db.select(QStringLiteral(
        "select coalesce(LESSON_ID, '') as L, coalesce(PRODUCT_SALE_ID, '') as S, iif(CASH_OUT > 0, 1, 0) as "
        "P, count(*) as N "
        "from CASH_INOUT where LESSON_ID is not null or PRODUCT_SALE_ID is not null group by 1, 2, 3"));
    for (int i = 0; i < rows.recordCount(); ++i) {
        ++c.count;
        if (rows.value(i, QStringLiteral("N")).toInt() > 1)
            fail(c, QStringLiteral("%1%2 part %3: %4 postings")
                        .arg(text(rows, i, "L"), text(rows, i, "S"), text(rows, i, "P"), text(rows, i, "N")));
    }
    return c;
}

Check lockers(Database &db)
{
    Check c{QStringLiteral("no locker held by two enrolments; every locker in use is its enrolment's")};
    // Only non-blank, trimmed locker numbers are counted; one held by two or more enrolments
    // fails.
    const Dataset held = db.select(QStringLiteral("select trim(LOCKER_NO) as LNO, count(*) as N from "
                                                  "LESSON_CUSTOMER where trim(coalesce(LOCKER_NO, '')) <> '' "
                                                  "group by 1"));
    for (int i = 0; i < held.recordCount(); ++i) {
        ++c.count;
        if (held.value(i, QStringLiteral("N")).toInt() > 1)
            fail(c, QStringLiteral("%1 held by %2 enrolments").arg(text(held, i, "LNO"), text(held, i, "N")));
    }
    // With the left join, a LOCKER_DATA row whose enrolment no longer exists gets a null HELD,
    // which text() turns into empty, so it fails unless its own locker number is blank too.
    const Dataset inUse =
        db.select(QStringLiteral("select d.LOCKER_NO, d.LESSON_ID, l.LOCKER_NO as HELD from LOCKER_DATA d "
                                 "left join LESSON_CUSTOMER l on l.ID = d.LESSON_ID where d.LESSON_ID is not null"));
    for (int i = 0; i < inUse.recordCount(); ++i) {
        ++c.count;
        if (text(inUse, i, "LOCKER_NO") != text(inUse, i, "HELD"))
            fail(c, QStringLiteral("%1 marked for %2, which holds \"%3\"")
                        .arg(text(inUse, i, "LOCKER_NO"), text(inUse, i, "LESSON_ID"), text(inUse, i, "HELD")));
    }
    return c;
}

Check orphans(Database &db)
{
    Check c{QStringLiteral("no enrolment, attendance, sale or posting lacks what it belongs to")};
    // what labels the failure, all counts the rows examined, and lost counts those whose parent
    // row is absent.
    struct Probe {
        const char *what;
        const char *all;
        const char *lost;
    };
    const Probe probes[] = {
        {"enrolment without member", "select count(*) from LESSON_CUSTOMER",
         "select count(*) from LESSON_CUSTOMER l where not exists (select 1 from CUSTOMER m where m.UID = "
         "l.MEMBER_UID)"},
        {"attendance without member", "select count(*) from LESSON_ATTENDANCE",
         "select count(*) from LESSON_ATTENDANCE a where not exists (select 1 from CUSTOMER m where m.UID = "
         "a.MEMBER_ID)"},
        {"sale without product", "select count(*) from PRODUCT_SALE",
         "select count(*) from PRODUCT_SALE s where not exists (select 1 from PRODUCTS p where p.ID = "
         "s.ITEM_ID)"},
        {"posting without enrolment", "select count(*) from CASH_INOUT where LESSON_ID is not null",
         "select count(*) from CASH_INOUT c where c.LESSON_ID is not null and not exists "
         "(select 1 from LESSON_CUSTOMER l where l.ID = c.LESSON_ID)"},
        {"posting without sale", "select count(*) from CASH_INOUT where PRODUCT_SALE_ID is not null",
         "select count(*) from CASH_INOUT c where c.PRODUCT_SALE_ID is not null and not exists "
         "(select 1 from PRODUCT_SALE s where s.ID = c.PRODUCT_SALE_ID)"},
    };
    for (const Probe &p : probes) {
        // count grows by every row examined, and each row without its parent is a separate failure
        // with the same label.
        c.count += db.select(QString::fromLatin1(p.all)).value(0, QStringLiteral("COUNT")).toInt();
        const int lost = db.select(QString::fromLatin1(p.lost)).value(0, QStringLiteral("COUNT")).toInt();
        for (int n = 0; n < lost; ++n)
            fail(c, QString::fromLatin1(p.what));
    }
    return c;
}

// Every stored value of the columns the workstations write their tokens into.
QSet<QString> storedTokens(Database &db)
{
    QSet<QString> tokens;
    const char *columns[] = {"select LEC_DESC as T from LESSON_CUSTOMER", "select OUT_REASON as T from LESSON_CUSTOMER",
                             "select S_DESC as T from PRODUCT_SALE",      "select C_DESC as T from CASH_INOUT",
                             "select CBIGO as T from CUSTOMER",           "select IN_DESC as T from DAY_LOG",
                             "select CAPTION as T from SCHEDULERTABLE"};
    for (const char *sql : columns) {
        const Dataset rows = db.select(QString::fromLatin1(sql));
        for (int i = 0; i < rows.recordCount(); ++i)
            tokens << text(rows, i, "T");
    }
    return tokens;
}

// Collects the trimmed ID column of any query as a set.
QSet<QString> ids(Database &db, const QString &sql)
{
    QSet<QString> result;
    const Dataset rows = db.select(sql);
    for (int i = 0; i < rows.recordCount(); ++i)
        result << text(rows, i, "ID");
    return result;
}

int countOf(Database &db, const QString &sql)
{
    return db.select(sql).value(0, QStringLiteral("COUNT")).toInt();
}

// A count that may lie anywhere between what was told stored and that plus the cut-off ones.
void countBetween(Check &c, const QString &what, int stored, int low, int lost)
{
    ++c.count;
    if (stored < low || stored > low + lost)
        fail(c, QStringLiteral("%1: %2 stored, told %3 (+ up to %4 cut off)").arg(what).arg(stored).arg(low).arg(lost));
}
} // namespace

// A USED_CNT of null is read as 0; the counts here become the lower bounds that countBetween
// checks against after the run.
Baseline readBaseline(const ServerConfig &admin, const QString &companyId)
{
    Database db(admin, admin.companyDatabasePath(companyId));
    db.open();
    Baseline b;
    const Dataset used =
        db.select(QStringLiteral("select ID, coalesce(USED_CNT, 0) as U from LESSON_CUSTOMER where M_KIND = 3"));
    for (int i = 0; i < used.recordCount(); ++i)
        b.usedSessions.insert(text(used, i, "ID"), used.value(i, QStringLiteral("U")).toInt());
    b.enrolments = countOf(db, QStringLiteral("select count(*) from LESSON_CUSTOMER"));
    b.sales = countOf(db, QStringLiteral("select count(*) from PRODUCT_SALE"));
    b.manualEntries = countOf(
        db, QStringLiteral("select count(*) from CASH_INOUT where LESSON_ID is null and PRODUCT_SALE_ID is null"));
    b.callLogs = countOf(db, QStringLiteral("select count(*) from DAY_LOG"));
    return b;
}

QList<Check> checkInvariants(const ServerConfig &admin, const QString &companyId, const Baseline &baseline,
                             const QList<QJsonObject> &log)
{
    Database db(admin, admin.companyDatabasePath(companyId));
    db.open();
    // These four checks depend only on the tables, not on the log.
    QList<Check> checks{cashBook(db), postingsPerAction(db), lockers(db), orphans(db)};

    // Two workstations can make the same row id in the same millisecond: an attendance is
    // the one a check-in asked for only when its day and member are those asked for too.
    QHash<QString, QString> attendanceOf; // id -> "day|member"
    {
        // Each attendance id maps to "ISO day|member" in the same form that checkInStored builds
        // from a log entry.
        const Dataset rows = db.select(QStringLiteral("select ID, ATT_DATE, MEMBER_ID from LESSON_ATTENDANCE"));
        for (int i = 0; i < rows.recordCount(); ++i)
            attendanceOf.insert(text(rows, i, "ID"),
                                rows.value(i, QStringLiteral("ATT_DATE")).toDate().toString(Qt::ISODate) + u'|' +
                                    text(rows, i, "MEMBER_ID"));
    }
    QHash<QString, QString> memberOf; // enrolment -> member
    {
        const Dataset rows = db.select(QStringLiteral("select ID, MEMBER_UID from LESSON_CUSTOMER"));
        for (int i = 0; i < rows.recordCount(); ++i)
            memberOf.insert(text(rows, i, "ID"), text(rows, i, "MEMBER_UID"));
    }
    // A check-in counts as stored when the row under its logged att id has the logged date and the
    // member of the logged enrolment; an unknown enrolment gives an empty member, which does not
    // match unless the stored member is empty too.
    const auto checkInStored = [&](const QJsonObject &e) {
        return attendanceOf.value(e.value(QStringLiteral("att")).toString()) ==
               e.value(QStringLiteral("date")).toString() + u'|' + memberOf.value(idOf(e));
    };

    // Sessions: what a count enrolment used since the start is its check-ins and steps.
    Check sessions{QStringLiteral("count enrolments: used sessions = check-ins + manual steps")};
    QHash<QString, int> expected, slack;
    for (const QJsonObject &e : log) {
        const QString kind = op(e), id = idOf(e), out = outcome(e);
        if (kind == u"checkin") {
            // A lost check-in counts only if its row is there, but a lost step adds one to slack
            // whatever its direction, because its effect cannot be read back.
            const bool stored = out == kOk || (out == kLost && checkInStored(e));
            if (stored)
                ++expected[id];
        } else if (kind == u"step") {
            const int sign = e.value(QStringLiteral("up")).toBool() ? 1 : -1;
            if (out == kOk)
                expected[id] += sign;
            else if (out == kLost)
                ++slack[id];
        }
    }
    const Dataset used =
        db.select(QStringLiteral("select ID, coalesce(USED_CNT, 0) as U from LESSON_CUSTOMER where M_KIND = 3"));
    for (int i = 0; i < used.recordCount(); ++i) {
        const QString id = text(used, i, "ID");
        // An enrolment absent from the baseline is measured from 0.
        const int delta = used.value(i, QStringLiteral("U")).toInt() - baseline.usedSessions.value(id);
        ++sessions.count;
        // For example, 5 used more against an expected 4 passes with slack 1 and fails with slack
        // 0.
        if (std::abs(delta - expected.value(id)) > slack.value(id))
            fail(sessions, QStringLiteral("%1: used %2 more, check-ins and steps %3 (cut off: %4)")
                               .arg(id)
                               .arg(delta)
                               .arg(expected.value(id))
                               .arg(slack.value(id)));
    }
    checks << sessions;

    // Drawings: no object a workstation was told saved is missing; none refused is there.
    Check drawings{QStringLiteral("no drawing lost an object a workstation saved")};
    QHash<QString, QSet<QString>> objectTexts;
    // Each picture's DRAW_DATA is read and decoded once, then cached; unreadable bytes add a
    // marker text. The returned reference is used at once, before the next call inserts into the
    // hash.
    auto textsOf = [&](const QString &picture) -> const QSet<QString> & {
        if (!objectTexts.contains(picture)) {
            QSet<QString> texts;
            QList<kinetrix::imaging::DrawObject> objects;
            const QByteArray bytes =
                db.select(QStringLiteral("select DRAW_DATA from CUSTOMER_IMAGE3 where ID = ?"), {picture})
                    .value(0, QStringLiteral("DRAW_DATA"))
                    .toByteArray();
            if (!kinetrix::imaging::readDrawing(bytes, objects))
                texts << QStringLiteral("<unreadable>");
            for (const auto &o : objects)
                texts << o.text;
            objectTexts.insert(picture, texts);
        }
        return objectTexts[picture];
    };
    for (const QJsonObject &e : log) {
        // A lost draw or picture is not judged; any other outcome must have its token present
        // exactly when it was told stored, so a refused one must be absent.
        if ((op(e) != u"draw" && op(e) != u"picture") || outcome(e) == kLost)
            continue;
        ++drawings.count;
        const bool there = textsOf(idOf(e)).contains(e.value(QStringLiteral("token")).toString());
        if (there != (outcome(e) == kOk))
            fail(drawings, QStringLiteral("%1 on %2: told %3, %4")
                               .arg(e.value(QStringLiteral("token")).toString(), idOf(e), outcome(e),
                                    there ? QStringLiteral("stored") : QStringLiteral("missing")));
    }
    checks << drawings;

    // What each workstation was told.
    Check told{QStringLiteral("every operation told stored is stored; none told refused is")};
    const QSet<QString> tokens = storedTokens(db);
    const QSet<QString> enrolments = ids(db, QStringLiteral("select ID from LESSON_CUSTOMER"));
    const QSet<QString> sales = ids(db, QStringLiteral("select ID from PRODUCT_SALE"));
    const QSet<QString> entries = ids(db, QStringLiteral("select ID from CASH_INOUT"));
    // A sale told stored and later told deleted is not counted as missing.
    QSet<QString> deletedSales;
    for (const QJsonObject &e : log)
        if (op(e) == u"saleDelete" && outcome(e) == kOk)
            deletedSales << idOf(e);
    QHash<QString, int> okCount, lostCount;
    // Per edited row: the token each told-stored edit wrote, by the counter it started from.
    QHash<QString, QHash<int, QString>> editsFrom;
    static const QSet<QString> kEdits = {QStringLiteral("saleEdit"), QStringLiteral("cashEdit"),
                                         QStringLiteral("memberEdit")};
    // A refused check-in whose id another workstation's check-in got stored under says
    // nothing by that row: it is the other's.
    QSet<QString> checkedInIds;
    // Att ids of check-ins told stored, used to skip refused check-ins whose row belongs to
    // another workstation.
    for (const QJsonObject &e : log)
        if (op(e) == u"checkin" && outcome(e) == kOk)
            checkedInIds << e.value(QStringLiteral("att")).toString();
    for (const QJsonObject &e : log) {
        const QString kind = op(e), id = idOf(e), out = outcome(e);
        const QString token = e.value(QStringLiteral("token")).toString();
        if (out == kOk)
            ++okCount[kind];
        else if (out == kLost)
            ++lostCount[kind];
        if (kind == u"checkin") {
            if (out == kLost || (out == kRefused && checkedInIds.contains(e.value(QStringLiteral("att")).toString())))
                continue;
            ++told.count;
            if (checkInStored(e) != (out == kOk))
                fail(told, QStringLiteral("check-in %1: told %2").arg(e.value(QStringLiteral("att")).toString(), out));
            continue;
        }
        if (kind == u"draw" || kind == u"picture" || kind == u"step")
            continue; // checked above
        // A refused operation with a token must have left that token in none of the stored text
        // columns.
        if (!token.isEmpty() && out == kRefused && kind != u"draw") {
            ++told.count;
            if (tokens.contains(token))
                fail(told, QStringLiteral("%1 %2 refused (%3) but stored")
                               .arg(kind, token, e.value(QStringLiteral("kind")).toString()));
        }
        // The remaining checks judge only operations told stored.
        if (out != kOk)
            continue;
        if (kind == u"enrol") {
            ++told.count;
            if (!enrolments.contains(id))
                fail(told, QStringLiteral("enrolment %1 told stored, missing").arg(id));
        } else if (kind == u"sale") {
            ++told.count;
            if (!sales.contains(id) && !deletedSales.contains(id))
                fail(told, QStringLiteral("sale %1 told stored, missing").arg(id));
        } else if (kind == u"saleDelete") {
            ++told.count;
            if (sales.contains(id))
                fail(told, QStringLiteral("sale %1 told deleted, still there").arg(id));
        } else if (kind == u"cash") {
            ++told.count;
            if (!entries.contains(id))
                fail(told, QStringLiteral("cash entry %1 told stored, missing").arg(id));
        } else if (kEdits.contains(kind)) {
            // Keyed "op|id", each told-stored edit records its token under the change counter it
            // started from; a second edit from the same counter replaces the first.
            editsFrom[kind + u'|' + id].insert(e.value(QStringLiteral("change")).toInt(), token);
        }
    }
    // An edit told stored is the row's value unless a later told-stored edit replaced it:
    // the edit that started from the row's final counter minus one wrote its final value.
    struct EditTable {
        const char *op;
        const char *sql;
    };
    const EditTable tables[] = {
        {"saleEdit", "select ID, S_DESC as T, CHANGE_NO from PRODUCT_SALE"},
        {"cashEdit", "select ID, C_DESC as T, CHANGE_NO from CASH_INOUT"},
        {"memberEdit", "select UID as ID, CBIGO as T, CHANGE_NO from CUSTOMER"},
    };
    for (const EditTable &t : tables) {
        const Dataset rows = db.select(QString::fromLatin1(t.sql));
        for (int i = 0; i < rows.recordCount(); ++i) {
            const auto edits = editsFrom.value(QString::fromLatin1(t.op) + u'|' + text(rows, i, "ID"));
            if (edits.isEmpty())
                continue;
            ++told.count;
            // With CHANGE_NO 7, the edit that started from 6 must have written the stored text; if
            // no told-stored edit started from 6, the row is counted but not judged.
            const int last = rows.value(i, QStringLiteral("CHANGE_NO")).toInt() - 1;
            if (edits.contains(last) && edits.value(last) != text(rows, i, "T"))
                fail(told, QStringLiteral("%1 %2: the edit from counter %3 wrote %4, stored %5")
                               .arg(QString::fromLatin1(t.op), text(rows, i, "ID"))
                               .arg(last)
                               .arg(edits.value(last), text(rows, i, "T")));
        }
    }
    countBetween(told, QStringLiteral("enrolments"), int(enrolments.size()),
                 baseline.enrolments + okCount.value(QStringLiteral("enrol")),
                 lostCount.value(QStringLiteral("enrol")));
    // Lost deletes are taken off the lower bound and added to the width, since each may or may not
    // have removed a row: baseline 50, 10 sales, 2 deletes, 1 lost delete and 1 lost sale allow 57
    // to 59.
    countBetween(told, QStringLiteral("sales"), int(sales.size()),
                 baseline.sales + okCount.value(QStringLiteral("sale")) - okCount.value(QStringLiteral("saleDelete")) -
                     lostCount.value(QStringLiteral("saleDelete")),
                 lostCount.value(QStringLiteral("sale")) + lostCount.value(QStringLiteral("saleDelete")));
    countBetween(
        told, QStringLiteral("manual cash entries"),
        countOf(db,
                QStringLiteral("select count(*) from CASH_INOUT where LESSON_ID is null and PRODUCT_SALE_ID is null")),
        baseline.manualEntries + okCount.value(QStringLiteral("cash")), lostCount.value(QStringLiteral("cash")));
    // Call-log rows may exceed the baseline plus told-stored entries by no more than the number of
    // lost ones.
    countBetween(told, QStringLiteral("call-log entries"), countOf(db, QStringLiteral("select count(*) from DAY_LOG")),
                 baseline.callLogs + okCount.value(QStringLiteral("callLog")),
                 lostCount.value(QStringLiteral("callLog")));
    checks << told;
    return checks;
}

} // namespace soak
