// The player's answers to the interfaces other systems talk to actors through (interactor, skill
// manager, stat progression, attackable), its overrides of the character base's hooks, the rescue
// of a lethal hit (burning buff or revive charge), the passive burn build-up, and small queries.
#include "Feature/Player/CharacterPlayerBase.h"

#include "Components/CapsuleComponent.h"
#include "Feature/Attackable/InteractableActorBase.h"
#include "Feature/Camera/PlayerSpringArmComponent.h"
#include "Feature/EnemyAI/PlayerTargetedByEnemiesComponent.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/HitModel/AttackHitEffectDataAsset.h"
#include "Feature/Interactable/InteractableInterface.h"
#include "Feature/Interactable/InteractorComponent.h"
#include "Feature/Player/Component/PlayerReviveComponent.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Input/InputBufferComponent.h"
#include "Feature/Player/PlayerAimBulletTimeComponent.h"
#include "Feature/Player/PlayerStatProgressionComponent.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"
#include "Feature/Player/Targeting/TemporaryLockTargetComponent.h"
#include "Feature/Skill/PlayerQiDrainCharmComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

namespace
{
// The passive that hardens the player's defence and lowers its incoming damage during an ignite
// skill, and the one that lets the burning buff save the player once.
constexpr const TCHAR* IgniteSkillDefencePassive = TEXT("Passive_PSV_B_2_2");
constexpr const TCHAR* BurningBuffRescuePassive = TEXT("Passive_PSV_A_6_1");
// The ignite gauge left after the burning buff's rescue (just above empty).
constexpr float RescueIgniteValue = 0.0001f;

// A missing skill manager counts as the passive being inactive. A true result therefore also
// proves that USkillManagerSubsystem::Get found a manager, which CalculateIncomingDamage relies
// on.
bool IsPassiveActive(const UObject* WorldContext, const TCHAR* RowName)
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(WorldContext);
    return Skills && Skills->IsPassiveSkillTagNameActive(FName(RowName));
}
} // namespace

// Exposes these members to Blueprint by name and declares the interfaces the class answers to.
// Functions marked pure have no execution pin in a Blueprint graph, so just queries without side
// effects belong there. A renamed member changes the name that content refers to.
void ACharacterPlayerBase::RegisterOverridesReflection(TClassBuilder<ACharacterPlayerBase>& Class)
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, InteractableObjectsActors, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ActiveDeadInCombatCutSceneDataTable, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, IsInteracting, {}, Pure);
    REFLECT_FUNCTION(Class, HasLockingTarget, {}, Pure);
    REFLECT_FUNCTION(Class, GetTargetingEnemyCount, {}, Pure);
    REFLECT_FUNCTION(Class, IsTargetedByEnemies, {}, Pure);
    REFLECT_FUNCTION(Class, IsTargetableByEnemies, {}, Pure);
    REFLECT_FUNCTION(Class, OnTriggerPreventFatalDamage, {}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, TryAddMovementInput, {"Direction"}, Callable);
    Class.Interface<IInteractorInterface>();
    Class.Interface<IInteractingOwnerInterface>();
    Class.Interface<ISkillManagerInterface>();
    Class.Interface<IPlayerStatProgressionInterface>();
    Class.Interface<ICrowdAgentInterface>();
}

// ---- Interfaces ------------------------------------------------------------------------------------

void ACharacterPlayerBase::OnInteractableEntered(AActor* Actor)
{
    bHasInteractableActors = true;
    // The list doesn't check for an entry that is already there, so an actor that enters twice is
    // listed twice. The exit handler removes all of its entries at once.
    InteractableObjectsActors.Add(Actor);
}

