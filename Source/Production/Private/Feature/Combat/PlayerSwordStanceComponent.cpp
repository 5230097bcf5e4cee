/*
 * Moves the player's sword between sheathed and drawn, either at once or through a draw or sheathe
 * montage. Player states map to rules; a rule or direct call becomes a request, RequestStance
 * updates the stance, and ApplyResult then plays or stops the montage, refreshes the visuals and
 * runs callbacks. A running transition commits on a notify, a set time or its normal end, and
 * reverts if it is cut off first. Stance, PendingCallback and TransitionSerial are shared by all
 * these paths, so their order of updates matters.
 */
#include "Feature/Combat/PlayerSwordStanceComponent.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/Character.h"
#include "Misc/Clock.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ESwordStance, "/Script/Production")
{
    Enum.Value(ESwordStance::Sheathed, "Sheathed");
    Enum.Value(ESwordStance::Drawing, "Drawing");
    Enum.Value(ESwordStance::Drawn, "Drawn");
    Enum.Value(ESwordStance::Sheathing, "Sheathing");
}

IMPLEMENT_ENUM(ESwordRequirement, "/Script/Production")
{
    Enum.Value(ESwordRequirement::Any, "Any");
    Enum.Value(ESwordRequirement::Drawn, "Drawn");
    Enum.Value(ESwordRequirement::Sheathed, "Sheathed");
}

IMPLEMENT_ENUM(ESwordTransition, "/Script/Production")
{
    Enum.Value(ESwordTransition::Snap, "Snap");
    Enum.Value(ESwordTransition::PlayAnimation, "PlayAnimation");
}

namespace
{
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
// The marker notify lives beside the effect notifies, a folder this one does not include.
constexpr const TCHAR* SwordFollowsNotifyClassPath = TEXT("/Script/Production.NotifySwordFollowsAnimation");

bool IsTransitionStance(ESwordStance Stance)
{
    return Stance == ESwordStance::Drawing || Stance == ESwordStance::Sheathing;
}

// Any also maps to Sheathed here, so callers must filter it out before asking for a target.
ESwordStance TargetOf(ESwordRequirement Requirement)
{
    return Requirement == ESwordRequirement::Drawn ? ESwordStance::Drawn : ESwordStance::Sheathed;
}
} // namespace

IMPLEMENT_STRUCT(SwordStanceRule, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Requirement, Edit);
    REFLECT_PROPERTY(Struct, Transition, Edit);
    REFLECT_PROPERTY(Struct, bSwordFollowsMontage, Edit);
}

IMPLEMENT_STRUCT(SwordTransitionAnim, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Animation, Edit);
    REFLECT_PROPERTY(Struct, Slot, Edit);
    REFLECT_PROPERTY(Struct, PlayRate, Edit);
    REFLECT_PROPERTY(Struct, CommitTime, Edit);
    REFLECT_PROPERTY(Struct, EndTime, Edit);
    REFLECT_PROPERTY(Struct, BlendIn, Edit);
    REFLECT_PROPERTY(Struct, BlendOut, Edit);
}

IMPLEMENT_STRUCT(SwordStanceSummary, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bInHand, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bSwordHidden, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bSwordFollowsMontage, CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UPlayerSwordStanceComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, StateRules, Edit);
    REFLECT_PROPERTY(Class, QuickShotRule, Edit);
    REFLECT_PROPERTY(Class, DrawTransition, Edit);
    REFLECT_PROPERTY(Class, SheathTransition, Edit);
    REFLECT_PROPERTY(Class, FollowWindowStartTolerance, Edit);
    REFLECT_PROPERTY(Class, WeaponShowParameter, Edit);
    REFLECT_FUNCTION(Class, GetCurrentStance, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsSwordHidden, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    // Reflected so that the anim instance's dynamic OnMontageStarted event can bind to it.
    REFLECT_FUNCTION(Class, HandleMontageStarted, {"Montage"});
}

