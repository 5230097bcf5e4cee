/*
 * Turns raw key events into calls on the action and axis bindings of a stack of input components.
 * InputKey records events per key in KeyStates during the frame; ProcessInputStack then matches
 * them through the mappings, runs the handlers and clears the per-frame counts. Components are
 * visited in array order, and a key consumed by one is hidden from those after it. Bindings are
 * first gathered from the stack and run afterwards, so a handler cannot disturb the gathering.
 */
#include "GameFramework/PlayerInput.h"

#include "Components/InputComponent.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"

namespace
{
// Lets other code choose the default input class; while it is null, UPlayerInput itself is used.
UClass* (*GDefaultPlayerInputClassGetter)() = nullptr;
} // namespace

// A binding to run, gathered before any runs, so handlers may change the bindings.
struct UPlayerInput::FPendingLegacyBinding
{
    // Weak, because an earlier handler may destroy the component before this entry runs. The
    // binding is kept by handle, since an index could shift when handlers add or remove bindings.
    TWeakObjectPtr<UInputComponent> Component;
    uint32 Handle = 0;
    // Stays zero for actions; for axes it holds the sum taken while gathering.
    float AxisValue = 0.0f;
};

IMPLEMENT_STRUCT(FInputActionKeyMapping, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, ActionName);
    REFLECT_PROPERTY(Struct, Key);
}

IMPLEMENT_STRUCT(FInputAxisKeyMapping, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, AxisName);
    REFLECT_PROPERTY(Struct, Scale);
    REFLECT_PROPERTY(Struct, Key);
}

// The two mapping arrays are registered as properties here; the per-key state is not.
IMPLEMENT_CLASS(UPlayerInput, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, ActionMappings);
    REFLECT_PROPERTY(Class, AxisMappings);
}

// Returns false just for an invalid key; an event that no binding uses is still recorded and
// returns true.
bool UPlayerInput::InputKey(const FInputKeyParams& Params)
{
    if (!Params.Key.IsValid())
    {
        return false;
    }
    FKeyState& State = KeyStates.FindOrAdd(Params.Key);
    switch (Params.Event)
    {
    case IE_Pressed:
    case IE_Repeat:
    case IE_DoubleClick:
        // Digital keys store 1 in X so that GetKeyValue can feed them to axis mappings like an
        // analog value.
        State.RawValue = FVector(1.0, 0.0, 0.0);
        State.bDown = true;
        break;
    case IE_Released:
        State.RawValue = FVector::ZeroVector;
        State.bDown = false;
        break;
    case IE_Axis:
    {
        const bool bWasDown = State.bDown;
        State.RawValue = Params.Delta;
        State.bDown = !Params.Delta.IsNearlyZero();
        // An axis leaving or reaching near zero also counts as a press or release, so actions can
        // be bound to it. Going from rest to 0.8 adds one IE_Pressed and one IE_Axis; moving on to
        // 0.9 adds just another IE_Axis.
        if (State.bDown != bWasDown)
        {
            ++State.EventCounts[State.bDown ? IE_Pressed : IE_Released];
        }
        break;
    }
    default:
        break;
    }
    // Counting rather than flagging the event keeps a press and release within one frame visible,
    // although bDown is false again by then. Repeats and double clicks have their own counts and
    // do not raise IE_Pressed.
    ++State.EventCounts[Params.Event];
    bLastInputWasGamepad = Params.IsGamepad();
    return true;
}

void UPlayerInput::ProcessInputStack(const TArray<UInputComponent*>& InputComponentStack, float DeltaTime,
                                     bool bGamePaused)
{
    (void)DeltaTime;
    ProcessLegacyBindings(InputComponentStack, bGamePaused);
    // Must come after the handlers: it clears the counts that matching relies on and that handlers
    // may query through WasJustPressed.
    EndFrame();
}