// Ends the interaction first and then takes the actor off the list, so the actor is still listed
// while its OnEndInteract runs.
void ACharacterPlayerBase::OnInteractableExited(AActor* Actor)
{
    if (Actor && Cast<IInteractableInterface>(Actor))
    {
        IInteractableInterface::Execute_OnEndInteract(Actor, this);
    }
    const TWeakObjectPtr<AActor> Entry(Actor);
    InteractableObjectsActors.RemoveAll([&Entry](const TWeakObjectPtr<AActor>& Listed)
                                        { return Listed == Entry; });
    // The flag follows the list and falls when the last entry has gone. IsInteracting tests it
    // before it looks at the hovering actors.
    if (InteractableObjectsActors.IsEmpty())
    {
        bHasInteractableActors = false;
    }
}

// Crowd navigation gets the position at the feet. Without a movement component it falls back to
// the root component's location, and without a root to the zero vector.
FVector ACharacterPlayerBase::GetCrowdAgentLocation() const
{
    if (GetCharacterMovementComponentBase())
    {
        return GetCharacterFeetLocation();
    }
    const USceneComponent* Root = GetRootComponent();
    return Root ? Root->GetComponentLocation() : FVector::ZeroVector;
}

FVector ACharacterPlayerBase::GetCrowdAgentVelocity() const
{
    const UCharacterMovementComponent* Movement = GetCharacterMovement();
    return Movement ? Movement->Velocity : GetVelocity();
}

void ACharacterPlayerBase::GetCrowdAgentCollisions(float& CylinderRadius, float& CylinderHalfHeight) const
{
    const UCharacterMovementComponent* Movement = GetCharacterMovement();
    // The size comes from the component the movement really moves. If that isn't a capsule, both
    // outputs are set to 0, so the caller never reads uninitialized values.
    const UCapsuleComponent* Capsule =
        Movement ? Cast<UCapsuleComponent>(Movement->UpdatedComponent) : nullptr;
    CylinderRadius = Capsule ? Capsule->GetScaledCapsuleRadius() : 0.0f;
    CylinderHalfHeight = Capsule ? Capsule->GetScaledCapsuleHalfHeight() : 0.0f;
}

float ACharacterPlayerBase::GetCrowdAgentMaxSpeed() const
{
    const UCharacterMovementComponent* Movement = GetCharacterMovement();
    return Movement ? Movement->MaxWalkSpeed : 0.0f;
}

// Scales a hit effect with the camera distance, if its data asks for it. With a base arm length of
// 400, an arm of 300 gives 0.75 on all three axes.
FVector ACharacterPlayerBase::GetHitEffectScale(const AttackHitEffectData& Data) const
{
    if (!Data.bScaleByCameraSpringArmLength)
    {
        return FVector(1.0, 1.0, 1.0);
    }
    const double Length = SpringArmCameraComp ? SpringArmCameraComp->TargetArmLength : 0.0;
    // The zero test prevents a division by zero. A base length of 0 or a missing spring arm gives
    // a scale of 0.
    const double Scale = BaseCameraArmLength != 0.0f ? Length / BaseCameraArmLength : 0.0;
    return FVector(Scale, Scale, Scale);
}

// ---- Character-base overrides ------------------------------------------------------------------------

ECharacterDefendFlag ACharacterPlayerBase::GetDefendState(const FGameplayTagContainer& HitTags) const
{
    const ECharacterDefendFlag State = Super::GetDefendState(HitTags);
    if (CurrentStateType != EFSMPlayerStateType::IgniteSkill ||
        !IsPassiveActive(this, IgniteSkillDefencePassive))
    {
        return State;
    }
    switch (State)
    {
    case ECharacterDefendFlag::None:
        return ECharacterDefendFlag::SuperArmor;
    case ECharacterDefendFlag::SuperArmor:
        return ECharacterDefendFlag::SuperArmor2;
    default:
        return ECharacterDefendFlag::Invulnerable;
    }
}

