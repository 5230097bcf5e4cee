/*
 * Applies a spherical blast around the owning actor. Explode gathers overlaps of the configured
 * object types, resolves each to the actor that takes the damage and handles each such actor once.
 * The instigator is damaged directly with a separate amount, while other targets are passed to the
 * instigator's own attack handling.
 */
#include "Feature/Hazard/ExplosionDamageComponent.h"

#include "Engine/CollisionShape.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/HitResult.h"
#include "Engine/OverlapResult.h"
#include "Engine/World.h"
#include "Components/PrimitiveComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "Feature/HitModel/AttackableInterface.h"
#include "Feature/HitModel/DamageRedirectorInterface.h"
#include "Feature/HitModel/DamageableInterface.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UExplosionDamageComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, Radius, Edit);
    REFLECT_PROPERTY(Class, ObjectTypes, Edit);
}

UExplosionDamageComponent::UExplosionDamageComponent()
{
    ObjectTypes = {ECC_Pawn, ECC_GameTraceChannel5, ECC_GameTraceChannel11, ECC_WorldDynamic, ECC_Destructible};
}

// Damage is the amount dealt to the instigator alone; other targets are hurt through
// InDamageCalculation. Without an owner, world, instigator or object type nothing is queried and
// the result is 0.
int32 UExplosionDamageComponent::Explode(AActor* Instigator, const DamageCalculation& InDamageCalculation,
                                         float Damage)
{
    AActor* Owner = GetOwner();
    UWorld* World = GetWorld();
    if (!Owner || !World || !Instigator || ObjectTypes.IsEmpty())
    {
        return 0;
    }
    const FVector Center = FGameCoreLibrary::ActorLocation(Owner);
    FCollisionObjectQueryParams Objects;
    for (const ECollisionChannel Channel : ObjectTypes)
    {
        Objects.AddObjectTypesToQuery(Channel);
    }
    TArray<FOverlapResult> Overlaps;
    // The owner is ignored by the query, so the exploding actor does not strike itself.
    World->OverlapMultiByObjectType(Overlaps, Center, FQuat::Identity, Objects, FCollisionShape::MakeSphere(Radius),
                                    FCollisionQueryParams(FName(TEXT("ExplosionDamage")), false, Owner));
    if (Overlaps.IsEmpty())
    {
        return 0;
    }
    // A copy, so that naming the instigator as damage owner does not change the caller's
    // calculation.
    DamageCalculation Calculation = InDamageCalculation;
    Calculation.ProjectileDamageOwnerActor = Instigator;
    TSet<const AActor*> Struck;
    for (const FOverlapResult& Overlap : Overlaps)
    {
        AActor* Actor = Overlap.GetActor();
        UPrimitiveComponent* Component = Overlap.GetComponent();
        if (!Actor || !Component)
        {
            continue;
        }
        // Redirecting comes before the duplicate check, so two parts that pass their damage to one
        // body count as one target. The first overlap accepted for a body supplies the component
        // and hit point.
        Actor = IDamageRedirectorInterface::ResolveDamageTarget(Actor);
        auto* Damageable = Cast<IDamageableInterface>(Actor);
        if (!Damageable || Damageable->IsDeadInterface() || Struck.Contains(Actor))
        {
            continue;
        }
        Struck.Add(Actor);
        FVector Closest;
        // A negative distance means the component has no collision that can be measured, so its
        // location stands in for the hit point.
        if (Component->GetClosestPointOnCollision(Center, Closest) < 0.0f)
        {
            Closest = Component->GetComponentLocation();
        }
        // The normal points from the target back to the centre, and becomes zero when the two
        // points coincide.
        FHitResult Hit(Actor, Component, Closest, (Center - Closest).GetSafeNormal());
        Hit.TraceStart = Center;
        Hit.TraceEnd = Closest;
        // The instigator does not attack itself through its trace handler. With Damage 0 it goes
        // unharmed but stays in the count.
        if (Actor == Instigator)
        {
            if (Damage > 0.0f)
            {
                DamageProperty Property;
                Calculation.MakeDamageProperty(Property, Owner, DamageCalculationContexts());
                Property.AttackDamage = Damage;
                Property.CalculateHitDirection(Actor, Hit);
                DamageResult Outcome;
                Damageable->OnReceiveDamage(Hit, Property, DamageResult(Actor, Property), Outcome);
                // The blast builds up its status effects on the instigator as a hit would.
                auto* Character = Cast<ACharacterBase>(Actor);
                UStatusEffectComponent* StatusEffects = Character ? Character->GetStatusEffectComponent() : nullptr;
                // Outcome is filled by OnReceiveDamage, so this test must follow it.
                if (StatusEffects && ACharacterBase::CanTakeStatusEffect(Outcome))
                {
                    StatusEffects->TakeStatusEffectDamage(Property.StatusEffectDamageData);
                }
            }
            continue;
        }
        if (auto* Attacker = Cast<IAttackableInterface>(Instigator))
        {
            Attacker->OnAttackTraceHit(Hit, Calculation);
        }
    }
    // Counts distinct living targets found, not hits that dealt damage.
    return Struck.Num();
}
