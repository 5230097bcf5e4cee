// Two ignite notifies that are edited data only: no code acts on them or looks them up.
// UNotifyIgniteTheSword: how an older ignite of the sword was tuned.
// UNotifyIgniteDirect: the tags of a direct ignite and its passive multipliers.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API UNotifyIgniteTheSword : public UAnimNotify
{
    DECLARE_CLASS(UNotifyIgniteTheSword, UAnimNotify)
public:
    float IgniteConsumeRate = 1.0f;
    bool bForce = false;
    float ForceIgniteMinPercent = 0.3f;
    float ForceIgniteConsumeRate = 1.0f;
};

class PRODUCTION_API UNotifyIgniteDirect : public UAnimNotify
{
    DECLARE_CLASS(UNotifyIgniteDirect, UAnimNotify)
public:
    FGameplayTagContainer DirectTags;
    FGameplayTagContainer PassiveSkillMultiplierTags;
};
