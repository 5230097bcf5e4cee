// ATower: a destructible structure of a combat room with enemies on or around it. This first
// version is the actor and its body: its mesh ("Mesh", the root) and the hit points it has when
// reset. Line-of-sight tests treat a tower in the way as blocking. Its weak points
// (ATowerWeakPoint) let a hit carrying one of WeakPointInstantDestroyTags destroy it at once while
// it is active.
#pragma once

#include "CoreMinimal.h"
#include "Engine/HitResult.h"
#include "GameFramework/Actor.h"
#include "GameplayTagContainer.h"

class UStaticMeshComponent;

class PRODUCTION_API ATower : public AActor
{
    DECLARE_CLASS(ATower, AActor)
public:
    ATower();

    int32 HitPointValue = 10;
    UStaticMeshComponent* Mesh = nullptr;
    // Exact hit tags that destroy the tower through a weak point; empty never matches.
    FGameplayTagContainer WeakPointInstantDestroyTags;

    // Whether the tower tracks its enemies (weak-point hits count only then).
    bool IsTowerActive() const { return bTowerActive; }
    void SetTowerActive(bool bActive) { bTowerActive = bActive; }
    // Active and one of WeakPointInstantDestroyTags among HitTags (exact): destroyed, true.
    bool TryInstantDestroyByWeakPoint(const FGameplayTagContainer& HitTags, const FHitResult& HitResult);
    void DestroyTower(bool bIsHit, const FHitResult& HitResult);

private:
    bool bTowerActive = false;
};
