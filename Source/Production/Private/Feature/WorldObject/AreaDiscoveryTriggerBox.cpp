/*
 * Announces an area when a player enters the box: the row for its key is looked up in the area
 * table and shown by the player's controller. The box then destroys itself, so it reacts to one
 * player entry only.
 */
#include "Feature/WorldObject/AreaDiscoveryTriggerBox.h"

#include "Components/ShapeComponent.h"
#include "Data/DataTable.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/WorldObject/TriggerBoxBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AAreaDiscoveryTriggerBox, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AreaDiscoveryData, CPF_Edit | CPF_BlueprintVisible);
}

AAreaDiscoveryTriggerBox::AAreaDiscoveryTriggerBox()
{
    GetCollisionComponent()->SetCollisionProfileName(FName(ATriggerBoxBase::TriggerBoxProfileName), false);
}

const MapAreaData* AAreaDiscoveryTriggerBox::FindAreaRow() const
{
    // Loads the table on the spot if needed, so the first entry may wait for it.
    const UDataTable* Table = AreaDiscoveryData.MapDataTable.LoadSynchronous();
    if (!Table)
    {
        return nullptr;
    }
    TArray<MapAreaData*> Rows;
    Table->GetAllRows<MapAreaData>(TEXT("AreaDiscoveryTriggerBox"), Rows);
    for (const MapAreaData* Row : Rows)
    {
        // Compares the AreaKey field rather than the row name; with duplicate keys the first row
        // wins.
        if (Row && Row->AreaKey == AreaDiscoveryData.AreaKey)
        {
            return Row;
        }
    }
    return nullptr;
}

void AAreaDiscoveryTriggerBox::NotifyActorBeginOverlap(AActor* OtherActor)
{
    Super::NotifyActorBeginOverlap(OtherActor);
    const ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(OtherActor);
    AControllerPlayerBase* Controller =
        Player ? Cast<AControllerPlayerBase>(Player->GetController()) : nullptr;
    // Anything but a player under a matching controller leaves the box in place for a later entry.
    if (!Controller)
    {
        return;
    }
    if (IProductionGameInstance::Get())
    {
        // A key without a row is passed on as null.
        Controller->ShowAreaDiscovery(FindAreaRow(), AreaDiscoveryData.bShowIgnoreCheckKey);
    }
    Destroy();
}
