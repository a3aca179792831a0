#pragma once

#include <QProcess>

// A test peer written in Python, started on a loopback port; the script prints the port first.
// /usr/bin/python3 is the interpreter with Debian's python3-spyne and python3-pyftpdlib.
class PythonPeer {
public:
    explicit PythonPeer(const QStringList &arguments)
    {
        m_process.setProgram(QStringLiteral("/usr/bin/python3"));
        m_process.setArguments(arguments);
        m_process.start();
        if (m_process.waitForStarted() && m_process.waitForReadyRead(20000))
            m_port = m_process.readLine().trimmed().toInt();
    }
    ~PythonPeer()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    PythonPeer(const PythonPeer &) = delete;
    PythonPeer &operator=(const PythonPeer &) = delete;
    int port() const { return m_port; }

private:
    QProcess m_process;
    int m_port = 0;
};
