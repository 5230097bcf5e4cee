/*
 * Flags both run saves for deletion in the context; nothing is deleted here.
 */
#include "Feature/SaveMigration/SaveResetRule_ForceEndActiveRun.h"

#include "Feature/SaveMigration/SaveMigrationTypes.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USaveResetRule_ForceEndActiveRun, "/Script/Production") {}

bool USaveResetRule_ForceEndActiveRun::Apply(FSaveMigrationContext& Context)
{
    // If either flag is already set no entry is added, so applying the rule twice reports once.
    if (!Context.bDeleteStageRunSave && !Context.bDeleteRunSave)
    {
        Context.AddReportEntry(
            NSLOCTEXT("SaveMigration", "RunEnded", "The run in progress was ended by the update"), 0);
    }
    Context.bDeleteStageRunSave = true;
    Context.bDeleteRunSave = true;
    return true;
}
