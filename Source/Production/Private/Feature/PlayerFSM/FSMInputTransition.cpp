/*
 * Turns player input, cancel windows and animation events into decisions on leaving a state. The
 * base class subscribes to the character for a whole run of the root machine, and on each
 * initialization binds to the end of the source state's animation; these events drive the gate set
 * by SetCanEvaluate. The input transition adds key subscriptions: OnTriggered filters a press and
 * latches bFired, which CanEnterTransition_Implementation reads later. Root start has to come
 * before initialization, because it stores the Player that initialization relies on. The notify
 * event transition stands apart and records a named notify by itself.
 */
#include "Feature/PlayerFSM/FSMInputTransition.h"

#include "Animation/AnimNotifies/AnimNotify.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "Feature/Character/NotifyIgnoreFullyCancel.h"
#include "Feature/Character/NotifyStateEventName.h"
#include "Feature/CombatNotify/Event/NotifyEventName.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StateMachine/PlayAnimationState.h"
#include "InputAction.h"
#include "Instance/SMStateInstance_Base.h"
#include "Instance/SMStateMachineInstance.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(PassiveSkillRequireData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, SkillTag, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, RequireLevel, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UFSMInputTransitionBase, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bTakeThisTransitionOnAnimationEnd, Edit);
    REFLECT_PROPERTY(Class, bAllowInputBuffer, Edit);
    REFLECT_PROPERTY(Class, bAllowAnticipationCancel, Edit);
    REFLECT_PROPERTY(Class, bAllowFullyCancel, Edit);
    REFLECT_PROPERTY(Class, bAllowNotifyAnimationCancel, Edit);
    REFLECT_PROPERTY(Class, CustomCancelAnimationNotifyEventName, Edit);
    REFLECT_PROPERTY(Class, RequirePassiveSkill, Edit);
    REFLECT_PROPERTY(Class, Player, CPF_Transient);
    // These three handlers are bound to dynamic delegates, which find their target by function
    // name, so they must stay registered here.
    REFLECT_FUNCTION(Class, OnTriggerNotify, {"Notify"});
    REFLECT_FUNCTION(Class, OnTriggerAddNotifyState, {"NotifyState"});
    REFLECT_FUNCTION(Class, OnTriggerRemoveNotifyState, {"NotifyState"});
}

IMPLEMENT_CLASS(UFSMInputTransition, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, TriggerEvent, Edit);
    REFLECT_PROPERTY(Class, InputAction, Edit);
    REFLECT_PROPERTY(Class, HoldDuration, Edit);
    REFLECT_PROPERTY(Class, bCheckStartHold, Edit);
    REFLECT_PROPERTY(Class, bIsStopPreviousAnimation, Edit);
    REFLECT_PROPERTY(Class, bRequireNewPress, Edit);
    // OnStarted and OnTriggered are bound by name string in
    // OnTransitionInitialized_Implementation, so renaming one means changing the string there as
    // well.
    REFLECT_FUNCTION(Class, OnStarted, {"InputActionInstance"});
    REFLECT_FUNCTION(Class, OnTriggered, {"InputActionInstance"});
}

IMPLEMENT_CLASS(UFSMAnimationBlendTransition, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CharacterPlayer, CPF_Transient);
}

IMPLEMENT_CLASS(UFSMNotifyEventTransition, "/Script/Production")
{
    REFLECT_PROPERTY(Class, EventName, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnNotifyEvent, {"Notify"});
}

// ---- UFSMInputTransitionBase --------------------------------------------------------------------

IPlayAnimationState* UFSMInputTransitionBase::GetSourceAnimationState() const
{
    return Cast<IPlayAnimationState>(GetPreviousStateInstance());
}

UFSMPlayerStateNodeBase* UFSMInputTransitionBase::GetSourcePlayerState() const
{
    return Cast<UFSMPlayerStateNodeBase>(GetPreviousStateInstance());
}

