// ULevelStreamingSaveComponent: brings a map's sub-levels up when the map starts: the states saved
// with the checkpoint when that checkpoint is in this map, else the map's default sub-levels.
// The requests go through the map's streaming queue once the player character exists.
//
// Rules a caller must know:
// - The level script starts it at begin play (Start); the levels are requested once per map
//   (OnLevelsRequested, bLevelsRequested, which the loading gate reads).
// - Saved states are restored on the component's next tick; defaults are queued at once. Without
//   a player character it waits for the game instance's pawn-controller change.
// - Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "UObject/SoftObjectPtr.h"

class ACharacterPlayerBase;
class AController;
class APawn;
class ULevelStreamingQueueComponent;
class UWorld;

DECLARE_MULTICAST_DELEGATE_OneParam(FOnLevelsRequested, bool);

class PRODUCTION_API ULevelStreamingSaveComponent : public UActorComponent
{
    DECLARE_CLASS(ULevelStreamingSaveComponent, UActorComponent)
public:
    // Delay of each restored sub-level request, seconds.
    static constexpr float SavedLevelDelay = 0.5f;

    ULevelStreamingSaveComponent();
    explicit ULevelStreamingSaveComponent(const FObjectInitializer& ObjectInitializer);

    void Start();
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

    void HandlePawnControllerChanged(APawn* Pawn, AController* Controller);

    ULevelStreamingQueueComponent* Queue = nullptr;
    TArray<TSoftObjectPtr<UWorld>> DefaultLevels;
    bool bDisableInput = true;
    float DefaultLevelDelay = 0.01f;
    bool bEnableSaveAndLoad = true;
    FOnLevelsRequested OnLevelsRequested;
    bool bUseSaveData = false;
    bool bLevelsRequested = false;
    bool bBoundToPawnControllerChanged = false;

private:
    ACharacterPlayerBase* GetPlayerCharacter() const;
    void BindToPawnControllerChanged();
    void UnbindFromPawnControllerChanged();
    void RequestLevels(ACharacterPlayerBase* Player);
    void LoadDefaultLevels(ACharacterPlayerBase* Player);
    void RestoreSavedLevels(ACharacterPlayerBase* Player);
    void BroadcastLevelsRequested(bool bLoadedDefaults);
};
