// ATowerWeakPoint: a spot of a tower (see ATower) that takes more damage; the damage pipeline hands
// its hits to the tower. Its collision and decal are on only while the tower has it active.
#pragma once

#include "CoreMinimal.h"
#include "Feature/HitModel/DamageRedirectorInterface.h"
#include "Feature/Targeting/SoftLockInterface.h"
#include "GameFramework/Actor.h"
#include "UObject/WeakObjectPtr.h"

class ATower;
class UBoxComponent;
class UDecalComponent;

class PRODUCTION_API ATowerWeakPoint : public AActor, public IDamageRedirectorInterface, public ISoftLockInterface
{
    DECLARE_CLASS(ATowerWeakPoint, AActor)
public:
    ATowerWeakPoint();

    UBoxComponent* Collision = nullptr;
    UDecalComponent* Decal = nullptr;
    TWeakObjectPtr<ATower> Tower;
    ATower* GetTower() const { return Tower.Get(); }

    AActor* GetDamageRedirectActor() const override;
    bool CanSoftLock() const override;
};
