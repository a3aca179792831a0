#pragma once

#include <QList>
#include <QPair>
#include <QString>

// A Windows-style ini file read and written as it stands: "[Section]" and "Key=Value"
// lines in UTF-8, keys with spaces kept verbatim, order and unknown keys preserved.
// Every ini file of the application goes through this class.
class IniFile {
public:
    explicit IniFile(const QString &path);

    QString path() const { return m_path; }
    bool contains(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key, const QString &fallback = {}) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    QStringList keys(const QString &section) const;
    bool save() const; // false when the file cannot be written

private:
    struct Section {
        QString name;
        QList<QPair<QString, QString>> entries;
    };
    Section *find(const QString &section);
    const Section *find(const QString &section) const;

    QString m_path;
    QList<Section> m_sections;
};
