/*
 * Turns key state and injected values into action states once per frame and calls the handlers
 * bound to them. RebuildControlMappings flattens the applied contexts into EnhancedActionMappings,
 * with trigger and modifier objects of their own. EvaluateActions merges those mappings and the
 * queued injections into one result per action and stores it in ActionInstanceData, which
 * DispatchBindings then reads to find the bindings that fire. ProcessInputStack fixes the order:
 * pending mapping changes, evaluation, enhanced bindings, legacy bindings, end of frame.
 */
#include "EnhancedPlayerInput.h"

#include "Containers/ScratchArray.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputLocalPlayerSubsystem.h"
#include "EnhancedInputUserSettings.h"
#include "GameFramework/PlayerController.h"
#include "InputModifier.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UEnhancedPlayerInput, "/Script/EnhancedInput") {}

namespace
{
// An event found while the bindings are walked and run only afterwards. It holds a weak component
// and a handle instead of a pointer to the binding, because an earlier handler may remove the
// binding or destroy the component.
struct FPendingEvent
{
    TWeakObjectPtr<UEnhancedInputComponent> Component;
    uint32 Handle = 0;
    const UInputAction* Action = nullptr;
};

// Evaluation and dispatch both ask this, so an action that does not run while paused keeps the
// state it had before the pause and fires nothing.
bool IsActionEvaluatedNow(const UInputAction& Action, bool bGamePaused)
{
    return !bGamePaused || Action.bTriggerWhenPaused;
}

// Comparing ranks needs the enumerators to stay declared from the weakest state to the strongest.
int32 StateRank(ETriggerState State)
{
    return static_cast<int32>(State);
}
} // namespace

// Makes copies owned by this player input, with the template's settings. Triggers and modifiers
// are evaluated with a delta time and may keep state between frames, so mappings must not share
// the objects of the asset. Null templates are left out.
template <class T> TArray<T*> UEnhancedPlayerInput::Instance(const TArray<T*>& Templates)
{
    TArray<T*> Copies;
    for (T* Template : Templates)
    {
        if (Template)
        {
            Copies.Add(NewObject<T>(this, Template->GetClass(), NAME_None, RF_NoFlags, Template));
        }
    }
    return Copies;
}

// Contexts must arrive with the highest priority first, because a key consumed by one context is
// closed to those after it.
void UEnhancedPlayerInput::RebuildControlMappings(const TArray<FAppliedContext>& Contexts,
                                                  const UEnhancedInputUserSettings* UserSettings,
                                                  const TSet<FKey>& KeysToHoldBack)
{
    // The old action and key pairs are saved before the reset, since they decide below which
    // mappings are new.
    TArray<TPair<const UInputAction*, FKey>> PreviousPairs;
    for (const FEnhancedActionKeyMapping& Mapping : EnhancedActionMappings)
    {
        PreviousPairs.Add(TPair<const UInputAction*, FKey>(Mapping.Action, Mapping.Key));
    }
    EnhancedActionMappings.Reset();
    TSet<FKey> ConsumedKeys;
    for (const FAppliedContext& Applied : Contexts)
    {
        const UInputMappingContext* Context = Applied.Context.Get();
        if (!Context)
        {
            continue;
        }
        // Consumed keys are collected per context and take effect only after its last mapping. If
        // one context gives E to two actions and the first consumes it, both keep E; a mapping of
        // E in a later context is dropped.
        TArray<FKey> ConsumedHere;
        TMap<FName, int32> SlotsByName;
        for (const FEnhancedActionKeyMapping& Source : Context->GetMappings())
        {
            if (!Source.Action)
            {
                continue;
            }
            // The player's key goes into a copy, so the context itself is never changed.
            FEnhancedActionKeyMapping Mapping = Source;
            if (Mapping.IsPlayerMappable() && UserSettings)
            {
                int32& Slot = SlotsByName.FindOrAdd(Mapping.GetMappingName());
                const FKey Override = UserSettings->FindMappedKey(Mapping.GetMappingName(),
                                                                  static_cast<EPlayerMappableKeySlot>(Slot));
                // Counted whether or not the player changed this slot; otherwise the second
                // mapping of a name would ask for the first slot again.
                ++Slot;
                if (Override.IsValid())
                {
                    Mapping.Key = Override;
                }
            }
            // Tested after the override, so the key that counts is the one really in use: a
            // mapping the player moved away from a consumed key survives.
            if (ConsumedKeys.Contains(Mapping.Key))
            {
                continue;
            }
            Mapping.Triggers = Instance(Source.Triggers);
            Mapping.Triggers.Append(Instance(Source.Action->Triggers));
            // Order matters for modifiers, as each works on the result of the one before: those of
            // the mapping run first, then those of the action.
            Mapping.Modifiers = Instance(Source.Modifiers);
            Mapping.Modifiers.Append(Instance(Source.Action->Modifiers));
            if (Source.Action->bConsumeInput)
            {
                ConsumedHere.AddUnique(Mapping.Key);
            }
            // An action that already had this key is not held back, so rebuilding does not
            // interrupt a key the player keeps down for it. Only a new pairing waits for the
            // release, and only if the key was down at the request and still is.
            const bool bNewlyMapped =
                !PreviousPairs.Contains(TPair<const UInputAction*, FKey>(Mapping.Action, Mapping.Key));
            if (bNewlyMapped && KeysToHoldBack.Contains(Mapping.Key) && IsPressed(Mapping.Key))
            {
                IgnoredKeysUntilRelease.Add(Mapping.Key);
            }
            EnhancedActionMappings.Add(std::move(Mapping));
        }
        for (const FKey& Key : ConsumedHere)
        {
            ConsumedKeys.Add(Key);
        }
    }
}

