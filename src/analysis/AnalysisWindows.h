#pragma once

class WindowRegistry;

// The posture analysis windows the main window opens by class name ("TfmAnalyse").
void registerAnalysisWindows(WindowRegistry &registry);
