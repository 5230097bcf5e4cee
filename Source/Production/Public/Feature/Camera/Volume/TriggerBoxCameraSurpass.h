// ATriggerBoxCameraSurpass: a volume placed where props get between the player and the camera.
// While the player is inside, the camera passes through every prop with a UCameraSurpassComponent
// inside the volume, and fades them: all at once on entry, or (bFadeOnlyWhenBlockingView) each only
// while it blocks the line from the player to the camera.
//
// Rules a caller must know:
// - It serves one player (an actor that owns a player camera) at a time. The props are collected
//   once per entry: those of this world, registered and owned, whose owner's bounds over all its
//   components (colliding or not) meet the volume's unscaled extent in its own frame (touching
//   counts).
// - It ticks only in the blocking-view mode, while it serves a player. Leaving, losing the player
//   and ending play give everything back.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TriggerBox.h"
#include "UObject/WeakObjectPtr.h"

class UCameraSurpassComponent;
class UMaterialInterface;

struct PRODUCTION_API CameraSurpassEntry
{
    DECLARE_STRUCT(CameraSurpassEntry)
    TWeakObjectPtr<UCameraSurpassComponent> Component;
    // This volume holds one fade reference on it.
    bool bFaded = false;
};

class PRODUCTION_API ATriggerBoxCameraSurpass : public ATriggerBox
{
    DECLARE_CLASS(ATriggerBoxCameraSurpass, ATriggerBox)
public:
    ATriggerBoxCameraSurpass();

    UMaterialInterface* FadeMaterial = nullptr;
    bool bFadeOnlyWhenBlockingView = true;

    // ---- Runtime --------------------------------------------------------------------------------
    TWeakObjectPtr<AActor> OverlappingPlayer;
    TArray<CameraSurpassEntry> SurpassEntries;

    void CollectSurpassComponents();
    void ClearSurpass();

    void NotifyActorBeginOverlap(AActor* OtherActor) override;
    void NotifyActorEndOverlap(AActor* OtherActor) override;
    void Tick(float DeltaSeconds) override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

    static constexpr double DefaultExtentX = 300.0;
    static constexpr double DefaultExtentY = 300.0;
    static constexpr double DefaultExtentZ = 150.0;
};
