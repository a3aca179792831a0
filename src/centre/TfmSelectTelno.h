#pragma once

#include <QDialog>

class Dataset;
class QListWidget;

// "회원선택": one line per matching enrolment (name, telephone, lecture); a single click on a
// line closes the dialog with OK and that line's row chosen.
class TfmSelectTelno : public QDialog {
    Q_OBJECT
public:
    explicit TfmSelectTelno(const Dataset &matches, QWidget *parent = nullptr);

    int chosenRow() const { return m_chosen; } // -1 until a line is clicked
    QListWidget *list() const { return lstMembers; }
    // The number as shown to whoever stands at the reception: only the last four digits.
    static QString maskedTel(const QString &tel);

private:
    QListWidget *lstMembers;
    int m_chosen = -1;
};
