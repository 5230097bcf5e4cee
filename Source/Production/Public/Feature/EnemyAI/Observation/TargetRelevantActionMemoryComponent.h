// UTargetRelevantActionMemoryComponent: what an enemy remembers of its attacking target's actions.
// It follows the enemy's attacking target: set with it, reset when the target goes.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "UObject/WeakObjectPtr.h"

class PRODUCTION_API UTargetRelevantActionMemoryComponent : public UActorComponent
{
    DECLARE_CLASS(UTargetRelevantActionMemoryComponent, UActorComponent)
public:
    void SetTargetActorRelevantAction(AActor* Target) { TargetActor = Target; }
    void ResetTargetActorRelevantAction() { TargetActor.Reset(); }
    AActor* GetTargetActor() const { return TargetActor.Get(); }

private:
    TWeakObjectPtr<AActor> TargetActor;
};
