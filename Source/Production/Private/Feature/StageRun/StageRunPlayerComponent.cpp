/*
 * Registers the player component and decides when the second death cutscene is used.
 */
#include "Feature/StageRun/StageRunPlayerComponent.h"

#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UStageRunPlayerComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, BindCharmPickInput, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ShouldUseSecondDeathCutscene, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

// RunDeathCount has to be exactly 1: a count of 0 or 2 gives false, as does a missing game
// instance.
bool UStageRunPlayerComponent::ShouldUseSecondDeathCutscene() const
{
    const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    return GameInstance && GameInstance->IsStageRunInProgress() && RunDeathCount == 1;
}
