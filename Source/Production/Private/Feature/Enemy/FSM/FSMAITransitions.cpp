/*
 * Holds transitions that stay closed until the enemy or the source state signals something. Each
 * initialise calls SetCanEvaluate(false) and binds its events; a handler then either opens the
 * transition for normal evaluation or evaluates it at once through EvaluateFromManuallyBoundEvent.
 * The triggers are a matching command, the end of the source state's animation, and an enemy event
 * chosen by name. Shutdown unbinds through the enemy remembered at binding time, which is held
 * weakly because it may be destroyed first.
 */
#include "Feature/Enemy/FSM/FSMAITransitions.h"

#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptDelegates.h"

DEFINE_LOG_CATEGORY_STATIC(LogEnemyTransition, Log, All);

namespace
{
const FName OnExecuteCommandName(TEXT("OnExecuteCommand"));
const FName OnAnimationRecoveryName(TEXT("OnAnimationRecovery"));
const FName OnEnemyEventName(TEXT("OnEnemyEvent"));

using FEnemyEvent = TDynamicMulticastDelegate<void()>;

// The enemy's reflected event of that name, when it is one without parameters.
FEnemyEvent* FindEnemyEvent(ACharacterAIBase& Enemy, FName Name)
{
    // Looked up through reflection, so a name that is None, unknown or not a multicast delegate
    // ends in null.
    FMulticastDelegateProperty* Property =
        Name.IsNone() ? nullptr
                      : CastField<FMulticastDelegateProperty>(Enemy.GetClass()->FindPropertyByName(Name));
    const UFunction* Signature = Property ? Property->GetSignatureFunction() : nullptr;
    // Has to precede the cast below, whose type is an event without parameters. A property with no
    // signature function is taken as having none.
    if (!Property || (Signature && Signature->NumParms != 0))
    {
        return nullptr;
    }
    // Points into the enemy itself, so it is valid only as long as the enemy; callers look it up
    // again instead of storing it.
    return static_cast<FEnemyEvent*>(Property->ContainerPtrToValuePtr<FMulticastScriptDelegate>(&Enemy));
}
} // namespace

IMPLEMENT_CLASS(UFSMAIReceiveCommand, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CommandClass, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bCheckNotifyRecovery, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnExecuteCommand, {"InCommand"}, FUNC_None);
    REFLECT_FUNCTION(Class, OnAnimationRecovery, {}, FUNC_None);
    REFLECT_FUNCTION(Class, CanReceiveCommand, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

IMPLEMENT_CLASS(UFSMAIAnimationEndTransition, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnSourceAnimationEnded, {}, FUNC_None);
    REFLECT_FUNCTION(Class, OnExecuteCommand, {"Command"}, FUNC_None);
}

IMPLEMENT_CLASS(UFSMAIEnemyEventTransition, "/Script/Production")
{
    REFLECT_PROPERTY(Class, EventName, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnEnemyEvent, {}, FUNC_None);
}

// ---- UFSMAIReceiveCommand -----------------------------------------------------------------------

void UFSMAIReceiveCommand::OnTransitionInitialized_Implementation()
{
    Super::OnTransitionInitialized_Implementation();
    SetCanEvaluate(false);
    bWaitingForRecovery = false;
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(GetContext());
    CommandEnemy = Enemy;
    if (!Enemy)
    {
        return;
    }
    // The unique add matters most for the recovery event, whose binding outlives shutdown: a plain
    // add would gain one more call with every initialise.
    Enemy->OnExecuteCommand.__Internal_AddUniqueDynamic(this, &UFSMAIReceiveCommand::OnExecuteCommand,
                                                        OnExecuteCommandName);
    Enemy->OnEventAnimationRecovery.__Internal_AddUniqueDynamic(
        this, &UFSMAIReceiveCommand::OnAnimationRecovery, OnAnimationRecoveryName);
}

// Opens the transition at once for a suitable command, or arms it for the next recovery event when
// bCheckNotifyRecovery is set. A command that fails a check also disarms it, so a waiting command
// does not survive a later one of another kind.
void UFSMAIReceiveCommand::OnExecuteCommand(UCommandBase* InCommand)
{
    if (!InCommand || !CommandClass || !InCommand->IsA(CommandClass) || !IsInitialized() ||
        !CanReceiveCommand() || !GetAICharacter())
    {
        bWaitingForRecovery = false;
        return;
    }
    // The state being left has a say through its refused classes. A source that is not an enemy
    // state node refuses nothing.
    if (const UFSMAIStateNodeBase* Source = Cast<UFSMAIStateNodeBase>(GetPreviousStateInstance());
        Source && !Source->CanAcceptCommand(InCommand))
    {
        bWaitingForRecovery = false;
        return;
    }
    if (!bCheckNotifyRecovery)
    {
        SetCanEvaluate(true);
        return;
    }
    // Only notes the wait; OnAnimationRecovery does the opening. A command without the wait flag
    // clears an earlier wait.
    bWaitingForRecovery = InCommand->bWaitForRecovery != 0;
}

