#pragma once

#include <QString>
#include <functional>

// One file from an FTP server (passive mode, libcurl). Blocks the caller; the progress
// function runs between chunks, keeps the UI alive and can cancel.
class FtpDownload {
public:
    struct Source {
        QString host;
        int port = 21;
        QString user;
        QString password;
        QString remotePath; // "/Kinetrix/setup.exe"
    };
    enum class Result { Done, Cancelled, ConnectFailed, Failed };
    // Bytes so far and in all (0 while unknown); false cancels.
    using Progress = std::function<bool(qint64 received, qint64 total)>;

    // Writes `target` only when the whole file arrived. `error` gets the reason of a failure.
    static Result fetch(const Source &source, const QString &target, const Progress &progress, QString *error = nullptr);
};
