#pragma once

#include "SmsRecipient.h"

#include <QList>
#include <QString>
#include <optional>

namespace kinetrix::messaging {

// Send groups ("전송그룹"): named recipient lists of this workstation, one file per group in
// the folder "SMS_GROUP" of the application folder. A group's file name is made here from a
// checked name, and a file picked by the user is read only when it lies in that folder.
class SmsGroups {
public:
    explicit SmsGroups(const QString &appFolder);

    QString folder() const { return m_folder; }
    // Why a name cannot be a group's name (separators, reserved names, ...); empty when it can.
    static QString nameProblem(const QString &name);
    // The group's file; empty for a name nameProblem() refuses.
    QString fileOf(const QString &name) const;
    bool exists(const QString &name) const;
    // Keeps the given members that have a telephone number; opened again they come back ticked.
    bool save(const QString &name, const QList<SmsRecipient> &members) const;
    // The members of a group file picked by the user; nothing when the file is not a group
    // file inside the folder or cannot be read.
    std::optional<QList<SmsRecipient>> open(const QString &path) const;

    static QString suffix() { return QStringLiteral(".json"); }

private:
    bool inFolder(const QString &path) const;

    QString m_folder;
};

} // namespace kinetrix::messaging
