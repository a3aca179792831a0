#pragma once

#include "ServerConfig.h"

// Creates an empty Firebird database file (UTF8, 16 KiB pages) for the given config.
// Throws DbError when the engine or server refuses, e.g. the file already exists.
void createFirebirdDatabase(const ServerConfig &config, const QString &path);
