/*
 * Runs one simulated reception workstation. It reads its setup from the command line, opens its
 * own connection, and until its deadline or a stop request keeps choosing a weighted random
 * reception task and running it through the program's stores. Every task goes through attempt,
 * which stamps the entry with the workstation number, a sequence number and timings. It runs the
 * action, sorts any DbError into lost (connection fault) or refused, and appends one compact JSON
 * line to the log. withRetries puts a reload step before attempt and repeats it after stale, busy
 * or duplicate-key refusals. The token each entry carries is also written into the row it saves,
 * so a stored row can be matched to its log line.
 */
#include "Soak.h"

#include "AttendanceStore.h"
#include "CashBookStore.h"
#include "CentreCodes.h"
#include "Database.h"
#include "DbError.h"
#include "EnrolmentStore.h"
#include "EventStore.h"
#include "MemberStore.h"
#include "PictureDrawing.h"
#include "PictureStore.h"
#include "SaleStore.h"
#include "TerminationSignals.h"
#include "TfmAttendMain.h"
#include "imaging/DrawingFormat.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QThread>

#include <atomic>

#include <functional>
#include <optional>

namespace soak {

namespace {
// Set by the signal hook and read through stopRequested by every loop that checks timeUp; being
// atomic, a store made in the handler is seen by the main thread.
std::atomic<bool> g_stop{false};
void requestStop()
{
    g_stop = true;
} // in the signal handler: async-signal-safe
} // namespace

// The hook is registered before install, so the first signal already reaches requestStop.
void installStopRequest()
{
    TerminationSignals::setSignalHook(&requestStop);
    TerminationSignals::instance().install();
    // The client library takes the signals over on its first connection; take them back.
    Database::setAfterConnect([] { TerminationSignals::instance().install(); });
}

bool stopRequested()
{
    return g_stop;
}

namespace {
// Joins list values into one argument each; fromArguments splits on it and drops empty pieces, so
// no value may contain a comma.
const QString kArgSep = QStringLiteral(",");

// Gives the name written to the log's "kind" field; a value outside the listed kinds is logged as
// "?".
QString kindName(DbError::Kind kind)
{
    switch (kind) {
    case DbError::Kind::Other:
        return QStringLiteral("Other");
    case DbError::Kind::ConnectionLost:
        return QStringLiteral("ConnectionLost");
    case DbError::Kind::Unreachable:
        return QStringLiteral("Unreachable");
    case DbError::Kind::Timeout:
        return QStringLiteral("Timeout");
    case DbError::Kind::Cancelled:
        return QStringLiteral("Cancelled");
    case DbError::Kind::Truncation:
        return QStringLiteral("Truncation");
    case DbError::Kind::Conflict:
        return QStringLiteral("Conflict");
    case DbError::Kind::UniqueKey:
        return QStringLiteral("UniqueKey");
    case DbError::Kind::NoPermission:
        return QStringLiteral("NoPermission");
    case DbError::Kind::StaleRow:
        return QStringLiteral("StaleRow");
    case DbError::Kind::MissingRow:
        return QStringLiteral("MissingRow");
    case DbError::Kind::InUse:
        return QStringLiteral("InUse");
    case DbError::Kind::Referenced:
        return QStringLiteral("Referenced");
    }
    return QStringLiteral("?");
}

// A user saves again after these: the row changed or was busy, or the key was taken.
bool userRetries(DbError::Kind kind)
{
    return kind == DbError::Kind::StaleRow || kind == DbError::Kind::Conflict || kind == DbError::Kind::UniqueKey;
}

// One simulated reception. It holds one connection, one append-only log and one generator seeded
// from the setup, so the same seed makes the same sequence of random choices. The enrolment, cash
// and picture lists grow as this workstation adds or finds rows.
class Workstation {
public:
    // m_started times every entry: "t" is when an attempt began and "ms" how long it took, both
    // counted from construction.
    explicit Workstation(const WorkstationSetup &s)
        : m_setup(s), m_rng(s.seed), m_db(s.config, s.config.companyDatabasePath(s.companyId)), m_log(s.logPath),
          m_enrolmentPool(s.enrolmentIds), m_pictures(s.pictureIds)
    {
        m_started.start();
    }

