#pragma once

#include "MemberPurpose.h"
#include "MemberRecord.h"

#include <QList>
#include <QWidget>

class Dataset;
class NullableDateEdit;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// Every field of the member record, as both member dialogs show it. Knows nothing of the
// database: it shows a MemberRecord and reads one back.
class MemberFields : public QWidget {
    Q_OBJECT
public:
    // `centres`: ID and C_NAME rows for the centre box.
    explicit MemberFields(const Dataset &centres, QWidget *parent = nullptr);

    // Shows every field but the purposes (see showStoredPurposes).
    void setRecord(const MemberRecord &record);
    // The fields as typed with PURPOSE and PURPOSE_DESC built from the ticked boxes;
    // uid and company are left empty.
    MemberRecord record(MemberPurpose::OtherRule rule) const;

    // Ticks the boxes of a stored PURPOSE; pieces that cannot be read are skipped with a
    // notice, the others still ticked.
    void showStoredPurposes(const QString &stored);

    void setTickedPurposes(const QList<int> &codes);
    QList<int> tickedPurposes() const;

    // Selects the centre with this ID; none when there is no such centre.
    void setCentre(const QVariant &id);

private:
    QLineEdit *addLine(const char *name, int maxLength);
    QComboBox *addChoice(const char *name, const QStringList &items);
    void buildLayout();

    QLineEdit *edtName, *edtAge, *edtTel, *edtEmail, *edtRemarks, *edtJob, *edtHobby, *edtHowToComeEtc,
        *edtPurposeEtc, *edtBlood;
    QComboBox *cbbSex, *cbbHowToCome, *cbbBloodPressure, *cbbFoodKind, *cbbFoodHowMuch, *cbbFoodHowOften, *cbbCenter;
    NullableDateEdit *edtRegDate;
    QPlainTextEdit *edtBodyStatus;
    QList<QCheckBox *> chkPurpose;
    QCheckBox *chkSmsOptOut;
};
