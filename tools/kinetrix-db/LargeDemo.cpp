/*
 * Fills a company database with ten years of generated centre business: members, lectures,
 * lockers, enrolments with refunds and cash fees, check-ins, product sales, the rest of the cash
 * book, a schedule, evaluations, a call log and pictures. Generator::run takes these steps in a
 * fixed order, because each later step reads the centres, members, lectures, lockers and enrolment
 * plans that earlier steps kept in memory. Each step seeds its own random generator from the
 * options' seed, so the same seed gives the same rows. Bulk writes go through Batch, which reuses
 * prepared statements and commits every 20000 rows. create provisions the company and the demo
 * login before filling it.
 */
#include "LargeDemo.h"

#include "CentreCodes.h"
#include "Database.h"
#include "DemoData.h"
#include "EnrolmentStore.h"
#include "LockerStore.h"
#include "ProductSale.h"
#include "Provisioning.h"
#include "StaticCheckStore.h"
#include "SyntheticPhoto.h"
#include "ThumbnailDecoder.h"
#include "imaging/DrawingFormat.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace LargeDemo {

// Divides every count of the default Size by `divisor`, never below one row, and treats a divisor
// below 1 as 1. For example, a default count of 5 with divisor 10 gives 5 / 10 = 0, which is
// raised to 1.
Size scaledDown(int divisor)
{
    const Size full;
    const auto part = [divisor](int n) { return std::max(1, n / std::max(1, divisor)); };
    return {part(full.members), part(full.enrolments), part(full.checkIns), part(full.cashEntries), part(full.sales),
            part(full.events),  part(full.evaluations), part(full.calls),   part(full.lockers),     part(full.pictures)};
}

namespace {

// Rows per commit: large enough that commits cost nothing, small enough to bound the undo log.
constexpr int kRowsPerCommit = 20000;
// Number of centres addCentres makes sure exist; members, sales, cash entries and calls draw their
// centre from these ids.
constexpr int kCentres = 3;

// Writes through statements prepared once per transaction, committing every so many rows.
class Batch {
public:
    // Opens the transaction at once, so every exec runs inside one until restart, finish or
    // destruction.
    explicit Batch(Database &db) : m_db(db) { m_db.begin(); }
    // Statements are released before the rollback, so none outlives the transaction it was
    // prepared in. A Batch dropped without finish, for example by an exception, loses only the
    // rows since its last commit.
    ~Batch()
    {
        m_statements.clear();
        if (m_db.inTransaction())
            m_db.rollback();
    }
    void exec(const QString &sql, const QVariantList &values)
    {
        // Keyed by the SQL text: the first exec of a statement inserts an empty pointer and
        // prepares it, and later execs reuse it.
        std::unique_ptr<PreparedStatement> &statement = m_statements[sql];
        if (!statement)
            statement = std::make_unique<PreparedStatement>(m_db, sql);
        statement->exec(values);
        // m_rows counts the rows of all statements together and never resets, so every 20000th row
        // overall commits and opens a new transaction.
        if (++m_rows % kRowsPerCommit == 0)
            restart();
    }
    // The prepared statements are cleared before the commit and prepared again on next use.
    // Callers that write through stores rather than exec call this directly to bound one
    // transaction.
    void restart()
    {
        m_statements.clear();
        m_db.commit();
        m_db.begin();
    }
    // Commits the last rows; unlike restart it opens no new transaction.
    void finish()
    {
        m_statements.clear();
        m_db.commit();
    }

private:
    Database &m_db;
    std::map<QString, std::unique_ptr<PreparedStatement>> m_statements;
    qint64 m_rows = 0;
};

// Row ids have the program's form ("yyyyMMddhhmmsszzz"): the row's day, a time that tells the
// tables apart, and a running number in milliseconds, so that they are unique and repeatable.
QString rowId(const QDate &day, int hour, qint64 sequence)
{
    // The sequence is added as milliseconds after the given hour. For example, day 2020-03-05,
    // hour 10 and sequence 1234 give 10:00:01.234, that is "20200305100001234". A sequence of
    // 3600000 or more moves into the next hour.
    return QDateTime(day, QTime(hour, 0)).addMSecs(sequence).toString(QStringLiteral("yyyyMMddhhmmsszzz"));
}

// Typed nulls, so a bound parameter keeps its type while it has no value.
QVariant nullInt() { return QVariant(QMetaType(QMetaType::Int)); }
QVariant nullDate() { return QVariant(QMetaType(QMetaType::QDate)); }
QVariant nullBytes() { return QVariant(QMetaType(QMetaType::QByteArray)); }

const char *const kSurnames[] = {"김", "이", "박", "최", "정", "강", "조", "윤", "장", "임",
                                 "한", "오", "서", "신", "권", "황", "안", "송", "류", "홍"};
const char *const kSyllables[] = {"민", "서", "지", "현", "수", "영", "준", "하", "은", "우", "윤", "재", "아", "진", "성",
                                  "연", "예", "도", "혜", "원", "주", "희", "석", "호", "빈", "다", "나", "경", "태", "소"};
const char *const kStaff[] = {"김코치", "이매니저", "박강사", "최실장", "정강사", "한코치"};

// Uniform choice from a fixed array; N is the array's length, taken from its type.
template <typename T, size_t N> const T &pick(QRandomGenerator &rng, const T (&list)[N])
{
    return list[rng.bounded(int(N))];
}

// Kept per member for the later steps: uid links rows, name and tel go into cash and call texts,
// regDate is the earliest day of the member's rows, and centre is a REGISTED_CENTER id.
struct Member {
    QString uid;
    QString name;
    QString tel;
    QDate regDate;
    int centre = 1;
};

struct Lecture {
    QString id;
    const char *name;
    const char *description;
};

// One enrolment, planned whole in memory before it is written. `visits` is the number of check-ins
// to write, and an empty `locker` means none was lent.
struct Plan {
    QString id;
    int member = 0;
    int lecture = 0;
    QDate regDate;
    QDate startDate;
    QDate endDate; // null: lifetime
    int kind = 0;
    int months = 1;
    int sessions = 0;
    double price = 0;
    int payKind = CentreCodes::kPayCard;
    std::optional<Refund> refund;
    int visits = 0;
    QString locker;
};

class Generator {
public:
    // m_first is ten years before lastDay plus one day, so m_first..m_last is exactly ten years,
    // both ends included. For example, lastDay 2024-06-30 gives 2014-07-01.
    Generator(Database &db, const QString &companyId, const Options &options)
        : m_db(db), m_compId(companyId), m_options(options), m_size(options.size), m_last(options.lastDay),
          m_first(options.lastDay.addYears(-10).addDays(1))
    {
    }

