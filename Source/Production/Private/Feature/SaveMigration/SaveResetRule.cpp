/*
 * Abstract base for reset rules: subclasses must override Apply, since the base version logs an
 * error and reports failure.
 */
#include "Feature/SaveMigration/SaveResetRule.h"

#include "Feature/SaveMigration/SaveMigrationTypes.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogSaveResetRule, Log, All);

IMPLEMENT_CLASS(USaveResetRule, "/Script/Production", CLASS_Abstract) {}

bool USaveResetRule::Apply(FSaveMigrationContext& Context)
{
    (void)Context;
    UE_LOG(LogSaveResetRule, Error, TEXT("Pure virtual not implemented (%s)"), TEXT("USaveResetRule::Apply"));
    return false;
}
