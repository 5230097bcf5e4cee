// USoftLockPlayerComponent: without a hard lock, each attack still turns the player toward a
// sensible target. The component holds one soft-lock target, chosen afresh when an attack enters a
// soft-lock window, when the player is hit or perfectly dodges and on request; inside a window it
// turns the player's yaw toward (or away from) the target every frame.
//
// Rules a caller must know:
// - With a lock target (temporary lock first, then the lock-on), only that target and its own
//   additional soft-lock actors are candidates.
// - A dead enemy whose capsule is not yet "DeadBody" is chosen only when no living candidate is.
// - Windows are counted: overlapping windows keep the flag until the last one ends, and the last
//   window begun sets the values every search reads.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Engine/EngineTypes.h"
#include "GameplayTagContainer.h"
#include "Templates/Function.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UNotifySoftLock;
struct DamageProperty;
struct DamageResult;
struct FHitResult;

DECLARE_MULTICAST_DELEGATE_OneParam(FOnSoftLockTargetChanged, AActor*);

// The values of the active soft-lock window.
struct PRODUCTION_API SoftLockWindowSettings
{
    float SoftLockAngle = 0.0f;
    float SoftLockRotateSpeed = 0.0f;
    float SoftLockRadius = 0.0f;
    bool bIsFallbackToTargetOutside = false;
    bool bUseCameraForward = false;
    bool bIsOldTargetFirstPriority = false;
    bool bIsBackward = false;
    bool bRotateToTargetOnly = false;
    FGameplayTagContainer PriorityCharacterTypes;
};

class PRODUCTION_API USoftLockPlayerComponent : public UActorComponent
{
    DECLARE_CLASS(USoftLockPlayerComponent, UActorComponent)
public:
    USoftLockPlayerComponent();
    explicit USoftLockPlayerComponent(const FObjectInitializer& ObjectInitializer);

    // A radius at or below this stands for the current radius.
    static constexpr float CurrentRadiusEpsilon = 1.1920929e-7f;
    static constexpr TCHAR DeadBodyProfile[] = TEXT("DeadBody");

    // Outside a window.
    float DetectingSoftLockDegree = 180.0f;
    float InterpRotateSpeed = 100.0f;
    float DetectingSoftLockRadius = 550.0f;
    bool bIsFallbackToTargetOutside = true;
    bool bUseCameraForward = false;
    bool bIsOldTargetFirstPriority = true;
    TArray<ECollisionChannel> TraceQueries;
    TArray<ECollisionChannel> ObstacleLineTraceQuery;
    bool bDebug = false;
    // No turning toward a target horizontally closer than this (cm).
    float MinRotateDistance = 50.0f;
    TArray<TWeakObjectPtr<UNotifySoftLock>> NotifySoftLocks;
    TWeakObjectPtr<ACharacterPlayerBase> CharacterPlayer;
    TWeakObjectPtr<AActor> SoftLockTarget;

    FOnSoftLockTargetChanged OnSoftLockTargetChanged;
    // Seconds since the target was set.
    float SoftLockTargetTime = 0.0f;

    AActor* GetSoftLockTarget() const { return SoftLockTarget.Get(); }
    bool HasSoftLockTarget() const { return SoftLockTarget.IsValid(); }
    bool IsActiveSoftLock() const { return ActiveWindowCount > 0; }
    // No broadcast.
    void ClearSoftLockTarget();
    void SetPriorityTypes(const FGameplayTagContainer& InPriorityType);
    // The owner is ignored; a target that is set is broadcast.
    void SetSoftLockTarget(AActor* Target);
    AActor* FindSoftLockTarget(float Radius) const;
    // Unless forced, a still valid target stays while a window turns to its target only.
    void UpdateSoftLockTarget(float Radius, bool bForce);

    // A window opens with its values (the last one begun sets them) / closes.
    void BeginSoftLockWindow(const SoftLockWindowSettings& Settings);
    void EndSoftLockWindow();
    const SoftLockWindowSettings& GetWindowSettings() const { return Window; }
    int32 GetActiveWindowCount() const { return ActiveWindowCount; }
    // Whether the current target still counts for the old-target rule: valid, damageable, alive.
    bool IsCurrentTargetValid() const;

    // ---- Teleport chain: the targets a montage's teleports visited, keyed by its play ----------
    // The next teleport target within SearchRadius (any living soft-lock candidate, without the
    // lock-target restriction, that Filter accepts): the only candidate; else, starting a chain,
    // the current target when it is a candidate; else the nearest not yet visited, never the last
    // one visited (all visited: the chain starts over from the last). The result joins the chain
    // and becomes the soft-lock target. A new ChainKey starts a new chain.
    AActor* FindTeleportTarget(float SearchRadius, int32 ChainKey, const TFunction<bool(AActor*)>& Filter);
    // As FindTeleportTarget among the candidates with a random warp point WarpDistance from them
    // (their own distance when not positive); the chosen one's point is OutWarpPoint.
    AActor* FindTeleportTargetWithWarpPoint(float SearchRadius, int32 ChainKey, FVector& OutWarpPoint,
                                            float WarpDistance);
    int32 GetTeleportChainKey() const { return TeleportChainKey; }
    const TArray<TWeakObjectPtr<AActor>>& GetTeleportChain() const { return TeleportChain; }

    void OnPlayerTakeDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                            const DamageResult& Result);
    void OnPerfectDodge(const DamageProperty& Damage, const DamageResult& Result);

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    void Construct();
    // With bRestrictToLockTarget, a lock target narrows the choice to itself and its spheres.
    TArray<AActor*> GatherCandidates(float Radius, bool bRestrictToLockTarget = true) const;
    bool IsHidden(const AActor* Candidate) const;
    AActor* Choose(const TArray<AActor*>& Candidates, const FVector& Direction, double MinDot,
                   bool bByAlignment) const;
    bool IsInAimMode() const;

    SoftLockWindowSettings Window;
    int32 ActiveWindowCount = 0;
    TArray<TWeakObjectPtr<AActor>> TeleportChain;
    int32 TeleportChainKey = INDEX_NONE;
};
