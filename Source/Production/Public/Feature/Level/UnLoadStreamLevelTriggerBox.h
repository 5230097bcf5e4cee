// AUnLoadStreamLevelTriggerBox: queues the unloads of its sub-levels on the level script when the
// player walks in (0.5 s delay each, input blocked, garbage collected), then destroys itself.
//
// Rules a caller must know: only the player; with bIsDestroyAfterTriggered the box goes also
// when nothing could be queued. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TriggerBox.h"
#include "UObject/SoftObjectPtr.h"

class UPrimitiveComponent;
class UWorld;
struct FHitResult;

class PRODUCTION_API AUnLoadStreamLevelTriggerBox : public ATriggerBox
{
    DECLARE_CLASS(AUnLoadStreamLevelTriggerBox, ATriggerBox)
public:
    AUnLoadStreamLevelTriggerBox();

    bool bIsDestroyAfterTriggered = true;
    TArray<TSoftObjectPtr<UWorld>> LevelToUnLoads;

    void BeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                      UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                      const FHitResult& SweepResult);

    void BeginPlay() override;
};
