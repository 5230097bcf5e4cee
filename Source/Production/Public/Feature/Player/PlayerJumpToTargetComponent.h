// UPlayerJumpToTargetComponent: the player's leaps at a target. An attack montage's jump notify
// starts a jump: a root-motion arc that carries the player to a landing point in front of or behind
// the target while the montage plays. The component measures how far beyond a target the player
// can land safely, keeps the arc in step with the montage's position every tick, and ends the arc
// when the montage stops.
//
// Rules a caller must know:
// - Ticks only while a jump runs. The arc follows the montage: when their progress differs by
//   more than ArcResyncTolerance, the arc's time is moved to the montage's.
// - A montage that stops (or an owner or mesh that goes) ends the jump on the next tick; an arc
//   that the movement dropped only stops the tick, the jump's state stays until StopSmoothJump.
// - End play stops a running jump.
#pragma once

#include "Animation/AnimMontage.h"
#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Feature/Character/MontagePlayRateOverride.h"
#include "Templates/SharedPointer.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UNotifyJumpToTarget;
struct JumpToTargetSettings;
struct FRootMotionSource;
struct RootMotionSource_JumpToTarget;

class PRODUCTION_API UPlayerJumpToTargetComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerJumpToTargetComponent, UActorComponent)
public:
    // Floor probes lie at least this far apart.
    static constexpr float MinFloorCheckSpacing = 10.0f;
    // How far the arc's progress may drift from the montage's before it is moved.
    static constexpr float ArcResyncTolerance = 0.05f;

    UPlayerJumpToTargetComponent();
    explicit UPlayerJumpToTargetComponent(const FObjectInitializer& ObjectInitializer);

    // What blocks the path and counts as floor.
    TArray<ECollisionChannel> ObstacleObjectTypes{ECC_WorldStatic, ECC_WorldDynamic, ECC_Destructible};
    // Distance between floor probes (MinFloorCheckSpacing at least is used).
    float FloorCheckSpacing = 50.0f;
    // How far below the target's feet a floor may lie.
    float MaxFloorDrop = 60.0f;
    // Draws nothing in this build.
    bool bDebug = false;

    // How far beyond the target (0 to MaxDistance) the player can land: the way along the line
    // from the player through the target must be free for the player's capsule and have floor no
    // lower than MaxFloorDrop under the target's feet at every probe.
    float MeasureSafeJumpDistance(AActor* Target, float MaxDistance) const;
    // The actors attached to the owner (recursively), then those attached to the target
    // (recursively), then the target itself.
    TArray<AActor*> GetIgnoredActors(AActor* Target) const;
    // Starts a jump driven by Montage, which must be playing on the owner's mesh: stops a running
    // jump, applies Arc to the owner's movement and follows the montage from its current position
    // to EndTime. False (nothing started) without owner, movement, playing montage or arc.
    bool StartSmoothJump(AActor* Target, UAnimMontage* Montage, float EndTime,
                         TSharedPtr<RootMotionSource_JumpToTarget> Arc);
    // Ends a running jump: removes its arc from the owner's movement, puts the montage's rate
    // back and forgets the jump.
    void StopSmoothJump();

    // A jump notify's window begins: stops a running jump, then leaps at the execution strike's
    // target, else the attacking target, landing as the notify's settings say (behind only when
    // the way is free and floored, else in front, which must have a floor), and plays the
    // montage faster or slower by the distance. False (nothing started, the rate untouched)
    // without target, floor, playing montage or time left.
    bool StartJumpToTarget(UNotifyJumpToTarget* Notify, UAnimSequenceBase* Animation, float EndTime);
    // The window of Notify ends: only the jump it started stops.
    void StopJumpToTarget(UNotifyJumpToTarget* Notify);
    // Where a jump from Start lands beside Target: behind it or in front of it, at the floor (false
    // without one).
    bool FindLandingPoint(const JumpToTargetSettings& Settings, AActor* Target, bool bBehind,
                          FVector& OutLanding) const;
    UNotifyJumpToTarget* GetActiveNotify() const;

    AActor* GetJumpTarget() const { return JumpTarget.Get(); }
    UAnimMontage* GetJumpMontage() const { return JumpMontage.Get(); }
    uint16 GetRootMotionSourceID() const { return RootMotionSourceID; }
    float GetJumpStartTime() const { return JumpStartTime; }
    float GetJumpEndTime() const { return JumpEndTime; }

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    // Moves the arc's time to the montage's progress through the jump window when they drift apart.
    void KeepArcInStep(float MontagePosition, FRootMotionSource& Arc) const;

    TWeakObjectPtr<ACharacterPlayerBase> OwnerCharacter;
    TWeakObjectPtr<AActor> JumpTarget;
    TWeakObjectPtr<UAnimMontage> JumpMontage;
    uint16 RootMotionSourceID = 0;
    float JumpStartTime = 0.0f;
    float JumpEndTime = 0.0f;
    TWeakObjectPtr<UNotifyJumpToTarget> ActiveNotify;
    MontagePlayRateOverride PlayRateOverride;
};