bool UFSMInputTransitionBase::IsInputBlockedBySourceState(EPlayerInputAction Action) const
{
    const UFSMPlayerStateNodeBase* Source = GetSourcePlayerState();
    return Source && Source->IsInputActionBlocked(Action);
}

// Every valid requirement must hold. Entries with an invalid tag are skipped, so an empty list, or
// one with only invalid tags, passes without touching the skill subsystem. Once a valid tag
// appears, a missing subsystem counts as not met.
bool UFSMInputTransitionBase::IsRequiredPassiveSkillMet() const
{
    const USkillManagerSubsystem* Skills = nullptr;
    bool bLookedUp = false;
    for (const PassiveSkillRequireData& Requirement : RequirePassiveSkill)
    {
        if (!Requirement.SkillTag.IsValid())
        {
            continue;
        }
        if (!bLookedUp)
        {
            Skills = USkillManagerSubsystem::Get(Player.Get());
            bLookedUp = true;
        }
        if (!Skills || !Skills->IsSkillOwned(Requirement.SkillTag, Requirement.RequireLevel))
        {
            return false;
        }
    }
    return true;
}

// Window events count only between root start and root stop, and only when the source state is one
// that plays an animation. For other sources the gate is left as it was.
bool UFSMInputTransitionBase::WindowEventsApply() const
{
    return bRootMachineRunning && GetSourceAnimationState() != nullptr;
}

// The None check matters because an unset cancel name would otherwise match a notify whose own
// name is None.
bool UFSMInputTransitionBase::IsNamedCancelEvent(FName EventName) const
{
    return bRootMachineRunning && !CustomCancelAnimationNotifyEventName.IsNone() &&
           EventName == CustomCancelAnimationNotifyEventName;
}

// Makes the subscriptions that last for the whole run. The handle checks and the AddUnique calls
// keep a repeated start from binding twice, which would run a handler twice per event.
void UFSMInputTransitionBase::OnRootStateMachineStart_Implementation()
{
    bRootMachineRunning = true;
    Player = Cast<ACharacterPlayerBase>(GetContext());
    ACharacterPlayerBase* Owner = Player.Get();
    if (!Owner)
    {
        return;
    }
    if (bAllowAnticipationCancel && !AnticipationCancelHandle.IsValid())
    {
        AnticipationCancelHandle =
            Owner->OnAnticipationCancelWindowChanged.AddUObject(this, &UFSMInputTransitionBase::HandleWindow);
    }
    if (!InputBufferHandle.IsValid())
    {
        InputBufferHandle =
            Owner->OnInputBufferEvent.AddUObject(this, &UFSMInputTransitionBase::HandleInputBuffer);
    }
    if (bAllowNotifyAnimationCancel && !AnimationCancelHandle.IsValid())
    {
        AnimationCancelHandle =
            Owner->OnAnimationCancelWindowChanged.AddUObject(this, &UFSMInputTransitionBase::HandleWindow);
    }
    if (!CustomCancelAnimationNotifyEventName.IsNone())
    {
        Owner->OnAnimNotifyTriggered.AddUniqueDynamic(this, &UFSMInputTransitionBase::OnTriggerNotify);
        Owner->OnAnimNotifyStateAdded.AddUniqueDynamic(this,
                                                       &UFSMInputTransitionBase::OnTriggerAddNotifyState);
        Owner->OnAnimNotifyStateRemoved.AddUniqueDynamic(
            this, &UFSMInputTransitionBase::OnTriggerRemoveNotifyState);
    }
}

