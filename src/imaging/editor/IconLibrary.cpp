/*
 * Keeps the editor's stamped icons in memory, sorted by id, and reads or writes them as one binary
 * blob. add() inserts each record in sorted place. fromBytes() validates a whole blob before
 * handing any record back. load() and save() wrap these in file access, so a failed read leaves
 * the in-memory list unchanged and a failed write leaves the old file on disk.
 */
#include "imaging/editor/IconLibrary.h"

#include "FileErrors.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <string_view>

namespace kinetrix::imaging::editor {

namespace {

constexpr char kMagic[] = "KXIL";
constexpr quint16 kVersion = 1;
constexpr int kIdLength = 17;

// A record read from a blob is kept only if its id is exactly 17 digits and its name fits
// kMaxNameLength; kind and image bytes are not checked.
bool isValid(const IconRecord &r)
{
    return r.id.size() == kIdLength && std::all_of(r.id.cbegin(), r.id.cend(), [](QChar c) { return c.isDigit(); })
        && r.name.size() <= IconLibrary::kMaxNameLength;
}

} // namespace

// Linear scan; the returned pointer points into m_records, so a later add() or remove() may
// invalidate it.
const IconRecord *IconLibrary::find(const QString &id) const
{
    for (const IconRecord &r : m_records) {
        if (r.id == id)
            return &r;
    }
    return nullptr;
}

void IconLibrary::add(IconRecord record)
{
    // Longer names are cut rather than rejected, so add() never fails.
    record.name.truncate(kMaxNameLength);
    // upper_bound places a record after any existing ones with an equal id, keeping the list
    // sorted; duplicates are allowed here, and find() then returns the earliest.
    const auto at = std::upper_bound(m_records.begin(), m_records.end(), record.id,
                                     [](const QString &id, const IconRecord &r) { return id < r.id; });
    m_records.insert(at, std::move(record));
}

bool IconLibrary::remove(const QString &id)
{
    // Removes every record with this id and returns true if at least one was removed.
    return m_records.removeIf([&](const IconRecord &r) { return r.id == id; }) > 0;
}

QByteArray IconLibrary::toBytes() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Pinning the stream version keeps the QString and QByteArray encodings fixed, so files read
    // back the same under later Qt releases.
    out.setVersion(QDataStream::Qt_6_4);
    out.writeRawData(kMagic, 4);
    // The header is the 4 magic bytes, then the version and the count, written big-endian as
    // QDataStream does by default.
    out << kVersion << quint32(m_records.size());
    for (const IconRecord &r : m_records)
        out << r.id << qint32(r.kind) << r.name << r.image;
    return bytes;
}

bool IconLibrary::fromBytes(const QByteArray &bytes, QList<IconRecord> &out)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    char magic[4] = {};
    quint16 version = 0;
    quint32 count = 0;
    // The string_view comparison checks exactly 4 bytes, so the terminating zero of kMagic is not
    // part of the format.
    if (in.readRawData(magic, 4) != 4 || std::string_view(magic, 4) != std::string_view(kMagic, 4))
        return false;
    in >> version >> count;
    if (in.status() != QDataStream::Ok || version != kVersion)
        return false;
    QList<IconRecord> records;
    // Each record takes at least 16 bytes, so a hostile count cannot make us reserve much.
    if (count > quint32(bytes.size() / 16))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        IconRecord r;
        qint32 kind = 0;
        in >> r.id >> kind >> r.name >> r.image;
        r.kind = kind;
        // A short read sets the stream status, so a truncated record fails here instead of
        // yielding partial data.
        if (in.status() != QDataStream::Ok || !isValid(r))
            return false;
        records.append(r);
    }
    // Trailing bytes after the last record also mark the blob as damaged.
    if (!in.atEnd())
        return false;
    // Sorting restores the order that add() keeps, even for a blob written unsorted.
    std::sort(records.begin(), records.end(), [](const IconRecord &a, const IconRecord &b) { return a.id < b.id; });
    // out is assigned only on full success, so a failing call leaves the caller's list untouched.
    out = records;
    return true;
}

IconLibrary::LoadResult IconLibrary::load(const QString &path, QString *error)
{
    QFile file(path);
    // An absent file is reported as Missing rather than Damaged and leaves error untouched.
    if (!file.exists())
        return LoadResult::Missing;
    QList<IconRecord> records;
    // A file that opens but fails validation has no device error, so the format message is used;
    // real read errors get fileErrorText.
    if (!file.open(QIODevice::ReadOnly) || !fromBytes(file.readAll(), records)) {
        if (error)
            *error = file.error() != QFileDevice::NoError ? fileErrorText(file, false)
                                                          : QStringLiteral("파일의 형식이 올바르지 않습니다.");
        return LoadResult::Damaged;
    }
    m_records = records;
    return LoadResult::Loaded;
}

bool IconLibrary::save(const QString &path, QString *error) const
{
    // Written to a temporary file and renamed, so a failed save keeps the old library.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(toBytes()) >= 0 && file.commit())
        return true;
    if (error)
        *error = fileErrorText(file, true);
    return false;
}

} // namespace kinetrix::imaging::editor
