#pragma once

class WindowRegistry;

// Registers the posture analysis windows for the main window: "TfmCompareList2" (자세분석(멀티)).
void registerAnalysisWindows(WindowRegistry &registry);