UPlayerSwordStanceComponent::UPlayerSwordStanceComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = false;
    QuickShotRule = {ESwordRequirement::Sheathed, ESwordTransition::Snap, false};
    SheathTransition.BlendOut = 0.2f;
    // Adds one rule for several states. A state listed nowhere below gets a default
    // SwordStanceRule from GetRuleForStateType.
    const auto Rule = [this](std::initializer_list<EFSMPlayerStateType> Types, ESwordRequirement Requirement,
                             ESwordTransition Transition, bool bFollows)
    {
        for (const EFSMPlayerStateType Type : Types)
        {
            StateRules.Add(Type, SwordStanceRule{Requirement, Transition, bFollows});
        }
    };
    using enum EFSMPlayerStateType;
    Rule({Attacking, HeavyAttack, QiDrain}, ESwordRequirement::Drawn, ESwordTransition::PlayAnimation, false);
    Rule({RushAttack, CounterAttack, StepEnemyAttack, Plunge, BurstStrike}, ESwordRequirement::Drawn,
         ESwordTransition::Snap, true);
    Rule({DeathBlow, IgniteSkill, Blocking, Deflecting}, ESwordRequirement::Drawn, ESwordTransition::Snap,
         false);
    Rule({GuardSkill}, ESwordRequirement::Sheathed, ESwordTransition::Snap, true);
    Rule({Aiming, WallJump, WallRun}, ESwordRequirement::Sheathed, ESwordTransition::Snap, false);
    // Any never requests a stance; these entries matter for their last flag, which lets
    // GetStanceSummary report that the sword follows the montage.
    Rule({Idle, GuardBreak, PerfectDodge, GetParry, SmokedStun, HurtInAir, Parrying}, ESwordRequirement::Any,
         ESwordTransition::Snap, true);
}

UPlayerSwordStanceComponent::UPlayerSwordStanceComponent(const FObjectInitializer& ObjectInitializer)
    : UPlayerSwordStanceComponent()
{
    (void)ObjectInitializer;
}

SwordStanceRule UPlayerSwordStanceComponent::GetRuleForStateType(EFSMPlayerStateType StateType) const
{
    const SwordStanceRule* Rule = StateRules.Find(StateType);
    return Rule ? *Rule : SwordStanceRule();
}

// ---- Requests -------------------------------------------------------------------------------------

UPlayerSwordStanceComponent::FRequestResult
UPlayerSwordStanceComponent::RequestStance(ESwordStance Target, bool bAnimate, FStanceCallback Callback)
{
    // Only the state changes here, and the code tells ApplyResult what is left to do: 1 is a snap
    // from rest, 2 starts a draw, 3 starts a sheathe and 4 cuts a running transition short.
    // Finished callbacks are collected, not run, so none of them sees a half-applied request.
    FRequestResult Result;
    const auto Complete = [&Result](FStanceCallback& Done)
    {
        // Empty callbacks are left out, which lets ApplyResult invoke every entry without a check.
        if (Done)
        {
            Result.Callbacks.Emplace(MoveTemp(Done), true);
        }
        Done = nullptr;
    };
    const ESwordStance Transition =
        Target == ESwordStance::Drawn ? ESwordStance::Drawing : ESwordStance::Sheathing;
    // Already there: the callback succeeds and nothing is played, even if animation was asked for.
    if (Stance == Target)
    {
        Complete(Callback);
        return Result;
    }
    if (Stance == Transition && bAnimate)
    {
        // The same transition already runs: it answers the newest request.
        Complete(PendingCallback);
        // There is one pending slot, so the earlier waiter has just been queued with true although
        // the montage is still running.
        PendingCallback = MoveTemp(Callback);
        return Result;
    }
    if (!IsTransitionStance(Stance))
    {
        if (bAnimate)
        {
            // The stance stays in this in-between value until the transition commits or reverts;
            // the callback waits with it.
            Stance = Transition;
            PendingCallback = MoveTemp(Callback);
            Result.Code = Target == ESwordStance::Drawn ? 2 : 3;
            return Result;
        }
        Stance = Target;
        Result.Code = 1;
        Complete(Callback);
        return Result;
    }
    // Reached when a running transition meets a snap request or one for the opposite stance.
    // Asking for an animated sheathe while Drawing therefore lands on Sheathed at once with code
    // 4, and both the old and the new callback get true.
    Complete(PendingCallback);
    Stance = Target;
    Result.Code = 4;
    Complete(Callback);
    return Result;
}

