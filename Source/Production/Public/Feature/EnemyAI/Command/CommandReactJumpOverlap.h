// UCommandReactJumpOverlap: the airborne player's capsule touched the enemy's capsule; the enemy
// reacts (steps or slides out from under the player) when its active state takes the command.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "UObject/WeakObjectPtr.h"

class AActor;

class PRODUCTION_API UCommandReactJumpOverlap : public UCommandBase
{
    DECLARE_CLASS(UCommandReactJumpOverlap, UCommandBase)
public:
    // Who sent the command (the player).
    TWeakObjectPtr<AActor> Issuer;
};
