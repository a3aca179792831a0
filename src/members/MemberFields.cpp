/*
 * A member form widget that builds the edits, choice boxes and purpose check boxes, lays them out
 * in a four-column grid, and converts between those widgets and a MemberRecord. setRecord fills
 * every control from a record, and selectStored keeps stored choice values that are not among the
 * items. record reads the controls back and builds the purpose codes and description through
 * MemberPurpose::build under the given rule. The purpose boxes are not set by setRecord;
 * showStoredPurposes ticks them from a stored string and warns through Prompt about any parts it
 * rejected.
 */
#include "MemberFields.h"

#include "MemberChoices.h"
#include "MemberPurpose.h"
#include "NullableDateEdit.h"
#include "Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace MemberChoices;

namespace {
// The hint sits beside both "etc" fields, whose length is kEtcLength.
const QString kShortHint = QStringLiteral("(한글15자)");
// This maximum length is shared by the how-to-come and purpose "etc" fields.
constexpr int kEtcLength = 30;
constexpr int kBodyStatusLength = 255; // the column's width; the box itself has no limit

// Korean-mode fields have no portable switch; e-mail boxes at least ask for Latin input.
void latinInput(QLineEdit *edit) { edit->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhLatinOnly); }
} // namespace

MemberFields::MemberFields(const Dataset &centres, QWidget *parent) : QWidget(parent)
{
    // Each line edit's maximum length caps both typing and text set by setRecord; for example, a
    // longer stored name is cut to 20 characters.
    edtName = addLine("edtName", 20);
    cbbSex = new QComboBox(this);
    cbbSex->setObjectName(QStringLiteral("cbbSex"));
    fillSex(cbbSex);
    edtAge = addLine("edtAge", 3);
    edtTel = addLine("edtTel", 50);
    edtEmail = addLine("edtEmail", 50);
    latinInput(edtEmail);
    chkSmsOptOut = new QCheckBox(QStringLiteral("문자 수신 거부"), this);
    chkSmsOptOut->setObjectName(QStringLiteral("chkSmsOptOut"));
    edtRemarks = addLine("edtRemarks", 255);
    edtRegDate = new NullableDateEdit(this);
    edtRegDate->setObjectName(QStringLiteral("edtRegDate"));
    edtJob = addLine("edtJob", 30);
    edtHobby = addLine("edtHobby", 30);
    cbbHowToCome = addChoice("cbbHowToCome", {QStringLiteral("지인소개"), QStringLiteral("간판"), QStringLiteral("현수막"),
                                              QStringLiteral("전단"), QStringLiteral("인터넷"), QStringLiteral("기타")});
    edtHowToComeEtc = addLine("edtHowToComeEtc", kEtcLength);
    // The box index equals the purpose code, so the boxes are named chkPurpose0, chkPurpose1 and
    // so on. setTickedPurposes and tickedPurposes rely on this order.
    for (int code = 0; code < MemberPurpose::kCount; ++code) {
        auto *box = new QCheckBox(MemberPurpose::name(code), this);
        box->setObjectName(QStringLiteral("chkPurpose%1").arg(code));
        chkPurpose << box;
    }
    edtPurposeEtc = addLine("edtPurposeEtc", kEtcLength);
    edtBlood = addLine("edtBlood", 10);
    cbbBloodPressure = addChoice("cbbBloodPressure", {QStringLiteral("높음"), QStringLiteral("보통"), QStringLiteral("낮음")});
    edtBodyStatus = new QPlainTextEdit(this);
    edtBodyStatus->setObjectName(QStringLiteral("edtBodyStatus"));
    edtBodyStatus->setMaximumHeight(70);
    cbbFoodKind = addChoice("cbbFoodKind", {QStringLiteral("채식>육식"), QStringLiteral("채식=육식"), QStringLiteral("채식<육식")});
    cbbFoodHowMuch = addChoice("cbbFoodHowMuch", {QStringLiteral("소식"), QStringLiteral("보통"), QStringLiteral("과식")});
    cbbFoodHowOften = addChoice("cbbFoodHowOften", {QStringLiteral("규칙적"), QStringLiteral("불규칙적")});
    cbbCenter = new QComboBox(this);
    cbbCenter->setObjectName(QStringLiteral("cbbCenter"));
    // The centre box starts with nothing chosen.
    fillCentres(cbbCenter, centres);
    // The layout is built last because it places widgets that all have to exist by then.
    buildLayout();
}