void UPlayerSwordStanceComponent::ApplyResult(FRequestResult Result)
{
    if (Result.Code == 2 || Result.Code == 3)
    {
        // If the montage cannot start, the stance snaps to its target and the waiting callback
        // still gets true. Otherwise the stance would hang in Drawing or Sheathing with nothing to
        // end it.
        if (!PlayTransition(Result.Code == 2 ? DrawTransition : SheathTransition))
        {
            Stance = Result.Code == 2 ? ESwordStance::Drawn : ESwordStance::Sheathed;
            if (PendingCallback)
            {
                Result.Callbacks.Emplace(MoveTemp(PendingCallback), true);
            }
            PendingCallback = nullptr;
        }
    }
    else if (Result.Code == 4)
    {
        // The montage must be stopped first, because StopTracking clears the montage and the ID
        // needed to find it.
        StopTransitionMontage();
        StopTracking();
    }
    RefreshVisuals();
    // Callbacks come last, when stance, montage and visuals agree, so one of them may issue a new
    // request.
    for (TPair<FStanceCallback, bool>& Done : Result.Callbacks)
    {
        Done.Key(Done.Value);
    }
}

void UPlayerSwordStanceComponent::RequestRequirement(ESwordRequirement Requirement, bool bAnimate,
                                                     FStanceCallback Callback)
{
    ApplyResult(RequestStance(TargetOf(Requirement), bAnimate, MoveTemp(Callback)));
}

// With the sword hidden or no animation assigned, the rule-driven requests snap instead.
bool UPlayerSwordStanceComponent::CanAnimate(ESwordStance Target) const
{
    const SwordTransitionAnim& Transition = Target == ESwordStance::Drawn ? DrawTransition : SheathTransition;
    return !bSwordHidden && Transition.Animation != nullptr;
}

// Tells whether the montage takes over the sword from its start, by looking for the marker notify
// state near the beginning. With a tolerance of 0.1, a marker at 0.05 counts and one at 0.4 does
// not.
bool UPlayerSwordStanceComponent::MontageFollows(const UAnimMontage* Montage) const
{
    const UClass* FollowsClass = UClass::FindByPath(SwordFollowsNotifyClassPath);
    if (!Montage || !FollowsClass)
    {
        return false;
    }
    for (const FAnimNotifyEvent& Event : Montage->Notifies)
    {
        if (Event.NotifyStateClass && Event.NotifyStateClass->IsA(FollowsClass) &&
            Event.GetTriggerTime() <= FollowWindowStartTolerance)
        {
            return true;
        }
    }
    return false;
}

void UPlayerSwordStanceComponent::OnPlayerStateTypeChanged(EFSMPlayerStateType NewType)
{
    CurrentRule = GetRuleForStateType(NewType);
    // Snap rules act on entering the state. PlayAnimation rules wait for StartStateRuleTransition,
    // which knows the montage about to play, and Any keeps the current stance.
    if (CurrentRule.Requirement != ESwordRequirement::Any && CurrentRule.Transition == ESwordTransition::Snap)
    {
        RequestRequirement(CurrentRule.Requirement, false, nullptr);
    }
}

void UPlayerSwordStanceComponent::StartStateRuleTransition(UAnimMontage* Montage, FStanceCallback Callback)
{
    // No stance is required, so the caller can go on immediately.
    if (CurrentRule.Requirement == ESwordRequirement::Any)
    {
        if (Callback)
        {
            Callback(true);
        }
        return;
    }
    // A montage that moves the sword itself gets a snap, so that no separate draw or sheathe
    // montage plays before it.
    const bool bAnimate = CurrentRule.Transition == ESwordTransition::PlayAnimation &&
                          CanAnimate(TargetOf(CurrentRule.Requirement)) && !MontageFollows(Montage);
    RequestRequirement(CurrentRule.Requirement, bAnimate, MoveTemp(Callback));
}

