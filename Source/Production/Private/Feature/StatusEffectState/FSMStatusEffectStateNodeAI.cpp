/*
 * Runs the enemy side of four active effects: burn, freeze, poison and status attack. Each state
 * reads its profile config when it begins, then acts through the enemy character and the
 * status-effect component. Burn and poison deal damage on a tick clock, freeze broadcasts start
 * and end events, and status attack listens to the enemy's hits. The base class owns duration and
 * expiry, so its begin and update run first and its end runs last.
 */
#include "Feature/StatusEffectState/FSMStatusEffectStateNodeAI.h"

#include "Engine/HitResult.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "Feature/StatusEffect/StatusEffectInterface.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

#include <limits>

IMPLEMENT_CLASS(UFSMStatusEffectStateNodeAIBurn, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bPlayAnimationOnStart, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnStatusEffectAIBurnTick, {}, FUNC_BlueprintEvent);
}

IMPLEMENT_CLASS(UFSMStatusEffectStateNodeAIFreeze, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMStatusEffectStateNodeAIPoison, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnStatusEffectAIPoisonTick, {}, FUNC_BlueprintEvent);
}

IMPLEMENT_CLASS(UFSMStatusEffectStateNodeAIStatusAttack, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TypeTagToApply, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnEventFinalizeProcessDamage, {"HitResult", "DamageProperty", "DamageResult"},
                     FUNC_None);
}

// ---- Shared status-attack rules ---------------------------------------------------------------------

namespace
{
// The resolve value is a bit position: value 3 tests the mask 8. Values of 32 and up are refused
// first, because shifting a 32-bit number that far is undefined.
bool HasResolveBit(int32 Flags, uint8 Resolve)
{
    return Resolve < 32 && (static_cast<uint32>(Flags) & (1u << Resolve)) != 0;
}
} // namespace

// Makes two independent decisions for one hit: whether the target gets the effect, and whether the
// hit uses up the limit. Each has its own resolve mask, so a hit can count without applying
// anything, or apply without counting.
void FStatusAttackRules::HandleHit(const FHitResult& HitResult, const DamageResult& Result,
                                   const FGameplayTag& TypeTagToApply, int32& RemainingHitCount,
                                   UStatusEffectComponent* Own, const FGameplayTag& TypeTag) const
{
    const uint8 Resolve = static_cast<uint8>(Result.Resolve);
    if ((!Result.bIsProjectileAttack || bApplyOnProjectileAttack) &&
        HasResolveBit(ApplyDamageResolveFlags, Resolve))
    {
        // A missing actor, or one without the interface, only skips the application; the hit may
        // still count below.
        const IStatusEffectInterface* Target = Cast<IStatusEffectInterface>(HitResult.GetActor());
        if (UStatusEffectComponent* Component = Target ? Target->GetStatusEffectComponent() : nullptr)
        {
            StatusEffectApplicationData Application;
            Application.TypeTag = TypeTagToApply;
            Application.bForceActivate = bApplyForceActivate;
            Component->OnStatusEffectApplied.Broadcast(Application);
        }
    }
    if (!bUseHitCountLimit || !HasResolveBit(HitCountDamageResolveFlags, Resolve))
    {
        return;
    }
    --RemainingHitCount;
    // With 2 hits left, the first counted hit leaves 1 and the effect goes on; the second leaves 0
    // and deactivates it. A limit of 0 ends on the first counted hit as well.
    if (RemainingHitCount < 1 && Own)
    {
        Own->DeactivateStatusEffect(TypeTag);
    }
}

// ---- Burn -------------------------------------------------------------------------------------------

void UFSMStatusEffectStateNodeAIBurn::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    const auto* Found = GetConfig<StatusEffectProfileConfigAIBurn>();
    // Without a matching profile config the defaults are copied, so later code can read Config
    // without a check.
    Config = Found ? *Found : StatusEffectProfileConfigAIBurn();
    TickClock.Start(Config.TickDuration, HasTicks(Config.TickDuration));
    LoopAnimationRemaining = Config.LoopAnimationDuration;
    TickDamage = Config.TickDamage;
    bUseLoopAnimation = Config.bUseLoopAnimation;
    bCanResumeLoopAnimation = Config.bCanResumeLoopAnimation;
    bLoopAnimationDone = false;
    if (ACharacterAIBase* Enemy = GetCharacterAI())
    {
        // The guard stays down for as long as the enemy burns.
        Enemy->SetTemporaryGuardDown(std::numeric_limits<float>::max());
    }
}

