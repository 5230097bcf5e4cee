/*
 * Keeps weak references to the enemies registered as targeting the component's owner and tells
 * listeners when their number changes. Registering, unregistering and an enemy's EndPlay all lead
 * to UpdateTargetingEnemyCount, which compares the list with cached values and broadcasts only
 * differences. Enemies taken off the list while still alive are also unbound from OnEndPlay.
 */
#include "Feature/EnemyAI/PlayerTargetedByEnemiesComponent.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerTargetedByEnemiesComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, HandleEnemyEndPlay, {"Actor", "EndPlayReason"});
}

void UPlayerTargetedByEnemiesComponent::RegisterTargetingEnemy(AActor* Enemy)
{
    // An actor already being destroyed may have raised OnEndPlay before, so the binding below
    // might not remove it.
    if (!IsValid(Enemy) || Enemy->IsActorBeingDestroyed() || !bTrackingEnabled)
    {
        return;
    }
    for (const TWeakObjectPtr<AActor>& Entry : TargetingEnemies)
    {
        if (Entry.Get() == Enemy)
        {
            return;
        }
    }
    TargetingEnemies.Add(Enemy);
    Enemy->OnEndPlay.AddUniqueDynamic(this, &UPlayerTargetedByEnemiesComponent::HandleEnemyEndPlay);
    UpdateTargetingEnemyCount();
}

void UPlayerTargetedByEnemiesComponent::UnregisterTargetingEnemy(AActor* Enemy)
{
    // A null Enemy matches entries whose actor is gone; UnbindEnemyEndPlay then skips it.
    const int32 Removed = TargetingEnemies.RemoveAll([Enemy](const TWeakObjectPtr<AActor>& Entry)
                                                     { return Entry.Get() == Enemy; });
    if (Removed > 0)
    {
        UnbindEnemyEndPlay(Enemy);
    }
    UpdateTargetingEnemyCount();
}

void UPlayerTargetedByEnemiesComponent::HandleEnemyEndPlay(AActor* Actor, EEndPlayReasonType EndPlayReason)
{
    (void)EndPlayReason;
    UnregisterTargetingEnemy(Actor);
}

void UPlayerTargetedByEnemiesComponent::SetTrackingEnabled(bool bEnabled)
{
    if (bEnabled == bTrackingEnabled)
    {
        return;
    }
    // Set before the broadcast, so a listener that registers an enemy while tracking goes off is
    // turned away.
    bTrackingEnabled = bEnabled;
    OnTrackingEnabledChanged.Broadcast(bEnabled);
    if (!bEnabled)
    {
        ReleaseAllEnemies();
        UpdateTargetingEnemyCount();
    }
}

// Going from 0 to 1 enemy sends the count and then Started; going from 1 to 2 sends only the
// count.
void UPlayerTargetedByEnemiesComponent::UpdateTargetingEnemyCount()
{
    TargetingEnemies.RemoveAll([](const TWeakObjectPtr<AActor>& Entry) { return !Entry.IsValid(); });
    const int32 Count = TargetingEnemies.Num();
    if (Count != LastTargetingEnemyCount)
    {
        LastTargetingEnemyCount = Count;
        OnTargetingEnemyCountChanged.Broadcast(Count);
    }
    const bool bHasEnemies = Count > 0;
    if (bHasEnemies != bHasTargetingEnemies)
    {
        bHasTargetingEnemies = bHasEnemies;
        if (bHasEnemies)
        {
            OnTargetedByEnemiesStarted.Broadcast();
        }
        else
        {
            OnTargetedByEnemiesEnded.Broadcast();
        }
    }
}

void UPlayerTargetedByEnemiesComponent::UnbindEnemyEndPlay(AActor* Enemy)
{
    if (Enemy)
    {
        Enemy->OnEndPlay.RemoveDynamic(this, &UPlayerTargetedByEnemiesComponent::HandleEnemyEndPlay);
    }
}

void UPlayerTargetedByEnemiesComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    ReleaseAllEnemies();
    // Reset directly, so ending play sends neither a zero count nor Ended.
    bHasTargetingEnemies = false;
    LastTargetingEnemyCount = 0;
    Super::EndPlay(EndPlayReason);
}

void UPlayerTargetedByEnemiesComponent::ReleaseAllEnemies()
{
    for (const TWeakObjectPtr<AActor>& Entry : TargetingEnemies)
    {
        UnbindEnemyEndPlay(Entry.Get());
    }
    TargetingEnemies.Reset();
}
