// ADeathTriggerBox: a volume placed below the playable space. A character that enters it is told
// through its OnEnterDeathTriggerBox event (the player and the enemies decide what it does); the
// box only says whether it kills the player outright (bKillPlayer) or sends it back to its
// checkpoint. Other actors entering it are not told.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TriggerBox.h"

class UPrimitiveComponent;
struct FHitResult;

class PRODUCTION_API ADeathTriggerBox : public ATriggerBox
{
    DECLARE_CLASS(ADeathTriggerBox, ATriggerBox)
public:
    bool bKillPlayer = false;

    bool GetKillPlayer() const { return bKillPlayer; }

    void BeginPlay() override;
    // Bound to the box's begin-overlap event: calls OtherActor's OnEnterDeathTriggerBox(this)
    // when it is a character.
    void OnBoxBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                           UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                           const FHitResult& SweepResult);
};
