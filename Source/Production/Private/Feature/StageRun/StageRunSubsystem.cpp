#include "Feature/StageRun/StageRunSubsystem.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UStageRunSubsystem, "/Script/Production")
{
    REFLECT_FUNCTION(Class, ResetRunState, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HasRunInProgress, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

FString UStageRunSubsystem::GetSideSlotName(const FString& MainSlotName)
{
    return FString::Printf(TEXT("%s_StageRun"), *MainSlotName);
}

UStageRunSubsystem* UStageRunSubsystem::Get(const UWorld* World)
{
    UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
    return GameInstance ? GameInstance->GetSubsystem<UStageRunSubsystem>() : nullptr;
}

void UStageRunSubsystem::ResetRunState()
{
    bRunInProgress = false;
}
