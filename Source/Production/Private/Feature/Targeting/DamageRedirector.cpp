/*
 * Stands in for another actor as a soft lock target, using a capsule as its root. Whether it can
 * be locked depends on the actor set as DamageRedirectActor, and collision is switched with the
 * pool's begin and end, so a pooled instance does not block or get hit.
 */
#include "Feature/Targeting/DamageRedirector.h"

#include "Components/CapsuleComponent.h"
#include "Feature/HitModel/DamageableInterface.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ADamageRedirector, "/Script/Production")
{
    Class.Interface<IDamageRedirectorInterface>();
    Class.Interface<ISoftLockInterface>();
    REFLECT_PROPERTY(Class, CapsuleComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_FUNCTION(Class, SetDamageRedirectActor, {"Actor"}, FUNC_BlueprintCallable);
}

ADamageRedirector::ADamageRedirector()
{
    CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(FName(CapsuleComponentName));
    CapsuleComponent->SetCollisionProfileName(FName(CapsuleCollisionProfile), false);
    SetRootComponent(CapsuleComponent);
}

bool ADamageRedirector::CanSoftLock() const
{
    AActor* Target = DamageRedirectActor.Get();
    // The cast gives null for a missing target and for one that cannot be damaged, so both refuse
    // the lock, as a dead one does.
    const IDamageableInterface* Damageable = Cast<IDamageableInterface>(Target);
    return Damageable && !Damageable->IsDeadInterface();
}

void ADamageRedirector::EVENT_OnPoolBeginPlay_Implementation()
{
    SetActorEnableCollision(true);
}

void ADamageRedirector::EVENT_OnPoolEndPlay_Implementation()
{
    SetActorEnableCollision(false);
}