// Leaves CurrentRule alone, so the rule of the current player state stays in force after the shot.
void UPlayerSwordStanceComponent::ApplyQuickShotRule()
{
    if (QuickShotRule.Requirement == ESwordRequirement::Any)
    {
        return;
    }
    const bool bAnimate = QuickShotRule.Transition == ESwordTransition::PlayAnimation &&
                          CanAnimate(TargetOf(QuickShotRule.Requirement));
    RequestRequirement(QuickShotRule.Requirement, bAnimate, nullptr);
}

void UPlayerSwordStanceComponent::ForceStance(ESwordStance NewStance)
{
    // An in-between stance is rounded to its target: Drawing forces Drawn, Sheathing forces
    // Sheathed.
    const bool bDrawn = NewStance == ESwordStance::Drawing || NewStance == ESwordStance::Drawn;
    ApplyResult(RequestStance(bDrawn ? ESwordStance::Drawn : ESwordStance::Sheathed, false, nullptr));
}

void UPlayerSwordStanceComponent::RequestSheath(bool bPlayAnimation)
{
    // The sheathe animation itself is not checked here; if it is missing, PlayTransition fails and
    // ApplyResult snaps to Sheathed.
    const bool bAnimate = bPlayAnimation && !bSwordHidden && GetOwnerAnimInstance() != nullptr;
    ApplyResult(RequestStance(ESwordStance::Sheathed, bAnimate, nullptr));
}

void UPlayerSwordStanceComponent::SetHidden(bool bHidden)
{
    bSwordHidden = bHidden;
    // Hiding mid-transition completes the stance change at once. CommitTransition refreshes the
    // visuals itself, and the montage is left to play out under the tick.
    if (bHidden && IsTransitionStance(Stance))
    {
        CommitTransition();
        return;
    }
    RefreshVisuals();
}

void UPlayerSwordStanceComponent::HandleMontageStarted(UAnimMontage* Montage)
{
    // When the state needs a drawn sword and some other montage starts first, the sword snaps to
    // Drawn. The transition's own montage must be ignored, or starting a draw would complete it
    // instantly; bStartingTransition covers the moment before TransitionMontage is set.
    if (bStartingTransition || (Montage && Montage == TransitionMontage.Get()) ||
        CurrentRule.Requirement != ESwordRequirement::Drawn || Stance == ESwordStance::Drawn)
    {
        return;
    }
    ForceStance(ESwordStance::Drawn);
}

void UPlayerSwordStanceComponent::CommitFromNotify(const UAnimSequenceBase* Animation)
{
    if (IsTransitionStance(Stance))
    {
        CommitTransition();
        return;
    }
    // Covers the sheathe animation being played without a Sheathing request: its notify still puts
    // the sword away.
    if (Stance == ESwordStance::Drawn && Animation && Animation == SheathTransition.Animation)
    {
        ForceStance(ESwordStance::Sheathed);
    }
}

// ---- Transition montage -------------------------------------------------------------------------

bool UPlayerSwordStanceComponent::PlayTransition(const SwordTransitionAnim& Transition)
{
    UAnimInstance* AnimInstance = GetOwnerAnimInstance();
    if (!AnimInstance || !Transition.Animation)
    {
        return false;
    }
    // Raised before playing, so that if this play interrupts an earlier transition montage, the
    // end event of that one carries an old serial and is ignored.
    const int32 Serial = ++TransitionSerial;
    UAnimMontage* Montage = nullptr;
    {
        bStartingTransition = true;
        if (UAnimMontage* AsMontage = Cast<UAnimMontage>(Transition.Animation))
        {
            // Montage_Play returns a length, and 0 means that it did not start.
            Montage = AnimInstance->Montage_Play(AsMontage, Transition.PlayRate) > 0.0f ? AsMontage : nullptr;
        }
        else
        {
            Montage = AnimInstance->PlaySlotAnimationAsDynamicMontage(Transition.Animation, Transition.Slot,
                                                                      Transition.BlendIn, Transition.BlendOut,
                                                                      Transition.PlayRate);
        }
        bStartingTransition = false;
    }
    FAnimMontageInstance* Instance = Montage ? AnimInstance->GetActiveInstanceForMontage(Montage) : nullptr;
    if (!Instance)
    {
        return false;
    }
    TransitionMontage = Montage;
    // The ID names this one play, whereas the same montage asset may be played again later.
    TransitionInstanceID = Instance->GetInstanceID();
    TransitionPlayRate = Transition.PlayRate;
    TransitionCommitTime = Transition.CommitTime;
    // The settings are copied, so the tick and the stop do not need to know which of the two
    // transitions is running.
    TransitionEndTime = Transition.EndTime;
    TransitionBlendIn = Transition.BlendIn;
    TransitionBlendOut = Transition.BlendOut;
    Instance->OnMontageEnded =
        FOnMontageEnded::CreateUObject(this, &UPlayerSwordStanceComponent::HandleTransitionEnded, Serial);
    SetComponentTickEnabled(true);
    return true;
}

