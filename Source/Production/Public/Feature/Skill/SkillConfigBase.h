// USkillConfigBase: the configuration object a skill's level entry may own (inline in content).
// It has no fields of its own; the subclasses carry what their readers need.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class PRODUCTION_API USkillConfigBase : public UObject
{
    DECLARE_CLASS(USkillConfigBase, UObject)
};

// One float of a passive or charm at a level (many multipliers and durations).
class PRODUCTION_API USkillConfigFloat : public USkillConfigBase
{
    DECLARE_CLASS(USkillConfigFloat, USkillConfigBase)
public:
    float Value = 0.0f;
};