QLineEdit *MemberFields::addLine(const char *name, int maxLength)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

// Each item stores its own text as data, so storedText returns the visible text, and every box
// starts with nothing chosen.
QComboBox *MemberFields::addChoice(const char *name, const QStringList &items)
{
    auto *box = new QComboBox(this);
    box->setObjectName(QString::fromLatin1(name));
    for (const QString &item : items)
        box->addItem(item, item);
    box->setCurrentIndex(-1);
    return box;
}

void MemberFields::buildLayout()
{
    auto *grid = new QGridLayout;
    int row = 0;
    // When right is null, the left widget spans columns 1 to 3. Each call moves on to the next
    // row.
    auto pair = [&](const QString &label, QWidget *left, const QString &label2, QWidget *right) {
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(left, row, 1, 1, right ? 1 : 3);
        if (right) {
            grid->addWidget(new QLabel(label2, this), row, 2);
            grid->addWidget(right, row, 3);
        }
        ++row;
    };
    auto *ageBox = new QWidget(this);
    auto *ageRow = new QHBoxLayout(ageBox);
    ageRow->setContentsMargins(0, 0, 0, 0);
    ageRow->addWidget(edtAge);
    ageRow->addWidget(new QLabel(QStringLiteral("세"), this));
    pair(QStringLiteral("성명"), edtName, QStringLiteral("성별"), cbbSex);
    pair(QStringLiteral("나이"), ageBox, QStringLiteral("등록일자"), edtRegDate);
    pair(QStringLiteral("전화번호"), edtTel, QStringLiteral("이메일"), edtEmail);
    // The check box sits alone in column 1 of its own row, under the phone number.
    grid->addWidget(chkSmsOptOut, row++, 1);
    pair(QStringLiteral("직업"), edtJob, QStringLiteral("취미"), edtHobby);
    pair(QStringLiteral("수련경로"), cbbHowToCome, QStringLiteral("기타항목:"), edtHowToComeEtc);
    // This row puts the hint in column 3, under the how-to-come "etc" field.
    grid->addWidget(new QLabel(kShortHint, this), row++, 3);
    pair(QStringLiteral("비고사항"), edtRemarks, {}, nullptr);

    auto *purposes = new QGroupBox(QStringLiteral("수련목적"), this);
    auto *purposeGrid = new QGridLayout(purposes);
    for (int code = 0; code < chkPurpose.size(); ++code)
        purposeGrid->addWidget(chkPurpose.at(code), code / 5, code % 5);
    purposeGrid->addWidget(edtPurposeEtc, 2, 0, 1, 4);
    purposeGrid->addWidget(new QLabel(kShortHint, this), 2, 4);
    grid->addWidget(purposes, row++, 0, 1, 4);

    pair(QStringLiteral("혈액형"), edtBlood, QStringLiteral("혈압"), cbbBloodPressure);
    grid->addWidget(new QLabel(QStringLiteral("세부사항\n(신체상태)"), this), row, 0);
    grid->addWidget(edtBodyStatus, row++, 1, 1, 3);
    pair(QStringLiteral("식생활습관"), cbbFoodKind, QStringLiteral("식사량"), cbbFoodHowMuch);
    pair(QStringLiteral("식사횟수"), cbbFoodHowOften, QStringLiteral("센터명"), cbbCenter);
    grid->addWidget(new QLabel(QStringLiteral("센터가 여러 곳일 경우 해당 센터를 선택하세요."), this), row++, 0, 1, 4);
    setLayout(grid);
}