    int run();

private:
    using Entry = QJsonObject;
    // Uniform in [0, n). For example pick(100) gives 0 to 99, so chance(30) is true for 30 of the
    // 100 values.
    int pick(int n) { return n <= 0 ? 0 : int(m_rng.bounded(quint32(n))); }
    template <typename T> const T &any(const QList<T> &list) { return list.at(pick(int(list.size()))); }
    bool chance(int percent) { return pick(100) < percent; }
    // For example "w3#17" is workstation 3's seventeenth token. The number differs per workstation
    // and the counter only grows, so tokens are unique across the run.
    QString token() { return QStringLiteral("w%1#%2").arg(m_setup.number).arg(++m_tokens); }
    // An edit of a stored row, with the change count it was read at.
    Entry editEntry(const QString &op, const QJsonValue &id, int changeNo)
    {
        // "change" is the change count the row was read at, so the log shows which version an edit
        // was based on.
        return Entry{{QStringLiteral("op"), op}, {QStringLiteral("id"), id}, {QStringLiteral("token"), token()},
                     {QStringLiteral("change"), changeNo}};
    }
    // Checked before every round and every wait, so a stop request ends the run within one
    // operation or one one-second wait.
    bool timeUp() const { return stopRequested() || QDateTime::currentMSecsSinceEpoch() >= m_setup.untilMs; }

    // Runs one attempt of what the user asked and logs what the user was told.
    bool attempt(Entry e, const std::function<void(Entry &)> &act);
    // The attempt, and after a stale or busy refusal the reload and save again, as a user does.
    void withRetries(const std::function<Entry()> &start, const std::function<void(Entry &)> &act);
    // Flushed after each line, so a process killed mid-run keeps every line written so far.
    void write(const Entry &e);
    void waitForServer();

    std::optional<QString> someEnrolment();

    void checkIn();
    void enrol();
    void editEnrolment();
    void refundOrCancel();
    void stepSessions();
    void addSale();
    void editSale();
    void deleteSale();
    void cashEntry();
    void editCashEntry();
    void editMember();
    void callLog();
    void drawOnPicture();
    void takePicture();
    void deleteMember();
    void editSchedule();

