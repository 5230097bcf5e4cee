/*
 * Hands out subscriptions to player actions by id on top of an Enhanced Input component.
 * SubscribeToAction binds each one to the same handler with its id as payload; on an event
 * HandleSubscribedAction looks the id up and forwards the event to the stored delegate. The input
 * component has to be known first, from BeginPlay or InitializeWithInputComponent, or subscribing
 * fails. The Subscriptions map and the engine bindings are kept in step: the unsubscribe methods
 * remove both, and EndPlay clears whatever is left.
 */
#include "Feature/Player/Input/EnhancedInputProxyComponent.h"

#include "Engine/World.h"
#include "EnhancedInputComponent.h"
#include "Feature/Player/ControllableCharacter.h"
#include "Feature/Player/Input/PlayerInputActionProviderInterface.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UEnhancedInputProxyComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, InitializeWithInputComponent, {"EnhancedInputComp"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, UnsubscribeAll, {"Owner"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, UnsubscribeAllHandlers, {}, FUNC_BlueprintCallable);
}

UEnhancedInputProxyComponent::UEnhancedInputProxyComponent()
{
    PrimaryComponentTick.bCanEverTick = false;
}

UEnhancedInputProxyComponent::UEnhancedInputProxyComponent(const FObjectInitializer& ObjectInitializer)
    : UEnhancedInputProxyComponent()
{
    (void)ObjectInitializer;
}

// A pawn owner uses its own input component and does not fall back to the controller's, even if it
// has none yet. Other owners take the first player controller's. If nothing suitable is found, a
// component set earlier stays in place.
void UEnhancedInputProxyComponent::BeginPlay()
{
    Super::BeginPlay();
    UInputComponent* Found = nullptr;
    if (const APawn* Pawn = Cast<APawn>(GetOwner()))
    {
        Found = Pawn->InputComponent;
    }
    else if (const UWorld* World = GetWorld())
    {
        if (const APlayerController* Controller = World->GetFirstPlayerController())
        {
            Found = Controller->InputComponent;
        }
    }
    if (UEnhancedInputComponent* Enhanced = Cast<UEnhancedInputComponent>(Found))
    {
        EnhancedInputComponent = Enhanced;
    }
}

void UEnhancedInputProxyComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // Must come before the reset below, since the bindings can only be removed while the component
    // is still known.
    UnsubscribeAllHandlers();
    EnhancedInputComponent.Reset();
    Super::EndPlay(EndPlayReason);
}

// Call this before subscribing: existing bindings are not moved to the new component. A null
// argument changes nothing.
void UEnhancedInputProxyComponent::InitializeWithInputComponent(UEnhancedInputComponent* EnhancedInputComp)
{
    if (EnhancedInputComp)
    {
        EnhancedInputComponent = EnhancedInputComp;
    }
}

// A default id means failure: there is no input component, the owner provides no actions, or it
// has none for this one. Nothing is bound or stored in those cases.
FInputHandlerId UEnhancedInputProxyComponent::SubscribeToAction(EPlayerInputAction PlayerInputAction,
                                                                ETriggerEvent TriggerEvent,
                                                                const InputActionDelegate& Delegate)
{
    UEnhancedInputComponent* Input = EnhancedInputComponent.Get();
    if (!Input)
    {
        return FInputHandlerId();
    }
    // Without a provider the subscription could never fire: refuse it rather than hand out a
    // valid id that does nothing.
    const IPlayerInputActionProviderInterface* Provider =
        Cast<IPlayerInputActionProviderInterface>(GetOwner());
    if (!Provider)
    {
        UE_LOG(LogPlayerInput, Warning, TEXT("%s: the owner answers no input actions; cannot subscribe %s"),
               *GetName(), *UEnum::GetValueAsString(PlayerInputAction));
        return FInputHandlerId();
    }
    UInputAction* Action = Provider->GetInputAction(PlayerInputAction);
    if (!Action)
    {
        return FInputHandlerId();
    }
    // The id is made before the binding because it travels with it as the payload, and it is the
    // only thing that tells the shared handler which subscription fired.
    const FInputHandlerId Id = FInputHandlerId::MakeNew();
    // The trigger event None subscribes to the release: the action completed or was canceled.
    const ETriggerEvent BoundEvent = TriggerEvent == ETriggerEvent::None
                                         ? ETriggerEvent::Completed | ETriggerEvent::Canceled
                                         : TriggerEvent;
    const uint32 Handle =
        Input->BindAction(Action, BoundEvent, this, &UEnhancedInputProxyComponent::HandleSubscribedAction, Id)
            .GetHandle();
    InputSubscriptionData& Data = Subscriptions.Add(Id);
    Data.HandlerId = Id;
    Data.Owner = Delegate.GetUObject();
    Data.InputAction = Action;
    Data.PlayerInputAction = PlayerInputAction;
    // Keeps the event as the caller asked for it, so None stays None here although the binding
    // listens for Completed and Canceled.
    Data.TriggerEvent = TriggerEvent;
    Data.BindingHandle = Handle;
    Data.Delegate = Delegate;
    return Id;
}

