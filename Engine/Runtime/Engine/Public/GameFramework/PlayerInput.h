// UPlayerInput: the key state of one player controller and the legacy action and axis mappings. Key
// events (from the UI framework's routing, the scripted input driver or a test) arrive through
// InputKey at any time of the frame; the controller's tick hands the input stack to
// ProcessInputStack once per frame, which runs the bindings and then ends the frame's events.
//
// Rules a caller must know:
// - A key is down from its IE_Pressed until its IE_Released; an axis key is down while its value
//   is not zero. Events seen in a frame are kept until that frame's ProcessInputStack.
// - A key's value is 1 while a button is down, an axis key's the last value it was given.
// - Derived classes (enhanced input) evaluate their mappings in ProcessInputStack and call
//   ProcessLegacyBindings and EndFrame themselves.
#pragma once

#include "InputCoreTypes.h"
#include "UObject/Object.h"

class APlayerController;
class UInputComponent;

struct ENGINE_API FInputActionKeyMapping
{
    DECLARE_STRUCT(FInputActionKeyMapping)

    FInputActionKeyMapping() = default;
    FInputActionKeyMapping(FName InActionName, const FKey& InKey) : ActionName(InActionName), Key(InKey) {}
    bool operator==(const FInputActionKeyMapping& Other) const
    {
        return ActionName == Other.ActionName && Key == Other.Key;
    }

    FName ActionName;
    FKey Key;
};

// A key that drives a named axis: the axis reads the key's value times Scale (summed over its keys).
struct ENGINE_API FInputAxisKeyMapping
{
    DECLARE_STRUCT(FInputAxisKeyMapping)

    FInputAxisKeyMapping() = default;
    FInputAxisKeyMapping(FName InAxisName, const FKey& InKey, float InScale = 1.0f)
        : AxisName(InAxisName), Scale(InScale), Key(InKey)
    {
    }
    bool operator==(const FInputAxisKeyMapping& Other) const
    {
        return AxisName == Other.AxisName && Key == Other.Key && Scale == Other.Scale;
    }

    FName AxisName;
    float Scale = 1.0f;
    FKey Key;
};

// One key event as the input path carries it.
struct ENGINE_API FInputKeyParams
{
    FInputKeyParams() = default;
    FInputKeyParams(const FKey& InKey, EInputEvent InEvent, const FVector& InDelta = FVector::ZeroVector)
        : Key(InKey), Event(InEvent), Delta(InDelta)
    {
    }
    bool IsGamepad() const { return Key.IsGamepadKey(); }

    FKey Key;
    EInputEvent Event = IE_Pressed;
    // The axis value for IE_Axis (X for one axis, X and Y for two).
    FVector Delta = FVector::ZeroVector;
};

class ENGINE_API UPlayerInput : public UObject
{
    DECLARE_CLASS(UPlayerInput, UObject)
public:
    TArray<FInputActionKeyMapping> ActionMappings;

    void AddActionMapping(const FInputActionKeyMapping& Mapping) { ActionMappings.AddUnique(Mapping); }
    void RemoveActionMapping(const FInputActionKeyMapping& Mapping) { ActionMappings.Remove(Mapping); }
    TArray<FInputAxisKeyMapping> AxisMappings;
    void AddAxisMapping(const FInputAxisKeyMapping& Mapping) { AxisMappings.AddUnique(Mapping); }
    void RemoveAxisMapping(const FInputAxisKeyMapping& Mapping) { AxisMappings.Remove(Mapping); }

    // Records a key event. False for an invalid key.
    virtual bool InputKey(const FInputKeyParams& Params);
    // Runs the bindings of the stack (top first) for this frame, then ends the frame's events.
    virtual void ProcessInputStack(const TArray<UInputComponent*>& InputComponentStack, float DeltaTime,
                                   bool bGamePaused);
    // Releases every key that is down (each sees an IE_Released in the next processing).
    void FlushPressedKeys();

    bool IsPressed(const FKey& Key) const;
    bool WasJustPressed(const FKey& Key) const;
    bool WasJustReleased(const FKey& Key) const;
    float GetKeyValue(const FKey& Key) const;
    FVector GetRawVectorKeyValue(const FKey& Key) const;
    // The keys that are down now.
    TArray<FKey> GetPressedKeys() const;
    // True when the last key event came from a gamepad.
    bool IsUsingGamepad() const { return bLastInputWasGamepad; }
    APlayerController* GetOuterAPlayerController() const;

    static UClass* GetDefaultPlayerInputClass();
    static void SetDefaultPlayerInputClassGetter(UClass* (*Getter)());

protected:
    struct FKeyState
    {
        FVector RawValue = FVector::ZeroVector;
        bool bDown = false;
        bool bDownAtFrameStart = false;
        bool bConsumed = false;
        uint8 EventCounts[IE_MAX] = {};
    };

    // Runs the legacy action and axis bindings of the stack; consumed keys are marked for the frame.
    void ProcessLegacyBindings(const TArray<UInputComponent*>& InputComponentStack, bool bGamePaused);
    // Clears the frame's events and consumption.
    void EndFrame();
    const FKeyState* FindKeyState(const FKey& Key) const { return KeyStates.Find(Key); }
    bool IsKeyConsumed(const FKey& Key) const;
    void ConsumeKey(const FKey& Key);

    TMap<FKey, FKeyState> KeyStates;
    bool bLastInputWasGamepad = false;

private:
    struct FPendingLegacyBinding;
    void GatherActionBindings(UInputComponent& Component, bool bGamePaused,
                              TArray<FPendingLegacyBinding>& Pending, TArray<FKey>& ConsumedHere) const;
    void GatherAxisBindings(UInputComponent& Component, bool bGamePaused,
                            TArray<FPendingLegacyBinding>& Pending, TArray<FKey>& ConsumedHere) const;
};
