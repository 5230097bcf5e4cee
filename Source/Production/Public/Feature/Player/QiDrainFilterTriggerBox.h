// AQiDrainFilterTriggerBox: a level volume that, while enabled, adds its filter tags to the qi-drain
// filters of a player inside it (counted per tag, so overlapping volumes share tags) and takes them
// away again when the player leaves.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TriggerBox.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API AQiDrainFilterTriggerBox : public ATriggerBox
{
    DECLARE_CLASS(AQiDrainFilterTriggerBox, ATriggerBox)
public:
    bool bEnabled = false;
    FGameplayTagContainer QiDrainFilterTags;

    void NotifyActorBeginOverlap(AActor* OtherActor) override;
    void NotifyActorEndOverlap(AActor* OtherActor) override;
};