void UFSMAIReceiveCommand::OnAnimationRecovery()
{
    if (bWaitingForRecovery)
    {
        SetCanEvaluate(true);
    }
}

void UFSMAIReceiveCommand::OnTransitionShutdown_Implementation()
{
    if (ACharacterAIBase* Enemy = CommandEnemy.Get())
    {
        Enemy->OnExecuteCommand.Remove(this, OnExecuteCommandName);
    }
    // The recovery binding stays: it acts only through the waiting flag.
    bWaitingForRecovery = false;
    Super::OnTransitionShutdown_Implementation();
}

// ---- UFSMAIAnimationEndTransition ---------------------------------------------------------------

void UFSMAIAnimationEndTransition::OnTransitionInitialized_Implementation()
{
    Super::OnTransitionInitialized_Implementation();
    SetCanEvaluate(false);
    // A source state that does not offer the interface gives no end event; the cancel command is
    // then the one trigger left.
    if (IPlayAnimationState* Source = Cast<IPlayAnimationState>(GetPreviousStateInstance()))
    {
        AnimationEndedHandle = Source->GetAnimationEndedEvent().AddUObject(
            this, &UFSMAIAnimationEndTransition::OnSourceAnimationEnded);
        // The interface pointer cannot tell whether its object still exists, so the object is kept
        // beside it and checked before the unbinding.
        BoundSource = Source;
        BoundSourceObject = GetPreviousStateInstance();
        // A state with nothing to play reports its end in its initialise, before this binding.
        if (Source->IsAnimationEnded())
        {
            OnSourceAnimationEnded();
        }
    }
    if (ACharacterAIBase* Enemy = GetAICharacter())
    {
        CommandEnemy = Enemy;
        Enemy->OnExecuteCommand.__Internal_AddUniqueDynamic(
            this, &UFSMAIAnimationEndTransition::OnExecuteCommand, OnExecuteCommandName);
    }
}

// Only opens the transition; taking it is left to the machine's next evaluation.
void UFSMAIAnimationEndTransition::OnSourceAnimationEnded()
{
    SetCanEvaluate(true);
}

// Unlike the animation end, a cancel command evaluates immediately and does not call
// SetCanEvaluate. The check keeps a command that arrives outside the initialised span from doing
// anything.
void UFSMAIAnimationEndTransition::OnExecuteCommand(UCommandBase* Command)
{
    if (IsInitialized() && Cast<UCommandAnimationCancel>(Command))
    {
        EvaluateFromManuallyBoundEvent();
    }
}

void UFSMAIAnimationEndTransition::OnTransitionShutdown_Implementation()
{
    // Both checks are needed: the first for a source that was never bound, the second for one
    // destroyed since.
    if (BoundSource && BoundSourceObject.IsValid())
    {
        BoundSource->GetAnimationEndedEvent().Remove(AnimationEndedHandle);
    }
    if (ACharacterAIBase* Enemy = CommandEnemy.Get())
    {
        Enemy->OnExecuteCommand.Remove(this, OnExecuteCommandName);
    }
    BoundSource = nullptr;
    BoundSourceObject.Reset();
    CommandEnemy.Reset();
    AnimationEndedHandle.Reset();
    Super::OnTransitionShutdown_Implementation();
}

// ---- UFSMAIEnemyEventTransition -----------------------------------------------------------------

void UFSMAIEnemyEventTransition::OnTransitionInitialized_Implementation()
{
    Super::OnTransitionInitialized_Implementation();
    SetCanEvaluate(false);
    ACharacterAIBase* Enemy = GetAICharacter();
    if (!Enemy)
    {
        return;
    }
    // The event is checked here, at run time, so a mistyped name shows up as a warning and a
    // transition that stays closed.
    FEnemyEvent* Event = FindEnemyEvent(*Enemy, EventName);
    if (!Event)
    {
        UE_LOG(LogEnemyTransition, Warning,
               TEXT("%s: %s has no event \"%s\" without parameters; never taken"), *GetName(),
               *Enemy->GetName(), *EventName.ToString());
        return;
    }
    Event->__Internal_AddUniqueDynamic(this, &UFSMAIEnemyEventTransition::OnEnemyEvent, OnEnemyEventName);
    EventEnemy = Enemy;
    // Kept apart from EventName, which can be edited; shutdown must unbind from the event that was
    // really bound.
    BoundEventName = EventName;
}

void UFSMAIEnemyEventTransition::OnEnemyEvent()
{
    if (IsInitialized())
    {
        EvaluateFromManuallyBoundEvent();
    }
}

void UFSMAIEnemyEventTransition::OnTransitionShutdown_Implementation()
{
    if (ACharacterAIBase* Enemy = EventEnemy.Get())
    {
        // Finds the event again by its bound name. If nothing was bound, EventEnemy is empty and
        // this is skipped.
        if (FEnemyEvent* Event = FindEnemyEvent(*Enemy, BoundEventName))
        {
            Event->Remove(this, OnEnemyEventName);
        }
    }
    EventEnemy.Reset();
    BoundEventName = NAME_None;
    Super::OnTransitionShutdown_Implementation();
}
