#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>
#include <functional>

class SecretStore;

// What the SMS window needs from its surroundings; tests put their own parts in.
struct SmsWindowContext {
    QString appFolder;
    SecretStore *secrets = nullptr;
    // Opens a page in the system web browser.
    std::function<bool(const QUrl &)> openUrl;
    // Shows the settings dialog modally; true when it closed with OK.
    std::function<bool(QDialog &)> runDialog;
    int timeoutMs = 30000;

    // The real browser and modal dialogs.
    static SmsWindowContext system(const QString &appFolder, SecretStore *secrets);
};
