/*
 * Puts a breakable component on an actor and connects it to the damage system. Damage and
 * BreakApart calls go down to the component, and its broken signal comes back through HandleBroken
 * to an event shared by all these actors and then to this actor's script event. The broken state
 * itself is kept in the component.
 */
#include "Feature/Attackable/Breakable/BreakablePropActor.h"

#include "Components/SceneComponent.h"
#include "Feature/Attackable/Breakable/BreakablePropComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ABreakablePropActor, "/Script/Production")
{
    REFLECT_PROPERTY(Class, BreakableComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, OnTakeDamageDelegate, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, BreakApart, {"Location", "Direction"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsBroken, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, ReceiveBroken, {}, FUNC_BlueprintEvent | FUNC_Event);
    Class.Interface<IDamageableInterface>();
    Class.Interface<IGenericTeamAgentInterface>();
}

ABreakablePropActor::ABreakablePropActor()
{
    PrimaryActorTick.bCanEverTick = false;
    SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("DefaultSceneRoot")));
    BreakableComp = CreateDefaultSubobject<UBreakablePropComponent>(TEXT("BreakableComp"));
}

void ABreakablePropActor::BeginPlay()
{
    Super::BeginPlay();
    if (BreakableComp)
    {
        // Bound once play begins, so a break before that point does not reach HandleBroken.
        BreakableComp->OnBrokenNative.AddUObject(this, &ABreakablePropActor::HandleBroken);
    }
}

FOnAnyPropBroken& ABreakablePropActor::OnAnyPropBroken()
{
    static FOnAnyPropBroken Event;
    return Event;
}

void ABreakablePropActor::HandleBroken()
{
    OnAnyPropBroken().Broadcast(*this);
    ReceiveBroken();
}

void ABreakablePropActor::BreakApart(FVector Location, FVector Direction)
{
    // A prop with required damage tags ignores this direct call and has to be broken by damage or
    // impact.
    if (BreakableComp && BreakableComp->RequiredDamageTags.IsEmpty())
    {
        BreakableComp->BreakApart(Location, Direction);
    }
}

bool ABreakablePropActor::IsBroken() const
{
    return BreakableComp && BreakableComp->IsBroken();
}

void ABreakablePropActor::ReceiveBroken()
{
    DispatchScriptEvent(this, TEXT("ReceiveBroken"));
}

void ABreakablePropActor::OnReceiveDamage(const FHitResult& HitResult, DamageProperty& Damage,
                                          const DamageResult& InDamageResult, DamageResult& OutDamageResult)
{
    OutDamageResult = InDamageResult;
    OutDamageResult.Resolve = EDamageResolve::AttackableHit;
    // The hit is answered as an attackable hit even when nothing breaks. The delegate fires only
    // for the breaking hit, after ReceiveBroken has run.
    if (BreakableComp && BreakableComp->TryBreakFromDamage(HitResult, Damage))
    {
        OnTakeDamageDelegate.Broadcast(HitResult, Damage, OutDamageResult);
    }
}