    WorkstationSetup m_setup;
    QRandomGenerator m_rng;
    Database m_db;
    QFile m_log;
    QElapsedTimer m_started;
    int m_seq = 0;
    int m_tokens = 0;
    QStringList m_enrolmentPool;
    QStringList m_cashEntries;
    QStringList m_pictures;
};

void Workstation::write(const Entry &e)
{
    m_log.write(QJsonDocument(e).toJson(QJsonDocument::Compact));
    m_log.write("\n");
    m_log.flush();
}

// The action may set "outcome" itself to log a refusal that raised no exception; with no outcome
// set and no exception, the result is ok. Only an ok outcome returns true.
bool Workstation::attempt(Entry e, const std::function<void(Entry &)> &act)
{
    e[QStringLiteral("ws")] = m_setup.number;
    e[QStringLiteral("seq")] = ++m_seq;
    const qint64 start = m_started.elapsed();
    e[QStringLiteral("t")] = start;
    bool ok = false;
    try {
        act(e);
        if (!e.contains(QStringLiteral("outcome")))
            e[QStringLiteral("outcome")] = kOk;
        ok = e[QStringLiteral("outcome")].toString() == kOk;
    } catch (const DbError &error) {
        // A connection fault means the user was told the work was not finished, so it may or may
        // not be stored: lost. Any other error is a refusal.
        e[QStringLiteral("outcome")] = error.isConnectionFault() ? kLost : kRefused;
        e[QStringLiteral("kind")] = kindName(error.kind());
        e[QStringLiteral("msg")] = error.message();
    }
    e[QStringLiteral("ms")] = m_started.elapsed() - start;
    write(e);
    // After a lost outcome, wait for the server, so the next operations do not all fail on the
    // same outage.
    if (e[QStringLiteral("outcome")].toString() == kLost)
        waitForServer();
    return ok;
}

// Each round calls start again, so an edit rereads the row and its change count before saving.
// There are at most four rounds. For example, StaleRow every time gives four log lines with round
// 0 to 3.
void Workstation::withRetries(const std::function<Entry()> &start, const std::function<void(Entry &)> &act)
{
    for (int round = 0; round < 4 && !timeUp(); ++round) {
        Entry e;
        try {
            // A reload that throws is logged as its own "reload" entry through attempt and ends
            // the retries.
            e = start(); // the reload
        } catch (const DbError &error) {
            Entry failed{{QStringLiteral("op"), QStringLiteral("reload")}};
            attempt(failed, [&](Entry &) { throw error; });
            return;
        }
        // An empty entry from start means the row is gone or there is nothing to pick.
        if (e.isEmpty())
            return; // nothing to work on (gone meanwhile)
        e[QStringLiteral("round")] = round;
        // Stays Other unless act threw, so a refusal that act set without an exception ends the
        // loop.
        DbError::Kind kind = DbError::Kind::Other;
        const bool ok = attempt(e, [&](Entry &entry) {
            try {
                act(entry);
            } catch (const DbError &error) {
                kind = error.kind();
                throw;
            }
        });
        // A connection fault, or any kind outside userRetries, also ends the loop: lost work is
        // never saved again here.
        if (ok || !userRetries(kind))
            return;
        // A pause of 20 to 99 ms before saving again.
        QThread::msleep(20 + pick(80));
    }
}

// The user reads the error box, waits and tries again; the next call connects again.
void Workstation::waitForServer()
{
    // Polls once a second with a cheap lookup and returns at the first answer or when time is up.
    // It needs telDigits to hold at least one entry.
    while (!timeUp()) {
        QThread::msleep(1000);
        try {
            m_db.selectProc(QStringLiteral("CUSTOMER_TEL_SEL"), {m_setup.telDigits.first()});
            return;
        } catch (const DbError &) {
        }
    }
}

// Half the time it searches by telephone digits and adds every id found to the pool, so the pool
// also gains enrolments that other workstations created. Otherwise, or when the search finds
// nothing, it picks from the pool; it returns nullopt only when the pool is empty.
std::optional<QString> Workstation::someEnrolment()
{
    if (chance(50)) {
        const Dataset rows = AttendanceStore(m_db).matches(any(m_setup.telDigits));
        for (int i = 0; i < rows.recordCount(); ++i) {
            const QString id = rows.value(i, QStringLiteral("ID")).toString().trimmed();
            if (!m_enrolmentPool.contains(id))
                m_enrolmentPool << id;
        }
        if (!rows.isEmpty())
            return rows.value(pick(rows.recordCount()), QStringLiteral("ID")).toString().trimmed();
    }
    if (m_enrolmentPool.isEmpty())
        return std::nullopt;
    return any(m_enrolmentPool);
}

// The reception types four digits, picks the member's enrolment and checks in. A day of the
// past year, so members come back on other days and collide on the same day.
void Workstation::checkIn()
{
    // A failed search is logged as a "matches" entry and the check-in is skipped.
    const QString digits = any(m_setup.telDigits);
    Dataset rows;
    try {
        rows = AttendanceStore(m_db).matches(digits);
    } catch (const DbError &error) {
        attempt({{QStringLiteral("op"), QStringLiteral("matches")}}, [&](Entry &) { throw error; });
        return;
    }
    if (rows.isEmpty())
        return;
    const QString enrolment = rows.value(pick(rows.recordCount()), QStringLiteral("ID")).toString().trimmed();
    // pick(365) goes back 0 to 364 days, and the time falls between 06:00 and 20:59.
    const QDateTime when(QDate::currentDate().addDays(-pick(365)), QTime(6 + pick(15), pick(60)));
    QString attendanceId;
    withRetries(
        [&] {
            // Each round makes a new attendance row id and logs it as "att", so the exact row of
            // each attempt can be looked up.
            attendanceId = newRowId();
            return Entry{{QStringLiteral("op"), QStringLiteral("checkin")},
                         {QStringLiteral("id"), enrolment},
                         {QStringLiteral("att"), attendanceId},
                         {QStringLiteral("date"), when.date().toString(Qt::ISODate)}};
        },
        [&](Entry &entry) {
            try {
                // When checkIn returns false, the entry is a refusal of kind AlreadyIn carrying
                // the window's text.
                const bool recorded = AttendanceStore(m_db).checkIn(attendanceId, enrolment, when, m_setup.companyId);
                entry[QStringLiteral("outcome")] = recorded ? kOk : kRefused;
                entry[QStringLiteral("msg")] =
                    recorded ? TfmAttendMain::checkedInText() : TfmAttendMain::alreadyInText();
                if (!recorded)
                    entry[QStringLiteral("kind")] = QStringLiteral("AlreadyIn");
            } catch (const DbError &error) {
                // Other errors go on to attempt and are logged as refused.
                if (!error.isConnectionFault())
                    throw;
                // The window reads back what the server holds and says that.
                entry[QStringLiteral("kind")] = kindName(error.kind());
                // After a connection fault the outcome is settled by reading back the row by its
                // id and date, so it is ok or refused rather than lost; "readBack" marks this. If
                // the read-back throws too, attempt logs it as lost.
                waitForServer();
                const bool stored = AttendanceStore(m_db).recorded(attendanceId, when.date());
                entry[QStringLiteral("outcome")] = stored ? kOk : kRefused;
                entry[QStringLiteral("msg")] = stored ? TfmAttendMain::checkedInText() : TfmAttendMain::notStoredText();
                entry[QStringLiteral("readBack")] = true;
            }
        });
}

void Workstation::enrol()
{
    // Half of the enrolments are of the count kind with 10 to 29 sessions (pick(20)=5 gives 15);
    // the rest get 3.
    const int member = pick(int(m_setup.memberUids.size()));
    Enrolment v;
    v.regDate = QDate::currentDate().addDays(-pick(20));
    v.memberUid = m_setup.memberUids.at(member);
    v.startDate = v.regDate;
    v.endDate = v.regDate.addMonths(3);
    v.mKind = chance(50) ? CentreCodes::kKindCount : 0;
    v.lecMonth = v.mKind == CentreCodes::kKindCount ? 10 + pick(20) : 3;
    v.lecCode = any(m_setup.lectureIds);
    // For example pick(20)=6 gives locker "A007".
    v.lockerNo = chance(20) ? QStringLiteral("A%1").arg(1 + pick(20), 3, 10, QLatin1Char('0')) : QString();
    // 50,000 to 540,000 in steps of 10,000.
    v.lecPrice = 10000.0 * (5 + pick(50));
    v.payKind = chance(50) ? CentreCodes::kPayCash : CentreCodes::kPayCard;
    withRetries(
        [&] {
            // A new token each round, so a retry after a UniqueKey refusal saves a different
            // description.
            return Entry{{QStringLiteral("op"), QStringLiteral("enrol")},
                         {QStringLiteral("token"), token()},
                         {QStringLiteral("member"), v.memberUid}};
        },
        [&](Entry &e) {
            // Copied each round, so every attempt starts from the same values plus its own token.
            Enrolment values = v;
            values.lecDesc = e[QStringLiteral("token")].toString();
            const QString id = EnrolmentStore(m_db).add(values, m_setup.companyId);
            e[QStringLiteral("id")] = id;
            // Reached only when add returned, so only stored enrolments join the pool.
            m_enrolmentPool << id;
        });
}

void Workstation::editEnrolment()
{
    const std::optional<QString> id = someEnrolment();
    if (!id)
        return;
    std::optional<Enrolment> stored;
    withRetries(
        [&] {
            // Read inside the reload, so each retry saves against the current row and change
            // count.
            stored = EnrolmentStore(m_db).read(*id);
            if (!stored)
                return Entry{};
            return editEntry(QStringLiteral("enrolEdit"), *id, stored->changeNo);
        },
        [&](Entry &e) {
            Enrolment values = *stored;
            values.lecDesc = e[QStringLiteral("token")].toString();
            values.lecPrice = 10000.0 * (5 + pick(50));
            values.payKind = chance(50) ? CentreCodes::kPayCash : CentreCodes::kPayCard;
            if (chance(40))
                values.lockerNo =
                    chance(70) ? QStringLiteral("A%1").arg(1 + pick(20), 3, 10, QLatin1Char('0')) : QString();
            EnrolmentStore(m_db).edit(values);
        });
}

// An enrolment already refunded gets its refund cancelled, any other gets a refund. The choice is
// made at each reload, so a retry after a stale refusal may switch between the two.
void Workstation::refundOrCancel()
{
    const std::optional<QString> id = someEnrolment();
    if (!id)
        return;
    std::optional<Enrolment> stored;
    withRetries(
        [&] {
            stored = EnrolmentStore(m_db).read(*id);
            if (!stored)
                return Entry{};
            const bool cancel = stored->isDone == CentreCodes::kDoneRefunded;
            return editEntry(cancel ? QStringLiteral("refundCancel") : QStringLiteral("refund"), *id, stored->changeNo);
        },
        [&](Entry &e) {
            // The save follows the op chosen at reload, not the row's current state.
            if (e[QStringLiteral("op")].toString() == u"refundCancel") {
                EnrolmentStore(m_db).cancelRefund(*id, stored->changeNo);
                return;
            }
            // The refund is 1,000 to 100,000, dated up to four days back.
            const Refund r{QDate::currentDate().addDays(-pick(5)), 1000.0 * (1 + pick(100)),
                           chance(60) ? CentreCodes::kPayCash : CentreCodes::kPayCard,
                           e[QStringLiteral("token")].toString()};
            EnrolmentStore(m_db).refund(*id, stored->changeNo, r);
        });
}

// A single attempt with no retries. Any result other than Done is logged as a refusal of kind
// StepLimit, with the numeric step result kept in "result".
void Workstation::stepSessions()
{
    const std::optional<QString> id = someEnrolment();
    if (!id)
        return;
    const bool up = chance(60);
    attempt({{QStringLiteral("op"), QStringLiteral("step")}, {QStringLiteral("id"), *id}, {QStringLiteral("up"), up}},
            [&](Entry &e) {
                const EnrolmentStore::Step step = EnrolmentStore(m_db).stepCount(*id, up);
                e[QStringLiteral("result")] = int(step);
                if (step != EnrolmentStore::Step::Done) {
                    e[QStringLiteral("outcome")] = kRefused;
                    e[QStringLiteral("kind")] = QStringLiteral("StepLimit");
                }
            });
}

void Workstation::addSale()
{
    ProductSale s;
    s.date = QDate::currentDate().addDays(-pick(10));
    s.item = 1 + pick(3);
    s.quantity = 1 + pick(3);
    s.unitPrice = 1000.0 * (1 + pick(30));
    // For example 2 × 5,000 gives a total of 10,000, and the sale is paid in full.
    s.total = s.quantity * s.unitPrice;
    s.payWay = chance(50) ? ProductSale::kCash : 1 + pick(4);
    s.paid = s.total;
    s.centre = 1 + pick(3);
    withRetries(
        [&] {
            return Entry{{QStringLiteral("op"), QStringLiteral("sale")}, {QStringLiteral("token"), token()}};
        },
        [&](Entry &e) {
            ProductSale sale = s;
            sale.remarks = e[QStringLiteral("token")].toString();
            e[QStringLiteral("id")] = SaleStore(m_db).add(sale);
        });
}

// A sale from the journal of the last days: the same rows the other workstations see.
static QString someSale(Database &db, QRandomGenerator &rng)
{
    const Dataset rows = SaleStore(db).journal(QDate::currentDate().addDays(-10), QDate::currentDate());
    if (rows.isEmpty())
        return {};
    return rows.value(int(rng.bounded(quint32(rows.recordCount()))), QStringLiteral("ID")).toString().trimmed();
}

void Workstation::editSale()
{
    QString id;
    std::optional<ProductSale> stored;
    withRetries(
        [&] {
            // The sale is picked only once, so every retry edits the same sale; if it has gone,
            // the edit ends.
            if (id.isEmpty())
                id = someSale(m_db, m_rng);
            stored = id.isEmpty() ? std::nullopt : SaleStore(m_db).read(id);
            if (!stored)
                return Entry{};
            return editEntry(QStringLiteral("saleEdit"), id, stored->changeNo);
        },
        [&](Entry &e) {
            ProductSale sale = *stored;
            sale.remarks = e[QStringLiteral("token")].toString();
            sale.payWay = chance(50) ? ProductSale::kCash : 1 + pick(4);
            // Paid becomes 0, 1,000 or 2,000 below the total.
            sale.paid = sale.total - 1000.0 * pick(3);
            SaleStore(m_db).edit(id, sale);
        });
}

// A single attempt: a delete is not retried.
void Workstation::deleteSale()
{
    QString id;
    try {
        id = someSale(m_db, m_rng);
    } catch (const DbError &error) {
        attempt({{QStringLiteral("op"), QStringLiteral("reload")}}, [&](Entry &) { throw error; });
        return;
    }
    if (id.isEmpty())
        return;
    attempt({{QStringLiteral("op"), QStringLiteral("saleDelete")}, {QStringLiteral("id"), id}},
            [&](Entry &) { SaleStore(m_db).remove(id); });
}

void Workstation::cashEntry()
{
    CashEntry c;
    c.date = QDate::currentDate().addDays(-pick(10));
    c.account = CentreCodes::kAccountCarried;
    (chance(50) ? c.in : c.out) = 1000.0 * (1 + pick(50));
    c.centre = 1 + pick(3);
    withRetries(
        [&] {
            return Entry{{QStringLiteral("op"), QStringLiteral("cash")}, {QStringLiteral("token"), token()}};
        },
        [&](Entry &e) {
            CashEntry entry = c;
            entry.text = e[QStringLiteral("token")].toString();
            const QString id = CashBookStore(m_db).add(entry);
            e[QStringLiteral("id")] = id;
            // Only entries this workstation created are remembered, so editCashEntry edits only
            // its own rows.
            m_cashEntries << id;
        });
}

void Workstation::editCashEntry()
{
    if (m_cashEntries.isEmpty())
        return;
    const QString id = any(m_cashEntries);
    std::optional<CashEntry> stored;
    withRetries(
        [&] {
            stored = CashBookStore(m_db).read(id);
            if (!stored)
                return Entry{};
            return editEntry(QStringLiteral("cashEdit"), id, stored->changeNo);
        },
        [&](Entry &e) {
            CashEntry entry = *stored;
            entry.text = e[QStringLiteral("token")].toString();
            // in is set to 0 to 49,000; out keeps its stored value.
            entry.in = 1000.0 * pick(50);
            entry.centre = 1 + pick(3);
            CashBookStore(m_db).edit(id, entry);
        });
}

void Workstation::editMember()
{
    const QString uid = any(m_setup.memberUids);
    std::optional<MemberRecord> stored;
    withRetries(
        [&] {
            stored = MemberStore(m_db).load(uid);
            if (!stored)
                return Entry{};
            return editEntry(QStringLiteral("memberEdit"), uid, stored->changeNo);
        },
        [&](Entry &e) {
            MemberRecord r = *stored;
            // Only the token changes, so a stored cbigo shows which logged edit was the last to
            // land.
            r.cbigo = e[QStringLiteral("token")].toString();
            MemberStore(m_db).update(r);
        });
}

// The call-log dialog's save: the program keeps no store for it, so this is the dialog's own
// procedure call with the dialog's values.
void Workstation::callLog()
{
    withRetries(
        [&] {
            return Entry{{QStringLiteral("op"), QStringLiteral("callLog")}, {QStringLiteral("token"), token()}};
        },
        [&](Entry &e) {
            const QTime now = QTime::currentTime();
            // The token goes in as one of the values, so the stored call log can be matched to
            // this entry.
            m_db.execProc(QStringLiteral("DAY_LOG_INS"),
                          {QDate::currentDate(), now.toString(QStringLiteral("hh:mm")), 0, QStringLiteral("안내"),
                           m_setup.config.user, QStringLiteral("방문 문의"), e[QStringLiteral("token")].toString(), 0,
                           QString(), 1 + pick(3)});
        });
}

// The posture window: open the picture with its drawing, add an object, save. A save refused
// because another workstation saved first is answered by opening the picture again.
void Workstation::drawOnPicture()
{
    const QString picture = any(m_pictures);
    PictureDrawing drawing;
    QByteArray loaded;
    withRetries(
        [&] {
            // Clears the drawing, reads what the server holds now and loads it. A retry after
            // another workstation's save therefore starts from that save.
            drawing.loaded(picture, {});
            loaded = drawing.stored(m_db);
            drawing.loaded(picture, loaded);
            return Entry{{QStringLiteral("op"), QStringLiteral("draw")},
                         {QStringLiteral("id"), picture},
                         {QStringLiteral("token"), token()}};
        },
        [&](Entry &e) {
            QList<kinetrix::imaging::DrawObject> objects;
            // The whole drawing is written back: the stored objects plus one text object carrying
            // the token.
            kinetrix::imaging::readDrawing(loaded, objects);
            kinetrix::imaging::DrawObject text;
            text.kind = kinetrix::imaging::ObjectKind::Text;
            text.text = e[QStringLiteral("token")].toString();
            text.name = text.text;
            text.setStartEnd(QPoint(10 + pick(500), 10 + pick(500)), QPoint(600, 620));
            objects << text;
            drawing.save(m_db, kinetrix::imaging::writeDrawing(objects));
        });
}

// The capture window: a new picture in a shooting, with a drawing from the start.
void Workstation::takePicture()
{
    // Each shooting is "shooting id:member UID"; both parts are used below, so every entry must
    // contain the colon.
    const QStringList shooting = any(m_setup.shootings).split(u':');
    // A small single-colour image, encoded once as JPEG at quality 80 and reused in every round.
    QImage image(120, 160, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(pick(360), 80, 200));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 80);
    withRetries(
        [&] {
            // A new picture id each round; the id is added to m_pictures only after the insert
            // returned.
            return Entry{{QStringLiteral("op"), QStringLiteral("picture")},
                         {QStringLiteral("id"), newRowId()},
                         {QStringLiteral("token"), token()}};
        },
        [&](Entry &e) {
            kinetrix::imaging::DrawObject text;
            text.kind = kinetrix::imaging::ObjectKind::Text;
            text.text = e[QStringLiteral("token")].toString();
            text.setStartEnd(QPoint(5, 5), QPoint(100, 40));
            const QString id = e[QStringLiteral("id")].toString();
            PictureStore::insert(m_db, {id, shooting.at(0), shooting.at(1), 10 + pick(50), QDateTime::currentDateTime(),
                                        jpeg, kinetrix::imaging::writeDrawing({text})});
            m_pictures << id;
        });
}

// Every member has enrolments and money: deleting one must be refused, naming what uses it.
void Workstation::deleteMember()
{
    // A single attempt; the log records the refusal's kind and message.
    const QString uid = any(m_setup.memberUids);
    attempt({{QStringLiteral("op"), QStringLiteral("memberDelete")}, {QStringLiteral("id"), uid}},
            [&](Entry &) { MemberStore(m_db).remove(uid); });
}

void Workstation::editSchedule()
{
    // The store is built once. The event id is picked at the first reload and kept, so retries
    // edit the same event.
    kinetrix::schedule::EventStore store(m_db, m_setup.companyId);
    std::optional<kinetrix::schedule::ScheduleEvent> stored;
    int id = 0;
    withRetries(
        [&] {
            if (id == 0) {
                const QVector<kinetrix::schedule::ScheduleEvent> events = store.load();
                if (events.isEmpty())
                    return Entry{};
                id = events.at(pick(int(events.size()))).id;
            }
            stored = store.find(id);
            if (!stored)
                return Entry{};
            return editEntry(QStringLiteral("scheduleEdit"), id, stored->changeNo);
        },
        [&](Entry &e) {
            kinetrix::schedule::ScheduleEvent event = *stored;
            event.caption = e[QStringLiteral("token")].toString();
            store.update(event);
        });
}

// Returns 2 when the log cannot be opened, otherwise 0 when time is up. A failed connect is only
// logged; the loop goes on.
int Workstation::run()
{
    if (!m_log.open(QIODevice::WriteOnly | QIODevice::Append))
        return 2;
    attempt({{QStringLiteral("op"), QStringLiteral("connect")}}, [&](Entry &) { m_db.open(); });
    struct Kind {
        int weight;
        void (Workstation::*act)();
    };
    // A reception's day: mostly check-ins, then enrolment work, sales and the rest.
    const Kind kinds[] = {
        {30, &Workstation::checkIn},       {8, &Workstation::enrol},        {8, &Workstation::editEnrolment},
        {5, &Workstation::refundOrCancel}, {6, &Workstation::stepSessions}, {6, &Workstation::addSale},
        {4, &Workstation::editSale},       {2, &Workstation::deleteSale},   {5, &Workstation::cashEntry},
        {3, &Workstation::editCashEntry},  {6, &Workstation::editMember},   {5, &Workstation::callLog},
        {4, &Workstation::drawOnPicture},  {3, &Workstation::editSchedule}, {2, &Workstation::takePicture},
        {1, &Workstation::deleteMember},
    };
    // The weights add up to 98, and each task is chosen with chance weight/98.
    int total = 0;
    for (const Kind &k : kinds)
        total += k.weight;
    while (!timeUp()) {
        // Walks the weights subtracting as it goes. For example roll 40: 40 ≥ 30 leaves 10, 10 ≥ 8
        // leaves 2, and 2 < 8 runs editEnrolment.
        int roll = pick(total);
        for (const Kind &k : kinds) {
            if (roll < k.weight) {
                try {
                    (this->*k.act)();
                } catch (const DbError &error) {
                    // A read before the save failed: the user saw the error box and goes on.
                    attempt({{QStringLiteral("op"), QStringLiteral("reload")}}, [&](Entry &) { throw error; });
                }
                break;
            }
            roll -= k.weight;
        }
    }
    return 0;
}
} // namespace

