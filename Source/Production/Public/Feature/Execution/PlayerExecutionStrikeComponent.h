// UPlayerExecutionStrikeComponent: the player's strike of an execution: the enemy held by the
// execution's hold window, which the swing aims at and the turning notifies face.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "UObject/WeakObjectPtr.h"

class PRODUCTION_API UPlayerExecutionStrikeComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerExecutionStrikeComponent, UActorComponent)
public:
    UPlayerExecutionStrikeComponent();
    explicit UPlayerExecutionStrikeComponent(const FObjectInitializer& ObjectInitializer);

    // The enemy of the current hold window; none outside a window or once the enemy is gone.
    AActor* GetTarget() const { return Target.Get(); }
    bool HasTarget() const { return Target.IsValid(); }
    void SetTarget(AActor* InTarget) { Target = InTarget; }
    void ClearTarget() { Target.Reset(); }

private:
    TWeakObjectPtr<AActor> Target;
};