void UFSMStatusEffectStateNodeAIBurn::OnStateUpdate_Implementation(float DeltaSeconds)
{
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    ACharacterAIBase* Enemy = GetCharacterAI();
    // The base update may just have deactivated the effect, so the state is checked after it and
    // before any damage.
    if (!Enemy || !IsActive())
    {
        return;
    }
    // One update deals at most one tick, however long the frame was. The script event goes out
    // before the damage.
    if (TickClock.Advance(DeltaSeconds))
    {
        OnStatusEffectAIBurnTick();
        Enemy->AITakeHitPointDamage(TickDamage, false);
    }
    UpdateBurnMontage(DeltaSeconds);
}

// Retries each update until bLoopAnimationDone is set, since ForceBurnMontage refuses while the
// enemy is busy. Without looping, the first accepted request finishes the job. With looping and
// bCanResumeLoopAnimation, the montage is requested again whenever the enemy is back in Idle,
// until the loop time runs out and the end section is requested.
void UFSMStatusEffectStateNodeAIBurn::UpdateBurnMontage(float DeltaSeconds)
{
    if (bLoopAnimationDone)
    {
        return;
    }
    if (!bUseLoopAnimation)
    {
        bLoopAnimationDone = TryPlayBurnMontage();
        return;
    }
    LoopAnimationRemaining -= DeltaSeconds;
    if (LoopAnimationRemaining <= 0.0f)
    {
        bLoopAnimationDone = true;
        PlayBurnMontageEnd();
    }
    else if (TryPlayBurnMontage() && !bCanResumeLoopAnimation)
    {
        bLoopAnimationDone = true;
    }
}

void UFSMStatusEffectStateNodeAIBurn::OnStateEnd_Implementation()
{
    if (ACharacterAIBase* Enemy = GetCharacterAI())
    {
        Enemy->ClearTemporaryGuardDown();
        // An effect that ends before its loop time still has to request the end section; the flag
        // keeps it from being requested twice.
        if (bUseLoopAnimation && !bLoopAnimationDone)
        {
            bLoopAnimationDone = true;
            PlayBurnMontageEnd();
        }
    }
    Super::OnStateEnd_Implementation();
}

bool UFSMStatusEffectStateNodeAIBurn::TryPlayBurnMontage()
{
    return bPlayAnimationOnStart && ForceBurnMontage(NAME_None, false);
}

void UFSMStatusEffectStateNodeAIBurn::PlayBurnMontageEnd()
{
    if (bPlayAnimationOnStart)
    {
        ForceBurnMontage(EndSectionName, true);
    }
}

// Returns true once the request is broadcast, which does not prove that a montage plays. A start
// needs the Idle state, so it is not repeated every update during a forced montage. The end
// section is also accepted in ForcePlayAnimMontage, where a running loop could otherwise not be
// ended.
bool UFSMStatusEffectStateNodeAIBurn::ForceBurnMontage(FName SectionName, bool bAcceptForcedMontageState)
{
    ACharacterAIBase* Enemy = GetCharacterAI();
    UAnimMontage* Montage = Enemy ? Enemy->GetBurnAnimMontage() : nullptr;
    if (!Montage)
    {
        return false;
    }
    const EFSMAIStateType State = Enemy->GetCurrentStateType();
    if (State != EFSMAIStateType::Idle &&
        !(bAcceptForcedMontageState && State == EFSMAIStateType::ForcePlayAnimMontage))
    {
        return false;
    }
    ForcePlayAnimMontageParams Params;
    Params.AnimMontage = Montage;
    Params.SectionName = SectionName;
    Params.Priority = 1;
    Params.bSetTransform = false;
    Params.Transform = FTransform::Identity;
    Enemy->OnForcePlayAnimMontageEvent.Broadcast(Params);
    return true;
}

void UFSMStatusEffectStateNodeAIBurn::OnStatusEffectAIBurnTick()
{
    DispatchScriptEvent(this, TEXT("OnStatusEffectAIBurnTick"));
}

// ---- Freeze -----------------------------------------------------------------------------------------

void UFSMStatusEffectStateNodeAIFreeze::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    const auto* Found = GetConfig<StatusEffectProfileConfigAIFreeze>();
    Config = Found ? *Found : StatusEffectProfileConfigAIFreeze();
    if (UStatusEffectComponent* Component = GetStatusEffectComponent())
    {
        // Stored before OnStartFreeze is broadcast, so the component has the new data when
        // listeners run.
        Component->SetAIFreezeData(Config.FreezeData);
    }
    if (ACharacterAIBase* Enemy = GetCharacterAI())
    {
        Enemy->OnStartFreeze.Broadcast();
    }
}

