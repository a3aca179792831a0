// fuzz_make_seeds DIR: writes seed drawings for the reader's fuzz target.

#include "SampleObjects.h"

#include "imaging/DrawingFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace kinetrix::imaging;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const auto save = [&](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    QList<DrawObject> all;
    for (ObjectKind k : test::allKinds()) {
        all.append(test::sampleObject(k));
        if (!save(QStringLiteral("kind%1").arg(int(k)), writeDrawing({all.last()})))
            return 1;
    }
    return save(QStringLiteral("all"), writeDrawing(all)) && save(QStringLiteral("empty"), writeDrawing({})) ? 0 : 1;
}
