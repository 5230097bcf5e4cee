// UCheckingPSOPrecache: complete when pipeline-state precaching is off, nothing is pending, or after
// PSOPrecacheTimeOut.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Loading/CheckingModuleBase.h"

class PRODUCTION_API UCheckingPSOPrecache : public UCheckingModuleBase
{
    DECLARE_CLASS(UCheckingPSOPrecache, UCheckingModuleBase)
public:
    UCheckingPSOPrecache();
    void InitializeModule() override;
    void TickModule(float DeltaTime) override;
    bool IsModuleComplete() const override;
    FString GetModuleStatus() const override;
};