void UPlayerInput::ProcessLegacyBindings(const TArray<UInputComponent*>& InputComponentStack,
                                         bool bGamePaused)
{
    TArray<FPendingLegacyBinding> PendingActions;
    TArray<FPendingLegacyBinding> PendingAxes;
    for (UInputComponent* Component : InputComponentStack)
    {
        if (!IsValid(Component))
        {
            continue;
        }
        // A component's own bindings share its keys; the keys it consumes leave the ones below.
        TArray<FKey> ConsumedHere;
        // Actions and axes of one component are both gathered before its keys are marked consumed,
        // so an action and an axis on the same key can both run.
        GatherActionBindings(*Component, bGamePaused, PendingActions, ConsumedHere);
        GatherAxisBindings(*Component, bGamePaused, PendingAxes, ConsumedHere);
        for (const FKey& Key : ConsumedHere)
        {
            ConsumeKey(Key);
        }
        // A blocking component still gets its own bindings; the ones after it in the stack get
        // nothing this frame, not even an axis value of zero.
        if (Component->bBlockInput)
        {
            break;
        }
    }
    // Actions run before axes across the whole stack. Each binding is looked up again by handle,
    // and one that an earlier handler removed is simply not found.
    for (const FPendingLegacyBinding& Action : PendingActions)
    {
        UInputComponent* Component = Action.Component.Get();
        for (int32 Index = 0; Component && Index < Component->GetNumActionBindings(); ++Index)
        {
            if (Component->GetActionBinding(Index).Handle == Action.Handle)
            {
                // The delegate is copied because its handler may change the binding array, which
                // would leave a reference into it dangling during the call.
                FInputActionHandlerSignature Delegate = Component->GetActionBinding(Index).ActionDelegate;
                Delegate.ExecuteIfBound();
                break;
            }
        }
    }
    for (const FPendingLegacyBinding& Axis : PendingAxes)
    {
        UInputComponent* Component = Axis.Component.Get();
        for (int32 Index = 0; Component && Index < Component->GetAxisBindings().Num(); ++Index)
        {
            if (Component->GetAxisBindings()[Index].Handle == Axis.Handle)
            {
                FInputAxisHandlerSignature Delegate = Component->GetAxisBindings()[Index].AxisDelegate;
                Delegate.ExecuteIfBound(Axis.AxisValue);
                break;
            }
        }
    }
}

void UPlayerInput::GatherActionBindings(UInputComponent& Component, bool bGamePaused,
                                        TArray<FPendingLegacyBinding>& Pending,
                                        TArray<FKey>& ConsumedHere) const
{
    for (const FInputActionBinding& Binding : Component.GetLegacyActionBindings())
    {
        for (const FInputActionKeyMapping& Mapping : ActionMappings)
        {
            // Consumption seen here comes from earlier components, as this component's keys are
            // still waiting in ConsumedHere.
            if (Mapping.ActionName != Binding.ActionName || IsKeyConsumed(Mapping.Key))
            {
                continue;
            }
            const FKeyState* State = FindKeyState(Mapping.Key);
            if (!State || State->EventCounts[Binding.KeyEvent] == 0)
            {
                continue;
            }
            // A binding held back by the pause still consumes its key below, so the press does not
            // fall through to a lower component.
            if (!bGamePaused || Binding.bExecuteWhenPaused)
            {
                Pending.Add({&Component, Binding.Handle});
            }
            if (Binding.bConsumeInput)
            {
                ConsumedHere.AddUnique(Mapping.Key);
            }
            // The first matching key settles the binding, so it runs at most once per frame even
            // if two mapped keys were pressed. The remaining mapped keys are not consumed by it.
            break;
        }
    }
}

