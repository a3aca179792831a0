#pragma once

#include "GlobalVar.h"
#include "TestSupport.h"
#include "UdmDBCommon.h"

#include <memory>

// A fresh company on the private server with one centre, seen by this workstation's data
// module and by a second workstation's own connection.
struct TwoWorkstations {
    ServerConfig config;
    QString compId;
    std::unique_ptr<TdmDBCommon> dm;
    std::unique_ptr<Database> other;

    void open()
    {
        config = TestServer::freshDatabases(&compId);
        gsCompID = compId;
        dm = std::make_unique<TdmDBCommon>(config, compId);
        dm->DataModuleCreate();
        ScriptedPrompt::install();
        dm->connection().exec(QStringLiteral("insert into REGISTED_CENTER (C_NAME) values ('본점')"));
        dm->refreshCenters();
        other = std::make_unique<Database>(config, config.companyDatabasePath(compId));
        other->open();
    }
    void close()
    {
        other.reset();
        dm.reset();
        Prompt::install(nullptr);
    }
};
