#include "Feature/Attackable/AttackableActorBase.h"

#include "Components/StaticMeshComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AAttackableActorBase, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, HitPoint, Edit);
    REFLECT_PROPERTY(Class, LastTakenDamage, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bCanSoftLock, Edit);
    REFLECT_PROPERTY(Class, bIsAlwaysTakeDamageFromQuickShot, Edit);
    REFLECT_PROPERTY(Class, bBlockedHit, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, OnTakeDamageDelegate, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, StaticMeshComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_FUNCTION(Class, GetHitPoint, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetMaxHitPoint, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsDead, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetCanSoftLock, {"bInCanSoftLock"}, FUNC_BlueprintCallable);
    Class.Interface<IDamageableInterface>();
    Class.Interface<ISoftLockInterface>();
}

AAttackableActorBase::AAttackableActorBase()
{
    PrimaryActorTick.bCanEverTick = true;
    StaticMeshComponent = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("StaticMeshComp"));
    SetRootComponent(StaticMeshComponent);
}

void AAttackableActorBase::SetHitPoint(float Value)
{
    const float Clamped = FMath::Clamp(Value, HitPoint.MinValue, HitPoint.MaxValue);
    if (Clamped != HitPoint.Value)
    {
        HitPoint.SetValue(Clamped);
    }
}

void AAttackableActorBase::OnReceiveDamage(const FHitResult& HitResult, DamageProperty& Damage,
                                           const DamageResult& InDamageResult, DamageResult& OutDamageResult)
{
    OutDamageResult = InDamageResult;
    LastTakenDamage = Damage;
    bBlockedHit = false;
    OutDamageResult.Resolve = EDamageResolve::AttackableHit;
    SetHitPoint(HitPoint.Value - Damage.AttackDamage);
    OnTakeDamageDelegate.Broadcast(HitResult, Damage, OutDamageResult);
}
