#pragma once

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

// The SMS web service of sms_service.py (python3-spyne), started on a loopback port for one
// test; calls() reads back what it received.
class SmsServicePeer {
public:
    SmsServicePeer()
    {
        m_process.setProgram(QStringLiteral("/usr/bin/python3")); // the interpreter that has spyne
        m_process.setArguments({QStringLiteral(SMS_SERVICE_SCRIPT), logPath()});
        m_process.start();
        if (m_process.waitForStarted() && m_process.waitForReadyRead(20000))
            m_port = m_process.readLine().trimmed().toInt();
    }
    ~SmsServicePeer()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    bool isRunning() const { return m_port > 0; }
    QUrl address() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port)); }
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

    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};
