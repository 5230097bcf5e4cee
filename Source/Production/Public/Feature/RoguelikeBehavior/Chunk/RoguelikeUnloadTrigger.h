// ARoguelikeUnloadTrigger: the box that closes the way back and unloads the chunks behind it. Its
// walls and path limits have no collision until the player first enters it during a run; then
// they close and the chunk manager unloads its retired chunks. It fires once.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TriggerBox.h"

class ALimitPathByCameraBlock;

class PRODUCTION_API ARoguelikeUnloadTrigger : public ATriggerBox
{
    DECLARE_CLASS(ARoguelikeUnloadTrigger, ATriggerBox)
public:
    TArray<ALimitPathByCameraBlock*> LimitPaths;
    TArray<AActor*> BlockingWalls;
    bool bTriggered = false;

    void BeginPlay() override;
    void NotifyActorBeginOverlap(AActor* OtherActor) override;

private:
    void SetBlockersCollision(bool bEnable);
};
