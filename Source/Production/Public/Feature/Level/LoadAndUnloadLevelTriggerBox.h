// ALoadAndUnloadLevelTriggerBox: when the player walks in, queues its loads, then its unloads,
// then its hides on the level script (LoadUnloadDelayTime each, never blocking input), destroys
// the placed actors it lists and, by default, itself.
//
// Rules a caller must know: only the player; listed actors that do not resolve are skipped.
// Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TriggerBox.h"
#include "UObject/SoftObjectPtr.h"

class ACharacterPlayerBase;
class UPrimitiveComponent;
class UWorld;
struct FHitResult;

class PRODUCTION_API ALoadAndUnloadLevelTriggerBox : public ATriggerBox
{
    DECLARE_CLASS(ALoadAndUnloadLevelTriggerBox, ATriggerBox)
public:
    ALoadAndUnloadLevelTriggerBox();

    bool bDestroyAfterTriggered = true;
    float LoadUnloadDelayTime = 0.5f;
    bool bCollectGarbage = true;
    TArray<TSoftObjectPtr<UWorld>> LevelToLoads;
    TArray<TSoftObjectPtr<UWorld>> LevelToUnLoads;
    TArray<TSoftObjectPtr<UWorld>> LevelToHides;
    TArray<TSoftObjectPtr<AActor>> ActorsToDestroy;

    void OnBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                        UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                        const FHitResult& SweepResult);
    void LoadAndUnloadLevel(ACharacterPlayerBase* PlayerCharacter);

    void BeginPlay() override;
};
