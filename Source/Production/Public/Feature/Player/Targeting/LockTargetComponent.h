// ULockTargetComponent: the player's lock-on. It chooses one target that the camera and the attacks
// stay on, keeps it while it stays lockable and within reach, switches it on a directional flick
// and releases it. Every change of target is broadcast on OnEventLockTargetUpdated.
//
// Rules a caller must know:
// - Candidates are damageable, alive, lockable actors that CanBeLocked and whose focus point the
//   view point (the player's location raised by its eye height) sees past ObstacleLineTraceQuery.
// - Validation runs every 0.1 s: a target that stops being lockable is released at once, unless it
//   is an enemy open for qi drain, which stays DeactivateDelay seconds longer; with the automatic
//   next-target preference on, the next target is searched right after an enemy's release.
// - A search that finds no winner releases the old target with a notification.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Math/Vector2D.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
class ACharacterPlayerBase;
class APlayerController;
struct DamageProperty;
struct DamageResult;
struct FHitResult;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnEventLockTargetUpdated, AActor*, TargetActor, AActor*,
                                             OldTargetActor);

class PRODUCTION_API ULockTargetComponent : public UActorComponent
{
    DECLARE_CLASS(ULockTargetComponent, UActorComponent)
public:
    ULockTargetComponent();
    explicit ULockTargetComponent(const FObjectInitializer& ObjectInitializer);

    static constexpr float ValidationInterval = 0.1f;
    // The flick qualifies a candidate up to 45 degrees off its screen offset.
    static constexpr float ChangeTargetMinDot = 0.70710678f;

    // Radius of the search and the longest distance at which a target stays locked (cm).
    float TargetLockLength = 1800.0f;
    FOnEventLockTargetUpdated OnEventLockTargetUpdated;
    TWeakObjectPtr<ACharacterPlayerBase> PlayerCharacter;
    TWeakObjectPtr<AActor> LockingTargetActor;
    TArray<ECollisionChannel> LockTargetObjectQueries;
    TArray<ECollisionChannel> ObstacleLineTraceQuery;
    // How long an enemy open for qi drain stays locked once it stops being lockable (s).
    float DeactivateDelay = 1.0f;
    // Added to the distance of an off-screen candidate when off-screen targets are allowed (cm).
    float TargetOutsideViewportCost = 500.0f;
    // Remaining time of a pending release; 0 when none.
    float DeactivateTimer = 0.0f;
    bool bAutoLockNextAfterDeactivate = false;

    // Searches and locks the best candidate; true when one was locked.
    bool ActivateTarget(bool bAllowTargetOutsideViewport);
    // Locks a living character without range, screen or interface tests (the next validation
    // applies them).
    bool ActivateTargetWithSpecificTarget(ACharacterBase* TargetCharacter);
    // Direction is in screen space (+X right, +Y down): the nearest candidate on that side.
    bool ChangeTargetByDirection(FVector2D Direction, AActor*& OutLockingTargetActor);
    void DeactivateTarget() { SetLockingTarget(nullptr); }
    AActor* GetLockingTarget() const { return LockingTargetActor.Get(); }
    bool HasLockingTarget() const { return LockingTargetActor.IsValid(); }
    // The one place that changes the target: untargets the old one, targets the new one and
    // broadcasts (new, old).
    void SetLockingTarget(AActor* TargetActor);
    // Bound to the player's take-damage event: the player's death releases the lock.
    void OnTakenDamage(const FHitResult& HitResult, const DamageProperty& Damage, const DamageResult& Result);

    void InitializeComponent() override;
    void UninitializeComponent() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

    // The player's actor location raised by its eye height.
    FVector GetViewPoint() const;
    // The lockable, visible candidates around the view point, in overlap order.
    TArray<AActor*> GatherCandidates() const;

private:
    void Construct();
    // Runs after every tick while the player and a target exist.
    void ValidateTarget();
    void ReleaseTarget(bool bLockNext);
    // True when nothing of ObstacleLineTraceQuery blocks the line (ignoring the player and
    // Ignored).
    bool IsLineClear(const FVector& Start, const FVector& End, const AActor* Ignored) const;
    APlayerController* GetLocalPlayerController() const;
};
