// UPlayerExecutionStrikeComponent: the enemy of the player's execution strike. This first version holds
// the weak target that the player's execution queries read.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class PRODUCTION_API UPlayerExecutionStrikeComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerExecutionStrikeComponent, UActorComponent)
public:
    TWeakObjectPtr<AActor> ExecutionStrikeTarget;
    AActor* GetExecutionStrikeTarget() const { return ExecutionStrikeTarget.Get(); }
};
