// SlowTimeInterface: an actor that slow time and witch time act on, unless it ignores them for now
// (the per-actor dilation of the acting request leaves it alone while IsIgnoringSlowTime answers true).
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

    virtual bool IsIgnoringSlowTime() const { return false; }
};
