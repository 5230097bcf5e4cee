// UCharacterAgentComponent: an enemy's crowd agent. It reports whether the agent has been placed
// (WasTriggered), whether the enemy stands where the agent can be (IsValid) and the nearest place
// it can be (GetValidAgentLocation). The enemy moves itself there when it stays invalid too long.
//
// Rules a caller must know:
// - Reset forgets the placement: not triggered, valid, no location.
// - Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Math/Vector.h"

class PRODUCTION_API UCharacterAgentComponent : public UActorComponent
{
    DECLARE_CLASS(UCharacterAgentComponent, UActorComponent)
public:
    // Active from the start: the crowd places the agent as soon as its owner plays.
    UCharacterAgentComponent();
    explicit UCharacterAgentComponent(const FObjectInitializer& ObjectInitializer);

    bool WasTriggered() const { return bTriggered; }
    bool IsValid() const { return bValid; }
    FVector GetValidAgentLocation() const { return ValidAgentLocation; }
    void Reset();

    // The crowd's report of the agent.
    void SetAgentState(bool bInTriggered, bool bInValid, const FVector& InValidAgentLocation);

private:
    bool bTriggered = false;
    bool bValid = true;
    FVector ValidAgentLocation = FVector::ZeroVector;
};