// The running flag drops even when the character is gone. The handles are reset at the end so that
// a later start passes its IsValid checks and binds again.
void UFSMInputTransitionBase::OnRootStateMachineStop_Implementation()
{
    bRootMachineRunning = false;
    if (ACharacterPlayerBase* Owner = Player.Get())
    {
        Owner->OnAnticipationCancelWindowChanged.Remove(AnticipationCancelHandle);
        Owner->OnInputBufferEvent.Remove(InputBufferHandle);
        if (bAllowNotifyAnimationCancel)
        {
            Owner->OnAnimationCancelWindowChanged.Remove(AnimationCancelHandle);
        }
        if (!CustomCancelAnimationNotifyEventName.IsNone())
        {
            Owner->OnAnimNotifyTriggered.RemoveDynamic(this, &UFSMInputTransitionBase::OnTriggerNotify);
            Owner->OnAnimNotifyStateAdded.RemoveDynamic(this,
                                                        &UFSMInputTransitionBase::OnTriggerAddNotifyState);
            Owner->OnAnimNotifyStateRemoved.RemoveDynamic(
                this, &UFSMInputTransitionBase::OnTriggerRemoveNotifyState);
        }
    }
    AnticipationCancelHandle.Reset();
    InputBufferHandle.Reset();
    AnimationCancelHandle.Reset();
}

// Once the source animation has ended, a closing window no longer shuts the gate: bOpen false with
// bAnimationEnded true still gives true.
void UFSMInputTransitionBase::HandleWindow(bool bOpen)
{
    if (WindowEventsApply())
    {
        SetCanEvaluate(bOpen || bAnimationEnded);
    }
}

void UFSMInputTransitionBase::HandleSourceAnimationEnded()
{
    bAnimationEnded = true;
    SetCanEvaluate(true);
}

void UFSMInputTransitionBase::OnTransitionInitialized_Implementation()
{
    IPlayAnimationState* Source = GetSourceAnimationState();
    if (Player.IsValid() && Source)
    {
        // The gate's earlier value is saved before it is closed, so that shutdown can put it back.
        // Without a player or an animated source, the gate is neither saved nor closed here.
        bSavedCanEvaluate = GetCanEvaluate();
        SetCanEvaluate(false);
        SourceAnimationEndedHandle = Source->GetAnimationEndedEvent().AddUObject(
            this, &UFSMInputTransitionBase::HandleSourceAnimationEnded);
        BoundSource = Source;
        BoundSourceObject = GetPreviousStateInstance();
    }
    // Cleared on each initialization so that an animation end or open buffer from an earlier visit
    // does not carry over.
    bAnimationEnded = false;
    bInputBufferOpen = false;
}

void UFSMInputTransitionBase::OnTransitionShutdown_Implementation()
{
    // BoundSource cannot tell whether its object still exists, so the object reference is checked
    // before the call.
    if (BoundSource && BoundSourceObject.IsValid())
    {
        BoundSource->GetAnimationEndedEvent().Remove(SourceAnimationEndedHandle);
    }
    // BoundSource doubles as the mark that initialization saved a gate value, so this step must
    // run before the pointer is cleared below.
    if (BoundSource && Player.IsValid())
    {
        SetCanEvaluate(bSavedCanEvaluate);
    }
    BoundSource = nullptr;
    BoundSourceObject.Reset();
    SourceAnimationEndedHandle.Reset();
}

// A single notify has no matching end, so this handler only opens the gate and leaves closing to
// other events.
void UFSMInputTransitionBase::OnTriggerNotify(UAnimNotify* Notify)
{
    const UNotifyEventName* Named = Cast<UNotifyEventName>(Notify);
    if (Named && IsNamedCancelEvent(Named->EventName))
    {
        SetCanEvaluate(true);
    }
}

void UFSMInputTransitionBase::OnTriggerAddNotifyState(UAnimNotifyState* NotifyState)
{
    const UNotifyStateEventName* Named = Cast<UNotifyStateEventName>(NotifyState);
    if (Named && IsNamedCancelEvent(Named->EventName))
    {
        SetCanEvaluate(true);
    }
}

