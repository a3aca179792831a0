#pragma once

#include <QDialog>
#include <functional>

class Dataset;
class QComboBox;
class QLineEdit;

// "체형변형 범례": the number of a mark on the picture and its description, chosen from the
// standard descriptions (IMAGE_DESCRIPT_LIST). The posture editor lets the box take any
// text too, since its findings store the description text itself.
class TfmImageDescEdit : public QDialog {
    Q_OBJECT
public:
    TfmImageDescEdit(const Dataset &descriptions, QWidget *parent = nullptr);

    void setSaveAction(std::function<bool()> save) { m_save = std::move(save); }
    // Lets the description box take a typed text (findings of the posture editor).
    void allowFreeText();

    void setNumber(int number);
    int number() const; // 0 when the box is empty
    // Selects the description with this key; no selection when none has it.
    void setDescriptionId(int id);
    int descriptionId() const; // 0 when none is chosen
    void setDescriptionText(const QString &text);
    QString descriptionText() const;

private:
    // Says which field is missing and puts the focus there.
    bool fieldsFilled();

    QLineEdit *edtNo;
    QComboBox *edtDesc;
    std::function<bool()> m_save;
};
