// ADamageRedirector: a pooled substitute body (a capsule of the character collision profile) that
// hands every hit aimed at it to DamageRedirectActor. It can be soft-locked while that actor is a
// live damageable; without one it swallows hits. An idle (pooled) redirector does not collide.
#pragma once

#include "CoreMinimal.h"
#include "Feature/HitModel/DamageRedirectorInterface.h"
#include "Feature/Targeting/SoftLockInterface.h"
#include "PooledActor.h"
#include "UObject/WeakObjectPtr.h"

class UCapsuleComponent;

class PRODUCTION_API ADamageRedirector : public APooledActor,
                                         public IDamageRedirectorInterface,
                                         public ISoftLockInterface
{
    DECLARE_CLASS(ADamageRedirector, APooledActor)
public:
    ADamageRedirector();

    static constexpr const TCHAR* CapsuleComponentName = TEXT("CapsuleComponent");
    static constexpr const TCHAR* CapsuleCollisionProfile = TEXT("CharacterCollision");

    UCapsuleComponent* CapsuleComponent = nullptr;

    void SetDamageRedirectActor(AActor* Actor) { DamageRedirectActor = Actor; }
    AActor* GetDamageRedirectActor() const override { return DamageRedirectActor.Get(); }
    bool CanSoftLock() const override;

    // Drawn from the pool: collides; back in the pool: does not.
    void EVENT_OnPoolBeginPlay_Implementation() override;
    void EVENT_OnPoolEndPlay_Implementation() override;

private:
    TWeakObjectPtr<AActor> DamageRedirectActor;
};
