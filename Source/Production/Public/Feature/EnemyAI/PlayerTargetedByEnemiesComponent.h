// UPlayerTargetedByEnemiesComponent: the list of enemies that currently target the player. Enemies
// register and unregister themselves as their target changes; the component reports when the list
// becomes non-empty or empty and when its count changes.
//
// Rules a caller must know:
// - While tracking is off the list stays empty and registrations are refused.
// - A registered enemy that ends play leaves the list by itself (HandleEnemyEndPlay is bound to
//   its end-play event).
// - No per-frame work; game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "UObject/WeakObjectPtr.h"

DECLARE_MULTICAST_DELEGATE(FOnTargetedByEnemiesChanged);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnTrackingEnabledChanged, bool);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnTargetingEnemyCountChanged, int32);

class UPlayerTargetedByEnemiesComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerTargetedByEnemiesComponent, UActorComponent)
public:
    FOnTargetedByEnemiesChanged OnTargetedByEnemiesStarted;
    FOnTargetedByEnemiesChanged OnTargetedByEnemiesEnded;
    FOnTrackingEnabledChanged OnTrackingEnabledChanged;
    FOnTargetingEnemyCountChanged OnTargetingEnemyCountChanged;

    void RegisterTargetingEnemy(AActor* Enemy);
    void UnregisterTargetingEnemy(AActor* Enemy);
    void HandleEnemyEndPlay(AActor* Actor, EEndPlayReasonType EndPlayReason);
    void SetTrackingEnabled(bool bEnabled);
    // Drops the enemies that no longer exist and reports what changed.
    void UpdateTargetingEnemyCount();
    void UnbindEnemyEndPlay(AActor* Enemy);

    bool IsTrackingEnabled() const { return bTrackingEnabled; }
    const TArray<TWeakObjectPtr<AActor>>& GetTargetingEnemies() const { return TargetingEnemies; }
    bool HasTargetingEnemies() const { return bHasTargetingEnemies; }

    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    // Takes the end-play binding off every listed enemy and empties the list.
    void ReleaseAllEnemies();

    TArray<TWeakObjectPtr<AActor>> TargetingEnemies;
    bool bHasTargetingEnemies = false;
    int32 LastTargetingEnemyCount = 0;
    bool bTrackingEnabled = true;
};
