#pragma once

class WindowRegistry;

// The comparison windows the main window opens by class name: "TfmCompareWindow2"
// (사전/사후비교) and "TfmCompareLayer" (비교분석(레이어)).
void registerCompareWindows(WindowRegistry &registry);
