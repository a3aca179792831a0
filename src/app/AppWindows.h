#pragma once

class Database;
class WindowRegistry;

// The application shell's own windows: settings, user information, user management. The
// user windows work on the session's account connection (see UserAccounts).
void registerAppWindows(WindowRegistry &registry, Database &accountDb);
