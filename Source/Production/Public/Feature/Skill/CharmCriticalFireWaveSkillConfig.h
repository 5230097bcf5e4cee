// UCharmCriticalFireWaveSkillConfig: the critical fire-wave charm at one level: the wave it
// sends out, and the share of the maximum hit points the charm takes while equipped.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Skill/SkillConfigBase.h"

class UClass;

class PRODUCTION_API UCharmCriticalFireWaveSkillConfig : public USkillConfigBase
{
    DECLARE_CLASS(UCharmCriticalFireWaveSkillConfig, USkillConfigBase)
public:
    // A class of ABulletAttackCollisionCustomShape.
    UClass* BulletClass = nullptr;
    float MaxHitPointReducePercent = 0.5f;
};
