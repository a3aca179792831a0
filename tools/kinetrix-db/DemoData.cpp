#include "DemoData.h"

#include "AppSettings.h"
#include "AttendanceStore.h"
#include "CentreCodes.h"
#include "Database.h"
#include "DemoContent.h"
#include "DbError.h"
#include "PictureStore.h"
#include "EnrolmentStore.h"
#include "LockerStore.h"
#include "Provisioning.h"
#include "RowId.h"
#include "StaticCheckStore.h"
#include "SyntheticPhoto.h"
#include "LandmarkStore.h"
#include "MarkerPhoto.h"
#include "imaging/MarkerAssignment.h"
#include "imaging/MarkerDetector.h"
#include "imaging/Picture.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <initializer_list>

namespace DemoData {

namespace {
struct DemoMember {
    const char *name;
    const char *sex;
    const char *age;
    const char *tel;
    int centre;
};

const DemoMember kMembers[] = {
    {"김지연", "여", "34", "010-2345-6789", 1}, {"이민호", "남", "41", "010-3456-7890", 1},
    {"박서연", "여", "28", "010-4567-8901", 2}, {"최현우", "남", "52", "010-5678-9012", 2},
    {"정하늘", "여", "45", "010-6789-0123", 3},
};

// A legend and a comment on each front view, so the compare window's comment report has
// something to print.
void addNotes(Database &db, const QList<QPair<QString, QDateTime>> &pictures)
{
    const Dataset descriptions = db.select(QStringLiteral("select ID from IMAGE_DESCRIPT_LIST order by ID"));
    for (int i = 0; i < pictures.size(); ++i) {
        const QString pictureId = pictures.at(i).first;
        for (int n = 0; n < std::min(3, descriptions.recordCount()); ++n)
            db.execProc(QStringLiteral("CUSTOMER_IMAGE_DESCRIPT_INS"),
                        {pictureId, n + 1,
                         descriptions.value((6 + n + 3 * i) % descriptions.recordCount(), QStringLiteral("ID"))});
        db.execProc(QStringLiteral("CUSTOMER_IMAGE_COMMENT_INS"),
                    {pictureId, i == 0 ? QStringLiteral("어깨 높이가 좌우 다르고 골반이 앞으로 기울어 있습니다.")
                                       : QStringLiteral("2주 운동 후 어깨 높이 차이가 줄었습니다.")});
    }
}

// The first member's photographs carry marker stickers (front, back, left side), so the
// landmark window can be tried at once; those of the earlier shooting have their landmarks
// stored already, found on the stickers, so measures show the change between visits.
constexpr int kStickerMember = 0;

QByteArray demoPhoto(int member, int shooting, int picture)
{
    const quint32 seed = quint32(member * 100 + shooting * 10 + picture + 1);
    if (member != kStickerMember)
        return SyntheticPhoto::jpeg(SyntheticPhoto::make(1200, 1600, seed));
    MarkerPhoto::Options options;
    options.view = kinetrix::imaging::kPostureViews[picture % 3];
    options.seed = seed;
    options.width = 1500;
    options.height = 2000;
    options.stickerDiameter = 18;
    return MarkerPhoto::render(options).jpeg;
}

void storeFoundLandmarks(Database &db, const QString &pictureId, const QByteArray &jpeg, int picture)
{
    using namespace kinetrix::imaging;
    const std::optional<Picture> decoded = decodeJpeg(jpeg);
    if (!decoded)
        return;
    QList<QPointF> centres;
    for (const DetectedMarker &marker : detectMarkers(decoded->image, MarkerPhoto::kStickerColour).markers)
        centres << marker.centre;
    const PostureView view = kPostureViews[picture % 3];
    kinetrix::analysis::LandmarkStore(db).save(
        pictureId, {assignMarkers(view, centres).set, scaleFromResolution(decoded->resolution), std::nullopt});
}

// Returns the member's UID.
QString addMember(Database &db, const DemoMember &m, const QString &compId, int index)
{
    const QString uid = newRowId();
    db.execProc(QStringLiteral("CUSTOMER_INS"),
                {uid, QString::fromUtf8(m.name), QString::fromUtf8(m.sex), QString::fromUtf8(m.age),
                 QString::fromUtf8(m.tel), QString(), QString(), QDate::currentDate().addDays(-30 * index),
                 QString(), QString(), QStringLiteral("지인소개"), QStringLiteral("0,3"), QString(),
                 QStringLiteral("보통"), QString(), QString(), QString(), QString(), compId, QString(), QString(),
                 QStringLiteral("체형교정, 통증개선"), m.centre});
    QList<QPair<QString, QDateTime>> firstPictures; // the front view of each shooting
    for (int s = 0; s < 2; ++s) {
        const QString checkId = newRowId();
        const QDate shot = QDate::currentDate().addDays(-14 * (1 - s));
        db.execProc(QStringLiteral("PICTURE_DATA_INS"), {checkId, uid, shot, 0, 0});
        const int pictures = 3;
        for (int p = 0; p < pictures; ++p) {
            const QByteArray jpeg = demoPhoto(index, s, p);
            const QString pictureId = newRowId();
            PictureStore::insert(db, {pictureId, checkId, uid, p, QDateTime(shot, QTime(10, 30 + p)), jpeg, {}});
            if (index == kStickerMember && s == 0)
                storeFoundLandmarks(db, pictureId, jpeg, p);
            if (p == 0)
                firstPictures.append({pictureId, QDateTime(shot, QTime(10, 30))});
        }
        db.execProc(QStringLiteral("PICTURE_DATA_UPD_COUNT"), {checkId, pictures});
    }
    // A comparison set of the two front views for the multi comparison.
    const int setId = db.selectProc(QStringLiteral("CUST_COMPARE_MULTI_DATA_INS"), {uid, QStringLiteral("정면 전후 비교")})
                          .value(0, QStringLiteral("ID"))
                          .toInt();
    for (const auto &[pictureId, taken] : firstPictures)
        db.execProc(QStringLiteral("CUST_COMPARE_MULTI_INS"), {setId, pictureId, taken});
    addNotes(db, firstPictures);
    return uid;
}
// The library's pages and videos for the seeded how-to and exercise lists, in the local
// content folder, so the demo shows them without a content server.
kinetrix::library::DemoContent::Pages pagesOf(const Dataset &rows)
{
    kinetrix::library::DemoContent::Pages pages;
    for (int i = 0; i < rows.recordCount(); ++i)
        pages.append({rows.value(i, QStringLiteral("ID")).toInt(), rows.value(i, QStringLiteral("IMG_TITLE")).toString()});
    return pages;
}

void writeContent(Database &company, const QString &appFolder)
{
    QString error;
    if (!kinetrix::library::DemoContent::write(appFolder + QStringLiteral("content/"),
                                               pagesOf(company.selectProc(QStringLiteral("CHECK_HOWTO_SEL"))),
                                               pagesOf(company.selectProc(QStringLiteral("NPRACTICE_METHOD_SEL"))), &error))
        throw DbError(error);
}
// A weekly class and a consultation, so the schedule window has something to show.
void addSchedule(Database &db, const QString &compId)
{
    const QString insert = QStringLiteral(
        "insert into SCHEDULERTABLE (TYPE, EVENT_START, FINISH, OPTIONS, CAPTION, RECURRENCEINFO, LOCATION, "
        "MESSAGE, REMINDERMINUTES, STATE, LABELCOLOR, COMPANY_ID) values (?, ?, ?, 0, ?, ?, ?, ?, 15, 2, ?, ?)");
    const QDate monday = QDate::currentDate().addDays(1 - QDate::currentDate().dayOfWeek());
    db.exec(insert, {1, QDateTime(monday, QTime(10, 0)), QDateTime(monday, QTime(11, 0)),
                     QStringLiteral("필라테스 그룹 수업"), QByteArray("RRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR\r\n"),
                     QStringLiteral("2층 스튜디오"), QStringLiteral("매트 준비"), 3, compId});
    const QDate tomorrow = QDate::currentDate().addDays(1);
    db.exec(insert, {0, QDateTime(tomorrow, QTime(14, 0)), QDateTime(tomorrow, QTime(14, 30)),
                     QStringLiteral("신규 회원 상담"), QVariant(QMetaType(QMetaType::QByteArray)),
                     QStringLiteral("상담실"), QString(), 2, compId});
}

// Twenty lockers, lectures with period and count enrolments for the demo members, so that
// four telephone digits find someone at the check-in (정하늘 has two: the check-in asks
// which one), some lockers in use by them, a cash-paid enrolment with a cash refund, and
// visits of today and of the past days, so that the attendance list, the locker window and
// the cash book show real rows on the first day. All through the program's own stores.
void addEnrolments(Database &db, const QString &compId, const QStringList &members)
{
    LockerStore(db).createRange(QStringLiteral("A"), 1, 20);
    struct Lecture {
        const char *name;
        const char *description;
    };
    const Lecture lectures[] = {{"요가", "주 3회 아침반"}, {"필라테스 그룹", "기구 필라테스"}, {"PT 10회", "개인 지도"}};
    QStringList lectureIds;
    for (const Lecture &l : lectures) {
        lectureIds << newRowId();
        db.execProc(QStringLiteral("LESSON_INS"),
                    {lectureIds.last(), QString::fromUtf8(l.name), QString::fromUtf8(l.description), compId});
    }
    struct Plan {
        int member;
        int lecture;
        int kind; // 0 period, 3 count
        int used;
        const char *locker;
        bool today; // checked in this morning
    };
    const Plan plans[] = {{0, 0, 0, 0, "A001", true}, {1, 2, 3, 3, "A002", true}, {2, 1, 0, 0, "", false},
                          {3, 2, 3, 9, "A005", false}, {4, 0, 0, 0, "A007", true}, {4, 2, 3, 1, "", false}};
    const QDate today = QDate::currentDate();
    EnrolmentStore enrolments(db);
    AttendanceStore attendance(db);
    int visit = 0;
    for (const Plan &p : plans) {
        const bool count = p.kind == CentreCodes::kKindCount;
        Enrolment e;
        e.regDate = today.addDays(-20);
        e.memberUid = members.at(p.member);
        e.startDate = e.regDate;
        e.endDate = today.addMonths(count ? 2 : 3);
        e.lecMonth = count ? 10 : 3;
        e.lecCode = lectureIds.at(p.lecture);
        e.mKind = p.kind;
        e.lockerNo = QString::fromLatin1(p.locker);
        e.lecPrice = count ? 500000.0 : 270000.0;
        e.payKind = CentreCodes::kPayCard;
        const QString id = enrolments.add(e, compId);
        for (int n = 0; n < p.used; ++n)
            enrolments.stepCount(id, true);
        if (!count)
            for (int back = 1; back <= 3; ++back)
                attendance.checkIn(id, QDateTime(today.addDays(-2 * back), QTime(9, 10 * back)), compId);
        if (p.today)
            attendance.checkIn(id, QDateTime(today, QTime(9, 5 + 7 * visit++)), compId);
    }
    // Paid in cash today and partly refunded in cash: a fee and a refund in the cash book.
    Enrolment cash;
    cash.regDate = today;
    cash.memberUid = members.at(2);
    cash.startDate = today;
    cash.endDate = today.addMonths(1).addDays(-1);
    cash.lecMonth = 1;
    cash.lecCode = lectureIds.at(0);
    cash.lecPrice = 120000;
    cash.payKind = CentreCodes::kPayCash;
    const QString refunded = enrolments.add(cash, compId);
    enrolments.refund(refunded, enrolments.read(refunded)->changeNo, {today, 40000, CentreCodes::kPayCash, QStringLiteral("일정 변경으로 일부 환불")});
}

// Products and today's sales, one in cash, so the journal, the cash book and the daily
// summary show a day's business.
void addProducts(Database &db)
{
    for (const char *name : {"단백질 쉐이크", "요가매트", "운동용 밴드", "개인 수건"})
        db.execProc(QStringLiteral("PRODUCTS_INS"), {QString::fromUtf8(name), QStringLiteral("데모 상품")});
    const Dataset products = db.selectProc(QStringLiteral("PRODUCTS_SEL_LOOK"));
    const int shake = products.value(3, QStringLiteral("ID")).toInt();
    const int mat = products.value(4, QStringLiteral("ID")).toInt();
    const QDate today = QDate::currentDate();
    const QString cashSale = newRowId();
    TransactionGuard transaction(db);
    db.execProc(QStringLiteral("PRODUCT_SALE_INS"),
                {cashSale, today, shake, QStringLiteral("운동 후 음료"), 3, 5000, 15000, 0, 15000, 1});
    db.execProc(QStringLiteral("CASH_INOUT_INS"), {newRowId(), today, 3, QStringLiteral("운동 후 음료"), 15000, 0,
                                                   QString(), cashSale, 1});
    db.execProc(QStringLiteral("PRODUCT_SALE_INS"),
                {newRowId(), today, mat, QStringLiteral("신규 회원"), 1, 35000, 35000, 1, 35000, 2});
    transaction.commit();
}

struct DemoFinding {
    int node, grade, side;
};

int addEvaluation(kinetrix::evaluation::StaticCheckStore &store, const QString &memberUid, const QDate &date,
                  const QString &opinion, std::initializer_list<DemoFinding> findings)
{
    const int dataId = store.addEvaluation(memberUid, date);
    for (const DemoFinding &f : findings) {
        const int id = store.addFinding(dataId, f.node, f.grade);
        if (f.side > 0)
            store.toggleSide(id, f.side);
    }
    store.saveComments(dataId, opinion, 0);
    return dataId;
}

// Two evaluations of the first member, a month and a week ago, with findings, sides and
// their prescriptions, so the second shows its progress ("이전") at once: one finding
// improved, one the same, one new and one resolved.
void addEvaluations(Database &db, const QString &memberUid)
{
    kinetrix::evaluation::StaticCheckStore store(db);
    const QDate today = QDate::currentDate();
    addEvaluation(store, memberUid, today.addMonths(-1), QStringLiteral("거북목과 둥근 어깨가 뚜렷합니다. 흉추 가동성 운동을 우선합니다."),
                  {{111, 3, 0}, {221, 2, 3}, {411, 1, 1}});
    addEvaluation(store, memberUid, today.addDays(-7),
                  QStringLiteral("거북목이 줄었고 골반 높이는 맞춰졌습니다. 견갑골 안정화 운동을 더합니다."),
                  {{111, 2, 0}, {221, 2, 3}, {233, 1, 2}});
}
} // namespace

bool create(const ServerConfig &config, QString *companyId)
{
    if (!Provisioning::userDatabaseExists(config))
        Provisioning::createUserDatabase(config);
    if (Provisioning::loginIdTaken(config, QString::fromLatin1(kLoginId)))
        return false;
    const QString compId = Provisioning::addCompany(config, QStringLiteral("키네틱스 데모센터"));
    Provisioning::addUser(config, {QString::fromLatin1(kLoginId), QStringLiteral("데모관리자"), 1,
                                   QString::fromLatin1(kPassword), compId});
    Provisioning::addUser(config, {QString::fromLatin1(kItemLoginId), QStringLiteral("데모항목관리자"), 2,
                                   QString::fromLatin1(kItemPassword), compId});
    Database company(config, config.companyDatabasePath(compId));
    Provisioning::openAndUpgrade(company, SchemaManager::Kind::Company);
    for (const QString &centre : {QStringLiteral("본점"), QStringLiteral("강남점"), QStringLiteral("분당점")})
        company.exec(QStringLiteral("insert into REGISTED_CENTER (C_NAME) values (?)"), {centre});
    int index = 0;
    QStringList members;
    for (const DemoMember &m : kMembers)
        members << addMember(company, m, compId, index++);
    addEvaluations(company, members.first());
    writeContent(company, config.appFolder);
    addSchedule(company, compId);
    addEnrolments(company, compId, members);
    addProducts(company);
    if (companyId)
        *companyId = compId;
    return true;
}

bool writeReportInfo(const QString &appFolder)
{
    if (AppSettings::ReportInfo::exists(appFolder))
        return false;
    AppSettings::ReportInfo info;
    info.compName = QStringLiteral("키네틱스 데모센터");
    info.tel1 = QStringLiteral("02-555-1234");
    info.tel2 = QStringLiteral("010-9999-0000");
    info.address1 = QStringLiteral("서울특별시 강남구 테헤란로 123");
    info.address2 = QStringLiteral("키네틱스빌딩 3층");
    return info.save(appFolder);
}

} // namespace DemoData
