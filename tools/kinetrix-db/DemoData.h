#pragma once

#include "ServerConfig.h"

// The demo company: centres, members and shootings with photo-like pictures, and a
// reception's first day (lockers, enrolments, a refund, check-ins, sales).
namespace DemoData {
constexpr const char *kLoginId = "demo";
constexpr const char *kPassword = "demo1234";
// An administrator who may also edit the evaluation items ("정적평가항목").
constexpr const char *kItemLoginId = "demoitem";
constexpr const char *kItemPassword = "demoitem1234";
// Creates the databases when missing and adds the demo company and its two accounts. Returns false
// (and changes nothing) when the demo account already exists. `companyId` gets the demo
// company's id.
bool create(const ServerConfig &config, QString *companyId = nullptr);
// The demo centre's print header ("ReportInfo.ini") in the application folder, so the
// multi-photo windows can print at once; an existing file is left as it is.
bool writeReportInfo(const QString &appFolder);
} // namespace DemoData
