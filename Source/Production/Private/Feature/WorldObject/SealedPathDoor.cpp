/*
 * On BeginPlay the door asks the game instance whether its central activator's ID is already
 * recorded, and passes the answer to OnFinishedLoadSave. That event goes to script first and falls
 * back to an empty native body. The door stores no result of its own.
 */
#include "Feature/WorldObject/SealedPathDoor.h"

#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/WorldObject/SealedPathCentralActivator.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(ASealedPathDoor, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CentralActivator, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnLoadSave, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnFinishedLoadSave, {"bIsInteracted"}, FUNC_BlueprintEvent | FUNC_Event);
}

ASealedPathDoor::ASealedPathDoor()
{
    PrimaryActorTick.bCanEverTick = false;
}

void ASealedPathDoor::BeginPlay()
{
    Super::BeginPlay();
    OnLoadSave();
}

void ASealedPathDoor::OnLoadSave()
{
    const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    // With no activator or no game instance the event is not raised at all, which differs from
    // raising it with false.
    if (!CentralActivator || !GameInstance)
    {
        return;
    }
    const FName ID = CentralActivator->GetGeneratedUniqueID();
    // Either record is enough: an ID missing from the level progression data but found by
    // HasObjectUniqueID still reports true.
    OnFinishedLoadSave(GameInstance->HasObjectInCurrentLevelProgressionSaveData(ID) ||
                       GameInstance->HasObjectUniqueID(ID));
}

void ASealedPathDoor::OnFinishedLoadSave(bool bIsInteracted)
{
    if (!DispatchScriptEvent(this, TEXT("OnFinishedLoadSave"), bool(bIsInteracted)))
    {
        OnFinishedLoadSave_Implementation(bIsInteracted);
    }
}

void ASealedPathDoor::OnFinishedLoadSave_Implementation(bool bIsInteracted)
{
    (void)bIsInteracted;
}
