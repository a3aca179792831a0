#pragma once

class WindowRegistry;

// Registers the centre-operation windows for the main window: "TfmLecture",
// "TfmCashInOut", "TfmAttendance", "TfmAttendanceMonthly", "TfmProductSale", "TfmToday" and
// "MemberRemindersWindow" (tabs), the modal "TfmLockerManager" and the check-in window "TfmAttendMain" (a window
// of its own).
void registerCentreWindows(WindowRegistry &registry);
