#include "Feature/StageRun/StageRunSubsystem.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UStageRunSubsystem, "/Script/Production")
{
    REFLECT_FUNCTION(Class, ResetRunState, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HasRunInProgress, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetCurrentStageId, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

FString UStageRunSubsystem::GetSideSlotName(const FString& MainSlotName)
{
    return FProductionSaveSlots::GetStageRunSlotName(MainSlotName);
}

UStageRunSubsystem* UStageRunSubsystem::Get(const UWorld* World)
{
    UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
    return GameInstance ? GameInstance->GetSubsystem<UStageRunSubsystem>() : nullptr;
}

void UStageRunSubsystem::ResetRunState()
{
    bRunInProgress = false;
    State = ::StageRunState();
}

FGameplayTag UStageRunSubsystem::GetCurrentStageId() const
{
    return bRunInProgress ? State.StageId : FGameplayTag();
}

bool UStageRunSubsystem::IsChapterProgressBlocked(const TCHAR* OperationName) const
{
    // A run in progress is a stage being played: its chapter position belongs to the run.
    const bool bBlocked = bRunInProgress && !bAllowChapterProgress;
    if (bBlocked)
    {
        UE_LOG(LogTemp, Verbose, TEXT("[%s] Refused inside a stage of the stage run"),
               OperationName ? OperationName : TEXT("ChapterProgress"));
    }
    return bBlocked;
}

void UStageRunSubsystem::AddHubObjectName(FName ObjectName)
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Of(GetGameInstance());
    if (!GameInstance)
    {
        return;
    }
    GameInstance->GetProgressionDataRef().StageRunProgression.HubObjectNames.AddUnique(ObjectName);
    GameInstance->SaveCharacterProgressionData();
}

bool UStageRunSubsystem::HasHubObjectName(FName ObjectName) const
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Of(GetGameInstance());
    return GameInstance &&
           GameInstance->GetProgressionDataRef().StageRunProgression.HubObjectNames.Contains(ObjectName);
}

void UStageRunSubsystem::RemoveHubObjectName(FName ObjectName)
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Of(GetGameInstance());
    if (!GameInstance)
    {
        return;
    }
    GameInstance->GetProgressionDataRef().StageRunProgression.HubObjectNames.Remove(ObjectName);
    GameInstance->SaveCharacterProgressionData();
}
