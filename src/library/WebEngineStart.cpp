#include "WebEngineStart.h"

#include "AdminRights.h"

#include <QByteArray>
#include <QtGlobal>

namespace kinetrix::library {

// Sets QTWEBENGINE_DISABLE_SANDBOX to 1 when running with administrator rights, and leaves any
// value already in the environment unchanged.
void prepareWebEngine()
{
    if (runningAsAdministrator() && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", QByteArrayLiteral("1"));
}

} // namespace kinetrix::library
