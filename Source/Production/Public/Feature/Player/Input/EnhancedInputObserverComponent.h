// UEnhancedInputObserverComponent: keeps, for every EPlayerInputAction, the last value a handler
// reported and the world time it arrived, so other code reads look and movement without binding
// anything; it also injects values into the enhanced-input layer on behalf of an agent.
//
// Rules a caller must know:
// - The cache is filled at begin play (actions 0 to 27, zero Boolean values); only those
//   entries are ever written, none is removed.
// - A value counts as triggered when its magnitude is above 0.5, not merely non-zero.
// - Injection needs InitializeWithOwnerCharacter with a locally controlled player. Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Math/Vector2D.h"

class AControllableCharacter;
class UEnhancedInputLocalPlayerSubsystem;

class PRODUCTION_API UEnhancedInputObserverComponent : public UActorComponent
{
    DECLARE_CLASS(UEnhancedInputObserverComponent, UActorComponent)
public:
    UEnhancedInputObserverComponent();
    explicit UEnhancedInputObserverComponent(const FObjectInitializer& ObjectInitializer);

    // Called by the character's handlers with the action they serve.
    virtual void ObserveInputAction(const FInputActionInstance& Instance, EPlayerInputAction Action);
    // True when the character's local player has an enhanced-input subsystem to inject into.
    bool InitializeWithOwnerCharacter(AControllableCharacter* Character);
    void InjectActionValue(EPlayerInputAction Action, float Value);
    void InjectMovementValue(FVector2D Value2D);

    FInputActionValue GetCachedValue(EPlayerInputAction Action) const;
    bool IsCachedTriggered(EPlayerInputAction Action) const;
    // The world time of the last observed value, 0 without an entry.
    float GetLastTriggeredTime(EPlayerInputAction Action) const;

    void BeginPlay() override;

    // The triggered rule on a value: its squared size, taken in double, above 0.25 as float.
    static bool IsValueTriggered(const FInputActionValue& Value);

private:
    TMap<EPlayerInputAction, InputActionValueEntry> CachedValues;
    TWeakObjectPtr<AControllableCharacter> OwnerCharacter;
    TWeakObjectPtr<UEnhancedInputLocalPlayerSubsystem> InputSubsystem;
};
