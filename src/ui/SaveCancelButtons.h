#pragma once

#include <QDialogButtonBox>
#include <functional>

class QDialog;

// "저장" (OK) and "취소" (cancel) as the entry dialogs have them. `save` runs on "저장";
// the dialog closes only when it returns true.
QDialogButtonBox *saveCancelButtons(QDialog *dialog, std::function<bool()> save = {});
