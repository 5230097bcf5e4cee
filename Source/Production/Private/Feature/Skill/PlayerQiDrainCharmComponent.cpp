/*
 * Grants timed and one-shot charm rewards after a qi drain, feeds them into damage as a bonus, and
 * shows matching effects on the sword. OnQiDrainPerformed checks which charms are active, stores
 * end times and multipliers, starts timers and arms the light attack charm.
 * GetDamageMultiplierBonus reads the end times and the armed flag, while the sword effects follow
 * the timers and that same flag. The light attack charm is spent in two steps: HandleAttackHit
 * marks it as landed, and the next OnPlayerStateTypeChanged disarms it. Sword visibility gates the
 * effects but not the bonuses.
 */
#include "Feature/Skill/PlayerQiDrainCharmComponent.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/Skill/CharmTimedMultiplierSkillConfig.h"
#include "Feature/Skill/PlayerIgniteSkillComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/TimeEffect/WitchTimeSubsystem.h"
#include "Logging/LogMacros.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogQiDrainCharm, Log, All);

IMPLEMENT_CLASS(UPlayerQiDrainCharmComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, QiBulletSwordEffect, CPF_Edit);
    REFLECT_PROPERTY(Class, LightAttackSwordEffect, CPF_Edit);
    REFLECT_PROPERTY(Class, AttackBuffSwordEffect, CPF_Edit);
    REFLECT_PROPERTY(Class, SwordEffectSocket, CPF_Edit);
    REFLECT_PROPERTY(Class, QiBulletSwordEffectComponent, CPF_Transient);
    REFLECT_PROPERTY(Class, LightAttackSwordEffectComponent, CPF_Transient);
    REFLECT_PROPERTY(Class, AttackBuffSwordEffectComponent, CPF_Transient);
    REFLECT_FUNCTION(Class, OnPlayerStateTypeChanged, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnSwordStateChanged, {"bInHand", "bSwordHidden"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ResetCharmBuffs, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnQiDrainPerformed, {}, FUNC_BlueprintCallable);
}

namespace
{
// The values are separate bits, so ReportedMissingEffects can remember several failed effects at
// once: 1 and 4 together are stored as 5.
enum EEffectBit : uint8
{
    QiBulletEffectBit = 1,
    LightAttackEffectBit = 2,
    AttackBuffEffectBit = 4,
};

// The owned level's timed configuration of the charm, else the class defaults.
const UCharmTimedMultiplierSkillConfig& TimedConfig(const USkillManagerSubsystem& Skills, const TCHAR* Charm)
{
    const UCharmTimedMultiplierSkillConfig* Owned = nullptr;
    return Skills.TryGetSkillConfig(FName(Charm), Owned) ? *Owned
                                                         : *GetDefault<UCharmTimedMultiplierSkillConfig>();
}

// Returns 0 without a world. The end times set by ResetCharmBuffs are -1, so a reset buff still
// reads as expired then.
double WorldTime(const UObject& Context)
{
    const UWorld* World = Context.GetWorld();
    return World ? World->GetTimeSeconds() : 0.0;
}
} // namespace

UPlayerQiDrainCharmComponent::UPlayerQiDrainCharmComponent()
    : QiBulletSwordEffect(FSoftObjectPath(
          TEXT("/Game/Collections/VFX/S-C01/CHM_044/NS_CHM_044_Blocking.NS_CHM_044_Blocking"))),
      LightAttackSwordEffect(FSoftObjectPath(
          TEXT("/Game/Collections/VFX/S-C01/CHM_045/NS_CHM_045_Blocking.NS_CHM_045_Blocking"))),
      AttackBuffSwordEffect(FSoftObjectPath(
          TEXT("/Game/Collections/VFX/S-C01/CHM_046/NS_CHM_046_Blocking.NS_CHM_046_Blocking")))
{
}

void UPlayerQiDrainCharmComponent::BeginPlay()
{
    Super::BeginPlay();
    if (ACharacterBase* Owner = Cast<ACharacterBase>(GetOwner()))
    {
        // The handle is kept so that EndPlay can remove exactly this binding.
        AttackHitHandle = Owner->OnAttackHit.AddUObject(this, &UPlayerQiDrainCharmComponent::HandleAttackHit);
    }
}

void UPlayerQiDrainCharmComponent::EndPlay(EEndPlayReason::Type EndPlayReason)
{
    // The timers call back into this component, so they are cleared before it leaves play.
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(QiBulletBuffTimer);
        World->GetTimerManager().ClearTimer(AttackBuffTimer);
    }
    if (ACharacterBase* Owner = Cast<ACharacterBase>(GetOwner()))
    {
        Owner->OnAttackHit.Remove(AttackHitHandle);
    }
    AttackHitHandle.Reset();
    Super::EndPlay(EndPlayReason);
}

