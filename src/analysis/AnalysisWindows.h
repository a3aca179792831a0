#pragma once

class WindowRegistry;

// The posture analysis windows the main window opens by class name: "TfmAnalyse" (자세분석(개별))
// and "TfmCompareList2" (자세분석(멀티)).
void registerAnalysisWindows(WindowRegistry &registry);
