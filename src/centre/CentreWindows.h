#pragma once

class WindowRegistry;

// Registers the centre-operation windows for the main window: "TfmLecture",
// "TfmCashInOut", "TfmAttendance" and "TfmAttendanceMonthly" (tabs), the modal
// "TfmLockerManager" and the check-in window "TfmAttendMain" (a window of its own).
void registerCentreWindows(WindowRegistry &registry);
