// UEnhancedInputProxyComponent: subscribes input handlers, given as delegates naming a reflected
// function, to the engine action that stands for a logical EPlayerInputAction, and keeps every
// subscription under a handle so it can be removed one by one, per owner or all at once.
//
// Rules a caller must know:
// - The owner answers the engine action through IPlayerInputActionProviderInterface; an owner
//   without it, or without an action for the value, gets the invalid id (logged), as does a
//   subscription made before the proxy knows its input component.
// - The trigger event None subscribes to the release of the action (Completed or Canceled).
// - Each subscription gets a fresh id: subscribing one function twice makes two that both fire.
// - A handler whose object was destroyed is skipped at dispatch until it is unsubscribed.
// - While all input of an owning controllable character is off (IsEnableAllInput false) only
//   releases (Completed, Canceled) are handed on.
// - End play removes every subscription. Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/Player/Input/PlayerInputTypes.h"

class UEnhancedInputComponent;

class PRODUCTION_API UEnhancedInputProxyComponent : public UActorComponent
{
    DECLARE_CLASS(UEnhancedInputProxyComponent, UActorComponent)
public:
    UEnhancedInputProxyComponent();
    explicit UEnhancedInputProxyComponent(const FObjectInitializer& ObjectInitializer);

    // A null component changes nothing.
    void InitializeWithInputComponent(UEnhancedInputComponent* EnhancedInputComp);
    FInputHandlerId SubscribeToAction(EPlayerInputAction PlayerInputAction, ETriggerEvent TriggerEvent,
                                      const InputActionDelegate& Delegate);
    bool UnsubscribeFromAction(const FInputHandlerId& HandlerId);
    // Removes the subscriptions bound to Owner; how many were removed (0 for a null owner).
    int32 UnsubscribeAll(UObject* Owner);
    // Removes every subscription (also after the input component is gone); how many there were.
    int32 UnsubscribeAllHandlers();
    bool IsHandlerValid(const FInputHandlerId& HandlerId) const { return Subscriptions.Contains(HandlerId); }

    UEnhancedInputComponent* GetEnhancedInputComponent() const { return EnhancedInputComponent.Get(); }
    int32 GetNumSubscriptions() const { return Subscriptions.Num(); }
    // Every subscription, in the order they were made.
    const TMap<FInputHandlerId, InputSubscriptionData>& GetSubscriptions() const { return Subscriptions; }

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    void HandleSubscribedAction(const FInputActionInstance& Instance, FInputHandlerId HandlerId);

    TWeakObjectPtr<UEnhancedInputComponent> EnhancedInputComponent;
    TMap<FInputHandlerId, InputSubscriptionData> Subscriptions;
};
