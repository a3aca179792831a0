#pragma once

// A company database with one member's shootings and pictures, for the posture windows.
#include "Database.h"
#include "GlobalVar.h"
#include "TestSupport.h"
#include "UdmDBCommon.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <memory>

class AnalysisFixture {
public:
    AnalysisFixture()
        : folder(std::make_unique<TestFolder>()),
          dm(std::make_unique<TdmDBCommon>(folder->config(), folder->compId()))
    {
        dm->DataModuleCreate();
    }

    Database &db() { return dm->connection(); }

    // A JPEG of the size, one colour, so pictures can be told apart.
    static QByteArray jpeg(int width, int height, QColor colour)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
        return bytes;
    }

    // A shooting of `member` with pictures of the given heights; returns the picture IDs.
    QStringList addShooting(const QString &member, const QString &shooting, const QList<int> &heights)
    {
        db().execProc(QStringLiteral("PICTURE_DATA_INS"),
                      {shooting, member, QDate(2024, 5, 1), int(heights.size()), 0});
        QStringList ids;
        for (int i = 0; i < heights.size(); ++i) {
            const QString id = shooting.left(14) + QStringLiteral("%1").arg(i + 100, 3, 10, QLatin1Char('0'));
            db().execProc(QStringLiteral("CUSTOMER_IMAGE3_INS"),
                          {id, shooting, member, i, QDateTime::currentDateTime(),
                           jpeg(heights.at(i) * 3 / 4, heights.at(i), QColor::fromHsv(40 * i, 200, 200)), QVariant()});
            ids << id;
        }
        return ids;
    }

    static void chooseMember(const QString &uid, const QString &name = QStringLiteral("김지연"))
    {
        gsMemberUID = uid;
        gsMemberName = name;
        gsMemberTel = QStringLiteral("010-2345-6789");
    }

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<TdmDBCommon> dm;
};
