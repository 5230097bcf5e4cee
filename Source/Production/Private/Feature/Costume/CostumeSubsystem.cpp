/*
 * Puts a chosen skeletal mesh on the player's character, writes the choice to a save slot and
 * applies it again after a map load. The map-load handler clears the per-world state, then
 * ApplySavedCostume reads the slot and passes the mesh to ApplyCostume, or sets a timer to call
 * itself again while no player character exists. ApplyCostume remembers the mesh the character
 * wore first, which serves as the fallback for a null request and as the skeleton that a costume
 * must share.
 */
#include "Feature/Costume/CostumeSubsystem.h"

#include "Animation/Skeleton.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/World.h"
#include "Feature/Costume/CostumeSaveGame.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Kismet/GameplayStatics.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogCostume, Log, All);

IMPLEMENT_CLASS(UCostumeSubsystem, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OriginalMesh, CPF_Transient);
    REFLECT_FUNCTION(Class, ApplyCostume, {"Mesh"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ApplyAndSaveCostume, {"CostumeIndex", "Mesh"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ApplySavedCostume, {}, FUNC_BlueprintCallable);
}

void UCostumeSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
    PostLoadMapHandle =
        FWorldDelegates::PostLoadMapWithWorld.AddUObject(this, &UCostumeSubsystem::OnPostLoadMap);
}

void UCostumeSubsystem::Deinitialize()
{
    FWorldDelegates::PostLoadMapWithWorld.Remove(PostLoadMapHandle);
    PostLoadMapHandle.Reset();
    if (UWorld* World = CostumeWorld.Get())
    {
        // The timer lives in the world's timer manager, so it must be cleared there; invalidating
        // the handle alone would leave it running.
        World->GetTimerManager().ClearTimer(RetryTimer);
    }
    RetryTimer.Invalidate();
    Super::Deinitialize();
}

ACharacterPlayerBase* UCostumeSubsystem::FindPlayer() const
{
    if (ACharacterPlayerBase* Player =
            Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(CostumeWorld.Get(), 0)))
    {
        return Player;
    }
    // Covers calls made before the first map load, and a stored world that has no player character
    // of this class.
    return Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(GetWorld(), 0));
}

void UCostumeSubsystem::OnPostLoadMap(UWorld* World)
{
    if (UWorld* Previous = CostumeWorld.Get())
    {
        Previous->GetTimerManager().ClearTimer(RetryTimer);
    }
    RetryTimer.Invalidate();
    CostumeWorld = World;
    OriginalMesh = nullptr;
    CostumePlayer.Reset();
    RetryCount = 0;
    ApplySavedCostume();
}

bool UCostumeSubsystem::ApplyCostume(USkeletalMesh* Mesh)
{
    ACharacterPlayerBase* Player = FindPlayer();
    USkeletalMeshComponent* Component = Player ? Player->GetMesh() : nullptr;
    if (!Component)
    {
        return false;
    }
    // A different character brings its own mesh, so the original is captured again. This has to
    // happen before the swap below, or a costume would be taken for the original.
    if (CostumePlayer.Get() != Player)
    {
        CostumePlayer = Player;
        OriginalMesh = Component->GetSkeletalMeshAsset();
    }
    // A null mesh means taking the costume off.
    USkeletalMesh* NewMesh = Mesh ? Mesh : OriginalMesh;
    if (!NewMesh)
    {
        return false;
    }
    if (Component->GetSkeletalMeshAsset() == NewMesh)
    {
        return true;
    }
    if (OriginalMesh && OriginalMesh->GetSkeleton() != NewMesh->GetSkeleton())
    {
        UE_LOG(LogCostume, Warning, TEXT("[ApplyCostume] %s is on another skeleton than the player's mesh"),
               *NewMesh->GetName());
        return false;
    }
    // Read before the swap so that the same animation class can be put back if the swap changes
    // it.
    UClass* const AnimClass = Component->AnimClass;
    Component->SetSkeletalMesh(NewMesh, false);
    if (Component->AnimClass != AnimClass)
    {
        Component->SetAnimInstanceClass(AnimClass);
    }
    return true;
}

bool UCostumeSubsystem::ApplyAndSaveCostume(int32 CostumeIndex, USkeletalMesh* Mesh)
{
    if (!ApplyCostume(Mesh))
    {
        return false;
    }
    UCostumeSaveGame* Record =
        Cast<UCostumeSaveGame>(UGameplayStatics::CreateSaveGameObject(UCostumeSaveGame::StaticClass()));
    if (!Record)
    {
        UE_LOG(LogCostume, Warning, TEXT("[ApplyAndSaveCostume] No costume record could be made; the choice is not kept"));
        // The result tells whether the mesh was applied, not whether the choice was saved.
        return true;
    }
    Record->CostumeIndex = CostumeIndex;
    // The original mesh is recorded as an empty path, which ApplySavedCostume treats as nothing to
    // apply.
    Record->CostumeMeshPath = Mesh ? FSoftObjectPath(Mesh) : FSoftObjectPath();
    if (!FProductionSaveSlots::WriteSlot(Record, UCostumeSaveGame::SlotName))
    {
        UE_LOG(LogCostume, Warning, TEXT("[ApplyAndSaveCostume] The costume choice could not be written"));
    }
    return true;
}

void UCostumeSubsystem::ApplySavedCostume()
{
    if (!FProductionSaveSlots::DoesSlotExist(UCostumeSaveGame::SlotName))
    {
        return;
    }
    const UCostumeSaveGame* Record =
        Cast<UCostumeSaveGame>(FProductionSaveSlots::LoadSlot(UCostumeSaveGame::SlotName));
    if (!Record || Record->CostumeMeshPath.IsNull())
    {
        return;
    }
    if (FindPlayer())
    {
        USkeletalMesh* Mesh = Cast<USkeletalMesh>(Record->CostumeMeshPath.TryLoad());
        ApplyCostume(Mesh);
        return;
    }
    UWorld* World = CostumeWorld.Get();
    if (!World)
    {
        return;
    }
    // The count restarts only with a map load. If MaxRetries were 3, the first call and three
    // timed ones would look for the player, and the fourth failure would set no timer.
    ++RetryCount;
    if (RetryCount <= MaxRetries)
    {
        World->GetTimerManager().SetTimer(RetryTimer, this, &UCostumeSubsystem::ApplySavedCostume,
                                          RetryInterval, false);
    }
}
