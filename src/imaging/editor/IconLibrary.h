#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace kinetrix::imaging::editor {

// One stamped icon: id is the time of adding ("yyyyMMddhhmmsszzz"), image the file's bytes.
struct IconRecord {
    QString id;
    int kind = 1; // 1: added from a file
    QString name; // file name without folder, at most kMaxNameLength characters
    QByteArray image;

    bool operator==(const IconRecord &) const = default;
};

// The editor's icon library, kept sorted on id and saved whole to one file
// ("KXIL", u16 version, u32 count, then id, kind, name, bytes per record).
class IconLibrary
{
public:
    static constexpr int kMaxNameLength = 20;
    static QString fileName() { return QStringLiteral("imagedrawtool.dat"); }

    enum class LoadResult { Loaded, Missing, Damaged };
    // A damaged file leaves the library unchanged and the file untouched.
    LoadResult load(const QString &path, QString *error = nullptr);
    bool save(const QString &path, QString *error = nullptr) const;

    const QList<IconRecord> &records() const { return m_records; }
    const IconRecord *find(const QString &id) const;
    void add(IconRecord record);
    bool remove(const QString &id);

    QByteArray toBytes() const;
    static bool fromBytes(const QByteArray &bytes, QList<IconRecord> &out);

private:
    QList<IconRecord> m_records;
};

} // namespace kinetrix::imaging::editor
