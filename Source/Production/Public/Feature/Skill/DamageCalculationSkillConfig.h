// UDamageCalculationSkillConfig: an instant skill's level configured by the damage its skill
// bullet deals.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "Feature/Skill/SkillConfigBase.h"

class PRODUCTION_API UDamageCalculationSkillConfig : public USkillConfigBase
{
    DECLARE_CLASS(UDamageCalculationSkillConfig, USkillConfigBase)
public:
    DamageCalculation CollisionDamage;
};
