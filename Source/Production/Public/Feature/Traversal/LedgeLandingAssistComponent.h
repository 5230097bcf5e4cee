// ULedgeLandingAssistComponent: helps the player land on a ledge it barely reaches. This first
// version is the switch the player's air states turn: content enables the assist (bEnabled), the
// player activates it for a jump (active flag on, tick on) and deactivates it again.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API ULedgeLandingAssistComponent : public UActorComponent
{
    DECLARE_CLASS(ULedgeLandingAssistComponent, UActorComponent)
public:
    ULedgeLandingAssistComponent();
    explicit ULedgeLandingAssistComponent(const FObjectInitializer& ObjectInitializer);

    // Content's switch: without it the assist never activates.
    bool bEnabled = false;
    // The component's active flag on and its tick on (the player asks only while bEnabled).
    void ActivateAssist();
    // The component's active flag off and its tick off.
    void DeactivateAssist();
};
