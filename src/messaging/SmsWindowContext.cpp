/*
 * Builds the real context: pages open in the system browser, and a dialog counts as accepted only
 * when closed with OK.
 */
#include "SmsWindowContext.h"

#include <QDesktopServices>

SmsWindowContext SmsWindowContext::system(const QString &appFolder, SecretStore *secrets)
{
    SmsWindowContext c;
    c.appFolder = appFolder;
    c.secrets = secrets;
    c.openUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    c.runDialog = [](QDialog &dialog) { return dialog.exec() == QDialog::Accepted; };
    return c;
}