void UFSMStatusEffectStateNodeAIFreeze::OnStateUpdate_Implementation(float DeltaSeconds)
{
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    // The base update sets bExpired when the time runs out, so a freeze removed early sends no
    // OnEndFreeze from here.
    if (!bExpired)
    {
        return;
    }
    if (ACharacterAIBase* Enemy = GetCharacterAI())
    {
        Enemy->OnEndFreeze.Broadcast(false);
    }
}

// ---- Poison -----------------------------------------------------------------------------------------

void UFSMStatusEffectStateNodeAIPoison::OnStateBegin_Implementation()
{
    // Has to come first: it sets ActiveDuration, which PerTick needs below.
    Super::OnStateBegin_Implementation();
    const auto* Config = GetConfig<StatusEffectProfileConfigAIPoison>();
    // A missing config gives a tick length of 0, so the poison has no ticks and deals no damage.
    const float TickDuration = Config ? Config->TickDuration : 0.0f;
    TotalDamage = Config ? Config->TotalDamage : 0.0f;
    TickClock.Start(TickDuration, HasTicks(TickDuration));
    DamagePerTick = PerTick(TotalDamage, TickDuration);
}

void UFSMStatusEffectStateNodeAIPoison::OnStateUpdate_Implementation(float DeltaSeconds)
{
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    if (!IsActive() || !TickClock.Advance(DeltaSeconds))
    {
        return;
    }
    OnStatusEffectAIPoisonTick();
    if (ACharacterAIBase* Enemy = GetCharacterAI())
    {
        Enemy->AITakeHitPointDamage(DamagePerTick, false);
    }
}

void UFSMStatusEffectStateNodeAIPoison::OnStatusEffectAIPoisonTick()
{
    DispatchScriptEvent(this, TEXT("OnStatusEffectAIPoisonTick"));
}

// ---- Status attack ----------------------------------------------------------------------------------

void UFSMStatusEffectStateNodeAIStatusAttack::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    const auto* Found = GetConfig<StatusEffectProfileConfigAIStatusAttack>();
    Config = Found ? *Found : StatusEffectProfileConfigAIStatusAttack();
    if (Config.bUseHitCountLimit)
    {
        RemainingHitCount = Config.HitCountLimit;
    }
    bAddedCharacterType = false;
    ACharacterAIBase* Enemy = GetCharacterAI();
    if (!Enemy)
    {
        return;
    }
    FinalizeProcessDamageHandle = Enemy->OnAttackHit.AddUObject(
        this, &UFSMStatusEffectStateNodeAIStatusAttack::OnEventFinalizeProcessDamage);
    // The type is added only if the enemy lacks it, and the flag remembers that. Otherwise
    // OnStateEnd would take away a type the enemy had before the effect.
    if (Config.CharacterType.IsValid() && !Enemy->ContainsCharacterType(Config.CharacterType))
    {
        Enemy->AddCharacterType(Config.CharacterType);
        bAddedCharacterType = true;
    }
}

void UFSMStatusEffectStateNodeAIStatusAttack::OnEventFinalizeProcessDamage(const FHitResult& HitResult,
                                                                           const DamageProperty& Damage,
                                                                           const DamageResult& Result)
{
    (void)Damage;
    if (Result.bCanApplyStatusAttack)
    {
        // TypeTagToApply is the effect given to the target, while TypeTag is this state's own
        // effect, deactivated when the hit limit is used up.
        FStatusAttackRules::Of(Config).HandleHit(HitResult, Result, TypeTagToApply, RemainingHitCount,
                                                 GetStatusEffectComponent(), TypeTag);
    }
}

void UFSMStatusEffectStateNodeAIStatusAttack::OnStateEnd_Implementation()
{
    if (ACharacterAIBase* Enemy = GetCharacterAI())
    {
        // Without this removal, hits landed after the effect ended would still apply and count.
        Enemy->OnAttackHit.Remove(FinalizeProcessDamageHandle);
        if (bAddedCharacterType)
        {
            Enemy->RemoveCharacterType(Config.CharacterType);
        }
    }
    FinalizeProcessDamageHandle.Reset();
    bAddedCharacterType = false;
    Super::OnStateEnd_Implementation();
}