void UPlayerInput::GatherAxisBindings(UInputComponent& Component, bool bGamePaused,
                                      TArray<FPendingLegacyBinding>& Pending,
                                      TArray<FKey>& ConsumedHere) const
{
    for (FInputAxisBinding& Binding : Component.GetAxisBindings())
    {
        const bool bRuns = !bGamePaused || Binding.bExecuteWhenPaused;
        float Value = 0.0f;
        for (const FInputAxisKeyMapping& Mapping : AxisMappings)
        {
            if (Mapping.AxisName != Binding.AxisName || IsKeyConsumed(Mapping.Key))
            {
                continue;
            }
            if (bRuns)
            {
                // Keys mapped to one axis add up: with scales 1 and -1 and both keys held, 1 * 1 +
                // 1 * -1 gives 0.
                Value += GetKeyValue(Mapping.Key) * Mapping.Scale;
            }
            // Unlike an action, an axis claims its mapped keys even while they are idle or the
            // pause keeps the binding from running.
            if (Binding.bConsumeInput)
            {
                ConsumedHere.AddUnique(Mapping.Key);
            }
        }
        // Written even when the binding does not run, so a paused axis reads zero instead of its
        // last value.
        Binding.AxisValue = Value;
        if (bRuns)
        {
            // Axis handlers are queued at zero too, so they run each processed frame and can
            // notice the return to rest.
            Pending.Add({&Component, Binding.Handle, Value});
        }
    }
}

// RawValue and bDown are left alone, so a held key keeps feeding its axis until a later event
// changes it.
void UPlayerInput::EndFrame()
{
    for (auto& Pair : KeyStates)
    {
        FKeyState& State = Pair.Value;
        State.bDownAtFrameStart = State.bDown;
        State.bConsumed = false;
        for (uint8& Count : State.EventCounts)
        {
            Count = 0;
        }
    }
}

void UPlayerInput::FlushPressedKeys()
{
    // GetPressedKeys returns a separate array, so InputKey can change KeyStates inside the loop.
    // Going through InputKey also counts the releases, which lets release bindings run at the next
    // processing.
    for (const FKey& Key : GetPressedKeys())
    {
        InputKey(FInputKeyParams(Key, IE_Released));
    }
}

bool UPlayerInput::IsPressed(const FKey& Key) const
{
    const FKeyState* State = FindKeyState(Key);
    return State && State->bDown;
}

// True from the press until EndFrame clears the count, even if the key has been released again in
// between.
bool UPlayerInput::WasJustPressed(const FKey& Key) const
{
    const FKeyState* State = FindKeyState(Key);
    return State && State->EventCounts[IE_Pressed] > 0;
}

bool UPlayerInput::WasJustReleased(const FKey& Key) const
{
    const FKeyState* State = FindKeyState(Key);
    return State && State->EventCounts[IE_Released] > 0;
}

// Gives X alone; an axis with more components needs GetRawVectorKeyValue. A key that has had no
// event reads as zero.
float UPlayerInput::GetKeyValue(const FKey& Key) const
{
    const FKeyState* State = FindKeyState(Key);
    return State ? static_cast<float>(State->RawValue.X) : 0.0f;
}

FVector UPlayerInput::GetRawVectorKeyValue(const FKey& Key) const
{
    const FKeyState* State = FindKeyState(Key);
    return State ? State->RawValue : FVector::ZeroVector;
}

TArray<FKey> UPlayerInput::GetPressedKeys() const
{
    TArray<FKey> Keys;
    for (const auto& Pair : KeyStates)
    {
        if (Pair.Value.bDown)
        {
            Keys.Add(Pair.Key);
        }
    }
    return Keys;
}

APlayerController* UPlayerInput::GetOuterAPlayerController() const
{
    return Cast<APlayerController>(GetOuter());
}

bool UPlayerInput::IsKeyConsumed(const FKey& Key) const
{
    const FKeyState* State = FindKeyState(Key);
    return State && State->bConsumed;
}

void UPlayerInput::ConsumeKey(const FKey& Key)
{
    // A key without a state has no events or value to hide, so no entry is created for it.
    if (FKeyState* State = KeyStates.Find(Key))
    {
        State->bConsumed = true;
    }
}

UClass* UPlayerInput::GetDefaultPlayerInputClass()
{
    UClass* Class = GDefaultPlayerInputClassGetter ? GDefaultPlayerInputClassGetter() : nullptr;
    // Falls back to this class when the getter is unset, returns null or names a class outside
    // UPlayerInput.
    return Class && Class->IsChildOf(StaticClass()) ? Class : StaticClass();
}

void UPlayerInput::SetDefaultPlayerInputClassGetter(UClass* (*Getter)())
{
    GDefaultPlayerInputClassGetter = Getter;
}
