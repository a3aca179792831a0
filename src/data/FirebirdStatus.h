#pragma once

#include <QString>
#include <ibase.h>

// The client library's text for a failed call's status vector, one line per part.
QString firebirdStatusText(const ISC_STATUS *status);
