// SlowTimeInterface: An actor that slow time and witch time act on, unless it is exempt from them for now.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class PRODUCTION_API USlowTimeInterface : public UInterface
{
    DECLARE_CLASS(USlowTimeInterface, UInterface)
};

class PRODUCTION_API ISlowTimeInterface
{
    DECLARE_INTERFACE(ISlowTimeInterface, USlowTimeInterface)

    virtual bool IsSlowTimeExempt() const { return false; }
};
