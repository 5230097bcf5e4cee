// UCharmBulletTimeSkillConfig: the aim bullet-time charm at one level: how long the world slows,
// and how much the world and the player slow.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Skill/SkillConfigBase.h"

class UObject;

class PRODUCTION_API UCharmBulletTimeSkillConfig : public USkillConfigBase
{
    DECLARE_CLASS(UCharmBulletTimeSkillConfig, USkillConfigBase)
public:
    float SlowEffectDuration = 2.0f;
    float TimeDilation = 0.3f;
    float PlayerTimeDilation = 0.3f;
};

// The aim bullet-time charm's settings at its owned level: true when
// "Player.Skill.Passive.CHM.054.AimBulletTime" is active at a valid level whose duration is above
// 0. The three floats are written only once the charm is active (0, 1, 1 when it then fails);
// Level is the owned level (0 when the ownership query fails).
PRODUCTION_API bool GetSlowTimeCharmSettings(const UObject* WorldContextObject, float& OutDuration,
                                             float& OutTimeDilation, float& OutPlayerTimeDilation,
                                             int32& OutLevel);