void UPlayerSwordStanceComponent::StopTransitionMontage()
{
    UAnimInstance* AnimInstance = GetOwnerAnimInstance();
    UAnimMontage* Montage = TransitionMontage.Get();
    // If this play has already gone, a newer play of the same montage is not stopped by mistake.
    if (AnimInstance && Montage && AnimInstance->GetMontageInstanceForID(TransitionInstanceID))
    {
        AnimInstance->Montage_Stop(TransitionBlendOut, Montage);
    }
}

void UPlayerSwordStanceComponent::StopTracking()
{
    // Makes the end event of the abandoned montage stale, so HandleTransitionEnded drops it.
    ++TransitionSerial;
    TransitionMontage = nullptr;
    TransitionInstanceID = INDEX_NONE;
    SetComponentTickEnabled(false);
}

void UPlayerSwordStanceComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    const UAnimInstance* AnimInstance = GetOwnerAnimInstance();
    const FAnimMontageInstance* Instance = TransitionMontage.IsValid() && AnimInstance
                                               ? AnimInstance->GetMontageInstanceForID(TransitionInstanceID)
                                               : nullptr;
    if (!Instance || Instance->IsTerminated())
    {
        // Tracking ends before the revert, because the revert may run a callback that starts a new
        // transition, which StopTracking would then wipe out. If the stance was already committed,
        // the revert does nothing.
        StopTracking();
        RevertTransition();
        return;
    }
    const float Position = Instance->GetPosition();
    // An end time of 0 or less and a negative commit time each switch that check off. With commit
    // 0.3 and end 0.8 on a draw, the stance becomes Drawn at 0.3 while the montage plays on, and
    // at 0.8 it is blended out.
    const bool bEndReached = TransitionEndTime > 0.0f && Position >= TransitionEndTime;
    if (IsTransitionStance(Stance) &&
        ((TransitionCommitTime >= 0.0f && Position >= TransitionCommitTime) || bEndReached))
    {
        CommitTransition();
    }
    if (bEndReached)
    {
        StopTransitionMontage();
        StopTracking();
    }
}

void UPlayerSwordStanceComponent::HandleTransitionEnded(UAnimMontage* Montage, bool bInterrupted,
                                                        int32 Serial)
{
    (void)Montage;
    // Belongs to a transition that was replaced or stopped, so it must not alter the current
    // stance.
    if (Serial != TransitionSerial)
    {
        return;
    }
    StopTracking();
    // An interruption before the commit restores the previous stance and reports false; after the
    // commit it has no effect.
    if (bInterrupted)
    {
        RevertTransition();
    }
    else
    {
        CommitTransition();
    }
}

// Does nothing outside a transition, so a notify, the tick and the montage end may all call it and
// only the first one counts.
void UPlayerSwordStanceComponent::CommitTransition()
{
    if (Stance == ESwordStance::Drawing)
    {
        FinishTransition(ESwordStance::Drawn, true);
    }
    else if (Stance == ESwordStance::Sheathing)
    {
        FinishTransition(ESwordStance::Sheathed, true);
    }
}

void UPlayerSwordStanceComponent::RevertTransition()
{
    if (Stance == ESwordStance::Drawing)
    {
        FinishTransition(ESwordStance::Sheathed, false);
    }
    else if (Stance == ESwordStance::Sheathing)
    {
        FinishTransition(ESwordStance::Drawn, false);
    }
}

