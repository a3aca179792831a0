/*
 * Builds the text shown when a stored set cannot be read: it logs the reader's reason and then
 * adds either a newer-program notice or a damaged-data notice after the lead.
 */
#include "UnreadableSet.h"

#include "imaging/ByteRecords.h"

#include <QDebug>

QString unreadableSetText(const QString &lead, QByteArrayView bytes, quint16 formatVersion, const QString &reason)
{
    qWarning().noquote() << "unreadable stored set:" << reason;
    if (kinetrix::imaging::records::needsNewerReader(bytes, formatVersion))
        return lead + QStringLiteral("\n새 버전의 프로그램에서 저장한 자료입니다. 프로그램을 업데이트한 후에 여세요.");
    return lead + QStringLiteral("\n자료가 손상되었습니다.");
}
