/*
 * Treats an effective user id of 0 (root) as administrator rights.
 */
#include "AdminRights.h"

#include <unistd.h>

bool runningAsAdministrator() { return ::geteuid() == 0; }
