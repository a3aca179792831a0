#pragma once

#include <QByteArrayView>
#include <QString>

// What the user reads when a stored set cannot be read: `lead` names the set's kind, then
// whether a newer program wrote it or it is damaged. The reader's own reason goes to the
// log only; it is English.
QString unreadableSetText(const QString &lead, QByteArrayView bytes, quint16 formatVersion, const QString &reason);
