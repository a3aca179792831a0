#pragma once

#include "imaging/DrawObject.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace kinetrix::imaging {

using ObjectHandle = int;
inline constexpr ObjectHandle kNoObject = -1;

// The annotation layer of one picture: objects addressed by handle in paint order, the
// new-object template and the ordered object selection. Handles stay valid until their
// object is removed and are never reused within one layer.
class Drawing
{
public:
    // Objects, bottom first.
    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    QList<ObjectHandle> handles() const;
    QList<DrawObject> objects() const;
    bool contains(ObjectHandle handle) const { return indexOf(handle) >= 0; }
    // Positional access in paint order, 0 <= index < count().
    ObjectHandle handleAt(int index) const { return m_entries[index].handle; }
    const DrawObject &objectAt(int index) const { return m_entries[index].object; }
    DrawObject *object(ObjectHandle handle);
    const DrawObject *object(ObjectHandle handle) const;

    ObjectHandle add(const DrawObject &object);
    // A copy of the template turned into the given kind.
    ObjectHandle addFromTemplate(ObjectKind kind);
    bool remove(ObjectHandle handle);
    void clear();
    // Replaces all objects (the selection is cleared).
    void setObjects(const QList<DrawObject> &objects);

    DrawObject &objectTemplate() { return m_template; }
    const DrawObject &objectTemplate() const { return m_template; }

    // Selection keeps the order in which objects were selected.
    const QList<ObjectHandle> &selection() const { return m_selection; }
    bool isSelected(ObjectHandle handle) const { return m_selection.contains(handle); }
    void select(ObjectHandle handle);
    void unselect(ObjectHandle handle);
    void selectOnly(ObjectHandle handle);
    void selectAll();
    void unselectAll();
    // Removes the selected objects, last selected first.
    void removeSelected();
    // Rotates the first selected object a quarter turn counter-clockwise; false if none.
    bool rotateFirstSelected();

    // Hide/show acts on all objects, hidden ones included.
    void setAllVisible(bool visible);
    // Toggles the layer's hide state; returns true when the objects are now hidden.
    bool toggleAllHidden();
    bool allHidden() const { return m_allHidden; }

    // Copy/paste of objects as bytes of the drawing format (see ObjectClipboard.h).
    QByteArray copySelected() const;
    // Appends the objects in bytes unmoved and selects them; nothing on unreadable bytes.
    QList<ObjectHandle> paste(QByteArrayView bytes);

    // The stored form of the whole layer (all objects).
    QByteArray toBytes() const;
    // Replaces all objects by those in bytes. On any error the layer is left unchanged and
    // false is returned with a reason in error. Empty bytes give an empty layer.
    bool loadFromBytes(QByteArrayView bytes, QString *error = nullptr);

private:
    struct Entry {
        ObjectHandle handle;
        DrawObject object;
    };
    int indexOf(ObjectHandle handle) const;

    QList<Entry> m_entries;
    QList<ObjectHandle> m_selection;
    DrawObject m_template = DrawObject::defaultTemplate();
    ObjectHandle m_nextHandle = 1;
    bool m_allHidden = false;
};

} // namespace kinetrix::imaging
