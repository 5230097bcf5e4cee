// ALimitMovementEventActor: a box that restrains the player while it is inside: listed input
// actions are dropped on entry, movement can be held or limited to walking, the HUD is hidden and
// the player is disarmed.
//
// Rules a caller must know:
// - Only the player triggers it. Each InputMovement entry of LimitPlayerInputAction raises the
//   player's movement hold counter by one on entry and lowers it (not below 0) on exit, so two
//   overlapping boxes need both exits before movement returns.
// - The disarm is not undone on exit; the other listed actions are only reset on entry.
// - bIsShowHUD, bIsShowPlayerHUDByDuration and DisplayPlayerHUDDuration are content's.
// - Game thread only; it never ticks.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TriggerBox.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UInputBufferComponent;

class PRODUCTION_API ALimitMovementEventActor : public ATriggerBox
{
    DECLARE_CLASS(ALimitMovementEventActor, ATriggerBox)
public:
    ALimitMovementEventActor();

    // The player's movement hold counter among its notify counters.
    static constexpr int32 MovementHoldCounterIndex = int32(EPlayerNotifyType::PreventDesiredMovement);

    TWeakObjectPtr<UInputBufferComponent> InputBufferComponent;
    TArray<EPlayerInputAction> LimitPlayerInputAction;
    bool bIsLimitMovementToWalk = false;
    bool bIsShowHUD = false;
    bool bIsShowPlayerHUDByDuration = true;
    float DisplayPlayerHUDDuration = 5.0f;
    bool bDisarm = true;

    void NotifyActorBeginOverlap(AActor* OtherActor) override;
    void NotifyActorEndOverlap(AActor* OtherActor) override;

private:
    static void SetForceHideHUD(ACharacterPlayerBase& Player, bool bIsHide);
};
