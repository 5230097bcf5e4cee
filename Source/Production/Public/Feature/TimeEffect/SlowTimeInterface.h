// SlowTimeInterface: An actor that slow time and witch time act on, unless it is exempt from them for now.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class USlowTimeInterface : public UInterface
{
    DECLARE_CLASS(USlowTimeInterface, UInterface)
};

class ISlowTimeInterface
{
    DECLARE_INTERFACE(ISlowTimeInterface, USlowTimeInterface)

    virtual bool IsSlowTimeExempt() const { return false; }
};