// ---- The drain's rewards ------------------------------------------------------------------------------

void UPlayerQiDrainCharmComponent::OnQiDrainPerformed()
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    ACharacterBase* Owner = Cast<ACharacterBase>(GetOwner());
    UWorld* World = GetWorld();
    if (!Skills || !Owner || !World)
    {
        return;
    }
    const double Now = World->GetTimeSeconds();
    FTimerManager& Timers = World->GetTimerManager();
    // Each charm is tested on its own, so one drain can grant several rewards. Another drain moves
    // the end time to a full duration from now instead of adding to the time left.
    if (Skills->IsPassiveSkillTagNameActive(FName(QiBulletBuffCharm)))
    {
        const UCharmTimedMultiplierSkillConfig& Config = TimedConfig(*Skills, QiBulletBuffCharm);
        QiBulletBuffEndTime = Now + Config.Duration;
        QiBulletBuffMultiplier = Config.Multiplier;
        // Setting the same handle again replaces the running timer, so an earlier drain's expiry
        // cannot hide the effect halfway through the renewed buff.
        Timers.SetTimer(QiBulletBuffTimer, this, &UPlayerQiDrainCharmComponent::HandleQiBulletBuffExpired,
                        Config.Duration, false);
    }
    if (Skills->IsPassiveSkillTagNameActive(FName(AttackBuffCharm)))
    {
        const UCharmTimedMultiplierSkillConfig& Config = TimedConfig(*Skills, AttackBuffCharm);
        AttackBuffEndTime = Now + Config.Duration;
        AttackBuffMultiplier = Config.Multiplier;
        Timers.SetTimer(AttackBuffTimer, this, &UPlayerQiDrainCharmComponent::HandleAttackBuffExpired,
                        Config.Duration, false);
    }
    if (Skills->IsPassiveSkillTagNameActive(FName(LightAttackCharm)))
    {
        bLightAttackCharmArmed = true;
    }
    // This must follow the timer and flag changes above, because the effects are chosen from that
    // state.
    UpdateSwordEffects();
    float Ignition = 0.0f;
    // Being active is not enough: the owned level must also carry a float configuration, otherwise
    // the delegate is not called.
    if (Skills->IsPassiveSkillTagNameActive(FName(IgnitionCharm)) &&
        Skills->GetPassiveSkillConfigFloat(FName(IgnitionCharm), Ignition))
    {
        OnBurningBladeIgnition.ExecuteIfBound(Ignition);
    }
    int32 Stacks = 0;
    UPlayerIgniteSkillComponent* Ignite = Owner->FindComponentByClass<UPlayerIgniteSkillComponent>();
    if (Ignite && Skills->IsPassiveSkillTagNameActive(FName(IgniteChargeCharm)) &&
        Skills->GetPassiveSkillConfigInteger(FName(IgniteChargeCharm), Stacks))
    {
        Ignite->AddStacks(Stacks);
    }
}

float UPlayerQiDrainCharmComponent::GetDamageMultiplierBonus(const FGameplayTagContainer& HitTags) const
{
    const double Now = WorldTime(*this);
    float Bonus = AttackBuffEndTime > Now ? AttackBuffMultiplier - 1.0f : 0.0f;
    if (QiBulletBuffEndTime > Now && HitTags.HasTag(TAG_Player_Move_QuickShot))
    {
        Bonus += QiBulletBuffMultiplier - 1.0f;
    }
    if (bLightAttackCharmArmed && HitTags.HasTag(TAG_Player_Move_LATK))
    {
        // Starting at 1 makes the charm add 0 when no configured value can be read.
        float Value = 1.0f;
        if (const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this))
        {
            Skills->GetPassiveSkillConfigFloat(FName(LightAttackCharm), Value);
        }
        Bonus += Value - 1.0f;
    }
    return Bonus;
}

void UPlayerQiDrainCharmComponent::HandleAttackHit(const FHitResult& HitResult, const DamageProperty& Damage,
                                                   const DamageResult& Result)
{
    (void)HitResult;
    // A miss or a perfect dodge does not use up the charm. It stays armed for a later light
    // attack.
    if (bLightAttackCharmArmed && Result.Resolve != EDamageResolve::Miss &&
        Result.Resolve != EDamageResolve::DodgePerfect && Damage.HitTags.HasTag(TAG_Player_Move_LATK))
    {
        bLightAttackCharmLanded = true;
    }
}