void MemberFields::setRecord(const MemberRecord &r)
{
    edtName->setText(r.cname);
    selectStored(cbbSex, r.sex);
    edtAge->setText(r.cage);
    edtTel->setText(r.ctel);
    edtEmail->setText(r.cemail);
    chkSmsOptOut->setChecked(r.smsOptOut);
    edtRemarks->setText(r.cbigo);
    edtRegDate->setDateOrNull(r.regDate);
    edtJob->setText(r.jobkind);
    edtHobby->setText(r.hobby);
    selectStored(cbbHowToCome, r.howToCome);
    edtHowToComeEtc->setText(r.howToComeEtc);
    edtPurposeEtc->setText(r.purposeEtc);
    edtBlood->setText(r.blood);
    selectStored(cbbBloodPressure, r.bloodPressure);
    edtBodyStatus->setPlainText(r.bodyStatus);
    selectStored(cbbFoodKind, r.foodKind);
    selectStored(cbbFoodHowMuch, r.foodHowMuch);
    selectStored(cbbFoodHowOften, r.foodHowOften);
    // The centre ID travels in the record's isActive field.
    setCentre(r.isActive);
}

MemberRecord MemberFields::record(MemberPurpose::OtherRule rule) const
{
    MemberRecord r;
    r.cname = edtName->text();
    r.sex = storedText(cbbSex);
    r.cage = edtAge->text();
    r.ctel = edtTel->text();
    r.cemail = edtEmail->text();
    r.smsOptOut = chkSmsOptOut->isChecked();
    r.cbigo = edtRemarks->text();
    r.regDate = edtRegDate->dateOrNull();
    r.jobkind = edtJob->text();
    r.hobby = edtHobby->text();
    r.howToCome = storedText(cbbHowToCome);
    r.howToComeEtc = edtHowToComeEtc->text();
    r.purposeEtc = edtPurposeEtc->text();
    r.blood = edtBlood->text();
    r.bloodPressure = storedText(cbbBloodPressure);
    // The plain text box has no length limit of its own, so its text is cut to the column width
    // when read.
    r.bodyStatus = edtBodyStatus->toPlainText().left(kBodyStatusLength);
    r.foodKind = storedText(cbbFoodKind);
    r.foodHowMuch = storedText(cbbFoodHowMuch);
    r.foodHowOften = storedText(cbbFoodHowOften);
    r.isActive = centreId(cbbCenter);
    // The codes come from the ticked boxes, and the rule decides how the etc text enters the
    // stored codes and description.
    const MemberPurpose::Stored purposes = MemberPurpose::build(tickedPurposes(), rule, r.purposeEtc);
    r.purpose = purposes.codes;
    r.purposeDesc = purposes.description;
    return r;
}

void MemberFields::showStoredPurposes(const QString &stored)
{
    const MemberPurpose::Parsed parsed = MemberPurpose::parse(stored);
    setTickedPurposes(parsed.codes);
    // Parsed codes are ticked first, and a warning follows only when some stored parts were
    // rejected.
    if (!parsed.rejected.isEmpty())
        Prompt::instance().message(MemberPurpose::rejectedNotice(parsed.rejected), Prompt::Icon::Warning);
}

void MemberFields::setTickedPurposes(const QList<int> &codes)
{
    // Any code in the list that has no box is ignored, and boxes whose codes are absent are
    // unticked.
    for (int code = 0; code < chkPurpose.size(); ++code)
        chkPurpose.at(code)->setChecked(codes.contains(code));
}

QList<int> MemberFields::tickedPurposes() const
{
    QList<int> codes;
    for (int code = 0; code < chkPurpose.size(); ++code)
        if (chkPurpose.at(code)->isChecked())
            codes << code;
    return codes;
}

void MemberFields::setCentre(const QVariant &id)
{
    // findData returns -1 for an ID that is not among the centres, so an unknown centre leaves
    // nothing chosen, the same as a null ID.
    cbbCenter->setCurrentIndex(id.isNull() ? -1 : cbbCenter->findData(id.toInt()));
}