// The returned reference lies in the map and must not be kept, since adding another action can
// move it.
FInputActionInstance& UEnhancedPlayerInput::FindOrAddInstance(const UInputAction* Action)
{
    if (FInputActionInstance* Existing = ActionInstanceData.Find(Action))
    {
        if (Existing->GetSourceAction() == Action)
        {
            return *Existing;
        }
        // The pointer was reused by a new action: start afresh.
        *Existing = FInputActionInstance(Action);
        return *Existing;
    }
    return ActionInstanceData.Add(Action, FInputActionInstance(Action));
}

const FInputActionInstance* UEnhancedPlayerInput::FindActionInstanceData(const UInputAction* Action) const
{
    const FInputActionInstance* Instance = Action ? ActionInstanceData.Find(Action) : nullptr;
    // An entry whose source action differs belongs to an earlier action at the same address and
    // counts as not found.
    return Instance && Instance->GetSourceAction() == Action ? Instance : nullptr;
}

FInputActionValue UEnhancedPlayerInput::GetActionValue(const UInputAction* Action) const
{
    const FInputActionInstance* Instance = FindActionInstanceData(Action);
    if (Instance)
    {
        return Instance->GetValue();
    }
    // An action that has not been evaluated yet reads as zero in its own value type.
    return Action ? FInputActionValue(Action->ValueType, FVector::ZeroVector) : FInputActionValue();
}

// Only queues the value. The next EvaluateActions uses it once and empties the queue, so input
// that should last has to be injected again for each frame.
void UEnhancedPlayerInput::InjectInputForAction(const UInputAction* Action, const FInputActionValue& RawValue,
                                                const TArray<UInputModifier*>& Modifiers,
                                                const TArray<UInputTrigger*>& Triggers)
{
    if (!Action)
    {
        return;
    }
    FInjection Injection;
    Injection.Action = const_cast<UInputAction*>(Action);
    Injection.Value = RawValue;
    Injection.Modifiers = Modifiers;
    Injection.Triggers = Triggers;
    Injections.Add(std::move(Injection));
}

// A key held back reads as zero while it stays down. The read that finds it released lifts the
// hold and still answers zero, so the next press counts as a fresh one.
FInputActionValue UEnhancedPlayerInput::ReadKeyValue(const FKey& Key, EInputActionValueType Type)
{
    if (IgnoredKeysUntilRelease.Contains(Key))
    {
        if (!IsPressed(Key))
        {
            IgnoredKeysUntilRelease.Remove(Key);
        }
        return FInputActionValue(Type, FVector::ZeroVector);
    }
    return FInputActionValue(Type, GetRawVectorKeyValue(Key));
}

