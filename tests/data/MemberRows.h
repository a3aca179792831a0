#pragma once

#include "Database.h"
#include "DbError.h"
#include "GlobalVar.h"
#include "RowId.h"

#include <functional>

// Rows the fault tests write and count to see whether a cut-off call stored anything.
inline void addMember(Database &db, const QString &name)
{
    db.exec(QStringLiteral("insert into CUSTOMER (UID, CNAME, COMPANY_ID) values (?, ?, ?)"), {newRowId(), name, gsCompID});
}

inline int membersNamed(Database &db, const QString &name)
{
    return db.select(QStringLiteral("select count(*) as N from CUSTOMER where CNAME = ?"), {name})
        .value(0, QStringLiteral("N"))
        .toInt();
}

// The kind of the DbError a call raised; Other when it raised none.
inline DbError::Kind failureOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const DbError &e) {
        return e.kind();
    }
    return DbError::Kind::Other;
}
