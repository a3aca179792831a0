#pragma once

class DailyBackup;
class Database;
class SecretStore;
class WindowRegistry;

// The application shell's own windows: settings, user information, user management. The
// user windows work on the session's account connection (see UserAccounts); the settings
// dialog keeps the update server's password in `secrets`.
// `backup`: the daily backup that the settings dialog sets up (none on a server).
void registerAppWindows(WindowRegistry &registry, Database &accountDb, SecretStore *secrets,
                        DailyBackup *backup = nullptr);

// Every window the main window's menu opens, of every subsystem.
void registerAllWindows(WindowRegistry &registry, Database &accountDb, SecretStore *secrets,
                        DailyBackup *backup = nullptr);
