// UEnhancedPlayerInput: the player input of the enhanced-input layer. It keeps the player's
// built key mappings (from the contexts its local player's subsystem applies), the state of every
// action, the keys held back until released and the values injected for this frame. Each frame:
// rebuild the mappings when asked, evaluate every mapping (raw key value, converted to the
// action's value type, modifiers, triggers), turn each action's change of state into its trigger
// events, run the bindings of the input stack, then the legacy actions.
//
// Rules a caller must know:
// - Contexts are applied by priority, highest first, equal priorities in the order they were
//   added. A key mapped to an action that consumes input in one context is not seen by contexts
//   of lower priority.
// - While the game is paused only actions with bTriggerWhenPaused are evaluated; the others keep
//   their state and raise no events.
// - Injected values last one frame; inject again every frame to hold an action.
#pragma once

#include "GameFramework/PlayerInput.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "UObject/WeakObjectPtr.h"

class UEnhancedInputComponent;
class UEnhancedInputLocalPlayerSubsystem;
class UEnhancedInputUserSettings;
class UInputModifier;
class UInputTrigger;

class ENHANCEDINPUT_API UEnhancedPlayerInput : public UPlayerInput
{
    DECLARE_CLASS(UEnhancedPlayerInput, UPlayerInput)
public:
    // One context as applied, with its priority.
    struct FAppliedContext
    {
        TWeakObjectPtr<UInputMappingContext> Context;
        int32 Priority = 0;
    };

    void ProcessInputStack(const TArray<UInputComponent*>& InputComponentStack, float DeltaTime,
                           bool bGamePaused) override;

    // Builds the mappings of Contexts (already in application order). Keys of KeysToHoldBack
    // that are still down and newly mapped stay silent until they are released.
    void RebuildControlMappings(const TArray<FAppliedContext>& Contexts,
                                const UEnhancedInputUserSettings* UserSettings,
                                const TSet<FKey>& KeysToHoldBack);
    const TArray<FEnhancedActionKeyMapping>& GetEnhancedActionMappings() const
    {
        return EnhancedActionMappings;
    }
    const FInputActionInstance* FindActionInstanceData(const UInputAction* Action) const;
    FInputActionValue GetActionValue(const UInputAction* Action) const;
    void InjectInputForAction(const UInputAction* Action, const FInputActionValue& RawValue,
                              const TArray<UInputModifier*>& Modifiers = TArray<UInputModifier*>(),
                              const TArray<UInputTrigger*>& Triggers = TArray<UInputTrigger*>());
    bool IsKeyIgnoredUntilRelease(const FKey& Key) const { return IgnoredKeysUntilRelease.Contains(Key); }

private:
    // What one mapping (or one injection) makes of an action this frame.
    struct FMappingEvaluation
    {
        ETriggerState State = ETriggerState::None;
        FInputActionValue Value;
    };
    struct FInjection
    {
        TWeakObjectPtr<UInputAction> Action;
        FInputActionValue Value;
        TArray<UInputModifier*> Modifiers;
        TArray<UInputTrigger*> Triggers;
    };

    void EvaluateActions(float DeltaTime, bool bGamePaused);
    FMappingEvaluation EvaluateMapping(const UInputAction& Action, const FInputActionValue& RawValue,
                                       const TArray<UInputModifier*>& Modifiers,
                                       const TArray<UInputTrigger*>& Triggers, float DeltaTime) const;
    ETriggerState EvaluateTriggers(const TArray<UInputTrigger*>& Triggers, const FInputActionValue& Value,
                                   float DeltaTime) const;
    void DispatchBindings(const TArray<UInputComponent*>& InputComponentStack, bool bGamePaused);
    FInputActionValue ReadKeyValue(const FKey& Key, EInputActionValueType Type);
    FInputActionInstance& FindOrAddInstance(const UInputAction* Action);
    // Copies of triggers and modifiers owned by this player input, so their state is its own.
    template <class T> TArray<T*> Instance(const TArray<T*>& Templates);

    TArray<FEnhancedActionKeyMapping> EnhancedActionMappings;
    NOT_OWNED TMap<const UInputAction*, FInputActionInstance> ActionInstanceData;
    TSet<FKey> IgnoredKeysUntilRelease;
    TArray<FInjection> Injections;
    NOT_OWNED TMap<const UInputAction*, TArray<UInputTrigger*>> InjectionActionTriggers;
};
