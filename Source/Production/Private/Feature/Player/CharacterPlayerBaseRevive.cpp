// The player's revive forwarders: every operation acts on the revive component (ReviveComp), and
// the death that follows a declined revive.
#include "Feature/Player/CharacterPlayerBase.h"

#include "Animation/AnimMontage.h"
#include "Feature/Player/Animation/DAPlayerFSM.h"
#include "Feature/Player/Component/PlayerReviveComponent.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerReviveDeath, Log, All);

// Queries are registered as Pure, which Blueprint may evaluate as often as it likes, so a function
// listed that way must not change state. The hold operations and the setters stay plain Callable
// and run once at their place in the graph.
void ACharacterPlayerBase::RegisterReviveReflection(TClassBuilder<ACharacterPlayerBase>& Class)
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_FUNCTION(Class, AddReviveGetUpHold, {"Reason"}, Callable);
    REFLECT_FUNCTION(Class, RemoveReviveGetUpHold, {"Reason"}, Callable);
    REFLECT_FUNCTION(Class, GetMaxReviveCharges, {}, Pure);
    REFLECT_FUNCTION(Class, GetReviveChargesRemaining, {}, Pure);
    REFLECT_FUNCTION(Class, SetReviveChargesRemaining, {"Count"}, Callable);
    REFLECT_FUNCTION(Class, IsReviveClaimed, {}, Pure);
    REFLECT_FUNCTION(Class, IsReviving, {}, Pure);
    REFLECT_FUNCTION(Class, IsPerformingRevive, {}, Pure);
    REFLECT_FUNCTION(Class, IsReviveActive, {}, Pure);
    REFLECT_FUNCTION(Class, IsReviveEnabled, {}, Pure);
    REFLECT_FUNCTION(Class, SetReviveEnabled, {"bEnabled"}, Callable);
    REFLECT_FUNCTION(Class, GetReviveCurrentGetUpMontage, {}, Pure);
}

void ACharacterPlayerBase::AddReviveGetUpHold(FName Reason)
{
    if (ReviveComp)
    {
        ReviveComp->AddGetUpHold(Reason);
    }
}

void ACharacterPlayerBase::RemoveReviveGetUpHold(FName Reason)
{
    if (ReviveComp)
    {
        ReviveComp->RemoveGetUpHold(Reason);
    }
}

// Without a revive component the player counts as having zero charges, so callers need no separate
// test for the component. GetReviveChargesRemaining answers the same way.
int32 ACharacterPlayerBase::GetMaxReviveCharges() const
{
    return ReviveComp ? ReviveComp->GetMaxCharges() : 0;
}

int32 ACharacterPlayerBase::GetReviveChargesRemaining() const
{
    return ReviveComp ? ReviveComp->ChargesRemaining : 0;
}

void ACharacterPlayerBase::SetReviveChargesRemaining(int32 Count)
{
    if (ReviveComp)
    {
        ReviveComp->SetChargesRemaining(Count);
    }
}

// Run mode keeps no state of its own here; it writes the same flag as SetReviveEnabled, so
// whichever of the two is called last decides.
void ACharacterPlayerBase::SetReviveRunMode(bool bRunMode)
{
    SetReviveEnabled(bRunMode);
}

void ACharacterPlayerBase::SetReviveMaxChargesOverride(int32 Count)
{
    if (ReviveComp)
    {
        ReviveComp->SetMaxChargesOverride(Count);
    }
}

void ACharacterPlayerBase::ClearReviveMaxChargesOverride()
{
    if (ReviveComp)
    {
        ReviveComp->ClearMaxChargesOverride();
    }
}

// The pointer leads into the component itself. It is null without a component, so test it before
// binding, and don't keep it beyond the component's life. GetReviveEvent and GetReviveGetUpEvent
// follow the same rule.
FOnReviveChargesChanged* ACharacterPlayerBase::GetReviveChargesChangedDelegate() const
{
    return ReviveComp ? &ReviveComp->OnReviveChargesChanged : nullptr;
}

FSimpleMulticastDelegate* ACharacterPlayerBase::GetReviveEvent()
{
    return ReviveComp ? &ReviveComp->ReviveClaimedEvent : nullptr;
}

