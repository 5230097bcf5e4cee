/*
 * Carries one status effect type through idle and cooldown, with the owner's
 * UStatusEffectComponent as the meeting point. The base state listens for applications between
 * begin and end and compares them with its own TypeTag. Idle turns them into build-up, lets that
 * decay after a pause and asks the component to activate the effect at the threshold; Cooldown
 * counts down and announces its end. These states do not switch the graph themselves: they call or
 * broadcast on the component, and transitions react to its events. Overrides of begin and end call
 * Super, which holds the application binding.
 */
#include "Feature/StatusEffectState/FSMStatusEffectStateNodeBase.h"

#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

namespace
{
// The reset events reach a running Idle state by this name.
const FName ResetBuildUpName(TEXT("ResetBuildUp"));
} // namespace

IMPLEMENT_CLASS(UFSMStatusEffectStateNodeBase, "/Script/Production")
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, TypeTag, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetStatusEffectComponent, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharacter, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharacterAI, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharacterPlayer, {}, Pure);
    REFLECT_FUNCTION(Class, OnStatusEffectApplied, {"ApplicationData"}, FUNC_BlueprintCallable);
}

IMPLEMENT_CLASS(UFSMStatusEffectStateNodeIdle, "/Script/Production")
{
    REFLECT_FUNCTION(Class, ResetBuildUp, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetBuildUpProgress, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

IMPLEMENT_CLASS(UFSMStatusEffectStateNodeCooldown, "/Script/Production") {}

// ---- State base -------------------------------------------------------------------------------------

void UFSMStatusEffectStateNodeBase::OnStateBegin_Implementation()
{
    if (UStatusEffectComponent* Component = GetStatusEffectComponent())
    {
        // A repeated begin must not bind twice, or Idle would count one application as two.
        Component->OnStatusEffectApplied.AddUniqueDynamic(
            this, &UFSMStatusEffectStateNodeBase::OnStatusEffectApplied);
    }
}

void UFSMStatusEffectStateNodeBase::OnStateEnd_Implementation()
{
    if (UStatusEffectComponent* Component = GetStatusEffectComponent())
    {
        Component->OnStatusEffectApplied.RemoveDynamic(this,
                                                       &UFSMStatusEffectStateNodeBase::OnStatusEffectApplied);
    }
}

bool UFSMStatusEffectStateNodeBase::IsOwnApplication(const StatusEffectApplicationData& ApplicationData) const
{
    // Validity is tested as well as equality, because equality alone would let a state whose own
    // TypeTag is not valid accept an application carrying that same tag.
    return UStatusEffectComponent::IsValidStatusEffectTypeTag(ApplicationData.TypeTag) &&
           ApplicationData.TypeTag == TypeTag;
}

// The base version keeps no build-up: an ordinary application is dropped, and one of the own type
// with bForceActivate set activates the effect at once. Cooldown inherits this, so nothing builds
// up while it runs.
void UFSMStatusEffectStateNodeBase::OnStatusEffectApplied(const StatusEffectApplicationData& ApplicationData)
{
    if (!IsOwnApplication(ApplicationData) || !ApplicationData.bForceActivate)
    {
        return;
    }
    if (UStatusEffectComponent* Component = GetStatusEffectComponent())
    {
        Component->ActivateStatusEffect(ApplicationData);
    }
}

const StatusEffectProfileData& UFSMStatusEffectStateNodeBase::GetProfile() const
{
    const UStatusEffectComponent* Component = GetStatusEffectComponent();
    if (const StatusEffectProfileData* Profile =
            Component ? Component->FindStatusEffectProfile(TypeTag) : nullptr)
    {
        return *Profile;
    }
    // The entry transition keeps states of types without a profile from running; a graph that
    // lets one in gets no duration and no config rather than a crash.
    UE_LOG(LogStatusEffect, Warning, TEXT("%s: state %s of %s runs without a profile of its type"),
           *GetNameSafe(Component ? Component->GetOwner() : nullptr), *GetClass()->GetName(),
           *TypeTag.ToString());
    // Static because the function returns a reference, which has to outlive the call.
    static const StatusEffectProfileData Defaults;
    return Defaults;
}

// ---- Idle -------------------------------------------------------------------------------------------

void UFSMStatusEffectStateNodeIdle::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    const CharacterDebuffBuildUpData& Tuning = GetProfile().BuildUpData;
    // The tuning is copied, so a profile changed while Idle runs takes effect at the next begin.
    BuildUpMax = Tuning.DebuffBuildupMax;
    BuildUpDecrease = Tuning.DebuffBuildupDecrease;
    DecayDelay = Tuning.DebuffBuildupCooldown;
    if (UStatusEffectComponent* Component = GetStatusEffectComponent())
    {
        FScriptDelegate Reset;
        Reset.BindUFunction(this, ResetBuildUpName);
        Component->OnResetStatusEffects.AddUnique(Reset);
        Component->OnResetBuildUps.AddUnique(Reset);
    }
    // Cleared directly instead of through ResetBuildUp, so entering Idle sends no build-up event.
    DecayDelayRemaining = 0.0f;
    BuildUp = 0.0f;
}

void UFSMStatusEffectStateNodeIdle::OnStatusEffectApplied(const StatusEffectApplicationData& ApplicationData)
{
    if (!IsOwnApplication(ApplicationData))
    {
        return;
    }
    // With BuildUpMax at 100, three applications of 40 with no decay between them give 40, 80 and
    // 120, and the third activates the effect. Each one also restarts the decay delay in full.
    BuildUp += ApplicationData.BuildUpDamage;
    DecayDelayRemaining = DecayDelay;
    if (BuildUp >= BuildUpMax)
    {
        if (UStatusEffectComponent* Component = GetStatusEffectComponent())
        {
            Component->ActivateStatusEffect(ApplicationData);
        }
        BroadcastBuildUp(0.0f);
    }
}

void UFSMStatusEffectStateNodeIdle::OnStateUpdate_Implementation(float DeltaSeconds)
{
    // The exact comparison works because the countdown below clamps to 0.0. With a delay of 1, a
    // decrease of 10 and updates of 0.5, a build-up of 20 holds for two updates, then falls by 5
    // an update and is gone after four more. Time left over when the delay runs out is not carried
    // into the decay.
    if (DecayDelayRemaining == 0.0f)
    {
        if (BuildUp > 0.0f)
        {
            BuildUp = FMath::Max(0.0f, BuildUp - DeltaSeconds * BuildUpDecrease);
            BroadcastBuildUp(GetBuildUpProgress());
        }
    }
    else if (DecayDelayRemaining > 0.0f)
    {
        DecayDelayRemaining = FMath::Max(0.0f, DecayDelayRemaining - DeltaSeconds);
        BroadcastBuildUp(GetBuildUpProgress());
    }
}

void UFSMStatusEffectStateNodeIdle::OnStateEnd_Implementation()
{
    Super::OnStateEnd_Implementation();
    if (UStatusEffectComponent* Component = GetStatusEffectComponent())
    {
        Component->OnResetStatusEffects.Remove(this, ResetBuildUpName);
        Component->OnResetBuildUps.Remove(this, ResetBuildUpName);
    }
    // Leaving Idle also reports zero, so a display does not keep showing the build-up of a state
    // that has ended.
    ResetBuildUp();
}

void UFSMStatusEffectStateNodeIdle::ResetBuildUp()
{
    BuildUp = 0.0f;
    DecayDelayRemaining = 0.0f;
    BroadcastBuildUp(0.0f);
}

void UFSMStatusEffectStateNodeIdle::BroadcastBuildUp(float Progress) const
{
    if (UStatusEffectComponent* Component = GetStatusEffectComponent())
    {
        Component->OnStatusEffectBuildUp.Broadcast(TypeTag, Progress);
    }
}

// ---- Cooldown ---------------------------------------------------------------------------------------

void UFSMStatusEffectStateNodeCooldown::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    // Read once at begin, so the countdown starts in full whenever the state is entered.
    CooldownRemaining = GetProfile().CooldownDuration;
}

void UFSMStatusEffectStateNodeCooldown::OnStateUpdate_Implementation(float DeltaSeconds)
{
    CooldownRemaining -= DeltaSeconds;
    // A duration of zero or less ends on the first update. The broadcast is an announcement;
    // leaving the state is up to a transition that listens for it.
    if (CooldownRemaining <= 0.0f)
    {
        if (UStatusEffectComponent* Component = GetStatusEffectComponent())
        {
            Component->OnStatusEffectCooldownEnd.Broadcast(TypeTag);
        }
    }
}