    // The order is needed: members draw from the centres, plans need members, lectures and
    // lockers, and addOtherCashEntries subtracts the cash entries that writeEnrolments and
    // addSales already posted.
    Totals run()
    {
        addCentres();
        addMembers();
        addLectures();
        addLockers();
        planEnrolments();
        writeEnrolments();
        writeCheckIns();
        addSales();
        addOtherCashEntries();
        addSchedule();
        addEvaluations();
        addCalls();
        addPictures();
        return m_totals;
    }

private:
    // Each step passes its own part number, so the draws of one step never shift those of another.
    QRandomGenerator rng(quint32 part) const { return QRandomGenerator(m_options.seed * 7919u + part); }
    // Days in the range, both ends included.
    int days() const { return int(m_first.daysTo(m_last)) + 1; }
    // Reports at each tenth of the total and at the end. For example, a total of 1000 reports at
    // 100, 200 and so on up to 1000; a total under 10 reports every step.
    void progress(const QString &step, qint64 done, qint64 total) const
    {
        if (m_options.progress && (done == total || done % std::max<qint64>(1, total / 10) == 0))
            m_options.progress(step, done, total);
    }
    // A day of the ten years, more of them in later years, as a centre grows.
    QDate growingDay(QRandomGenerator &r) const
    {
        // The square root of a uniform draw favours late days: a day falls in the first half of
        // the range only when the draw is below 0.25, so a quarter of the days land there. The min
        // keeps the offset at most days() - 1.
        return m_first.addDays(std::min(days() - 1, int(days() * std::sqrt(r.generateDouble()))));
    }
    QDate dayBetween(QRandomGenerator &r, const QDate &from, const QDate &to) const
    {
        // Both ends are included, and `from` is returned when `to` is not after it.
        const qint64 span = from.daysTo(to);
        return span <= 0 ? from : from.addDays(r.bounded(int(span) + 1));
    }

    // Adds only the centres missing up to three, counting rows that already exist, then keeps the
    // first three ids in id order.
    void addCentres()
    {
        const Dataset existing = m_db.select(QStringLiteral("select count(*) as N from REGISTED_CENTER"));
        const QStringList names = {QStringLiteral("본점"), QStringLiteral("강남점"), QStringLiteral("분당점")};
        for (int i = existing.value(0, QStringLiteral("N")).toInt(); i < kCentres; ++i)
            m_db.exec(QStringLiteral("insert into REGISTED_CENTER (C_NAME) values (?)"), {names.at(i)});
        const Dataset ids = m_db.select(QStringLiteral("select first 3 ID from REGISTED_CENTER order by ID"));
        for (int i = 0; i < ids.recordCount(); ++i)
            m_centres << ids.value(i, QStringLiteral("ID")).toInt();
    }

    // The dates are sorted, so members come in registration order, and the index i as the
    // millisecond sequence keeps the uids of members registered on the same day distinct.
    void addMembers()
    {
        QRandomGenerator r = rng(1);
        std::vector<QDate> dates;
        dates.reserve(size_t(m_size.members));
        for (int i = 0; i < m_size.members; ++i)
            dates.push_back(growingDay(r));
        std::sort(dates.begin(), dates.end());
        const QString sql = QStringLiteral("execute procedure CUSTOMER_INS (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                           "?, ?, ?, ?, ?, ?, ?, ?)");
        const QStringList ways = {QStringLiteral("지인소개"), QStringLiteral("인터넷"), QStringLiteral("전단지"),
                                  QStringLiteral("간판")};
        const QStringList purposes = {QStringLiteral("체형교정"), QStringLiteral("통증개선"), QStringLiteral("다이어트"),
                                      QStringLiteral("체력향상")};
        Batch batch(m_db);
        for (int i = 0; i < m_size.members; ++i) {
            Member m;
            m.regDate = dates[size_t(i)];
            m.uid = rowId(m.regDate, 10, i);
            m.name = QString::fromUtf8(pick(r, kSurnames)) + QString::fromUtf8(pick(r, kSyllables)) +
                     QString::fromUtf8(pick(r, kSyllables));
            // Middle part 1000 to 9999; the last part is padded to four digits, so a draw of 42
            // gives "0042".
            m.tel = QStringLiteral("010-%1-%2").arg(1000 + r.bounded(9000)).arg(r.bounded(10000), 4, 10, QLatin1Char('0'));
            m.centre = m_centres.at(r.bounded(int(m_centres.size())));
            // About seven members in ten are women.
            const bool woman = r.bounded(10) < 7;
            // Values follow CUSTOMER_INS's parameter order, as DemoData's addMember passes them;
            // the age is 20 to 69.
            batch.exec(sql, {m.uid, m.name, woman ? QStringLiteral("여") : QStringLiteral("남"),
                             QString::number(20 + r.bounded(50)), m.tel, QString(), QString(), m.regDate, QString(),
                             QString(), ways.at(r.bounded(int(ways.size()))), QStringLiteral("0,3"), QString(),
                             QStringLiteral("보통"), QString(), QString(), QString(), QString(), m_compId, QString(),
                             QString(), purposes.at(r.bounded(int(purposes.size()))), m.centre});
            m_members.push_back(m);
            progress(QStringLiteral("members"), i + 1, m_size.members);
        }
        batch.finish();
        m_totals.members = m_size.members;
    }

