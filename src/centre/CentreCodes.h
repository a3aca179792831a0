#pragma once

#include "Dataset.h"

#include <QComboBox>
#include <QDate>
#include <QStringList>

// The codes of enrolments, payments and lockers with the texts the lists and grids show.
namespace CentreCodes {
// Index = code.
const QStringList &memberKinds();     // M_KIND in the grid: "기간", "연간", "평생", "횟수"
const QStringList &memberKindsLong(); // M_KIND in the dialog: "기간회원" ...
const QStringList &doneStates();      // IS_DONE: "수강중", "종료", "환불"
const QStringList &payKinds();        // PAY_KIND, OUT_KIND: "현금", "카드", "이체"
const QStringList &newOrRenew();      // NEW_OR_RENEW: "신규", "재등록"
const QStringList &lockerStates();    // LOCKER_STATUS: "사용가능", "사용중", "고장(불량)"

constexpr int kKindLifetime = 2;
constexpr int kKindCount = 3;
constexpr int kPayCash = 0;
constexpr int kPayCard = 1;
constexpr int kDoneAttending = 0;
constexpr int kDoneEnded = 1;
constexpr int kDoneRefunded = 2;
constexpr int kLockerFree = 0;
constexpr int kLockerInUse = 1;

// Cash-book accounts the postings use by number.
constexpr int kAccountCarried = 1;
constexpr int kAccountTuition = 2;
constexpr int kAccountSales = 3;

// The list windows' default period: the first of the month to today.
std::pair<QDate, QDate> defaultPeriod(const QDate &today);

// "ID"/"TEXT" rows for grid lookups.
Dataset lookup(const QStringList &texts);
// Fills a fixed list whose item data is the code.
void fill(QComboBox *box, const QStringList &texts);
} // namespace CentreCodes