void UPlayerSwordStanceComponent::FinishTransition(ESwordStance NewStance, bool bSuccess)
{
    Stance = NewStance;
    // Taken out of the member before it runs, so a request made inside the callback can store its
    // own without losing it.
    FStanceCallback Done = MoveTemp(PendingCallback);
    PendingCallback = nullptr;
    RefreshVisuals();
    if (Done)
    {
        Done(bSuccess);
    }
}

// ---- Visuals and summary ------------------------------------------------------------------------

void UPlayerSwordStanceComponent::RefreshVisuals()
{
    const bool bOut = IsSwordOut();
    // Listeners hear only about real changes in what is visible, not about each step of the
    // stance.
    if (bOut == bLastSwordOut && bSwordHidden == bLastHidden)
    {
        return;
    }
    // The material parameter follows the hidden flag alone: 0 hides the weapon and 1 shows it.
    if (bSwordHidden != bLastHidden)
    {
        if (USkeletalMeshComponent* Mesh = GetOwnerMesh())
        {
            Mesh->SetScalarParameterValueOnMaterials(WeaponShowParameter, bSwordHidden ? 0.0f : 1.0f);
        }
    }
    // Stored before the broadcast, so a listener that calls back into this component does not
    // trigger the same event again.
    bLastSwordOut = bOut;
    bLastHidden = bSwordHidden;
    OnSwordStanceChanged.Broadcast(bOut, bSwordHidden);
}

const SwordStanceSummary& UPlayerSwordStanceComponent::GetStanceSummary() const
{
    const uint64 Frame = FClock::Get().GetFrameCounter();
    // Built once per frame, on the first call. A stance change later in that frame shows up in the
    // summary only on the next one.
    if (Frame == CachedSummaryFrame)
    {
        return CachedSummary;
    }
    CachedSummaryFrame = Frame;
    CachedSummary.bInHand = IsSwordOut();
    CachedSummary.bSwordHidden = bSwordHidden;
    CachedSummary.bSwordFollowsMontage = false;
    if (const UAnimInstance* AnimInstance =
            CurrentRule.bSwordFollowsMontage ? GetOwnerAnimInstance() : nullptr)
    {
        for (const FAnimMontageInstance* Instance : AnimInstance->GetMontageInstances())
        {
            // The draw or sheathe montage does not count, since the sword should follow only the
            // state's own montage.
            if (Instance->IsActive() && Instance->Montage != TransitionMontage.Get())
            {
                CachedSummary.bSwordFollowsMontage = true;
                break;
            }
        }
    }
    return CachedSummary;
}

USkeletalMeshComponent* UPlayerSwordStanceComponent::GetOwnerMesh() const
{
    const ACharacter* Character = Cast<ACharacter>(GetOwner());
    return Character ? Character->GetMesh() : nullptr;
}

UAnimInstance* UPlayerSwordStanceComponent::GetOwnerAnimInstance() const
{
    const USkeletalMeshComponent* Mesh = GetOwnerMesh();
    return Mesh ? Mesh->GetAnimInstance() : nullptr;
}

// ---- Engine hooks -------------------------------------------------------------------------------

void UPlayerSwordStanceComponent::BeginPlay()
{
    Super::BeginPlay();
    if (UAnimInstance* AnimInstance = GetOwnerAnimInstance())
    {
        AnimInstance->OnMontageStarted.AddUniqueDynamic(this,
                                                        &UPlayerSwordStanceComponent::HandleMontageStarted);
        // Remembered because the mesh may have another anim instance by EndPlay, and the binding
        // must come off this one.
        BoundAnimInstance = AnimInstance;
    }
    RefreshVisuals();
}

void UPlayerSwordStanceComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (UAnimInstance* AnimInstance = BoundAnimInstance.Get())
    {
        AnimInstance->OnMontageStarted.RemoveDynamic(this,
                                                     &UPlayerSwordStanceComponent::HandleMontageStarted);
    }
    BoundAnimInstance = nullptr;
    // Also raises the serial, so a montage that ends later no longer reaches the stance.
    StopTracking();
    // A callback still waiting is dropped without being called, so callers get no answer after
    // this point.
    PendingCallback = nullptr;
    Super::EndPlay(EndPlayReason);
}
