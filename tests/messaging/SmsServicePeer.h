#pragma once

#include "PythonPeer.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>

// The SMS web service of sms_service.py (python3-spyne) for one test; calls() reads back
// what it received.
class SmsServicePeer {
public:
    SmsServicePeer() : m_peer({QStringLiteral(SMS_SERVICE_SCRIPT), logPath()}) {}
    bool isRunning() const { return m_peer.port() > 0; }
    QUrl address() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_peer.port())); }
    QList<QJsonObject> calls() const
    {
        QList<QJsonObject> list;
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return list;
        while (!file.atEnd())
            list << QJsonDocument::fromJson(file.readLine()).object();
        return list;
    }

private:
    QString logPath() const { return m_dir.filePath(QStringLiteral("calls.jsonl")); }

    QTemporaryDir m_dir; // before the peer: it names the log the peer writes
    PythonPeer m_peer;
};
