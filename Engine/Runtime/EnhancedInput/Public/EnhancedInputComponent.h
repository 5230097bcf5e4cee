// UEnhancedInputComponent: the input component of the enhanced-input layer. Besides the legacy
// named actions of its base it holds action event bindings (an action, one trigger event and a
// handler, with optional payload values after the handler's input parameter) and value bindings
// (the action's current value, readable at any time).
//
//   Input->BindAction(JumpAction, ETriggerEvent::Started, this, &AMyPawn::HandleJump);
//   Input->BindAction(MoveAction, ETriggerEvent::Triggered, this, &AMyPawn::HandleMove);   // (const
//   FInputActionValue&) const uint32 Handle = Input->BindAction(Action, ETriggerEvent::Completed, this,
//                                           &UProxy::HandleAction, SubscriptionId).GetHandle();
//   Input->RemoveBindingByHandle(Handle);
//
// Rules a caller must know:
// - A handler takes nothing, a const FInputActionValue& or a const FInputActionInstance&, followed
//   by the payload types. A binding to an object runs only while that object is alive.
// - A binding removed while the frame's handlers run does not run after its removal.
#pragma once

#include "Components/InputComponent.h"
#include "InputAction.h"
#include "Templates/Function.h"

#include <tuple>
#include <type_traits>

struct ENHANCEDINPUT_API FEnhancedInputActionEventBinding
{
    using FHandler = TFunction<void(const FInputActionInstance&)>;

    const UInputAction* GetAction() const { return Action.Get(); }
    ETriggerEvent GetTriggerEvent() const { return TriggerEvent; }
    uint32 GetHandle() const { return Handle; }
    // The object the handler belongs to (null for a handler bound without one).
    UObject* GetBoundObject() const { return BoundObject.Get(); }
    bool IsBoundToObject(const UObject* Object) const { return Object && BoundObject.Get() == Object; }
    // Runs the handler unless its object is gone.
    void Execute(const FInputActionInstance& Instance) const;

    TWeakObjectPtr<UInputAction> Action;
    ETriggerEvent TriggerEvent = ETriggerEvent::None;
    uint32 Handle = 0;
    TWeakObjectPtr<UObject> BoundObject;
    bool bHasBoundObject = false;
    FHandler Handler;
};

struct ENHANCEDINPUT_API FEnhancedInputActionValueBinding
{
    const UInputAction* GetAction() const { return Action.Get(); }
    FInputActionValue GetValue() const { return Value; }
    uint32 GetHandle() const { return Handle; }

    TWeakObjectPtr<UInputAction> Action;
    FInputActionValue Value;
    uint32 Handle = 0;
};

class ENHANCEDINPUT_API UEnhancedInputComponent : public UInputComponent
{
    DECLARE_CLASS(UEnhancedInputComponent, UInputComponent)
public:
    using UInputComponent::BindAction;

    template <class UserClass, class... ParamTypes, class... PayloadTypes>
    FEnhancedInputActionEventBinding& BindAction(const UInputAction* Action, ETriggerEvent TriggerEvent,
                                                 UserClass* Object, void (UserClass::*Func)(ParamTypes...),
                                                 PayloadTypes&&... Payload)
    {
        auto Vars = std::make_tuple(std::decay_t<PayloadTypes>(std::forward<PayloadTypes>(Payload))...);
        FEnhancedInputActionEventBinding::FHandler Handler =
            [Object, Func, Vars](const FInputActionInstance& Instance)
        {
            std::apply([&](const auto&... Values)
                       { InvokeHandler<ParamTypes...>(Object, Func, Instance, Values...); },
                       Vars);
        };
        return AddEventBinding(Action, TriggerEvent, Object, std::move(Handler));
    }
    // A handler without an object ("direct" bindings: lambdas).
    FEnhancedInputActionEventBinding&
    BindActionInstanceLambda(const UInputAction* Action, ETriggerEvent TriggerEvent,
                             TFunction<void(const FInputActionInstance&)> Lambda)
    {
        return AddEventBinding(Action, TriggerEvent, nullptr, std::move(Lambda));
    }
    FEnhancedInputActionEventBinding& BindActionValueLambda(const UInputAction* Action,
                                                            ETriggerEvent TriggerEvent,
                                                            TFunction<void(const FInputActionValue&)> Lambda);
    // The current value of the action, kept up to date every frame.
    FEnhancedInputActionValueBinding& BindActionValue(const UInputAction* Action);
    FInputActionValue GetBoundActionValue(const UInputAction* Action) const;

    bool RemoveBindingByHandle(uint32 Handle);
    bool RemoveActionEventBinding(int32 BindingIndex);
    void ClearActionEventBindings() { EventBindings.Reset(); }
    void ClearActionValueBindings() { ValueBindings.Reset(); }
    // Removes every event binding whose handler belongs to Object; returns how many.
    int32 ClearBindingsForObject(const UObject* Object);
    const TArray<FEnhancedInputActionEventBinding>& GetActionEventBindings() const { return EventBindings; }
    const TArray<FEnhancedInputActionValueBinding>& GetActionValueBindings() const { return ValueBindings; }
    TArray<FEnhancedInputActionValueBinding>& GetActionValueBindingsMutable() { return ValueBindings; }
    const FEnhancedInputActionEventBinding* FindEventBinding(uint32 Handle) const;
    bool HasBindings() const override;

private:
    template <class... ParamTypes, class UserClass, class FuncType, class... Values>
    static void InvokeHandler(UserClass* Object, FuncType Func, const FInputActionInstance& Instance,
                              const Values&... Vars)
    {
        if constexpr (sizeof...(ParamTypes) == sizeof...(Values))
        {
            (void)Instance;
            (Object->*Func)(Vars...);
        }
        else
        {
            using FirstParam = std::decay_t<std::tuple_element_t<0, std::tuple<ParamTypes...>>>;
            if constexpr (std::is_same_v<FirstParam, FInputActionValue>)
            {
                (Object->*Func)(Instance.GetValue(), Vars...);
            }
            else
            {
                static_assert(std::is_same_v<FirstParam, FInputActionInstance>,
                              "an action handler takes nothing, a value or an instance before its payload");
                (Object->*Func)(Instance, Vars...);
            }
        }
    }
    FEnhancedInputActionEventBinding& AddEventBinding(const UInputAction* Action, ETriggerEvent TriggerEvent,
                                                      UObject* Object,
                                                      FEnhancedInputActionEventBinding::FHandler Handler);

    TArray<FEnhancedInputActionEventBinding> EventBindings;
    TArray<FEnhancedInputActionValueBinding> ValueBindings;
};
