// USkillConfigBase: the configuration object of one skill level, edited inline in the level entry;
// each subclass carries the values one kind of skill reads at its owned level.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class PRODUCTION_API USkillConfigBase : public UObject
{
    DECLARE_CLASS(USkillConfigBase, UObject)
};
