#pragma once

class WindowRegistry;

// The evaluation windows the main window opens by class name: "TfmStaticCheck" (정적평가)
// and "TfmStaticCheckItems" (정적평가항목).
void registerEvaluationWindows(WindowRegistry &registry);
