#pragma once

// Whether the program runs with the system administrator's rights (root on Unix; on
// Windows an elevated process would answer here).
bool runningAsAdministrator();
