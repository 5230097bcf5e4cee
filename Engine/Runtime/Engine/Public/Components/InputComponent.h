// UInputComponent: a set of input bindings that an actor pushes onto a player controller's input
// stack. Components higher on the stack see input first; one with bBlockInput stops it from
// reaching those below. This class holds the legacy named action bindings ("OpenMenu" on
// IE_Pressed) and named axis bindings ("MoveForward"): the player input maps action and axis
// names to keys, runs the action bindings of the keys that changed this frame and every axis
// binding each frame with the sum of its keys' values times their scales. The enhanced-input
// layer derives from it for its action bindings.
//
// Rules a caller must know:
// - A legacy binding with bConsumeInput takes its keys from the components below it for the
//   frame; one without bExecuteWhenPaused does not run while the game is paused (an axis
//   binding then reads 0). Action handlers run before axis handlers.
// - Handles are unique for the life of the process; removing by handle is safe inside a handler.
#pragma once

#include "Components/ActorComponent.h"
#include "Delegates/DelegateMacros.h"
#include "InputCoreTypes.h"

DECLARE_DELEGATE(FInputActionHandlerSignature);
DECLARE_DELEGATE_OneParam(FInputAxisHandlerSignature, float);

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

struct ENGINE_API FInputAxisBinding
{
    FInputAxisBinding() = default;
    explicit FInputAxisBinding(FName InAxisName) : AxisName(InAxisName) {}

    FName AxisName;
    bool bConsumeInput = true;
    bool bExecuteWhenPaused = false;
    FInputAxisHandlerSignature AxisDelegate;
    // The value of the last processing (what the handler was given).
    float AxisValue = 0.0f;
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
    virtual bool HasBindings() const { return ActionBindings.Num() > 0 || AxisBindings.Num() > 0; }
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

    // ---- Legacy named axes ---------------------------------------------------------------------
    FInputAxisBinding& AddAxisBinding(FInputAxisBinding Binding);
    template <class UserClass>
    FInputAxisBinding& BindAxis(FName AxisName, UserClass* Object, void (UserClass::*Func)(float))
    {
        FInputAxisBinding Binding(AxisName);
        Binding.AxisDelegate.BindUObject(Object, Func);
        return AddAxisBinding(std::move(Binding));
    }
    TArray<FInputAxisBinding>& GetAxisBindings() { return AxisBindings; }
    const TArray<FInputAxisBinding>& GetAxisBindings() const { return AxisBindings; }
    // The last value of the first binding of that axis; 0 without one.
    float GetAxisValue(FName AxisName) const;

    // The class a player controller and a possessed pawn make their input component of. The
    // enhanced-input module installs its own; the default is this class.
    static UClass* GetDefaultInputComponentClass();
    static void SetDefaultInputComponentClassGetter(UClass* (*Getter)());

protected:
    static uint32 MakeBindingHandle();

private:
    TArray<FInputActionBinding> ActionBindings;
    TArray<FInputAxisBinding> AxisBindings;
};