    // Ten lectures whose ids are m_first at 08:00 plus n milliseconds.
    void addLectures()
    {
        static const Lecture lectures[] = {
            {{}, "요가", "주 3회 아침반"},         {{}, "필라테스 그룹", "기구 필라테스"},
            {{}, "필라테스 1:1", "개인 레슨"},     {{}, "PT", "개인 지도"},
            {{}, "스피닝", "저녁반"},              {{}, "헬스", "자유 이용"},
            {{}, "체형교정", "자세 개선 프로그램"}, {{}, "필라테스 듀엣", "2인 레슨"},
            {{}, "줌바", "주 2회"},                {{}, "재활운동", "통증 관리"},
        };
        int n = 0;
        // Taken by value, so the id is set on a copy and the static table stays unchanged.
        for (Lecture l : lectures) {
            l.id = rowId(m_first, 8, n++);
            m_db.execProc(QStringLiteral("LESSON_INS"),
                          {l.id, QString::fromUtf8(l.name), QString::fromUtf8(l.description), m_compId});
            m_lectures.push_back(l);
        }
    }

    // store.list() returns every locker, including any that existed before this step, so all of
    // them are counted and can be lent.
    void addLockers()
    {
        LockerStore store(m_db);
        store.createRange(QStringLiteral("A"), 1, m_size.lockers);
        const Dataset rows = store.list();
        for (int i = 0; i < rows.recordCount(); ++i)
            m_lockers << rows.value(i, QStringLiteral("LOCKER_NO")).toString();
        m_totals.lockers = m_lockers.size();
    }

    // Enrolments follow one another over each member's years; their visits share out the
    // check-ins by how long each ran.
    void planEnrolments()
    {
        QRandomGenerator r = rng(2);
        // Enrolments are shared evenly, and the first `extra` members get one more. For example,
        // 25 enrolments over 10 members gives two each, and members 0 to 4 get three.
        const int perMember = m_size.enrolments / m_size.members;
        const int extra = m_size.enrolments % m_size.members;
        const QStringList reasons = {QStringLiteral("이사"), QStringLiteral("개인 사정"), QStringLiteral("건강 문제"),
                                     QStringLiteral("일정 변경")};
        for (int i = 0; i < m_size.members; ++i) {
            const Member &m = m_members[size_t(i)];
            const int count = perMember + (i < extra ? 1 : 0);
            // Members stay for a while and leave: a few months to some years each.
            const int stay = 90 + int(-std::log(1.0 - r.generateDouble()) * 500);
            // A stay is cut at the last day, counting the registration day itself.
            const int span = std::min(int(m.regDate.daysTo(m_last)) + 1, stay);
            for (int j = 0; j < count; ++j) {
                Plan p;
                p.member = i;
                p.lecture = r.bounded(int(m_lectures.size()));
                // The j-th enrolment starts j/count of the way through the span, plus jitter of up
                // to a quarter of one share. For example, span 436 and count 3 give offsets 0, 145
                // and 290, each plus 0 to 35 days.
                p.regDate = m.regDate.addDays(qint64(span) * j / count + r.bounded(std::max(1, span / count / 4)));
                if (p.regDate > m_last)
                    p.regDate = m_last;
                p.startDate = p.regDate.addDays(r.bounded(3));
                // Of every 100 draws, 60 give kind 0 by months, 25 the count kind, 13 kind 1 for a
                // year, and 2 the lifetime kind, which keeps a null end date.
                const int kind = r.bounded(100);
                if (kind < 60) {
                    static const int months[] = {1, 1, 3, 3, 3, 6, 12};
                    p.kind = 0;
                    p.months = pick(r, months);
                    p.endDate = p.startDate.addMonths(p.months).addDays(-1);
                    // One month costs 120000, longer periods 100000 a month.
                    p.price = p.months == 1 ? 120000 : p.months * 100000;
                } else if (kind < 85) {
                    static const int sessions[] = {10, 20, 30};
                    p.kind = CentreCodes::kKindCount;
                    p.sessions = pick(r, sessions);
                    p.months = p.sessions / 10;
                    // Ten sessions per month of months, valid for twice that many months; for
                    // example, 20 sessions run four months.
                    p.endDate = p.startDate.addMonths(p.months * 2).addDays(-1);
                    p.price = p.sessions * 50000;
                } else if (kind < 98) {
                    p.kind = 1;
                    p.months = 12;
                    p.endDate = p.startDate.addYears(1).addDays(-1);
                    p.price = 900000;
                } else {
                    p.kind = CentreCodes::kKindLifetime;
                    p.months = 0;
                    p.price = 3000000;
                }
                const int pay = r.bounded(100);
                // 35 in 100 are paid in cash, 55 by card and 10 with kind 2.
                p.payKind = pay < 35 ? CentreCodes::kPayCash : pay < 90 ? CentreCodes::kPayCard : 2;
                // About one plan in twenty is refunded, and only if it starts before the last day.
                // The refund falls on a running day and returns 30 to 70 percent, rounded to 1000.
                // For example, 300000 at 47 percent gives 141000.
                if (r.bounded(100) < 5 && p.startDate < m_last) {
                    const QDate until = p.endDate.isNull() ? m_last : std::min(p.endDate, m_last);
                    Refund refund;
                    refund.date = dayBetween(r, p.startDate, until);
                    refund.price = std::round(p.price * (30 + r.bounded(41)) / 100.0 / 1000.0) * 1000.0;
                    refund.kind = p.payKind;
                    refund.reason = reasons.at(r.bounded(int(reasons.size())));
                    p.refund = refund;
                }
                m_plans.push_back(p);
            }
        }
        // Ids in the order of registration, as the program's would be.
        std::stable_sort(m_plans.begin(), m_plans.end(), [](const Plan &a, const Plan &b) { return a.regDate < b.regDate; });
        for (size_t k = 0; k < m_plans.size(); ++k)
            m_plans[k].id = rowId(m_plans[k].regDate, 9, qint64(k));
        // Both the visits and the lockers need the final order and the plans' running days.
        shareVisits();
        lendLockers(r);
    }

