// USaveResetRule_RefundShopSkill: a shop skill that changed is taken back; what was paid for it
// (the recorded permanent payment, plus the original price when it was owned) is refunded in Exp.
#pragma once

#include "CoreMinimal.h"
#include "Feature/SaveMigration/SaveResetRule.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API USaveResetRule_RefundShopSkill : public USaveResetRule
{
    DECLARE_CLASS(USaveResetRule_RefundShopSkill, USaveResetRule)
public:
    FGameplayTag ShopSkillTag;
    int32 OriginalPrice = 0;

    bool Apply(FSaveMigrationContext& Context) override;
};
