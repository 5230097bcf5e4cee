// UMinimumLoadingTimeModule: the gate's last module: complete once MinimumLoadingTime seconds passed since
// the gate started (not since this module became current).
#pragma once

#include "CoreMinimal.h"
#include "Feature/Loading/CheckingModuleBase.h"

class PRODUCTION_API UMinimumLoadingTimeModule : public UCheckingModuleBase
{
    DECLARE_CLASS(UMinimumLoadingTimeModule, UCheckingModuleBase)
public:
    void InitializeModule() override;
    bool IsModuleComplete() const override;

    double StartTime = 0.0;
    float MinimumLoadingTime = 1.0f;
};
