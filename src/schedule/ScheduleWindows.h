#pragma once

class WindowRegistry;

// Registers the schedule window "TDBDemoMainForm" ("일정관리") for the main window.
void registerScheduleWindows(WindowRegistry &registry);
