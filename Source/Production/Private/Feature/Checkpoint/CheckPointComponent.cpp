#include "Feature/Checkpoint/CheckPointComponent.h"

#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UCheckPointComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SpawnLocation, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SpawnRotation, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, FallingSpawnLocation, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, FallingSpawnRotation, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, UpdateSpawnLocation, {"Location"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, UpdateSpawnRotation, {"Rotation"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, UpdateFallingSpawnLocation, {"Location"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, UpdateFallingSpawnRotation, {"Rotation"}, FUNC_BlueprintCallable);
    REFLECT_PROPERTY(Class, HealthPenaltyPercentile, CPF_Edit);
    REFLECT_FUNCTION(Class, Respawn, {"bRespawnToFallingRespawnPoint"}, FUNC_BlueprintCallable);
}

void UCheckPointComponent::Respawn(bool bRespawnToFallingRespawnPoint)
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    AActor* Owner = GetOwner();
    if (!GameInstance || !Owner)
    {
        return;
    }
    CallFunctionByName(Owner, FName(TEXT("ResetQiDrainCharm")));
    const FVector& Location = bRespawnToFallingRespawnPoint ? FallingSpawnLocation : SpawnLocation;
    const FRotator& Rotation = bRespawnToFallingRespawnPoint ? FallingSpawnRotation : SpawnRotation;
    Owner->SetActorLocation(Location);
    if (!CallFunctionByName(Owner, FName(TEXT("SetActorAndDesireMovementRotation")), FRotator(Rotation)))
    {
        Owner->SetActorRotation(Rotation);
    }
    if (!bRespawnToFallingRespawnPoint)
    {
        // The qi saved with the checkpoint; before any checkpoint was taken the qi stays.
        const CheckPointData& CheckPoint = GameInstance->GetCurrentLevelProgressionSaveData().CheckPointData;
        if (!CheckPoint.UniqueID.IsNone())
        {
            CallFunctionByName(Owner, FName(TEXT("SetQiValue")),
                               static_cast<int32>(CheckPoint.CurrentPlayerQi));
        }
        CallFunctionByName(Owner, FName(TEXT("ResetHitPoint")));
        return;
    }
    float HitPoints = 0.0f;
    float MaxHitPoints = 0.0f;
    if (CallFunctionByNameWithResult(Owner, FName(TEXT("GetHitPoint")), HitPoints) &&
        CallFunctionByNameWithResult(Owner, FName(TEXT("GetMaxHitPoint")), MaxHitPoints))
    {
        const float Penalty = FMath::Max(MaxHitPoints * HealthPenaltyPercentile * 0.01f, 0.0f);
        CallFunctionByName(Owner, FName(TEXT("SetHitPoint")), FMath::Max(HitPoints - Penalty, 1.0f));
    }
}
