// A second running copy for the update test: registers like the program does and, when
// asked to close, leaves a note and ends through its event loop.
#include "RunningCopies.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    RunningCopies copies(QString::fromLocal8Bit(argv[1]));
    const QString note = QString::fromLocal8Bit(argv[2]);
    if (!copies.listen([&] {
            QFile file(note);
            if (file.open(QIODevice::WriteOnly))
                file.write("closed");
            QCoreApplication::quit();
        }))
        return 1;
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
