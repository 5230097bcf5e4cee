// UCheckingTextureStreaming: complete once the texture streamer has recounted since the module began and no
// resource wants mips, when texture streaming is off, or after TextureStreamingTimeOut.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Loading/CheckingModuleBase.h"

class PRODUCTION_API UCheckingTextureStreaming : public UCheckingModuleBase
{
    DECLARE_CLASS(UCheckingTextureStreaming, UCheckingModuleBase)
public:
    UCheckingTextureStreaming();
    void InitializeModule() override;
    void BeginModule() override;
    void TickModule(float DeltaTime) override;
    bool IsModuleComplete() const override;
    FString GetModuleStatus() const override;

    int32 WantingResourcesUpdateId = 0;
};
