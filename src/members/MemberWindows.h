#pragma once

class WindowRegistry;

// Registers the member area's child windows ("TfmMember", "TfmTelLog") for the main window.
void registerMemberWindows(WindowRegistry &registry);
