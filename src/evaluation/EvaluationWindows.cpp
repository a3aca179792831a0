/*
 * Registers factories for the two evaluation windows under their class names. Each factory builds
 * its window on the shared data module and returns null while dmDBCommon is not yet set.
 */
#include "EvaluationWindows.h"

#include "TfmStaticCheck.h"
#include "TfmStaticCheckItems.h"
#include "UdmDBCommon.h"
#include "WindowRegistry.h"

void registerEvaluationWindows(WindowRegistry &registry)
{
    registry.registerClass(QStringLiteral("TfmStaticCheck"), [](QWidget *parent) -> QWidget * {
        return dmDBCommon ? new TfmStaticCheck(*dmDBCommon, TfmStaticCheck::standardHooks(*dmDBCommon), parent) : nullptr;
    });
    registry.registerClass(QStringLiteral("TfmStaticCheckItems"), [](QWidget *parent) -> QWidget * {
        // The items window gets only the connection and the standard library openers built on it,
        // not the whole data module.
        return dmDBCommon ? new TfmStaticCheckItems(dmDBCommon->connection(),
                                                    LibraryOpeners::standard(dmDBCommon->connection()), parent)
                          : nullptr;
    });
}