void UFSMInputTransitionBase::OnTriggerRemoveNotifyState(UAnimNotifyState* NotifyState)
{
    const UNotifyStateEventName* Named = Cast<UNotifyStateEventName>(NotifyState);
    if (Named && IsNamedCancelEvent(Named->EventName))
    {
        // Falls back to the value saved at initialization, not simply to false, and stays open if
        // the source animation has ended in the meantime.
        SetCanEvaluate(bSavedCanEvaluate || bAnimationEnded);
    }
}

// ---- UFSMInputTransition ------------------------------------------------------------------------

void UFSMInputTransition::OnTransitionInitialized_Implementation()
{
    Super::OnTransitionInitialized_Implementation();
    if (ACharacterPlayerBase* Owner = Player.Get())
    {
        InputActionDelegate Started;
        Started.BindUFunction(this, FName(TEXT("OnStarted")));
        StartedHandle = Owner->SubscribeToAction(InputAction, ETriggerEvent::Started, Started);
        InputActionDelegate Triggered;
        Triggered.BindUFunction(this, FName(TEXT("OnTriggered")));
        TriggeredHandle = Owner->SubscribeToAction(InputAction, TriggerEvent, Triggered);
    }
    // With bCheckStartHold off, a key already held on entry counts toward the hold. With it on,
    // OnStarted must first be seen after this point.
    bHoldStarted = !bCheckStartHold;
    bNewPress = false;
    bFired = false;
}

void UFSMInputTransition::OnTransitionShutdown_Implementation()
{
    if (ACharacterPlayerBase* Owner = Player.Get())
    {
        Owner->UnsubscribeFromAction(StartedHandle);
        Owner->UnsubscribeFromAction(TriggeredHandle);
    }
    StartedHandle = FInputHandlerId();
    TriggeredHandle = FInputHandlerId();
    Super::OnTransitionShutdown_Implementation();
}

void UFSMInputTransition::OnStarted(const FInputActionInstance& Instance)
{
    (void)Instance;
    bHoldStarted = true;
    bNewPress = true;
}

// A zero duration passes at once, whatever bHoldStarted says. With HoldDuration 0.4, an elapsed
// time of 0.3 fails and 0.5 passes, provided bHoldStarted is set.
bool UFSMInputTransition::PassesHold(const FInputActionInstance& Instance) const
{
    return HoldDuration == 0.0f || (bHoldStarted && HoldDuration <= Instance.ElapsedProcessedTime);
}

bool UFSMInputTransition::IsFullyCancelRefused() const
{
    const ACharacterPlayerBase* Owner = Player.Get();
    return !Owner || Owner->GetActiveNotifyState(UNotifyIgnoreFullyCancel::StaticClass()) ||
           Owner->IsNotifyCharacterActive(static_cast<int32>(EPlayerNotifyType::IgnoreFullyCancel));
}

// Only latches bFired once the filters pass; the move itself is decided in
// CanEnterTransition_Implementation. Nothing here clears the latch, so it lasts until the next
// initialization.
void UFSMInputTransition::OnTriggered(const FInputActionInstance& Instance)
{
    if (!CheckAdditionalCondition() || IsInputBlockedBySourceState(InputAction))
    {
        return;
    }
    // A key held since before entry is refused only when it has been down longer than the window,
    // so a press made just before the state changed still counts.
    if (bRequireNewPress && !bNewPress && Instance.ElapsedProcessedTime > PlayerInputNewPressWindow)
    {
        return;
    }
    ACharacterPlayerBase* Owner = Player.Get();
    if (!Owner || (InputAction == EPlayerInputAction::InputMovement && !Owner->CanPerformMovement()))
    {
        return;
    }
    // A nested machine that must reach its end state first keeps its way out shut until then.
    const USMStateInstance_Base* Source = GetPreviousStateInstance();
    const USMStateMachineInstance* Nested = Cast<USMStateMachineInstance>(Source);
    if (Source && Source->IsStateMachine() && Nested && Nested->GetWaitForEndState() &&
        !Nested->IsStateMachineInEndState())
    {
        return;
    }
    const bool bHoldPassed = PassesHold(Instance);
    const UFSMPlayerStateNodeBase* SourceState = GetSourcePlayerState();
    const bool bCancelable =
        bAllowFullyCancel || (SourceState && SourceState->IsInputActionFullyCancelable(InputAction));
    // A full cancel opens the gate itself, whatever the windows or the animation's progress say.
    // When it is refused, the same event can still pass by the ordinary path below.
    if (bCancelable && !IsFullyCancelRefused() && bHoldPassed)
    {
        bFired = true;
        SetCanEvaluate(true);
        return;
    }
    // A buffered press latches while the gate is still closed and leaves the gate alone, so it can
    // take effect once a window or the animation's end opens it.
    if ((GetCanEvaluate() || (bInputBufferOpen && bAllowInputBuffer)) && bHoldPassed)
    {
        bFired = true;
    }
}

