#pragma once

#include <QWebEngineUrlSchemeHandler>

namespace kinetrix::library {

// Answers the local scheme from the content folder, so the library works without the
// content server: "/yoga/imageplayer.php?id=7" is the file "yoga/imageplayer.php/7.html",
// any other path the file of that name. Nothing outside the folder is served.
class LocalContentHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    explicit LocalContentHandler(QString folder, QObject *parent = nullptr);
    void requestStarted(QWebEngineUrlRequestJob *job) override;

    // Registers the scheme; call once before the first web view is made.
    static void registerScheme();
    // Serves `folder` under the scheme in the default profile (replacing an earlier folder).
    static void install(const QString &folder);

private:
    QString m_folder;
};

} // namespace kinetrix::library
