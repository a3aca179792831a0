#pragma once

#include "imaging/DrawObject.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class Database;
namespace kinetrix::imaging {
class Drawing;
}

// The drawing of the picture a window edits: what the window loaded, whether the view holds
// strokes not stored yet, and the save, which never erases objects the window did not load.
class PictureDrawing {
public:
    // The picture now shown and its drawing as the window read it.
    void loaded(const QString &imageId, const QByteArray &drawing);
    void clear() { loaded(QString(), QByteArray()); }
    QString imageId() const { return m_imageId; }

    // The view's objects differ from those loaded or last saved.
    bool unsaved(const kinetrix::imaging::Drawing &shown) const;

    // NCUSTOMER_DRAW_UPD in one transaction with a look at what is stored. Throws DbError:
    // MissingRow when the picture was deleted elsewhere, StaleRow when the stored drawing
    // holds an object this window never loaded (another window or workstation saved it).
    void save(Database &db, const QByteArray &drawing);
    // The drawing as stored now (after a refused save, for the views to show it again).
    QByteArray stored(Database &db) const;

private:
    QString m_imageId;
    QByteArray m_bytes;
    QList<kinetrix::imaging::DrawObject> m_objects;
};

// Before a switch or close would drop unsaved strokes: asks "저장 / 저장 안 함 / 취소".
// True when the window may go on (saved by `save`, or dropped); false to stay. Other
// unsaved work asks its own question.
bool settleUnsavedDrawing(bool unsaved, const std::function<bool()> &save);
bool settleUnsavedWork(bool unsaved, const std::function<bool()> &save, const QString &question,
                       const QString &caption);