bool UFSMInputTransition::CanEnterTransition_Implementation() const
{
    // The block is tested again although OnTriggered already did so, because a latched press may
    // be evaluated later, when the source state blocks other actions. The passive skill
    // requirement is tested only here.
    if (!IsRequiredPassiveSkillMet() || IsInputBlockedBySourceState(InputAction))
    {
        return false;
    }
    const USMStateInstance_Base* Source = GetPreviousStateInstance();
    // This path needs no key press: the end of the source animation, or a source that is an end
    // state, is enough. The additional condition still applies.
    if (CheckAdditionalCondition() && bTakeThisTransitionOnAnimationEnd &&
        (bAnimationEnded || (Source && Source->IsEndState())))
    {
        return true;
    }
    return bFired;
}

void UFSMInputTransition::OnTransitionEntered_Implementation()
{
    ACharacterPlayerBase* Owner = Player.Get();
    if (Owner && bIsStopPreviousAnimation)
    {
        // A null montage asks the engine to stop whichever montage is currently active.
        Owner->StopAnimMontage(nullptr);
    }
}

// ---- UFSMAnimationBlendTransition ---------------------------------------------------------------

void UFSMAnimationBlendTransition::OnTransitionInitialized_Implementation()
{
    Super::OnTransitionInitialized_Implementation();
    CharacterPlayer = Player;
}

// Holds only while the character is blending animations; a missing player counts as not blending.
bool UFSMAnimationBlendTransition::CheckAdditionalCondition() const
{
    const ACharacterPlayerBase* Owner = CharacterPlayer.Get();
    return Owner && Owner->IsAnimationBlending();
}

// ---- UFSMNotifyEventTransition ------------------------------------------------------------------

void UFSMNotifyEventTransition::OnTransitionInitialized_Implementation()
{
    // Reset before binding, so an event received on an earlier visit cannot count for this one.
    bEventReceived = false;
    if (ACharacterBase* Character = Cast<ACharacterBase>(GetContext()))
    {
        Character->OnAnimNotifyTriggered.AddUniqueDynamic(this, &UFSMNotifyEventTransition::OnNotifyEvent);
    }
}

void UFSMNotifyEventTransition::OnTransitionShutdown_Implementation()
{
    bEventReceived = false;
    if (ACharacterBase* Character = Cast<ACharacterBase>(GetContext()))
    {
        Character->OnAnimNotifyTriggered.RemoveDynamic(this, &UFSMNotifyEventTransition::OnNotifyEvent);
    }
}

void UFSMNotifyEventTransition::OnNotifyEvent(UAnimNotify* Notify)
{
    if (const UNotifyEventName* Named = Cast<UNotifyEventName>(Notify))
    {
        // The flag is assigned, not just raised: a later named notify with a different name clears
        // an earlier match, while notifies of other classes leave it alone.
        bEventReceived = Named->EventName == EventName;
    }
}
