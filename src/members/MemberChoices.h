#pragma once

#include <QComboBox>
#include <QStringList>

class Dataset;

// Filling and reading the choice boxes of the member dialogs.
namespace MemberChoices {

// "여자" stores "여", "남자" stores "남"; "여" is chosen.
void fillSex(QComboBox *box);
// Centres as C_NAME with their ID as data, nothing chosen.
void fillCentres(QComboBox *box, const Dataset &centres);

// Chooses the item whose data is `value`. A stored text that is not among the items is
// added, so an edit does not lose it; an empty value leaves nothing chosen.
void selectStored(QComboBox *box, const QString &value);
// The chosen item's data as text, empty when nothing is chosen.
QString storedText(const QComboBox *box);
// The chosen centre's ID, null when none is chosen.
QVariant centreId(const QComboBox *box);

} // namespace MemberChoices
