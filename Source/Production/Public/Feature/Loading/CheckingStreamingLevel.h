// UCheckingStreamingLevel: complete once every streaming level of the world that should be visible is loaded
// and visible. It has no time-out: only the gate's failsafe ends it.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Loading/CheckingModuleBase.h"

class PRODUCTION_API UCheckingStreamingLevel : public UCheckingModuleBase
{
    DECLARE_CLASS(UCheckingStreamingLevel, UCheckingModuleBase)
public:
    bool IsModuleComplete() const override;
};
