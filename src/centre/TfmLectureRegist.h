/*
 * Declares the lecture dialog: its two line edits are private, so callers go through setLecture,
 * name() and description(), and validate guards an empty name.
 */
#pragma once

#include "TfmDialogParent.h"

class QLineEdit;

// "강의등록/수정": a lecture's name and description.
class TfmLectureRegist : public TfmDialogParent {
    Q_OBJECT
public:
    explicit TfmLectureRegist(QWidget *parent = nullptr);

    void setLecture(const QString &name, const QString &description);
    QString name() const;
    QString description() const;

protected:
    bool validate() override;

private:
    QLineEdit *edtName;
    QLineEdit *edtDesc;
};
