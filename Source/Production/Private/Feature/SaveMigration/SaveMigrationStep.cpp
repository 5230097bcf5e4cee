/*
 * Base for a migration step: it names the version it leads to and can carry reset rules or
 * override ApplyStep.
 */
#include "Feature/SaveMigration/SaveMigrationStep.h"

#include "Feature/SaveMigration/SaveResetRule.h"
#include "Feature/SaveMigration/SaveVersion.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USaveMigrationStep, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TargetVersion, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Description, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ResetRules, CPF_Edit | CPF_InstancedReference | CPF_ExportObject);
}

// The base changes nothing and succeeds, so a step without logic of its own is no failure.
bool USaveMigrationStep::ApplyStep(FSaveMigrationContext& Context)
{
    (void)Context;
    return true;
}

FString USaveMigrationStep::GetStepVersion() const
{
    TArray<FString> Parts;
    TargetVersion.ParseIntoArray(Parts, TEXT("."), true);
    return Parts.Num() == 3 ? TargetVersion + TEXT(".0") : TargetVersion;
}

bool USaveMigrationStep::HasValidTargetVersion() const
{
    TArray<FString> Parts;
    // Empty parts are kept, so "1..3" fails the numeric test.
    TargetVersion.ParseIntoArray(Parts, TEXT("."), false);
    if (Parts.Num() != 3 && Parts.Num() != 4)
    {
        return false;
    }
    for (const FString& Part : Parts)
    {
        if (!FSaveVersion::IsVersionPartNumeric(Part))
        {
            return false;
        }
    }
    return true;
}
