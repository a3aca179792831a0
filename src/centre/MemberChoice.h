#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// A member chosen for a centre dialog (an enrolment, a manual attendance).
struct ChosenMember {
    QString uid, name, tel;
};
// How a dialog's member button chooses; tests put their own in.
using MemberChooser = std::function<std::optional<ChosenMember>(QWidget *parent)>;

// The member selection dialog on the shared data module; nothing when it was cancelled.
std::optional<ChosenMember> memberFromSelection(QWidget *parent);
