// UInputAction: one thing the player can do (jump, move, look), as content: its value type, the
// triggers and modifiers every mapping of it shares, and whether it consumes its keys and runs
// while the game is paused. FInputActionInstance is the per-player state of an action that
// bindings receive: the value, the frame's trigger events, and how long it has been going on.
#pragma once

#include "Data/DataAsset.h"
#include "InputActionValue.h"
#include "InputTrigger.h"
#include "UObject/WeakObjectPtr.h"

class UInputModifier;
class UPlayerMappableKeySettings;

class ENHANCEDINPUT_API UInputAction : public UDataAsset
{
    DECLARE_CLASS(UInputAction, UDataAsset)
public:
    FText ActionDescription;
    EInputActionValueType ValueType = EInputActionValueType::Boolean;
    // A mapping of this action keeps its key from mappings of lower-priority contexts.
    bool bConsumeInput = true;
    // The action is evaluated while the game is paused (others keep their state until unpaused).
    bool bTriggerWhenPaused = false;
    TArray<UInputTrigger*> Triggers;
    TArray<UInputModifier*> Modifiers;
    // What makes the keys of this action's mappings remappable by the player (the name they are
    // saved under, the name shown); none: not player-mappable unless a mapping has its own.
    UPlayerMappableKeySettings* PlayerMappableKeySettings = nullptr;

    FName GetMappingName() const;
};

struct ENHANCEDINPUT_API FInputActionInstance
{
    DECLARE_STRUCT(FInputActionInstance)

    FInputActionInstance() = default;
    explicit FInputActionInstance(const UInputAction* InAction);

    const UInputAction* GetSourceAction() const { return SourceAction.Get(); }
    ETriggerEvent GetTriggerEvent() const { return TriggerEvent; }
    ETriggerState GetTriggerState() const { return TriggerState; }
    FInputActionValue GetValue() const { return Value; }
    // Seconds the action has been Ongoing or Triggered.
    float GetElapsedTime() const { return ElapsedProcessedTime; }
    // Seconds the action has been Triggered.
    float GetTriggeredTime() const { return ElapsedTriggeredTime; }
    // World time of the last frame it was Triggered.
    float GetLastTriggeredWorldTime() const { return LastTriggeredWorldTime; }

    TWeakObjectPtr<UInputAction> SourceAction;
    ETriggerEvent TriggerEvent = ETriggerEvent::None;
    ETriggerState TriggerState = ETriggerState::None;
    FInputActionValue Value;
    float ElapsedProcessedTime = 0.0f;
    float ElapsedTriggeredTime = 0.0f;
    float LastTriggeredWorldTime = 0.0f;
};
