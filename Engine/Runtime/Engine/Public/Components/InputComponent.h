// UInputComponent: a set of input bindings that an actor pushes onto a player controller's input
// stack. Components higher on the stack see input first; one with bBlockInput stops it from
// reaching those below. The bindings themselves belong to the input layer that derives from
// this class; here the component carries its place in the stack.
#pragma once

#include "Components/ActorComponent.h"

class UInputComponent : public UActorComponent
{
    DECLARE_CLASS(UInputComponent, UActorComponent)
public:
    UInputComponent();
    explicit UInputComponent(const FObjectInitializer& ObjectInitializer);

    // Higher priorities sit higher on the stack among components pushed by the same owner.
    int32 Priority = 0;
    bool bBlockInput = false;

    // Whether any binding is present (derived classes report theirs).
    virtual bool HasBindings() const { return false; }
    virtual void ClearActionBindings() {}
};