// The temporary lock comes first, then the hard lock, then the soft lock. The order matters
// because several of them can hold a target at the same time.
AActor* ACharacterPlayerBase::GetAttackingTarget() const
{
    if (TemporaryLockTargetComp && TemporaryLockTargetComp->HasLockingTarget())
    {
        return TemporaryLockTargetComp->GetLockingTarget();
    }
    if (LockTargetComp && LockTargetComp->HasLockingTarget())
    {
        return LockTargetComp->GetLockingTarget();
    }
    if (SoftLockPlayerComp && SoftLockPlayerComp->HasSoftLockTarget())
    {
        return SoftLockPlayerComp->GetSoftLockTarget();
    }
    return nullptr;
}

// Needs all three components to exist before it looks at their targets, while GetAttackingTarget
// tests each component by itself.
bool ACharacterPlayerBase::HasAttackingTarget() const
{
    return LockTargetComp && SoftLockPlayerComp && TemporaryLockTargetComp &&
           (LockTargetComp->HasLockingTarget() || SoftLockPlayerComp->HasSoftLockTarget() ||
            TemporaryLockTargetComp->HasLockingTarget());
}

void ACharacterPlayerBase::SetHitPoint(float Value)
{
    // The base class stores the value first. The code below reads HitPoint back and never uses the
    // raw argument.
    Super::SetHitPoint(Value);
    if (TargetedByEnemiesComponent)
    {
        // Tracking stays on just above the minimum. IsTargetableByEnemies reads this state, so a
        // player at the minimum is no longer offered as a target.
        TargetedByEnemiesComponent->SetTrackingEnabled(HitPoint.Value > HitPoint.MinValue);
    }
    if (AControllerPlayerBase* Controller = GetPlayerController())
    {
        Controller->UpdateHealth(HitPoint.Value, HitPoint.MaxValue, false);
    }
}

void ACharacterPlayerBase::ResetCharacter()
{
    Super::ResetCharacter();
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    // Without a game instance the reset ends after the base class's part, and none of the flags
    // below are touched.
    if (!GameInstance)
    {
        return;
    }
    // Hit points are refilled just when there is no save data or the save is new. With an existing
    // save they keep the value they have at this point.
    if (!GameInstance->GetCurrentSaveGameData() || GameInstance->IsNewGameSave())
    {
        HitPoint.ResetValue(true);
    }
    if (QiDrainCharmComponent)
    {
        QiDrainCharmComponent->ResetCharmBuffs();
    }
    if (AimBulletTimeComponent)
    {
        AimBulletTimeComponent->StopSlowTime();
    }
    bIsDeadInCombat = false;
    bIsPlayingDeadByTriggerBoxCutscene = false;
    // Both rescue flags go back together. CheckPreventFatalDamage can't succeed again until
    // bPreventFatalArmed has been set anew.
    bPreventFatalArmed = false;
    bPreventFatalUsed = false;
    bIsPlayingBlendAnimation = false;
    ActiveDeadInCombatCutSceneDataTable = nullptr;
    // The refill above writes to HitPoint directly and bypasses SetHitPoint, so the tracking state
    // has to be brought in line here.
    if (TargetedByEnemiesComponent)
    {
        TargetedByEnemiesComponent->SetTrackingEnabled(HitPoint.Value > HitPoint.MinValue);
    }
}

// Tells whether a hit would kill, without changing anything. It uses the same damage formula and
// the same burning-buff test as the real rescue, so those have to stay in step. A revive charge
// isn't considered, as finding one out means claiming it.
bool ACharacterPlayerBase::PredictLethalDamage(const DamageProperty& Damage) const
{
    const float Incoming = CalculateIncomingDamage(Damage);
    return Incoming > 0.0f && CanTakeHitPointDamage() && !CheckPreventFatalDamage(Incoming) && CanDie() &&
           Incoming >= HitPoint.Value;
}

void ACharacterPlayerBase::OnHitEffectSpawned(UNiagaraComponent* Component, const DamageResult& Result)
{
    // Just effects of quick-shot hits are exempted from the aim's slow time.
    if (AimBulletTimeComponent && Result.HitTags.HasTag(TAG_Player_Move_QuickShot))
    {
        AimBulletTimeComponent->ExemptSpawnedActor(Component);
    }
}

