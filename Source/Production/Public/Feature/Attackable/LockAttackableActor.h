// ALockAttackableActor: an attackable prop that the player's lock-on can hold. Its lock symbol
// ("LockSymbolComp", on the static mesh) is the point aimed at and shows while it is the lock
// target; it may be locked while its hit points are above their minimum.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Attackable/AttackableActorBase.h"
#include "Feature/Combat/LockableInterface.h"

class ULockSymbolComponent;

class PRODUCTION_API ALockAttackableActor : public AAttackableActorBase, public ILockableInterface
{
    DECLARE_CLASS(ALockAttackableActor, AAttackableActorBase)
public:
    ALockAttackableActor();

    ULockSymbolComponent* LockSymbolComp = nullptr;

    bool CanBeLocked(AActor* FromActor) const override
    {
        (void)FromActor;
        return !IsDead();
    }
    FVector GetFocusLocation() override;
    void OnLockTargeted(AActor* FromActor) override;
    void OnLockUntargeted(AActor* FromActor) override;
};