// Triggered needs one explicit trigger to fire, if there are any, and all implicit ones; a firing
// blocker overrules both.
ETriggerState UEnhancedPlayerInput::EvaluateTriggers(const TArray<UInputTrigger*>& Triggers,
                                                     const FInputActionValue& Value, float DeltaTime) const
{
    bool bAnyExplicit = false;
    bool bExplicitTriggered = false;
    bool bAllImplicitTriggered = true;
    bool bBlocked = false;
    ETriggerState Best = ETriggerState::None;
    for (UInputTrigger* Trigger : Triggers)
    {
        // There is no early exit even when the outcome is settled, so triggers that measure time
        // get the delta of each evaluation.
        const ETriggerState State = Trigger->Evaluate(this, Value, DeltaTime);
        switch (Trigger->GetTriggerType())
        {
        case ETriggerType::Explicit:
            bAnyExplicit = true;
            bExplicitTriggered |= State == ETriggerState::Triggered;
            break;
        case ETriggerType::Implicit:
            bAllImplicitTriggered &= State == ETriggerState::Triggered;
            break;
        case ETriggerType::Blocker:
            bBlocked |= State == ETriggerState::Triggered;
            break;
        }
        // Blockers are left out of Best, as a blocker that is merely under way must not make the
        // action Ongoing.
        if (Trigger->GetTriggerType() != ETriggerType::Blocker && StateRank(State) > StateRank(Best))
        {
            Best = State;
        }
    }
    if (bBlocked)
    {
        return ETriggerState::None;
    }
    if (Triggers.IsEmpty())
    {
        // Without triggers the value alone decides: 0.3 gives None, 1.0 gives Triggered.
        return Value.IsNonZero(0.5) ? ETriggerState::Triggered : ETriggerState::None;
    }
    const bool bTriggered = (bExplicitTriggered || !bAnyExplicit) && bAllImplicitTriggered;
    if (bTriggered)
    {
        return ETriggerState::Triggered;
    }
    // With an explicit trigger still Ongoing and an implicit one Triggered, Best is Triggered
    // although the rule above failed. The answer is therefore capped at Ongoing.
    return Best == ETriggerState::None ? ETriggerState::None : ETriggerState::Ongoing;
}

UEnhancedPlayerInput::FMappingEvaluation
UEnhancedPlayerInput::EvaluateMapping(const UInputAction& Action, const FInputActionValue& RawValue,
                                      const TArray<UInputModifier*>& Modifiers,
                                      const TArray<UInputTrigger*>& Triggers, float DeltaTime) const
{
    FMappingEvaluation Result;
    // The value takes the action's type before the modifiers see it, whatever type was injected.
    Result.Value = FInputActionValue(Action.ValueType, RawValue.Value);
    for (UInputModifier* Modifier : Modifiers)
    {
        if (Modifier)
        {
            Result.Value = Modifier->ModifyRaw(this, Result.Value, DeltaTime);
        }
    }
    // Triggers judge the modified value, so a modifier that brings it to zero can also keep the
    // action from triggering.
    Result.State = EvaluateTriggers(Triggers, Result.Value, DeltaTime);
    return Result;
}