void ACharacterPlayerBase::DoSmokedEffect()
{
    // Applies to the Walk smoke type alone. The toggle is set just when it is off, so repeated
    // calls change nothing.
    if (InputBufferComp && GetCurrentSmokedSmokeType() == ESmokeType::Walk &&
        !InputBufferComp->IsWalkToggle())
    {
        InputBufferComp->SetWalkToggle(true);
    }
}

void ACharacterPlayerBase::OnStopSmokedEffect()
{
    if (InputBufferComp)
    {
        InputBufferComp->SetWalkToggle(false);
    }
}

void ACharacterPlayerBase::TryAddMovementInput(FVector Direction)
{
    // Movement is accepted in the Idle state or while sprinting, and dropped silently otherwise.
    if (CurrentStateType != EFSMPlayerStateType::Idle && !IsSprinting())
    {
        return;
    }
    AddMovementInput(Direction, 1.0f, false);
}

// ---- Lethal-hit rescue ----------------------------------------------------------------------------

float ACharacterPlayerBase::CalculateIncomingDamage(const DamageProperty& Damage) const
{
    if (Damage.bIsRawHitPointDamage)
    {
        return Damage.AttackDamage;
    }
    float Factor = 1.0f;
    if (CurrentStateType == EFSMPlayerStateType::IgniteSkill &&
        IsPassiveActive(this, IgniteSkillDefencePassive))
    {
        // The manager needs no null test here, because IsPassiveActive returns true just when it
        // has found one.
        float Value = 0.0f;
        USkillManagerSubsystem::Get(this)->GetPassiveSkillConfigFloat(FName(IgniteSkillDefencePassive),
                                                                      Value);
        // The configured value is counted from 2, so 1 leaves the damage as it is and larger
        // values lower it. A value of 1.25 gives a factor of 0.75, and 50 damage becomes 37.5,
        // rounded down to 37.
        Factor = 2.0f - Value;
    }
    return FMath::FloorToFloat(Factor * Damage.AttackDamage);
}

// A pure test for the burning buff's rescue: the hit must be lethal, the passive active, the
// rescue armed and the buff running. It spends nothing, which lets PredictLethalDamage ask too.
bool ACharacterPlayerBase::CheckPreventFatalDamage(float Damage) const
{
    return Damage >= HitPoint.Value && IsPassiveActive(this, BurningBuffRescuePassive) &&
           bPreventFatalArmed && bIsBurningBuffActive;
}

// Tries to survive a hit that would take all hit points, and returns true if it did. The burning
// buff is asked first, so a revive charge isn't claimed while the buff can save the player.
bool ACharacterPlayerBase::TryRescueLethalHit(float IncomingDamage)
{
    if (IncomingDamage < HitPoint.Value)
    {
        return false;
    }
    if (CheckPreventFatalDamage(IncomingDamage))
    {
        UseBurningBuffRescue();
    }
    else if (!CanDie() || !ReviveComp || !ReviveComp->TryClaimRevive())
    {
        return false;
    }
    // Leaves 1 hit point, or the current amount if that is lower, so the rescue never heals.
    // SetHitPoint also refreshes the health display and the enemy tracking.
    SetHitPoint(FMath::Min(HitPoint.Value, 1.0f));
    return true;
}

void ACharacterPlayerBase::UseBurningBuffRescue()
{
    // The gauge drops to just above empty, so the buff ends at its next drain step; the rescue
    // stays used until the character is reset.
    bPreventFatalUsed = true;
    // Content is told before the gauge drops, so its event still sees the gauge as it was at the
    // moment of the rescue.
    OnTriggerPreventFatalDamage();
    SetIgniteValue(RescueIgniteValue, EIgniteEvent::System);
}

void ACharacterPlayerBase::OnTriggerPreventFatalDamage()
{
    DispatchScriptEvent(this, TEXT("OnTriggerPreventFatalDamage"));
}

