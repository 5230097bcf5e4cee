/*
 * Finds the player controller whose input a state machine should hear and manages the input
 * component that listens on it. The component lives in a slot the caller passes in: creation fills
 * it, removal destroys the component and nulls the slot, and rebinding does both in turn for a new
 * controller. Controller changes reach an object through a delegate on the game instance, bound
 * and unbound by function name.
 */
#include "Instance/SMInputUtils.h"

#include "Components/InputComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Instance/SMInstance.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// Looked up by name on the bound object, so binding and removal must use the same name.
const FName ControllerChangedHandler(TEXT("OnContextPawnControllerChanged"));
} // namespace

// A controller context wins, then a pawn's own controller, then that of the nearest pawn outer,
// then the nearest controller outer. A pawn settles the search even without a player controller:
// the result is then null and no further outers are tried.
APlayerController* FSMInputUtils::ControllerFromContext(UObject* Context)
{
    if (APlayerController* Controller = Cast<APlayerController>(Context))
    {
        return Controller;
    }
    if (const APawn* Pawn = Cast<APawn>(Context))
    {
        return Cast<APlayerController>(Pawn->GetController());
    }
    if (!Context)
    {
        return nullptr;
    }
    if (const APawn* Pawn = FirstPawnOuter(Context))
    {
        return Cast<APlayerController>(Pawn->GetController());
    }
    for (UObject* Outer = Context->GetOuter(); Outer; Outer = Outer->GetOuter())
    {
        if (APlayerController* Controller = Cast<APlayerController>(Outer))
        {
            return Controller;
        }
    }
    return nullptr;
}

APlayerController* FSMInputUtils::InstanceInputController(const USMInstance& Instance)
{
    const ESMStateMachineInput Input = Instance.AutoReceiveInput;
    if (Input == ESMStateMachineInput::Disabled)
    {
        return nullptr;
    }
    if (Input == ESMStateMachineInput::UseContextController)
    {
        return ControllerFromContext(Instance.GetContext());
    }
    // Player0 gives index 0 and the value after it 1, so the player values must stay consecutive
    // in the enum.
    const int32 Index = static_cast<int32>(Input) - static_cast<int32>(ESMStateMachineInput::Player0);
    return UGameplayStatics::GetPlayerController(Instance.GetWorld(), Index);
}

bool FSMInputUtils::CanReceiveInput(const UClass* Class)
{
    return Class && Class->IsGenerated();
}

void FSMInputUtils::CreateInputComponent(APlayerController* Controller, UObject* Owner,
                                         UInputComponent*& Slot, int32 Priority, bool bBlockInput, bool bPush)
{
    if (!Controller || !Owner)
    {
        return;
    }
    if (!Slot)
    {
        Slot = NewObject<UInputComponent>(Owner);
        Slot->RegisterComponentWithWorld(Controller->GetWorld());
        Slot->Priority = Priority;
        Slot->bBlockInput = bBlockInput;
        if (bPush)
        {
            Controller->PushInputComponent(Slot);
        }
        return;
    }
    // An existing component is popped before it is pushed, so it is not stacked twice; its
    // priority and blocking stay as they were first set.
    if (bPush)
    {
        Controller->PopInputComponent(Slot);
        Controller->PushInputComponent(Slot);
    }
}

void FSMInputUtils::RemoveInputComponent(UWorld* World, UInputComponent*& Slot)
{
    if (!World || !Slot)
    {
        return;
    }
    // Popped from each player controller of the world, since the slot does not record which one
    // holds it.
    for (const TWeakObjectPtr<APlayerController>& Entry : World->GetPlayerControllers())
    {
        if (APlayerController* Controller = Entry.Get())
        {
            Controller->PopInputComponent(Slot);
        }
    }
    Slot->DestroyComponent();
    Slot = nullptr;
}

void FSMInputUtils::RebindInputComponent(UWorld* World, AController* NewController, UObject* Owner,
                                         UInputComponent*& Slot, int32 Priority, bool bBlockInput)
{
    RemoveInputComponent(World, Slot);
    // A controller that is not a player controller casts to null, and then no new component is
    // made.
    CreateInputComponent(Cast<APlayerController>(NewController), Owner, Slot, Priority, bBlockInput, false);
}

void FSMInputUtils::BindControllerChange(UObject* Object)
{
    const UWorld* World = Object ? Object->GetWorld() : nullptr;
    UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
    if (!GameInstance)
    {
        return;
    }
    FScriptDelegate Handler;
    Handler.BindUFunction(Object, ControllerChangedHandler);
    // AddUnique keeps a repeated binding of the same object from calling its handler twice.
    GameInstance->OnPawnControllerChangedDelegates.AddUnique(Handler);
}

void FSMInputUtils::UnbindControllerChange(UObject* Object)
{
    const UWorld* World = Object ? Object->GetWorld() : nullptr;
    UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
    if (!GameInstance)
    {
        return;
    }
    GameInstance->OnPawnControllerChangedDelegates.Remove(Object, ControllerChangedHandler);
}

APawn* FSMInputUtils::FirstPawnOuter(const UObject* Object)
{
    // Starts at the outer, so an object that is itself a pawn is not its own answer.
    for (UObject* Outer = Object ? Object->GetOuter() : nullptr; Outer; Outer = Outer->GetOuter())
    {
        if (APawn* Pawn = Cast<APawn>(Outer))
        {
            return Pawn;
        }
    }
    return nullptr;
}
