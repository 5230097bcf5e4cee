#include "Feature/GameCore/ProductionGameInstanceInterface.h"

#include "Engine/GameInstance.h"
#include "UObject/WeakObjectPtr.h"

namespace
{
// The running game instance: weak, so that a game instance freed without a shutdown is no longer
// found.
TWeakObjectPtr<UGameInstance> RunningGameInstance;
IProductionGameInstance* RunningInterface = nullptr;
} // namespace

IProductionGameInstance* IProductionGameInstance::Get()
{
    return RunningGameInstance.Get() ? RunningInterface : nullptr;
}

IProductionGameInstance* IProductionGameInstance::Of(const UGameInstance* GameInstance)
{
    return dynamic_cast<IProductionGameInstance*>(const_cast<UGameInstance*>(GameInstance));
}

void IProductionGameInstance::SetRunning(UGameInstance* GameInstance, IProductionGameInstance* Interface)
{
    RunningGameInstance = GameInstance;
    RunningInterface = GameInstance ? Interface : nullptr;
}