// Adds burn build-up to the character that was hit, by the amount configured for the given
// passive. It does nothing if the passive is inactive, the damaged actor is gone or no character,
// or the hit can't carry a status effect.
void ACharacterPlayerBase::ApplyPassiveBurnBuildUp(FName PassiveRowName, const DamageResult& Result)
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    const ACharacterBase* Target = Cast<ACharacterBase>(Result.DamagedActor.Get());
    if (!Skills || !Skills->IsPassiveSkillTagNameActive(PassiveRowName) || !Target ||
        !CanTakeStatusEffect(Result))
    {
        return;
    }
    float BuildUp = 0.0f;
    UStatusEffectComponent* StatusEffects = Target->GetStatusEffectComponent();
    // A passive without a configured number applies nothing, so a build-up of 0 is never sent by
    // default.
    if (!StatusEffects || !Skills->GetPassiveSkillConfigFloat(PassiveRowName, BuildUp))
    {
        return;
    }
    StatusEffectDamageData Damage;
    StatusEffectDamageDataItem& Item = Damage.Items.AddDefaulted_GetRef();
    Item.TypeTag = TAG_StatusEffect_Burn;
    Item.BuildUpDamage = BuildUp;
    StatusEffects->TakeStatusEffectDamage(Damage);
}

// ---- Queries -------------------------------------------------------------------------------------------

bool ACharacterPlayerBase::IsInteracting() const
{
    return bHasInteractableActors && InteractorComp && !InteractorComp->GetHoveringActors().IsEmpty();
}

bool ACharacterPlayerBase::IsInteractionAvailable() const
{
    if (!InteractorComp)
    {
        return false;
    }
    for (AActor* Interactable : InteractorComp->GetHoveringActors())
    {
        const AInteractableActorBase* Actor = Cast<AInteractableActorBase>(Interactable);
        // One hovering actor with this setting is enough. Hovering actors of other classes are
        // skipped by the failed cast.
        if (Actor && Actor->IsIgnoreSoftTarget())
        {
            return true;
        }
    }
    return false;
}

uint8 ACharacterPlayerBase::IncrementDodgeStep()
{
    // The step runs 1, 2, 3 and then starts at 1 again. Any other value, such as 0, also leads to
    // 1.
    DodgeStep = DodgeStep == 1 || DodgeStep == 2 ? DodgeStep + 1 : 1;
    DodgeCount = DodgeStep;
    return DodgeStep;
}

int32 ACharacterPlayerBase::GetTargetingEnemyCount() const
{
    if (!TargetedByEnemiesComponent)
    {
        return 0;
    }
    int32 Count = 0;
    for (const TWeakObjectPtr<AActor>& Enemy : TargetedByEnemiesComponent->GetTargetingEnemies())
    {
        // The entries are weak pointers, so an enemy that has been destroyed may still be listed
        // and must not be counted.
        Count += Enemy.IsValid() ? 1 : 0;
    }
    return Count;
}

bool ACharacterPlayerBase::IsTargetableByEnemies() const
{
    return TargetedByEnemiesComponent && TargetedByEnemiesComponent->IsTrackingEnabled();
}

// Sets the two bonuses to the given values and doesn't add them up, so passing 0 and 0 takes them
// away. Unchanged values return early and save the reload.
void ACharacterPlayerBase::ApplyTemporaryStatBonus(int32 MaxHitPointBonus, int32 MaxQiBonus)
{
    UPlayerStatProgressionComponent* Progression = PlayerStatProgressionComponent;
    if (!Progression || (Progression->TemporaryMaxHitPointBonus == MaxHitPointBonus &&
                         Progression->TemporaryMaxQiBonus == MaxQiBonus))
    {
        return;
    }
    Progression->TemporaryMaxHitPointBonus = MaxHitPointBonus;
    Progression->TemporaryMaxQiBonus = MaxQiBonus;
    // The reload comes after both fields are written, because it has to work from the new bonuses.
    Progression->LoadStatProgression(true);
}
