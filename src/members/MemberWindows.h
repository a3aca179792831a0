#pragma once

class WindowRegistry;

// Registers the member area's windows for the main window: the member list "TfmMember", the
// call log "TfmTelLog" and the member dialogs of registerMemberDialogs().
void registerMemberWindows(WindowRegistry &registry);
