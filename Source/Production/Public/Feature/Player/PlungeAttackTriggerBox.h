// APlungeAttackTriggerBox: a volume inside which the player may plunge attack. Entering it raises
// the player's plunge-attack permission counter, leaving lowers it, so overlapping boxes keep the
// permission until the last is left. Other actors are ignored.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TriggerBox.h"

class PRODUCTION_API APlungeAttackTriggerBox : public ATriggerBox
{
    DECLARE_CLASS(APlungeAttackTriggerBox, ATriggerBox)
public:
    // Content events, after the counter changed; natively logged.
    void OnPlayerEnterTriggerEvent();
    virtual void OnPlayerEnterTriggerEvent_Implementation();
    void OnPlayerExitTriggerEvent();
    virtual void OnPlayerExitTriggerEvent_Implementation();

    void NotifyActorBeginOverlap(AActor* OtherActor) override;
    void NotifyActorEndOverlap(AActor* OtherActor) override;
};
