// USaveResetRule_RefundRemovedSkill: a skill that no longer exists is taken away and its unlock
// cost paid back in Exp (not for a temporary skill, nor for one the save does not own).
#pragma once

#include "CoreMinimal.h"
#include "Feature/SaveMigration/SaveResetRule.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API USaveResetRule_RefundRemovedSkill : public USaveResetRule
{
    DECLARE_CLASS(USaveResetRule_RefundRemovedSkill, USaveResetRule)
public:
    FGameplayTag SkillTag;
    int32 UnlockCost = 0;

    bool Apply(FSaveMigrationContext& Context) override;
};
