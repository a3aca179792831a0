#pragma once

class WindowRegistry;

// Registers the capture window "TfmCapture" for the main window's menu.
void registerCaptureWindows(WindowRegistry &registry);
