// UBurnDetonationSkillConfig: an on-fire charm at one level: the hit tags that set off a burning
// target, and the detonation the target gives off.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Skill/SkillConfigBase.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API UBurnDetonationSkillConfig : public USkillConfigBase
{
    DECLARE_CLASS(UBurnDetonationSkillConfig, USkillConfigBase)
public:
    FGameplayTagContainer TriggerHitTags;
    // A class of ABulletBurnDetonation.
    UClass* BulletClass = nullptr;
};
