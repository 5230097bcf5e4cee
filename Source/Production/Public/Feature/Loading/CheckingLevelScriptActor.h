// UCheckingLevelScriptActor: the gate's first module: complete when the world's level script is not the
// game's, or once its save component queued the map's sub-levels (or CheckingLevelScriptActorTimeOut passed)
// and its streaming queue is idle (no time-out of its own).
#pragma once

#include "CoreMinimal.h"
#include "Feature/Loading/CheckingModuleBase.h"

class PRODUCTION_API UCheckingLevelScriptActor : public UCheckingModuleBase
{
    DECLARE_CLASS(UCheckingLevelScriptActor, UCheckingModuleBase)
public:
    UCheckingLevelScriptActor();
    void InitializeModule() override;
    void TickModule(float DeltaTime) override;
    bool IsModuleComplete() const override;
};
