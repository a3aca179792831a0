#pragma once

class WindowRegistry;

// The comparison windows the main window opens by class name: "TfmCompareWindow" (비교분석(윈도우)).
void registerCompareWindows(WindowRegistry &registry);
