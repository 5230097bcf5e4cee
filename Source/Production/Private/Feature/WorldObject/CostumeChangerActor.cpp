/*
 * Steps through a list of costumes, one per interaction, and passes each choice to the costume
 * subsystem to apply and save. Index 0 stands for no costume and index n for Costumes[n - 1], so a
 * full round has one step more than the list. BeginPlay takes the starting index from the save
 * slot.
 */
#include "Feature/WorldObject/CostumeChangerActor.h"

#include "Engine/GameInstance.h"
#include "Engine/SkeletalMesh.h"
#include "Feature/Costume/CostumeSaveGame.h"
#include "Feature/Costume/CostumeSubsystem.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACostumeChangerActor, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Costumes, CPF_Edit | CPF_BlueprintVisible);
}

ACostumeChangerActor::ACostumeChangerActor()
{
    PrimaryActorTick.bCanEverTick = false;
    SetIsRetriggerable(true);
    SetIsSave(false);
}

UCostumeSubsystem* ACostumeChangerActor::GetCostumeSubsystem() const
{
    const UGameInstance* GameInstance = GetGameInstance();
    return GameInstance ? GameInstance->GetSubsystem<UCostumeSubsystem>() : nullptr;
}

void ACostumeChangerActor::BeginPlay()
{
    Super::BeginPlay();
    if (!GetCostumeSubsystem())
    {
        return;
    }
    CurrentCostumeIndex = 0;
    if (FProductionSaveSlots::DoesSlotExist(UCostumeSaveGame::SlotName))
    {
        if (const UCostumeSaveGame* Record =
                Cast<UCostumeSaveGame>(FProductionSaveSlots::LoadSlot(UCostumeSaveGame::SlotName)))
        {
            CurrentCostumeIndex = Record->CostumeIndex;
        }
    }
}

void ACostumeChangerActor::OnBeginInteract(AActor* Interactor)
{
    (void)Interactor;
    UCostumeSubsystem* Subsystem = GetCostumeSubsystem();
    if (Costumes.IsEmpty() || !Subsystem)
    {
        return;
    }
    // With two costumes the index runs 0, 1, 2, 0; a stored -1 gives (-1 + 2 + 2) % 3 = 0, so
    // Costumes is not read out of range.
    const int32 Previous = CurrentCostumeIndex;
    // (current + 1) mod (costumes + 1), also for an index the slot gave out of that range.
    const int32 Next = ((Previous % (Costumes.Num() + 1)) + Costumes.Num() + 2) % (Costumes.Num() + 1);
    USkeletalMesh* Mesh = Next >= 1 ? Costumes[Next - 1] : nullptr;
    CurrentCostumeIndex = Next;
    if (!Subsystem->ApplyAndSaveCostume(Next, Mesh))
    {
        // A refused change keeps the old index, so the next interaction tries the same costume
        // again.
        CurrentCostumeIndex = Previous;
    }
}