    // Shares size.checkIns among the plans by their running days, capped at 365. For example, with
    // 1000 check-ins and a total weight of 5000, a plan of weight 200 gets 40. Count enrolments
    // are capped at their sessions, and every plan at its running days, so the sum can fall short
    // of the target.
    void shareVisits()
    {
        const auto weight = [this](const Plan &p) {
            const QDate end = lastActiveOf(p);
            return p.startDate > end ? 0.0 : std::min<double>(365, double(p.startDate.daysTo(end) + 1));
        };
        double total = 0;
        for (const Plan &p : m_plans)
            total += weight(p);
        for (Plan &p : m_plans) {
            const QDate end = lastActiveOf(p);
            const int available = p.startDate > end ? 0 : int(p.startDate.daysTo(end) + 1);
            int visits = total > 0 ? int(std::lround(weight(p) * m_size.checkIns / total)) : 0;
            if (p.kind == CentreCodes::kKindCount)
                visits = std::min(visits, p.sessions);
            p.visits = std::min(visits, available);
        }
    }

    // Lockers go to enrolments running on the last day, until two thirds are in use.
    void lendLockers(QRandomGenerator &r)
    {
        int next = 0;
        // Two thirds of the lockers, rounded down.
        const int wanted = int(m_lockers.size()) * 2 / 3;
        for (Plan &p : m_plans) {
            if (next >= wanted)
                break;
            // Only unrefunded plans running on the last day can get a locker, each with a
            // one-in-three chance. Plans are walked in registration order, and lockers are handed
            // out in list order, each once.
            if (!p.refund && p.startDate <= m_last && (p.endDate.isNull() || p.endDate >= m_last) && r.bounded(3) == 0)
                p.locker = m_lockers.at(next++);
        }
    }

