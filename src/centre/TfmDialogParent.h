#pragma once

#include <QDialog>
#include <functional>

// The common base of the centre dialogs: fixed size, centred on the main window, tab order
// in reading order, "저장" / "취소" running a save step before closing.
class TfmDialogParent : public QDialog {
    Q_OBJECT
public:
    explicit TfmDialogParent(QWidget *parent = nullptr);

    // Runs on "저장"; the dialog closes only when it returns true. Without one, "저장"
    // closes after the dialog's own checks.
    void setSaveAction(std::function<bool()> save) { m_save = std::move(save); }

protected:
    // The dialog's own checks on "저장", in their order; false keeps the dialog open.
    virtual bool validate() { return true; }
    // Adds "저장" and "취소" at the bottom of `layout`.
    void addSaveCancel(class QBoxLayout *layout);
    void showEvent(QShowEvent *event) override;

private:
    void btnSaveClick();

    std::function<bool()> m_save;
};