// The charm is spent at the state change and not at the hit, so further light attack hits before
// that change still get the bonus. Without a landed hit, changing state leaves the charm armed.
void UPlayerQiDrainCharmComponent::OnPlayerStateTypeChanged()
{
    if (!bLightAttackCharmLanded)
    {
        return;
    }
    bLightAttackCharmArmed = false;
    bLightAttackCharmLanded = false;
    HideEffect(LightAttackSwordEffectComponent);
}

void UPlayerQiDrainCharmComponent::OnSwordStateChanged(bool bInHand, bool bSwordHidden)
{
    bSwordEffectsAllowed = bInHand && !bSwordHidden;
    UpdateSwordEffects();
}

// Timers are cleared before the effects are updated, because UpdateSwordEffects would otherwise
// still find them running and keep the effects on.
void UPlayerQiDrainCharmComponent::ResetCharmBuffs()
{
    QiBulletBuffEndTime = -1.0;
    AttackBuffEndTime = -1.0;
    bLightAttackCharmArmed = false;
    bLightAttackCharmLanded = false;
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(QiBulletBuffTimer);
        World->GetTimerManager().ClearTimer(AttackBuffTimer);
    }
    UpdateSwordEffects();
}

// Just the effect needs ending here; the bonus ends by itself once the world time reaches the
// stored end time.
void UPlayerQiDrainCharmComponent::HandleQiBulletBuffExpired()
{
    HideEffect(QiBulletSwordEffectComponent);
}

void UPlayerQiDrainCharmComponent::HandleAttackBuffExpired()
{
    HideEffect(AttackBuffSwordEffectComponent);
}

// ---- Sword effects ------------------------------------------------------------------------------------

void UPlayerQiDrainCharmComponent::UpdateSwordEffects()
{
    // Effects are derived anew from timers and flag, so the call can be repeated after a change of
    // buffs or of sword state.
    const UWorld* World = GetWorld();
    const auto Runs = [World](FTimerHandle Handle)
    {
        return World && World->GetTimerManager().TimerExists(Handle) &&
               !World->GetTimerManager().IsTimerPaused(Handle);
    };
    ShowEffect(QiBulletSwordEffectComponent, QiBulletSwordEffect, Runs(QiBulletBuffTimer), QiBulletEffectBit);
    ShowEffect(LightAttackSwordEffectComponent, LightAttackSwordEffect, bLightAttackCharmArmed,
               LightAttackEffectBit);
    ShowEffect(AttackBuffSwordEffectComponent, AttackBuffSwordEffect, Runs(AttackBuffTimer),
               AttackBuffEffectBit);
}

void UPlayerQiDrainCharmComponent::HideEffect(UNiagaraComponent* Component) const
{
    if (!Component)
    {
        return;
    }
    // With the sword visible, the particles already emitted may fade out. With it hidden or out of
    // the hand, they must vanish at once.
    bSwordEffectsAllowed ? Component->Deactivate() : Component->DeactivateImmediate();
}

// Component is a reference to the caller's stored pointer, so the first spawn fills it and later
// calls reuse that component. Unwanted or disallowed effects go to HideEffect, which accepts null
// when nothing was ever spawned.
void UPlayerQiDrainCharmComponent::ShowEffect(UNiagaraComponent*& Component,
                                              const TSoftObjectPtr<UNiagaraSystem>& System, bool bWanted,
                                              uint8 EffectBit)
{
    if (!bWanted || !bSwordEffectsAllowed)
    {
        HideEffect(Component);
        return;
    }
    if (Component)
    {
        // An effect that is already running is left alone, so a repeated update does not restart
        // it visibly.
        if (!Component->IsActive())
        {
            Component->Activate(true);
        }
        return;
    }
    const ACharacter* Owner = Cast<ACharacter>(GetOwner());
    USkeletalMeshComponent* Mesh = Owner ? Owner->GetMesh() : nullptr;
    if (!Mesh || System.IsNull())
    {
        return;
    }
    UNiagaraSystem* Template = System.LoadSynchronous();
    if (!Template)
    {
        // The bit limits the warning to one per effect and component, although each later update
        // tries the load again.
        if ((ReportedMissingEffects & EffectBit) == 0)
        {
            ReportedMissingEffects |= EffectBit;
            UE_LOG(LogQiDrainCharm, Warning,
                   TEXT("%s: the sword effect %s cannot be loaded; it is not shown"), *GetName(),
                   *System.ToString());
        }
        return;
    }
    Component = UWitchTimeSubsystem::SpawnCustomSystemAttached(
        Template, Mesh, SwordEffectSocket, FVector::ZeroVector, FRotator::ZeroRotator,
        EAttachLocation::SnapToTarget, false, true, ENCPoolMethod::None, true, true);
}
