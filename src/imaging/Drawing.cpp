/*
 * Keeps the layer as handle/object entries in paint order, plus a separate list of selected
 * handles in selection order. Handles come from a counter that only grows, so clearing or
 * reloading never hands out an old handle again. Every selection entry names a stored object:
 * select checks contains, and remove and clear prune the selection along with the entries.
 */
#include "imaging/Drawing.h"

#include "imaging/DrawingFormat.h"

namespace kinetrix::imaging {

// Linear search, so each handle lookup costs O(count); -1 when the handle is absent or was
// removed.
int Drawing::indexOf(ObjectHandle handle) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].handle == handle)
            return i;
    }
    return -1;
}

QList<ObjectHandle> Drawing::handles() const
{
    QList<ObjectHandle> result;
    result.reserve(m_entries.size());
    for (const Entry &e : m_entries)
        result.append(e.handle);
    return result;
}

QList<DrawObject> Drawing::objects() const
{
    QList<DrawObject> result;
    result.reserve(m_entries.size());
    for (const Entry &e : m_entries)
        result.append(e.object);
    return result;
}

DrawObject *Drawing::object(ObjectHandle handle)
{
    const int i = indexOf(handle);
    return i < 0 ? nullptr : &m_entries[i].object;
}

const DrawObject *Drawing::object(ObjectHandle handle) const
{
    const int i = indexOf(handle);
    return i < 0 ? nullptr : &m_entries[i].object;
}

ObjectHandle Drawing::add(const DrawObject &object)
{
    // Post-increment: the first object gets 1 and the next 2, and clear does not rewind the
    // counter.
    const ObjectHandle handle = m_nextHandle++;
    m_entries.append({handle, object});
    return handle;
}

ObjectHandle Drawing::addFromTemplate(ObjectKind kind)
{
    DrawObject object = m_template;
    object.kind = kind;
    return add(object);
}

bool Drawing::remove(ObjectHandle handle)
{
    const int i = indexOf(handle);
    if (i < 0)
        return false;
    m_entries.removeAt(i);
    m_selection.removeAll(handle);
    return true;
}

void Drawing::clear()
{
    m_entries.clear();
    m_selection.clear();
}

void Drawing::setObjects(const QList<DrawObject> &objects)
{
    // Objects get fresh handles here, so handles from before the call no longer resolve.
    clear();
    m_entries.reserve(objects.size());
    for (const DrawObject &o : objects)
        add(o);
}

void Drawing::select(ObjectHandle handle)
{
    // Ignores handles not in the layer and handles already selected, so the list holds no
    // duplicates.
    if (contains(handle) && !m_selection.contains(handle))
        m_selection.append(handle);
}

void Drawing::unselect(ObjectHandle handle)
{
    m_selection.removeAll(handle);
}

void Drawing::selectOnly(ObjectHandle handle)
{
    m_selection.clear();
    select(handle);
}

void Drawing::selectAll()
{
    for (const Entry &e : std::as_const(m_entries))
        select(e.handle);
}

void Drawing::unselectAll()
{
    m_selection.clear();
}

void Drawing::removeSelected()
{
    // The loop ends because each selected handle names a stored object, so every remove also drops
    // that handle from the selection.
    while (!m_selection.isEmpty())
        remove(m_selection.last());
}

bool Drawing::rotateFirstSelected()
{
    if (m_selection.isEmpty())
        return false;
    // No null check is needed, because a selected handle always resolves to an object.
    object(m_selection.first())->rotateQuarterCounterClockwise();
    return true;
}

void Drawing::setAllVisible(bool visible)
{
    for (Entry &e : m_entries)
        e.object.setVisible(visible);
    m_allHidden = !visible;
}

bool Drawing::toggleAllHidden()
{
    // Passing the current hidden flag flips it: when hidden (true), all objects are shown and the
    // flag becomes false.
    setAllVisible(m_allHidden);
    return m_allHidden;
}

QByteArray Drawing::copySelected() const
{
    QList<DrawObject> chosen;
    for (ObjectHandle h : m_selection)
        chosen.append(*object(h));
    return writeDrawing(chosen);
}

QList<ObjectHandle> Drawing::paste(QByteArrayView bytes)
{
    QList<DrawObject> incoming;
    if (!readDrawing(bytes, incoming))
        return {};
    QList<ObjectHandle> added;
    for (const DrawObject &o : std::as_const(incoming))
        added.append(add(o));
    m_selection = added;
    return added;
}

QByteArray Drawing::toBytes() const
{
    return writeDrawing(objects());
}

bool Drawing::loadFromBytes(QByteArrayView bytes, QString *error)
{
    QList<DrawObject> loaded;
    if (!readDrawing(bytes, loaded, error))
        return false;
    setObjects(loaded);
    // setObjects leaves the hide flag alone, so a reload resets it here.
    m_allHidden = false;
    return true;
}

} // namespace kinetrix::imaging
