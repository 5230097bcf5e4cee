// UCheckingAssetCompilation: complete once no asset compilation remains, or after AssetCompilationTimeOut.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Loading/CheckingModuleBase.h"

class PRODUCTION_API UCheckingAssetCompilation : public UCheckingModuleBase
{
    DECLARE_CLASS(UCheckingAssetCompilation, UCheckingModuleBase)
public:
    UCheckingAssetCompilation();
    void InitializeModule() override;
    void TickModule(float DeltaTime) override;
    bool IsModuleComplete() const override;
};