void UEnhancedPlayerInput::EvaluateActions(float DeltaTime, bool bGamePaused)
{
    // Each action's strongest state over its mappings and injections, and its largest value, in
    // the order the actions first appear. A player has a handful of actions, evaluated every frame:
    // a scratch list searched in order serves better than a map.
    TScratchArray<TPair<const UInputAction*, FMappingEvaluation>> Results;
    const auto Find = [&Results](const UInputAction* Action) -> FMappingEvaluation*
    {
        for (TPair<const UInputAction*, FMappingEvaluation>& Result : *Results)
        {
            if (Result.Key == Action)
            {
                return &Result.Value;
            }
        }
        return nullptr;
    };
    // State and value are merged separately and may come from different mappings: Ongoing with 1.0
    // and Triggered with 0.4 give Triggered with 1.0. On equal size the earlier value stays.
    auto Merge = [&Results, &Find](const UInputAction* Action, const FMappingEvaluation& Evaluation)
    {
        FMappingEvaluation* Current = Find(Action);
        if (!Current)
        {
            Results->Emplace(Action, Evaluation);
            return;
        }
        if (StateRank(Evaluation.State) > StateRank(Current->State))
        {
            Current->State = Evaluation.State;
        }
        if (Evaluation.Value.GetMagnitudeSq() > Current->Value.GetMagnitudeSq())
        {
            Current->Value = Evaluation.Value;
        }
    };
    for (FEnhancedActionKeyMapping& Mapping : EnhancedActionMappings)
    {
        const UInputAction* Action = Mapping.Action;
        if (!IsValid(Action) || !IsActionEvaluatedNow(*Action, bGamePaused))
        {
            continue;
        }
        const FInputActionValue Raw = ReadKeyValue(Mapping.Key, Action->ValueType);
        Merge(Action, EvaluateMapping(*Action, Raw, Mapping.Modifiers, Mapping.Triggers, DeltaTime));
    }
    for (FInjection& Injection : Injections)
    {
        const UInputAction* Action = Injection.Action.Get();
        if (!Action || !IsActionEvaluatedNow(*Action, bGamePaused))
        {
            continue;
        }
        // The action's triggers are copied once, at its first injection, and kept. Copies made
        // anew each frame would lose their state, and a trigger that needs time could never
        // complete.
        TArray<UInputTrigger*>* ActionTriggers = InjectionActionTriggers.Find(Action);
        if (!ActionTriggers)
        {
            ActionTriggers = &InjectionActionTriggers.Add(Action, Instance(Action->Triggers));
        }
        TArray<UInputTrigger*> Triggers = Injection.Triggers;
        Triggers.Append(*ActionTriggers);
        TArray<UInputModifier*> Modifiers = Injection.Modifiers;
        Modifiers.Append(Action->Modifiers);
        Merge(Action, EvaluateMapping(*Action, Injection.Value, Modifiers, Triggers, DeltaTime));
    }
    // Injections for actions skipped because of the pause are dropped here too; they do not wait
    // for the game to resume.
    Injections.Reset();

    // Actions that were active but have no mapping now still end (Completed or Canceled).
    for (auto& Pair : ActionInstanceData)
    {
        const UInputAction* Action = Pair.Value.GetSourceAction();
        // An action the pause holds back gets no idle result, so pausing alone does not end it.
        if (Action && IsActionEvaluatedNow(*Action, bGamePaused) && !Find(Action))
        {
            FMappingEvaluation Idle;
            Idle.Value = FInputActionValue(Action->ValueType, FVector::ZeroVector);
            Results->Emplace(Action, Idle);
        }
    }

    const UWorld* World = GetWorld();
    const float WorldTime = World ? static_cast<float>(World->GetTimeSeconds()) : 0.0f;
    for (const TPair<const UInputAction*, FMappingEvaluation>& Pair : *Results)
    {
        FInputActionInstance& Instance = FindOrAddInstance(Pair.Key);
        // The old state has to be read before it is overwritten, because the event comes from the
        // step between the two.
        const ETriggerState LastState = Instance.TriggerState;
        // The times are cleared when an action starts from None and not when it ends, so a handler
        // of the ending event can still read how long it lasted.
        if (LastState == ETriggerState::None)
        {
            Instance.ElapsedProcessedTime = 0.0f;
            Instance.ElapsedTriggeredTime = 0.0f;
        }
        Instance.TriggerState = Pair.Value.State;
        Instance.TriggerEvent = GetTriggerEventFromStates(LastState, Pair.Value.State);
        Instance.Value = Pair.Value.Value;
        // At 0.1 seconds a frame, two Ongoing frames and one Triggered frame give 0.3 processed
        // and 0.1 triggered seconds.
        if (Pair.Value.State != ETriggerState::None)
        {
            Instance.ElapsedProcessedTime += DeltaTime;
        }
        if (Pair.Value.State == ETriggerState::Triggered)
        {
            Instance.ElapsedTriggeredTime += DeltaTime;
            Instance.LastTriggeredWorldTime = WorldTime;
        }
    }
}

