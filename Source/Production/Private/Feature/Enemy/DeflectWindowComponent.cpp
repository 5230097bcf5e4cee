/*
 * Keeps a short-lived window in which one matching hit is resolved as a parry or a deflect. Open
 * stores the tags and arms the window, TryResolveHit spends it on the first hit that fits, and
 * Close clears everything. Close is also bound to the owner's pool-end event, so an enemy does not
 * carry an open window past it.
 */
#include "Feature/Enemy/DeflectWindowComponent.h"

#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDeflectWindowComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, Close, {}, FUNC_BlueprintCallable);
}

UDeflectWindowComponent::UDeflectWindowComponent()
{
    PrimaryComponentTick.bCanEverTick = false;
}

UDeflectWindowComponent::UDeflectWindowComponent(const FObjectInitializer& ObjectInitializer)
    : UDeflectWindowComponent()
{
    (void)ObjectInitializer;
}

void UDeflectWindowComponent::BeginPlay()
{
    Super::BeginPlay();
    if (ACharacterAIBase* Enemy = GetOwner<ACharacterAIBase>())
    {
        Enemy->OnPoolEndEventDelegate.AddUniqueDynamic(this, &UDeflectWindowComponent::Close);
    }
}

void UDeflectWindowComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (ACharacterAIBase* Enemy = GetOwner<ACharacterAIBase>())
    {
        Enemy->OnPoolEndEventDelegate.RemoveDynamic(this, &UDeflectWindowComponent::Close);
    }
    Super::EndPlay(EndPlayReason);
}

void UDeflectWindowComponent::Open(const FGameplayTagContainer& InAcceptedTags,
                                   const FGameplayTagContainer& InParryTags)
{
    AcceptedTags = InAcceptedTags;
    // Parry tags are accepted too, otherwise the HasAny test in TryResolveHit would turn them
    // away.
    AcceptedTags.AppendTags(InParryTags);
    ParryTags = InParryTags;
    bWindowOpen = true;
    bWindowUsed = false;
}

void UDeflectWindowComponent::Close()
{
    bWindowOpen = false;
    bWindowUsed = false;
    AcceptedTags.Reset();
    ParryTags.Reset();
}

bool UDeflectWindowComponent::TryResolveHit(const DamageProperty& Damage, EDamageResolve& OutResolve)
{
    if (!bWindowOpen || bWindowUsed)
    {
        return false;
    }
    if (Damage.AttackType != EAttackType::Normal && Damage.AttackType != EAttackType::Heavy)
    {
        return false;
    }
    // Refused hits leave OutResolve untouched and the window unspent.
    if (!Damage.HitTags.HasAny(AcceptedTags))
    {
        return false;
    }
    // Parry wins when a hit carries both kinds of tag.
    OutResolve = Damage.HitTags.HasAny(ParryTags) ? EDamageResolve::Parried : EDamageResolve::Deflected;
    bWindowUsed = true;
    return true;
}
