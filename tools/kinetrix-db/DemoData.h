#pragma once

#include "ServerConfig.h"

// The demo company: centres, members and shootings with photo-like pictures.
namespace DemoData {
constexpr const char *kLoginId = "demo";
constexpr const char *kPassword = "demo1234";
// Creates the databases when missing and adds the demo company and account. Returns false
// (and changes nothing) when the demo account already exists.
bool create(const ServerConfig &config);
} // namespace DemoData
