// USkillManagerComponent: the player's side of the skill manager: the qi cost of the skill being used,
// set by the instant-skill state and read by the consume notifies.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API USkillManagerComponent : public UActorComponent
{
    DECLARE_CLASS(USkillManagerComponent, UActorComponent)
public:
    int32 ActiveSkillQiCost = 0;
};