bool ACharacterPlayerBase::IsReviveClaimed() const
{
    return ReviveComp && ReviveComp->RevivePhase == EPlayerRevivePhase::Claimed;
}

bool ACharacterPlayerBase::IsReviving() const
{
    return ReviveComp && ReviveComp->IsReviving();
}

// Claimed is left out on purpose of this set: in that phase IsReviveClaimed and IsReviveActive are
// true while this is still false. Confirming, for example, gives true here and in IsReviveActive,
// but false in IsReviveClaimed.
bool ACharacterPlayerBase::IsPerformingRevive() const
{
    if (!ReviveComp)
    {
        return false;
    }
    const EPlayerRevivePhase Phase = ReviveComp->RevivePhase;
    return Phase == EPlayerRevivePhase::WaitingForHolds || Phase == EPlayerRevivePhase::Confirming ||
           Phase == EPlayerRevivePhase::Restoring;
}

bool ACharacterPlayerBase::IsReviveActive() const
{
    return ReviveComp && ReviveComp->RevivePhase != EPlayerRevivePhase::Idle;
}

bool ACharacterPlayerBase::IsReviveEnabled() const
{
    return ReviveComp && ReviveComp->bReviveEnabled;
}

// Only the flag changes. RevivePhase is not touched, so IsReviveActive and IsPerformingRevive
// answer as before for a revive already under way.
void ACharacterPlayerBase::SetReviveEnabled(bool bEnabled)
{
    if (ReviveComp)
    {
        ReviveComp->bReviveEnabled = bEnabled;
    }
}

// Reading the decline also clears it, so one decline yields true once; a second call returns false
// until bDeclined is set again. Call it only where the decline is then acted on.
bool ACharacterPlayerBase::ConsumeDeclinedRevive()
{
    if (!ReviveComp || !ReviveComp->bDeclined)
    {
        return false;
    }
    ReviveComp->bDeclined = false;
    return true;
}

void ACharacterPlayerBase::BeginRevive()
{
    if (ReviveComp)
    {
        ReviveComp->BeginRevive();
    }
}

void ACharacterPlayerBase::EndRevive()
{
    if (ReviveComp)
    {
        ReviveComp->FinishRevive();
    }
}

FSimpleMulticastDelegate* ACharacterPlayerBase::GetReviveGetUpEvent() const
{
    return ReviveComp ? &ReviveComp->ReviveGetUpEvent : nullptr;
}

UAnimMontage* ACharacterPlayerBase::GetReviveCurrentGetUpMontage() const
{
    // The data asset takes precedence whenever it is set: its entry is returned even if that is
    // null, and SwappedAnimationAssets is read only when there is no asset at all.
    if (AnimationDataAsset)
    {
        return AnimationDataAsset->GetEntry(&::AnimationAssets::ReviveGetUp);
    }
    return SwappedAnimationAssets.ReviveGetUp;
}

void ACharacterPlayerBase::BroadcastReviveClaimedHit(const FHitResult& HitResult,
                                                     const DamageProperty& Damage, const DamageResult& Result)
{
    // Copies: a listener may start a new hit that rewrites the caller's records.
    const FHitResult HitCopy = HitResult;
    const DamageProperty DamageCopy = Damage;
    const DamageResult ResultCopy = Result;
    OnEventReviveClaimedHit.Broadcast(HitCopy, DamageCopy, ResultCopy);
}

void ACharacterPlayerBase::DieAfterDeclinedRevive()
{
    // Hit points go to zero before the death calls, so code run by them already finds the player
    // without health.
    SetHitPoint(0.0f);
    // The death handling: the causer of the last damage taken is the killer.
    UE_LOG(LogPlayerReviveDeath, Log, TEXT("%s dies after a declined revive (killer %s)"), *GetName(),
           LastTakenDamage.DamageOwner.IsValid() ? *LastTakenDamage.DamageOwner->GetName() : TEXT("none"));
    TArray<AActor*> Killers;
    // The damage owner may no longer exist. Killers then stays empty and the death still goes
    // ahead, without a killer.
    if (AActor* Killer = LastTakenDamage.DamageOwner.Get())
    {
        Killers.Add(Killer);
    }
    HandlePlayerDeath(Killers, true);
    OnDeadInCombat();
}
