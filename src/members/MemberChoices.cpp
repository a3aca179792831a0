/*
 * Helpers that fill the member dialogs' combo boxes with display text and stored data, and read
 * that data back. Sex items store a one-letter code, and centre items store the integer ID. A
 * current index of -1 means nothing is chosen, and it reads back as an empty string or a null
 * variant.
 */
#include "MemberChoices.h"

#include "Dataset.h"

namespace MemberChoices {

void fillSex(QComboBox *box)
{
    box->clear();
    box->addItem(QStringLiteral("여자"), QStringLiteral("여"));
    box->addItem(QStringLiteral("남자"), QStringLiteral("남"));
    box->setCurrentIndex(0);
}

void fillCentres(QComboBox *box, const Dataset &centres)
{
    box->clear();
    for (int i = 0; i < centres.recordCount(); ++i)
        box->addItem(centres.value(i, QStringLiteral("C_NAME")).toString(), centres.value(i, QStringLiteral("ID")).toInt());
    box->setCurrentIndex(-1);
}

void selectStored(QComboBox *box, const QString &value)
{
    if (value.isEmpty()) {
        box->setCurrentIndex(-1);
        return;
    }
    // Example: a stored "기타2" that is not among the items is added with that text as both label
    // and data, then chosen, so storedText returns it unchanged.
    int index = box->findData(value);
    if (index < 0) {
        box->addItem(value, value);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

QString storedText(const QComboBox *box) { return box->currentIndex() < 0 ? QString() : box->currentData().toString(); }

QVariant centreId(const QComboBox *box)
{
    // A null QVariant, not 0, stands for no centre.
    return box->currentIndex() < 0 ? QVariant() : QVariant(box->currentData().toInt());
}

} // namespace MemberChoices
