#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// One sale of one product, as the sale dialog edits it.
struct ProductSale {
    QDate date;
    int item = 0; // ITEM_ID; 0 = none chosen
    QString remarks;
    double quantity = 0;
    double unitPrice = 0;
    double total = 0;
    int payWay = 1; // card
    double paid = 0;
    int centre = 0; // 0 = none chosen
    int changeNo = 0;

    static constexpr int kCash = 0;
    // PAY_WAY: "현금", "카드", "이체", "외상", "증정".
    static const QStringList &payWays();
};
