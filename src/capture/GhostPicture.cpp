/*
 * Finds the ghost picture by ranking shootings on the pair (PICTURE_DATE, UID). Pictures are taken
 * only from shootings that rank strictly below the current one.
 */
#include "GhostPicture.h"

#include "Dataset.h"

#include <QDate>
#include <optional>
#include <utility>

namespace {
using ShootingKey = std::pair<QDate, QString>;

// Linear scan; the first row with that UID gives the key. An unknown UID gives none.
std::optional<ShootingKey> keyOf(const Dataset &shootings, const QString &uid)
{
    for (int i = 0; i < shootings.recordCount(); ++i)
        if (shootings.value(i, QStringLiteral("UID")).toString() == uid)
            return ShootingKey{shootings.value(i, QStringLiteral("PICTURE_DATE")).toDate(), uid};
    return std::nullopt;
}
} // namespace

QString ghostPictureId(const Dataset &shootings, const Dataset &pictures, const QString &currentCheckId, int imageIdx)
{
    const auto current = keyOf(shootings, currentCheckId);
    if (!current)
        return {};
    QString best;
    std::optional<ShootingKey> bestKey;
    for (int i = 0; i < pictures.recordCount(); ++i) {
        if (pictures.value(i, QStringLiteral("IMAGE_IDX")).toInt() != imageIdx)
            continue;
        const auto key = keyOf(shootings, pictures.value(i, QStringLiteral("CHECK_ID")).toString());
        // Picture rows are skipped in three cases: their shooting is unknown, their shooting is
        // not earlier than the current one, or they are not later than the best so far. On equal
        // keys the first row found stays. Example: with the current shooting on day 30 and
        // matching pictures on days 10 and 20, the day-20 picture wins.
        if (!key || !(*key < *current) || (bestKey && !(*bestKey < *key)))
            continue;
        bestKey = key;
        best = pictures.value(i, QStringLiteral("ID")).toString();
    }
    return best;
}
