// SkillManagerInterface: an actor that carries a skill manager component (the player).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class USkillManagerComponent;

class PRODUCTION_API USkillManagerInterface : public UInterface
{
    DECLARE_CLASS(USkillManagerInterface, UInterface)
};

class PRODUCTION_API ISkillManagerInterface
{
    DECLARE_INTERFACE(ISkillManagerInterface, USkillManagerInterface)

    virtual USkillManagerComponent* GetSkillManagerComponent() const { return nullptr; }
};
