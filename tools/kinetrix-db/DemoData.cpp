#include "DemoData.h"

#include "AppSettings.h"
#include "Database.h"
#include "DemoContent.h"
#include "DbError.h"
#include "Provisioning.h"
#include "RowId.h"
#include "SyntheticPhoto.h"

#include <QDate>
#include <QDateTime>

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
            const QByteArray jpeg =
                SyntheticPhoto::jpeg(SyntheticPhoto::make(1200, 1600, quint32(index * 100 + s * 10 + p + 1)));
            const QString pictureId = newRowId();
            db.execProc(QStringLiteral("CUSTOMER_IMAGE3_INS"),
                        {pictureId, checkId, uid, p, QDateTime(shot, QTime(10, 30 + p)), jpeg, QVariant()});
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
// An evaluation of the first member a month ago, with findings, sides and their
// prescriptions, so a new evaluation shows its progress ("이전") against it.
void addEvaluation(Database &db, const QString &memberUid)
{
    const int dataId =
        db.select(QStringLiteral("select gen_id(GEN_NSTATIC_CHECK_DATA, 1) as ID from RDB$DATABASE")).value(0, QStringLiteral("ID")).toInt();
    db.exec(QStringLiteral("INSERT INTO NSTATIC_CHECK_DATA (ID, CUSTOMER_UID, C_DATE, C_IDX, C_COMMENTS) values (?, ?, ?, 1, ?)"),
            {dataId, memberUid, QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyy-MM-dd")),
             QStringLiteral("거북목과 둥근 어깨가 뚜렷합니다. 흉추 가동성 운동을 우선합니다.")});
    struct Finding {
        int node, body, grade, side;
    };
    const Finding findings[] = {{111, 100, 3, 0}, {221, 200, 2, 3}, {411, 400, 1, 1}};
    for (const Finding &f : findings) {
        const int id = db.select(QStringLiteral("select gen_id(GEN_NSTATIC_CHECK_RESULT, 1) as ID from RDB$DATABASE"))
                           .value(0, QStringLiteral("ID")).toInt();
        db.exec(QStringLiteral("INSERT INTO NSTATIC_CHECK_RESULT (ID, DATA_ID, ITEM_MAIN, RESULT_VALUE, PRACTICE_ID, "
                               "RESULT_LEVEL, DIRECTION_KIND) values (?, ?, ?, ?, '', ?, ?)"),
                {id, dataId, f.body, f.node, f.grade, f.side});
        const Dataset assigned = db.selectProc(QStringLiteral("NPRACTICE_ASSIGN_SEL"), {f.node, f.side});
        for (int i = 0; i < assigned.recordCount(); ++i)
            db.execProc(QStringLiteral("NSTATIC_RESULT_PRACTICE_INS"),
                        {id, assigned.value(i, QStringLiteral("PRACTICE_ID")), dataId, 1});
    }
}
} // namespace

bool create(const ServerConfig &config)
{
    if (!Provisioning::userDatabaseExists(config))
        Provisioning::createUserDatabase(config);
    if (Provisioning::loginIdTaken(config, QString::fromLatin1(kLoginId)))
        return false;
    const QString compId = Provisioning::addCompany(config, QStringLiteral("키네틱스 데모센터"));
    Provisioning::addUser(config, {QString::fromLatin1(kLoginId), QStringLiteral("데모관리자"), 1,
                                   QString::fromLatin1(kPassword), compId});
    Database company(config, config.companyDatabasePath(compId));
    Provisioning::openAndUpgrade(company, SchemaManager::Kind::Company);
    for (const QString &centre : {QStringLiteral("본점"), QStringLiteral("강남점"), QStringLiteral("분당점")})
        company.exec(QStringLiteral("insert into REGISTED_CENTER (C_NAME) values (?)"), {centre});
    int index = 0;
    QStringList members;
    for (const DemoMember &m : kMembers)
        members << addMember(company, m, compId, index++);
    addEvaluation(company, members.first());
    writeContent(company, config.appFolder);
    addSchedule(company, compId);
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
