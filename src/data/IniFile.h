#pragma once

#include <QList>
#include <QPair>
#include <QString>

// A Windows-style ini file read and written as it stands: "[Section]" and "Key=Value"
// lines, keys with spaces kept verbatim, order and unknown keys preserved. Read leniently as
// people edit such files by hand: UTF-8 or UTF-16 with a byte-order mark, "[ Section ]"
// with a trailing "; comment", ';' or '#' comment lines, "Key : Value". Written as UTF-8.
// Every ini file of the application goes through this class.
class IniFile {
public:
    explicit IniFile(const QString &path);

    QString path() const { return m_path; }
    bool contains(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key, const QString &fallback = {}) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    QStringList keys(const QString &section) const;
    QStringList sections() const;
    // Lines that are neither a section, a key nor a comment (or a key before any section).
    QStringList unreadLines() const { return m_unreadLines; }
    // False when the file cannot be written. `ownerOnly`: readable by its owner alone from
    // the moment it exists (a file that holds a secret).
    bool save(bool ownerOnly = false) const;

private:
    struct Section {
        QString name;
        QList<QPair<QString, QString>> entries;
    };
    Section *find(const QString &section);
    const Section *find(const QString &section) const;

    QString m_path;
    QList<Section> m_sections;
    QStringList m_unreadLines;
};