// Works in two passes: the first updates the bound values and notes which bindings fire, the
// second calls them. No handler runs during the first pass, so none can change an array that is
// being walked.
void UEnhancedPlayerInput::DispatchBindings(const TArray<UInputComponent*>& InputComponentStack,
                                            bool bGamePaused)
{
    TArray<FPendingEvent> Pending;
    for (UInputComponent* Base : InputComponentStack)
    {
        UEnhancedInputComponent* Component = Cast<UEnhancedInputComponent>(Base);
        if (IsValid(Component))
        {
            for (FEnhancedInputActionValueBinding& ValueBinding : Component->GetActionValueBindingsMutable())
            {
                // Written for the whole stack before the handlers run, so a handler that reads a
                // bound value gets that of this frame.
                ValueBinding.Value = GetActionValue(ValueBinding.GetAction());
            }
            for (const FEnhancedInputActionEventBinding& Binding : Component->GetActionEventBindings())
            {
                const UInputAction* Action = Binding.GetAction();
                const FInputActionInstance* Instance = FindActionInstanceData(Action);
                if (!Instance || !IsActionEvaluatedNow(*Action, bGamePaused))
                {
                    continue;
                }
                // Events are compared as bits, so a binding can wait for several at once; one
                // bound to None never fires.
                const bool bFires =
                    Binding.GetTriggerEvent() == ETriggerEvent::None
                        ? false
                        : (Instance->GetTriggerEvent() & Binding.GetTriggerEvent()) != ETriggerEvent::None;
                if (bFires)
                {
                    Pending.Add({Component, Binding.GetHandle(), Action});
                }
            }
        }
        // The blocking component has already had its own bindings collected; those after it in the
        // stack fire nothing, and their bound values stay as they were. This applies to components
        // of any input class.
        if (IsValid(Base) && Base->bBlockInput)
        {
            break;
        }
    }
    for (const FPendingEvent& Event : Pending)
    {
        // Looked up again for each event, because a handler called earlier in this loop may have
        // removed the binding or destroyed the component.
        UEnhancedInputComponent* Component = Event.Component.Get();
        const FEnhancedInputActionEventBinding* Binding =
            Component ? Component->FindEventBinding(Event.Handle) : nullptr;
        const FInputActionInstance* Instance = FindActionInstanceData(Event.Action);
        if (Binding && Instance)
        {
            // The binding may be removed by its own handler: run a copy.
            const FEnhancedInputActionEventBinding Copy = *Binding;
            const FInputActionInstance InstanceCopy = *Instance;
            Copy.Execute(InstanceCopy);
        }
    }
}

void UEnhancedPlayerInput::ProcessInputStack(const TArray<UInputComponent*>& InputComponentStack,
                                             float DeltaTime, bool bGamePaused)
{
    APlayerController* Controller = GetOuterAPlayerController();
    ULocalPlayer* LocalPlayer = Controller ? Controller->GetLocalPlayer() : nullptr;
    if (UEnhancedInputLocalPlayerSubsystem* Subsystem =
            LocalPlayer ? LocalPlayer->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>() : nullptr)
    {
        // Comes first so that contexts changed since the last frame count in this one. Changes
        // made by the handlers below wait for the next frame unless they are forced. Without a
        // local player this step is skipped and the present mappings stay in use.
        Subsystem->RebuildPendingControlMappings();
    }
    // All actions are settled before any handler runs, so the order of the handlers does not
    // affect the states they see.
    EvaluateActions(DeltaTime, bGamePaused);
    DispatchBindings(InputComponentStack, bGamePaused);
    ProcessLegacyBindings(InputComponentStack, bGamePaused);
    EndFrame();
}
