// FSMInputUtils: the input services of instances and node instances. An object that takes input
// owns an engine input component that sits on a player controller's input stack; these helpers
// choose the controller, create, push and remove the component, and follow the game instance's
// pawn-controller changes.
#pragma once

#include "CoreTypes.h"

class APlayerController;
class UClass;
class UInputComponent;
class UObject;
class UWorld;
class USMInstance;

struct STATEMACHINERUNTIME_API FSMInputUtils
{
    // The context when it is a player controller; a pawn's player controller; else the nearest
    // pawn among the context's outers (its player controller), or the nearest player controller
    // among them; null otherwise.
    static APlayerController* ControllerFromContext(UObject* Context);
    // The controller the instance's own AutoReceiveInput names (null for Disabled).
    static APlayerController* InstanceInputController(const USMInstance& Instance);
    // Whether objects of the class may carry input event bindings (script-generated classes).
    static bool CanReceiveInput(const UClass* Class);
    // The enable step. An empty slot gets a new component owned by Owner, registered with the
    // controller's world, with the priority and block flag; with bPush it goes onto the
    // controller's stack. A filled slot is moved to the top of the stack with bPush, else kept.
    static void CreateInputComponent(APlayerController* Controller, UObject* Owner, UInputComponent*& Slot,
                                     int32 Priority, bool bBlockInput, bool bPush);
    // The disable step: the slot's component leaves the stack of every player controller of the
    // world, is destroyed and the slot cleared. Nothing without a world or a component.
    static void RemoveInputComponent(UWorld* World, UInputComponent*& Slot);
    // A new controller (or a restarted pawn): the slot's component is removed and, when
    // NewController is a player controller, a new one made for it without pushing.
    static void RebindInputComponent(UWorld* World, class AController* NewController, UObject* Owner,
                                     UInputComponent*& Slot, int32 Priority, bool bBlockInput);
    // Adds (once) or removes Object's "OnContextPawnControllerChanged" on the game instance's
    // pawn-controller-changed event of the object's world.
    static void BindControllerChange(UObject* Object);
    static void UnbindControllerChange(UObject* Object);
    // The first pawn among the object's outers.
    static class APawn* FirstPawnOuter(const UObject* Object);
};
