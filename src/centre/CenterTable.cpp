/*
 * Each write runs one SQL statement on the data module's connection and then re-reads the centre
 * list through refreshCenters; this order keeps boxes and lookups current.
 */
#include "CenterTable.h"

#include "UdmDBCommon.h"

void CenterTable::append(TdmDBCommon &dm, const QString &name)
{
    dm.connection().exec(QStringLiteral("insert into REGISTED_CENTER (C_NAME) values (?)"), {name});
    dm.refreshCenters();
}

void CenterTable::rename(TdmDBCommon &dm, int id, const QString &name)
{
    dm.connection().exec(QStringLiteral("update REGISTED_CENTER set C_NAME = ? where ID = ?"), {name, id});
    dm.refreshCenters();
}

void CenterTable::remove(TdmDBCommon &dm, int id)
{
    dm.connection().exec(QStringLiteral("delete from REGISTED_CENTER where ID = ?"), {id});
    dm.refreshCenters();
}
