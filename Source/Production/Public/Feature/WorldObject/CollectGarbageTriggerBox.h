// ACollectGarbageTriggerBox: asks the engine for a full garbage collection at its next
// opportunity when the player walks in (placed where a level's heavy parts were left behind).
//
// Rules a caller must know: only the player triggers it; with bIsDestroyAfterTriggered (the
// default) it acts once per level load. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TriggerBox.h"

class PRODUCTION_API ACollectGarbageTriggerBox : public ATriggerBox
{
    DECLARE_CLASS(ACollectGarbageTriggerBox, ATriggerBox)
public:
    ACollectGarbageTriggerBox();

    bool bIsDestroyAfterTriggered = true;

    void NotifyActorBeginOverlap(AActor* OtherActor) override;
};
