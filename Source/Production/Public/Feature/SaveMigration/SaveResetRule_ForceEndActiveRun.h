// USaveResetRule_ForceEndActiveRun: ends the stage run and the roguelike run in progress: the
// pipeline deletes both run side slots when it commits. Reported once per migration.
#pragma once

#include "CoreMinimal.h"
#include "Feature/SaveMigration/SaveResetRule.h"

class PRODUCTION_API USaveResetRule_ForceEndActiveRun : public USaveResetRule
{
    DECLARE_CLASS(USaveResetRule_ForceEndActiveRun, USaveResetRule)
public:
    bool Apply(FSaveMigrationContext& Context) override;
};