// An id that is no longer in the map is ignored, so an event arriving after its subscription was
// removed does nothing.
void UEnhancedInputProxyComponent::HandleSubscribedAction(const FInputActionInstance& Instance,
                                                          FInputHandlerId HandlerId)
{
    const InputSubscriptionData* Data = Subscriptions.Find(HandlerId);
    if (!Data)
    {
        return;
    }
    // The delegate names its function, so the object must still exist and the function must be
    // found on it before the call.
    const UObject* Target = Data->Delegate.GetUObject();
    if (Data->Delegate.GetFunctionName().IsNone() || !Target ||
        !Target->FindFunction(Data->Delegate.GetFunctionName()))
    {
        return;
    }
    // While all of the owner's input is off (the level still behind its loading gate, a menu, a
    // cutscene) no press reaches the game, however it was made; releases still do, so that no
    // action stays held.
    const AControllableCharacter* Character = Cast<AControllableCharacter>(GetOwner());
    const ETriggerEvent Event = Instance.GetTriggerEvent();
    const bool bRelease = Event == ETriggerEvent::Completed || Event == ETriggerEvent::Canceled;
    if (Character && !Character->IsEnableAllInput() && !bRelease)
    {
        return;
    }
    // A copy: the handler may unsubscribe itself.
    const InputActionDelegate Delegate = Data->Delegate;
    Delegate.Execute(Instance);
}

// The binding goes first because Data points into the map and is invalid after the removal. The
// entry is dropped, and true returned, even if the input component is already gone.
bool UEnhancedInputProxyComponent::UnsubscribeFromAction(const FInputHandlerId& HandlerId)
{
    const InputSubscriptionData* Data = Subscriptions.Find(HandlerId);
    if (!Data)
    {
        return false;
    }
    UEnhancedInputComponent* Input = EnhancedInputComponent.Get();
    if (Input && Data->BindingHandle != 0)
    {
        Input->RemoveBindingByHandle(Data->BindingHandle);
    }
    Subscriptions.Remove(HandlerId);
    return true;
}

// Removes the subscriptions whose delegate belongs to this object and returns how many there were.
int32 UEnhancedInputProxyComponent::UnsubscribeAll(UObject* Owner)
{
    if (!Owner)
    {
        return 0;
    }
    // The ids are collected first because UnsubscribeFromAction changes the map, which must not
    // happen while it is being iterated.
    TArray<FInputHandlerId> Ids;
    for (const auto& Entry : Subscriptions)
    {
        if (Entry.Value.Owner.Get() == Owner)
        {
            Ids.Add(Entry.Key);
        }
    }
    int32 Removed = 0;
    for (const FInputHandlerId& Id : Ids)
    {
        Removed += UnsubscribeFromAction(Id) ? 1 : 0;
    }
    return Removed;
}

// Removes just the bindings recorded here, so others on the same input component stay. The map is
// left alone during the loop and emptied once at the end, which is why the count is taken before.
int32 UEnhancedInputProxyComponent::UnsubscribeAllHandlers()
{
    const int32 Count = Subscriptions.Num();
    if (UEnhancedInputComponent* Input = EnhancedInputComponent.Get())
    {
        for (const auto& Entry : Subscriptions)
        {
            if (Entry.Value.BindingHandle != 0)
            {
                Input->RemoveBindingByHandle(Entry.Value.BindingHandle);
            }
        }
    }
    Subscriptions.Reset();
    return Count;
}
