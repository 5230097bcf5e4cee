// ALoadStreamLevelTriggerBox: queues the loads of its sub-levels on the level script when the
// player walks in (0.5 s delay each, input blocked, garbage collected), then destroys itself,
// at once or, with bDestroyAfterLoadSuccess, once the level script reports its queue drained.
//
// Rules a caller must know: only the player, and only in a world whose level script is an
// ALevelScriptActorBase; otherwise nothing happens and the box stays. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Engine/TriggerBox.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/SoftObjectPtr.h"

class UPrimitiveComponent;
class UWorld;
struct FHitResult;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnStreamLevelLoadSuccess);

class PRODUCTION_API ALoadStreamLevelTriggerBox : public ATriggerBox
{
    DECLARE_CLASS(ALoadStreamLevelTriggerBox, ATriggerBox)
public:
    // The queue settings of every request of the streaming boxes.
    static constexpr float StreamingDelay = 0.5f;
    // The collision preset of the streaming boxes: query only, overlapping characters and pawns.
    static constexpr const TCHAR* CollisionProfileName = TEXT("TriggerBoxPreset");

    ALoadStreamLevelTriggerBox();

    bool bIsDestroyAfterTriggered = true;
    TArray<TSoftObjectPtr<UWorld>> LevelToLoads;
    bool bDestroyAfterLoadSuccess = false;
    FOnStreamLevelLoadSuccess OnLoadSuccessDelegate;

    void OnBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                        UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                        const FHitResult& SweepResult);
    void OnLoadSuccess();

    void BeginPlay() override;
};
