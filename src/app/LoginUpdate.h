#pragma once

#include "UpdateInstall.h"
#include "UpdateStore.h"

#include <functional>

// The login window's update check: the user database's newest version and its installer.
struct LoginUpdate {
    std::function<QString()> latestVersion;              // throws DbError
    std::function<UpdateStore::Installer()> installer;   // throws DbError
    UpdateContext context;
    // Server mode: the user database answers only once the login has connected, so the
    // check runs right after a successful login instead of before it.
    bool beforeLogin = true;
};