    void writeEnrolments()
    {
        const QString insert = QStringLiteral(
            "insert into LESSON_CUSTOMER (ID, REG_DATE, MEMBER_UID, START_DATE, END_DATE, LEC_MONTH, LEC_CODE, "
            "COMPANY_ID, IS_DONE, M_KIND, LOCKER_NO, NEW_OR_RENEW, LEC_DESC, LEC_PRICE, PAY_KIND, OUT_DATE, OUT_PRICE, "
            "OUT_KIND, OUT_REASON, USED_CNT, IS_ACTIVE) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const QString post = QStringLiteral("execute procedure CASH_INOUT_INS (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const QString lock = QStringLiteral("execute procedure LESSON_CUSTOMER_LOCKER_SET (?, ?, 1)");
        QSet<int> renewing;
        Batch batch(m_db);
        qint64 done = 0;
        for (const Plan &p : m_plans) {
            const Member &m = m_members[size_t(p.member)];
            const Lecture &l = m_lectures[size_t(p.lecture)];
            // A refund wins; otherwise an end date before the last day means ended, and any other
            // plan, lifetime included, is attending.
            const int state = p.refund ? CentreCodes::kDoneRefunded
                              : (!p.endDate.isNull() && p.endDate < m_last) ? CentreCodes::kDoneEnded
                                                                            : CentreCodes::kDoneAttending;
            // A member's first plan in registration order is new, and every later one is a
            // renewal.
            const bool renewal = renewing.contains(p.member);
            renewing.insert(p.member);
            // LEC_MONTH holds the sessions of a count enrolment and the months of any other;
            // USED_CNT is the written visits for count enrolments and 0 otherwise.
            batch.exec(insert,
                       {p.id, p.regDate, m.uid, p.startDate, p.endDate.isNull() ? nullDate() : QVariant(p.endDate),
                        p.kind == CentreCodes::kKindCount ? p.sessions : p.months, l.id, m_compId, state, p.kind,
                        p.locker.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(p.locker),
                        renewal ? 1 : 0, QString::fromUtf8(l.description), p.price, p.payKind,
                        p.refund ? QVariant(EnrolmentStore::dateText(p.refund->date)) : QVariant(QMetaType(QMetaType::QString)),
                        p.refund ? QVariant(p.refund->price) : QVariant(QMetaType(QMetaType::Double)),
                        p.refund ? QVariant(p.refund->kind) : nullInt(),
                        p.refund ? QVariant(p.refund->reason) : QVariant(QMetaType(QMetaType::QString)),
                        p.kind == CentreCodes::kKindCount ? p.visits : 0, m.centre});
            // The cash book as the enrolment window posts it: a cash fee, a cash refund.
            if (p.payKind == CentreCodes::kPayCash) {
                // The cash fee goes in as income on the registration day, linked to the enrolment.
                // m_cashSequence is shared with the sales and other cash entries, so cash row ids
                // of one day stay apart.
                batch.exec(post, {rowId(p.regDate, 12, m_cashSequence++), p.regDate, CentreCodes::kAccountTuition,
                                  EnrolmentStore::feeText(m.name, m.tel), p.price, 0, p.id, QString(), m.centre});
                ++m_totals.cashEntries;
            }
            if (p.refund && p.refund->kind == CentreCodes::kPayCash) {
                // A cash refund goes in as money out on the refund day.
                batch.exec(post, {rowId(p.refund->date, 12, m_cashSequence++), p.refund->date, CentreCodes::kAccountTuition,
                                  EnrolmentStore::refundText(m.name, m.tel), 0, p.refund->price, p.id, QString(),
                                  m.centre});
                ++m_totals.cashEntries;
            }
            if (!p.locker.isEmpty())
                batch.exec(lock, {p.id, p.locker});
            if (p.refund)
                ++m_totals.refunds;
            progress(QStringLiteral("enrolments"), ++done, qint64(m_plans.size()));
        }
        batch.finish();
        m_totals.enrolments = qint64(m_plans.size());
    }

    // Each enrolment's visits on days picked evenly from its running days; a member checks
    // in once a day at most, whichever enrolment it was for.
    void writeCheckIns()
    {
        QRandomGenerator r = rng(3);
        // Plan indices are grouped per member, so one set of taken days can cover all of a
        // member's enrolments.
        std::vector<std::vector<size_t>> byMember(m_members.size());
        for (size_t k = 0; k < m_plans.size(); ++k)
            byMember[size_t(m_plans[k].member)].push_back(k);
        const QString insert = QStringLiteral("insert into LESSON_ATTENDANCE (ID, ATT_DATE, LEC_CODE, MEMBER_ID, IN_TIME, "
                                              "COMPANY_ID, CHECKED_IN) values (?, ?, ?, ?, ?, ?, 1)");
        qint64 planned = 0;
        for (const Plan &p : m_plans)
            planned += p.visits;
        Batch batch(m_db);
        qint64 written = 0;
        for (size_t i = 0; i < m_members.size(); ++i) {
            QSet<qint64> taken;
            for (size_t k : byMember[i]) {
                const Plan &p = m_plans[k];
                if (p.visits <= 0)
                    continue;
                const QDate end = lastActiveOf(p);
                qint64 remaining = p.startDate.daysTo(end) + 1;
                qint64 needed = p.visits;
                // Selection sampling: each day is taken with a chance of needed/remaining, which
                // spreads exactly `needed` days evenly when none collide. For example, with 10
                // days left and 3 needed, the first day is taken when the draw is below 3. Days
                // another enrolment of the member already took are skipped, so a plan can end with
                // fewer visits than planned.
                for (QDate day = p.startDate; day <= end && needed > 0; day = day.addDays(1), --remaining) {
                    if (qint64(r.bounded(quint32(remaining))) >= needed || taken.contains(day.toJulianDay()))
                        continue;
                    taken.insert(day.toJulianDay());
                    --needed;
                    // Check-in times run from 06:00 to 21:59.
                    const QTime at(6 + r.bounded(16), r.bounded(60));
                    batch.exec(insert, {rowId(day, 6, written), day, m_lectures[size_t(p.lecture)].id,
                                        m_members[i].uid, at.toString(QStringLiteral("hh:mm")), m_compId});
                    ++written;
                    // Progress reports every 50000 rows, because the written count need not reach
                    // the planned total exactly.
                    if (written % 50000 == 0 && m_options.progress)
                        m_options.progress(QStringLiteral("check-ins"), written, planned);
                }
            }
        }
        batch.finish();
        if (m_options.progress)
            m_options.progress(QStringLiteral("check-ins"), written, planned);
        m_totals.checkIns = written;
    }

    void addSales()
    {
        QRandomGenerator r = rng(4);
        struct Product {
            const char *name;
            double price;
        };
        static const Product products[] = {{"단백질 쉐이크", 5000}, {"요가매트", 35000},   {"운동용 밴드", 12000},
                                           {"개인 수건", 3000},      {"필라테스 양말", 9000}, {"폼롤러", 25000},
                                           {"물", 1000}};
        QList<int> ids;
        QList<double> prices;
        for (const Product &p : products) {
            m_db.execProc(QStringLiteral("PRODUCTS_INS"), {QString::fromUtf8(p.name), QStringLiteral("판매 상품")});
            // Each product's id is read back as the largest ID right after its insert.
            ids << m_db.select(QStringLiteral("select max(ID) as ID from PRODUCTS")).value(0, QStringLiteral("ID")).toInt();
            prices << p.price;
        }
        std::vector<QDate> dates;
        for (int i = 0; i < m_size.sales; ++i)
            dates.push_back(growingDay(r));
        std::sort(dates.begin(), dates.end());
        const QStringList remarks = {QStringLiteral("운동 후 음료"), QStringLiteral("신규 회원"), QString(),
                                     QStringLiteral("재구매")};
        const QString sale = QStringLiteral("execute procedure PRODUCT_SALE_INS (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const QString post = QStringLiteral("execute procedure CASH_INOUT_INS (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Batch batch(m_db);
        for (int i = 0; i < m_size.sales; ++i) {
            const int item = r.bounded(int(ids.size()));
            const int quantity = 1 + r.bounded(3);
            const double total = prices.at(item) * quantity;
            // 40 in 100 sales are cash; the rest take a second, independent draw, so about 51
            // percent are kind 1 and 9 percent kind 2.
            const int way = r.bounded(100) < 40 ? ProductSale::kCash : r.bounded(100) < 85 ? 1 : 2;
            const QString text = remarks.at(r.bounded(int(remarks.size())));
            const int centre = m_centres.at(r.bounded(int(m_centres.size())));
            const QString id = rowId(dates[size_t(i)], 16, i);
            batch.exec(sale, {id, dates[size_t(i)], ids.at(item), text, quantity, prices.at(item), total, way, total, centre});
            // Cash sales also go into the cash book, linked to the sale's id.
            if (way == ProductSale::kCash) {
                batch.exec(post, {rowId(dates[size_t(i)], 12, m_cashSequence++), dates[size_t(i)],
                                  CentreCodes::kAccountSales, text, total, 0, QString(), id, centre});
                ++m_totals.cashEntries;
            }
            progress(QStringLiteral("sales"), i + 1, m_size.sales);
        }
        batch.finish();
        m_totals.sales = m_size.sales;
    }

    // The rest of the cash book: rent, supplies, wages and small takings of the centres.
    void addOtherCashEntries()
    {
        QRandomGenerator r = rng(5);
        struct Account {
            const char *name;
            bool income;
            int low, high; // in thousands of won
        };
        static const Account accounts[] = {{"임대료", false, 800, 2500}, {"관리비", false, 100, 400},
                                           {"소모품", false, 5, 120},    {"급여", false, 1500, 3500},
                                           {"기타수입", true, 10, 300},  {"일일이용료", true, 10, 30}};
        QList<int> codes;
        for (const Account &a : accounts) {
            m_db.execProc(QStringLiteral("CASH_INOUT_KIND_INS"), {QString::fromUtf8(a.name), m_compId});
            codes << m_db.select(QStringLiteral("select max(ID) as ID from CASH_INOUT_KIND")).value(0, QStringLiteral("ID")).toInt();
        }
        // Tops the cash book up to size.cashEntries, counting the fees, refunds and sales already
        // posted; nothing is added if those already reach it.
        const qint64 count = std::max<qint64>(0, m_size.cashEntries - m_totals.cashEntries);
        std::vector<QDate> dates;
        for (qint64 i = 0; i < count; ++i)
            dates.push_back(growingDay(r));
        std::sort(dates.begin(), dates.end());
        const QString post = QStringLiteral("execute procedure CASH_INOUT_INS (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Batch batch(m_db);
        for (qint64 i = 0; i < count; ++i) {
            // Seven entries in ten use accounts 4 or 5, the two income accounts; the rest use one
            // of the four expense accounts.
            const int k = r.bounded(100) < 70 ? 4 + r.bounded(2) : r.bounded(4);
            const Account &a = accounts[k];
            // The range is in thousands of won. For example, the first account's 800..2500 gives
            // 800000 to 2500000.
            const double amount = 1000.0 * (a.low + r.bounded(a.high - a.low + 1));
            // Income goes in the in column and expenses in the out column, each with 0 on the
            // other side.
            batch.exec(post, {rowId(dates[size_t(i)], 12, m_cashSequence++), dates[size_t(i)], codes.at(k),
                              QString::fromUtf8(a.name), a.income ? amount : 0.0, a.income ? 0.0 : amount, QString(),
                              QString(), m_centres.at(r.bounded(int(m_centres.size())))});
            ++m_totals.cashEntries;
            progress(QStringLiteral("cash book"), i + 1, count);
        }
        batch.finish();
    }

    // Single appointments and weekly classes that run for some weeks, over the ten years.
    void addSchedule()
    {
        QRandomGenerator r = rng(6);
        const QString insert = QStringLiteral(
            "insert into SCHEDULERTABLE (TYPE, EVENT_START, FINISH, OPTIONS, CAPTION, RECURRENCEINFO, LOCATION, "
            "MESSAGE, REMINDERMINUTES, STATE, LABELCOLOR, COMPANY_ID) values (?, ?, ?, 0, ?, ?, ?, ?, 15, 2, ?, ?)");
        const QStringList singles = {QStringLiteral("신규 회원 상담"), QStringLiteral("체형 평가"),
                                     QStringLiteral("재등록 상담"), QStringLiteral("장비 점검")};
        const QStringList classes = {QStringLiteral("필라테스 그룹 수업"), QStringLiteral("요가 아침반"),
                                     QStringLiteral("스피닝 저녁반")};
        static const char *const days[] = {"MO,WE,FR", "TU,TH", "SA", "MO,WE"};
        std::vector<QDate> dates;
        for (int i = 0; i < m_size.events; ++i)
            dates.push_back(dayBetween(r, m_first, m_last));
        std::sort(dates.begin(), dates.end());
        Batch batch(m_db);
        for (int i = 0; i < m_size.events; ++i) {
            // Every twentieth event is a weekly class of one hour repeating 8 to 24 times. The
            // others are half-hour appointments with a null rule.
            const bool series = i % 20 == 0;
            // Starts run from 09:00 to 19:30 on the hour or half hour.
            const QDateTime start(dates[size_t(i)], QTime(9 + r.bounded(11), r.bounded(2) * 30));
            const QDateTime finish = start.addSecs(series ? 3600 : 1800);
            const QVariant rule =
                series ? QVariant(QByteArray("RRULE:FREQ=WEEKLY;BYDAY=") + pick(r, days) + ";COUNT=" +
                                  QByteArray::number(8 + r.bounded(17)) + "\r\n")
                       : nullBytes();
            const QString caption = series ? classes.at(r.bounded(int(classes.size())))
                                           : singles.at(r.bounded(int(singles.size())));
            // TYPE 1 marks the recurring series, and the label colour is 1 to 8.
            batch.exec(insert, {series ? 1 : 0, start, finish, caption, rule,
                                series ? QStringLiteral("2층 스튜디오") : QStringLiteral("상담실"), QString(),
                                1 + r.bounded(8), m_compId});
            progress(QStringLiteral("schedule"), i + 1, m_size.events);
        }
        batch.finish();
        m_totals.events = m_size.events;
    }

    void addEvaluations()
    {
        QRandomGenerator r = rng(7);
        kinetrix::evaluation::StaticCheckStore store(m_db);
        static const int nodes[] = {111, 221, 233, 411};
        const QStringList opinions = {QStringLiteral("거북목과 둥근 어깨가 뚜렷합니다."),
                                      QStringLiteral("골반 높이가 좌우 다릅니다."),
                                      QStringLiteral("지난 평가보다 어깨 높이 차이가 줄었습니다.")};
        Batch batch(m_db);
        for (int i = 0; i < m_size.evaluations; ++i) {
            // Each evaluation is for a random member on a day between their registration and the
            // last day.
            const Member &m = m_members[size_t(r.bounded(int(m_members.size())))];
            const int dataId = store.addEvaluation(m.uid, dayBetween(r, m.regDate, m_last));
            const int findings = 1 + r.bounded(3);
            // Finding nodes rotate with the evaluation index, so one evaluation never repeats a
            // node; the grade is 1 to 3.
            for (int f = 0; f < findings; ++f)
                store.addFinding(dataId, nodes[(i + f) % 4], 1 + r.bounded(3));
            store.saveComments(dataId, opinions.at(r.bounded(int(opinions.size()))), 0);
            // The store writes inside the Batch's transaction; committing every 200 evaluations
            // bounds it.
            if (i % 200 == 199)
                batch.restart();
            progress(QStringLiteral("evaluations"), i + 1, m_size.evaluations);
        }
        batch.finish();
        m_totals.evaluations = m_size.evaluations;
    }

    void addCalls()
    {
        QRandomGenerator r = rng(8);
        const QString insert = QStringLiteral("execute procedure DAY_LOG_INS (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const QStringList topics = {QStringLiteral("수강료 문의"), QStringLiteral("시간표 문의"),
                                    QStringLiteral("체험 수업 예약"), QStringLiteral("주차 문의"),
                                    QStringLiteral("재등록 상담")};
        std::vector<QDate> dates;
        for (int i = 0; i < m_size.calls; ++i)
            dates.push_back(growingDay(r));
        std::sort(dates.begin(), dates.end());
        Batch batch(m_db);
        for (int i = 0; i < m_size.calls; ++i) {
            const Member &m = m_members[size_t(r.bounded(int(m_members.size())))];
            const bool done = r.bounded(10) < 8;
            // One call per sorted date, between 09:00 and 20:59, naming the member by name and
            // telephone; about eight in ten are marked done with a note.
            batch.exec(insert, {dates[size_t(i)], QTime(9 + r.bounded(12), r.bounded(60)).toString(QStringLiteral("hh:mm")),
                                r.bounded(2), QString::fromUtf8(pick(r, kStaff)), QString::fromUtf8(pick(r, kStaff)),
                                m.name + u' ' + m.tel, topics.at(r.bounded(int(topics.size()))), done ? 1 : 0,
                                done ? QStringLiteral("안내 완료") : QString(), m.centre});
            progress(QStringLiteral("call log"), i + 1, m_size.calls);
        }
        batch.finish();
        m_totals.calls = m_size.calls;
    }

    // Shootings of four views; a few dozen distinct small photographs serve them all, each
    // with the thumbnail the program would store and, on the front view, a drawing.
    void addPictures()
    {
        QRandomGenerator r = rng(9);
        struct Photo {
            QByteArray jpeg, thumbnail;
        };
        std::vector<Photo> photos;
        // 32 distinct small photographs, each thumbnail made once, are reused by every picture.
        for (int i = 0; i < 32; ++i) {
            Photo p;
            p.jpeg = SyntheticPhoto::jpeg(SyntheticPhoto::make(180, 240, m_options.seed + quint32(i)));
            p.thumbnail = ThumbnailDecoder::storedThumbnail(p.jpeg);
            photos.push_back(p);
        }
        std::vector<QByteArray> drawings;
        // Eight drawings, each a vertical line and a text box moved by i, so the drawings differ.
        for (int i = 0; i < 8; ++i) {
            using namespace kinetrix::imaging;
            DrawObject plumb = DrawObject::defaultTemplate();
            plumb.kind = ObjectKind::Line;
            plumb.left = plumb.right = 110 + i;
            plumb.top = 10;
            plumb.bottom = 310;
            DrawObject note = DrawObject::defaultTemplate();
            note.kind = ObjectKind::Text;
            note.left = 20;
            note.top = 20 + i * 10;
            note.right = 160;
            note.bottom = 50 + i * 10;
            note.text = QStringLiteral("어깨 높이 차이");
            drawings.push_back(writeDrawing({plumb, note}));
        }
        const int views = 4;
        // Four views per shooting and at least one shooting; the last shooting takes all the
        // remaining pictures. For example, 10 pictures give 2 shootings, the second with max(1, 10
        // - 4) = 6 pictures.
        const int shootings = std::max(1, m_size.pictures / views);
        const QString shooting = QStringLiteral("execute procedure PICTURE_DATA_INS (?, ?, ?, ?, 0)");
        const QString picture = QStringLiteral("execute procedure CUSTOMER_IMAGE3_INS (?, ?, ?, ?, ?, ?, ?, ?)");
        Batch batch(m_db);
        qint64 pictureCount = 0;
        for (int s = 0; s < shootings; ++s) {
            // Members with photographs are a third of all; each has several shootings.
            const Member &m = m_members[size_t(r.bounded(std::max(1, int(m_members.size()) / 3)) * 3 % m_members.size())];
            const QDate day = dayBetween(r, m.regDate, m_last);
            const QString checkId = rowId(day, 13, s);
            const int count = s == shootings - 1 ? std::max(1, m_size.pictures - views * s) : views;
            batch.exec(shooting, {checkId, m.uid, day, count});
            for (int v = 0; v < count; ++v) {
                const Photo &photo = photos[size_t(r.bounded(int(photos.size())))];
                // Only the first view carries a drawing, chosen by the shooting's index modulo 8.
                batch.exec(picture, {rowId(day, 14, pictureCount), checkId, m.uid, v, QDateTime(day, QTime(10, 30 + v)),
                                     photo.jpeg, v == 0 ? QVariant(drawings[size_t(s % 8)]) : nullBytes(),
                                     photo.thumbnail});
                ++pictureCount;
            }
            // Commits every 500 shootings.
            if (s % 500 == 499)
                batch.restart(); // bounds the blobs of one transaction
            progress(QStringLiteral("pictures"), pictureCount, m_size.pictures);
        }
        batch.finish();
        if (m_options.progress)
            m_options.progress(QStringLiteral("pictures"), pictureCount, m_size.pictures);
        m_totals.shootings = shootings;
        m_totals.pictures = pictureCount;
    }

    // The last day a plan counts as running: its end date, or the last day for a lifetime plan,
    // never past the last day or its refund. It can fall before the start when the start lies
    // after the last day, and callers check for that.
    QDate lastActiveOf(const Plan &p) const
    {
        QDate end = p.endDate.isNull() ? m_last : std::min(p.endDate, m_last);
        if (p.refund)
            end = std::min(end, p.refund->date);
        return end;
    }

    Database &m_db;
    QString m_compId;
    Options m_options;
    Size m_size;
    QDate m_last, m_first;
    QList<int> m_centres;
    std::vector<Member> m_members;
    std::vector<Lecture> m_lectures;
    QStringList m_lockers;
    std::vector<Plan> m_plans;
    // Shared by all cash book rows as their id sequence.
    qint64 m_cashSequence = 0;
    Totals m_totals;
};

} // namespace

// Runs every generation step once on an already opened company database and returns the counts
// written.
Totals fill(Database &company, const QString &companyId, const Options &options)
{
    return Generator(company, companyId, options).run();
}

// Checks the same demo login id as DemoData::create and returns false, adding nothing, when it is
// taken; so only one of the two demo companies can be made on a server. Only the administrator
// account is added here.
bool create(const ServerConfig &config, const Options &options, QString *companyId, Totals *totals)
{
    if (!Provisioning::userDatabaseExists(config))
        Provisioning::createUserDatabase(config);
    if (Provisioning::loginIdTaken(config, QString::fromLatin1(DemoData::kLoginId)))
        return false;
    const QString compId = Provisioning::addCompany(config, QStringLiteral("키네틱스 대형센터"));
    Provisioning::addUser(config, {QString::fromLatin1(DemoData::kLoginId), QStringLiteral("데모관리자"), 1,
                                   QString::fromLatin1(DemoData::kPassword), compId});
    Database company(config, config.companyDatabasePath(compId));
    Provisioning::openAndUpgrade(company, SchemaManager::Kind::Company);
    const Totals made = fill(company, compId, options);
    if (companyId)
        *companyId = compId;
    if (totals)
        *totals = made;
    return true;
}

} // namespace LargeDemo
