// UQTEPlayerInterface: the player as the quick-time events see it: its input switched on and off
// as a whole. The player character implements it with its own all-input switch, which nests (see
// AControllableCharacter): one switch-on undoes one switch-off.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class PRODUCTION_API UQTEPlayerInterface : public UInterface
{
    DECLARE_CLASS(UQTEPlayerInterface, UInterface)
};

class PRODUCTION_API IQTEPlayerInterface
{
    DECLARE_INTERFACE(IQTEPlayerInterface, UQTEPlayerInterface)

    // No switch-off is in force.
    virtual bool IsAllInputSwitchedOn() const = 0;
    virtual void SwitchAllInputOn() = 0;
    virtual void SwitchAllInputOff() = 0;
};