// The order must match fromArguments exactly. The password is left out and travels in
// kPasswordVariable.
QStringList WorkstationSetup::arguments() const
{
    return {QStringLiteral("--workstation"),
            QString::number(number),
            config.host,
            QString::number(config.port),
            config.root,
            config.user,
            config.role,
            companyId,
            QString::number(untilMs),
            QString::number(seed),
            logPath,
            telDigits.join(kArgSep),
            memberUids.join(kArgSep),
            enrolmentIds.join(kArgSep),
            lectureIds.join(kArgSep),
            pictureIds.join(kArgSep),
            shootings.join(kArgSep)};
}

// Reads the fields in order after the "--workstation" marker. The mode is fixed to Server, and the
// password comes from the environment.
WorkstationSetup WorkstationSetup::fromArguments(const QStringList &a)
{
    WorkstationSetup s;
    int i = a.indexOf(QStringLiteral("--workstation")) + 1;
    s.number = a.at(i++).toInt();
    s.config.mode = ServerConfig::Mode::Server;
    s.config.host = a.at(i++);
    s.config.port = a.at(i++).toInt();
    s.config.root = a.at(i++);
    s.config.user = a.at(i++);
    s.config.password = qEnvironmentVariable(kPasswordVariable);
    s.config.role = a.at(i++);
    s.companyId = a.at(i++);
    s.untilMs = a.at(i++).toLongLong();
    s.seed = a.at(i++).toUInt();
    s.logPath = a.at(i++);
    // SkipEmptyParts turns an empty argument into an empty list, not a list holding one empty
    // string.
    s.telDigits = a.at(i++).split(kArgSep, Qt::SkipEmptyParts);
    s.memberUids = a.at(i++).split(kArgSep, Qt::SkipEmptyParts);
    s.enrolmentIds = a.at(i++).split(kArgSep, Qt::SkipEmptyParts);
    s.lectureIds = a.at(i++).split(kArgSep, Qt::SkipEmptyParts);
    s.pictureIds = a.at(i++).split(kArgSep, Qt::SkipEmptyParts);
    s.shootings = a.at(i++).split(kArgSep, Qt::SkipEmptyParts);
    return s;
}

// The deadline is set before the workstation and its connection are built.
int runWorkstation(const WorkstationSetup &setup)
{
    // As the program: a statement the server does not answer is cut after ten seconds.
    Database::setDefaultStatementDeadline(std::chrono::seconds(10));
    Workstation w(setup);
    return w.run();
}

} // namespace soak
