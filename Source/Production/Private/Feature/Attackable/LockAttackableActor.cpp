/*
 * Lets an attackable actor be locked on to: it creates a symbol component on the actor's mesh,
 * shows or hides it as the lock comes and goes, and offers its position as the focus point.
 */
#include "Feature/Attackable/LockAttackableActor.h"

#include "Components/StaticMeshComponent.h"
#include "Feature/Combat/LockSymbolComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ALockAttackableActor, "/Script/Production")
{
    REFLECT_PROPERTY(Class, LockSymbolComp, CPF_BlueprintVisible | CPF_InstancedReference);
    Class.Interface<ILockableInterface>();
}

ALockAttackableActor::ALockAttackableActor()
{
    LockSymbolComp = CreateDefaultSubobject<ULockSymbolComponent>(TEXT("LockSymbolComp"));
    LockSymbolComp->SetupAttachment(StaticMeshComponent);
    LockSymbolComp->LoadLockSymbolMesh();
}

FVector ALockAttackableActor::GetFocusLocation()
{
    // Without a symbol component the actor's own location is the focus, so the caller gets a
    // usable point either way.
    return LockSymbolComp ? LockSymbolComp->GetComponentLocation() : GetActorLocation();
}

void ALockAttackableActor::OnLockTargeted(AActor* FromActor)
{
    (void)FromActor;
    if (LockSymbolComp)
    {
        LockSymbolComp->ShowLockSymbol();
    }
}

void ALockAttackableActor::OnLockUntargeted(AActor* FromActor)
{
    (void)FromActor;
    if (LockSymbolComp)
    {
        LockSymbolComp->HideLockSymbol();
    }
}
