#pragma once

struct ServerConfig;
class WindowRegistry;

// The application shell's own windows: settings, user information, user management. The
// user windows open their own connections to the user database described by `config`.
void registerAppWindows(WindowRegistry &registry, const ServerConfig &config);
