/*
 * Builds a MemberRecord from the dataset's current row, reading each CUSTOMER column by name.
 */
#include "MemberRecord.h"

#include "Dataset.h"

MemberRecord MemberRecord::fromCurrentRow(const Dataset &rows)
{
    auto text = [&rows](const char *field) { return rows.value(QString::fromLatin1(field)).toString(); };
    MemberRecord r;
    r.uid = text("UID");
    r.cname = text("CNAME");
    r.sex = text("SEX");
    r.cage = text("CAGE");
    r.ctel = text("CTEL");
    r.cemail = text("CEMAIL");
    r.cbigo = text("CBIGO");
    r.regDate = rows.value(QStringLiteral("REG_DATE")).toDate();
    r.jobkind = text("JOBKIND");
    r.hobby = text("HOBBY");
    r.howToCome = text("HOW_TO_COME");
    r.howToComeEtc = text("HOW_TO_COME_ETC");
    r.purpose = text("PURPOSE");
    r.purposeDesc = text("PURPOSE_DESC");
    r.purposeEtc = text("PURPOSE_ETC");
    r.blood = text("BLOOD");
    r.bloodPressure = text("BLOOD_PRESSURE");
    r.bodyStatus = text("BODY_STATUS");
    r.foodKind = text("FOOD_KIND");
    r.foodHowMuch = text("FOOD_HOW_MUCH");
    r.foodHowOften = text("FOOD_HOW_OFTEN");
    r.companyId = text("COMPANY_ID");
    const QVariant centre = rows.value(QStringLiteral("IS_ACTIVE"));
    // A null column stays null, so a member with no centre is not turned into centre 0; any other
    // value is held as an int.
    r.isActive = centre.isNull() ? QVariant() : QVariant(centre.toInt());
    r.changeNo = rows.value(QStringLiteral("CHANGE_NO")).toInt();
    // Only 1 means opted out; null or any other value reads as false.
    r.smsOptOut = rows.value(QStringLiteral("SMS_OPT_OUT")).toInt() == 1;
    return r;
}
