// UInputComponent: a set of input bindings that an actor pushes onto a player controller's input
// stack. Components higher on the stack see input first; one with bBlockInput stops it from
// reaching those below. This class holds the legacy named action bindings ("OpenMenu" on
// IE_Pressed): the player input maps action names to keys and runs the bindings of the keys
// that changed this frame. The enhanced-input layer derives from it for its action bindings.
//
// Rules a caller must know:
// - A legacy binding with bConsumeInput takes its keys from the components below it for the
//   frame; one without bExecuteWhenPaused does not run while the game is paused.
// - Handles are unique for the life of the process; removing by handle is safe inside a handler.
#pragma once

#include "Components/ActorComponent.h"
#include "Delegates/DelegateMacros.h"
#include "InputCoreTypes.h"

DECLARE_DELEGATE(FInputActionHandlerSignature);

struct ENGINE_API FInputActionBinding
{
    FInputActionBinding() = default;
    FInputActionBinding(FName InActionName, EInputEvent InKeyEvent)
        : ActionName(InActionName), KeyEvent(InKeyEvent)
    {
    }

    FName GetActionName() const { return ActionName; }
    uint32 GetHandle() const { return Handle; }

    FName ActionName;
    EInputEvent KeyEvent = IE_Pressed;
    bool bConsumeInput = true;
    bool bExecuteWhenPaused = false;
    FInputActionHandlerSignature ActionDelegate;
    uint32 Handle = 0;
};

class ENGINE_API UInputComponent : public UActorComponent
{
    DECLARE_CLASS(UInputComponent, UActorComponent)
public:
    UInputComponent();
    explicit UInputComponent(const FObjectInitializer& ObjectInitializer);

    // Higher priorities sit higher on the stack among components pushed by the same owner.
    int32 Priority = 0;
    bool bBlockInput = false;

    // Whether any binding is present (derived classes add theirs).
    virtual bool HasBindings() const { return ActionBindings.Num() > 0; }
    virtual void ClearActionBindings() { ActionBindings.Reset(); }

    // ---- Legacy named actions ------------------------------------------------------------------
    FInputActionBinding& AddActionBinding(FInputActionBinding Binding);
    template <class UserClass>
    FInputActionBinding& BindAction(FName ActionName, EInputEvent KeyEvent, UserClass* Object,
                                    void (UserClass::*Func)())
    {
        FInputActionBinding Binding(ActionName, KeyEvent);
        Binding.ActionDelegate.BindUObject(Object, Func);
        return AddActionBinding(std::move(Binding));
    }
    int32 GetNumActionBindings() const { return ActionBindings.Num(); }
    FInputActionBinding& GetActionBinding(int32 Index) { return ActionBindings[Index]; }
    const TArray<FInputActionBinding>& GetLegacyActionBindings() const { return ActionBindings; }
    void RemoveActionBinding(int32 Index);
    bool RemoveActionBindingForHandle(uint32 Handle);

    // The class a player controller and a possessed pawn make their input component of. The
    // enhanced-input module installs its own; the default is this class.
    static UClass* GetDefaultInputComponentClass();
    static void SetDefaultInputComponentClassGetter(UClass* (*Getter)());

protected:
    static uint32 MakeBindingHandle();

private:
    TArray<FInputActionBinding> ActionBindings;
};
