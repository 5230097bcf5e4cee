/*
 * Base for actors that deal damage by overlap: it holds what the damage is and who deals it, and
 * gives subclasses hooks to act on. An overlap event reaches OnComponentBeginOverlap, which passes
 * it on to the virtual HandleBeginOverlap. Tick drives UpdateCollision in the same way. The damage
 * is described either by DamageTag or by a ready DamageCalculation, and GetAttacker names the
 * actor it is credited to.
 */
#include "Feature/Bullet/BulletAttackCollisionBase.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/ProjectileMovementComponent.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(ABulletAttackCollisionBase, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bIsDrawDebugCollision, Edit);
    REFLECT_PROPERTY(Class, AttackHitNames, Edit);
    REFLECT_PROPERTY(Class, ProjectileMovementComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, DamageTag, Edit);
    REFLECT_PROPERTY(Class, DamageCalculationOverrideContext, Edit);
    REFLECT_PROPERTY(Class, DamageCalculation, Edit);
    REFLECT_PROPERTY(Class, DamageOwner, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetDamageCollision, {},
                     FUNC_BlueprintEvent | FUNC_Event | FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(
        Class, OnComponentBeginOverlap,
        {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"});
    REFLECT_FUNCTION(Class, HasValidDamageTag, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

ABulletAttackCollisionBase::ABulletAttackCollisionBase()
{
    PrimaryActorTick.bCanEverTick = true;
    ProjectileMovementComp =
        CreateDefaultSubobject<UProjectileMovementComponent>(TEXT("ProjectileMovementComponent"));
    // The movement component starts inactive and with its tick disabled, so creating the actor
    // sets nothing in motion through it.
    ProjectileMovementComp->SetAutoActivate(false);
    ProjectileMovementComp->PrimaryComponentTick.bCanEverTick = false;
}

// A script override answers first; the native answer is used only when the dispatch reports that
// no script handled the call.
UPrimitiveComponent* ABulletAttackCollisionBase::GetDamageCollision() const
{
    UPrimitiveComponent* Result = nullptr;
    if (DispatchScriptEventWithResult(this, TEXT("GetDamageCollision"), Result))
    {
        return Result;
    }
    return GetDamageCollision_Implementation();
}

// Null when the actor has no root or its root is not a primitive, so callers check the result
// before binding to it.
UPrimitiveComponent* ABulletAttackCollisionBase::GetDamageCollision_Implementation() const
{
    return Cast<UPrimitiveComponent>(GetRootComponent());
}

void ABulletAttackCollisionBase::SetCollisionDamage(const ::DamageCalculation& InDamage,
                                                    bool bSetProjectileDamageOwner)
{
    // The tag is cleared because a valid tag takes precedence over DamageCalculation in the custom
    // shape's GetDamageCalculationToApply; a leftover tag would hide the damage set here.
    DamageTag = FGameplayTag();
    DamageCalculation = InDamage;
    if (bSetProjectileDamageOwner)
    {
        DamageCalculation.ProjectileDamageOwnerActor = this;
    }
}

// Does nothing at this level; ABulletAttackCollisionCustomShape overrides it to filter the actor
// and deal the damage.
void ABulletAttackCollisionBase::HandleBeginOverlap(AActor* OtherActor, UPrimitiveComponent* OtherComp,
                                                    const FHitResult& SweepResult, bool bFromSweep)
{
    (void)OtherActor;
    (void)OtherComp;
    (void)SweepResult;
    (void)bFromSweep;
}

void ABulletAttackCollisionBase::OnComponentBeginOverlap(UPrimitiveComponent* OverlappedComponent,
                                                         AActor* OtherActor, UPrimitiveComponent* OtherComp,
                                                         int32 OtherBodyIndex, bool bFromSweep,
                                                         const FHitResult& SweepResult)
{
    (void)OverlappedComponent;
    (void)OtherBodyIndex;
    HandleBeginOverlap(OtherActor, OtherComp, SweepResult, bFromSweep);
}

AActor* ABulletAttackCollisionBase::GetAttacker() const
{
    // An explicit DamageOwner wins; once it is unset or destroyed, the actor's owner takes its
    // place. The result can still be null.
    return DamageOwner.IsValid() ? DamageOwner.Get() : GetOwner();
}

void ABulletAttackCollisionBase::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    UpdateCollision(DeltaSeconds);
}
