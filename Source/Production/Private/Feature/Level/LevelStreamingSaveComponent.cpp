/*
 * Decides at start whether a map gets its default sublevels or the ones recorded in the save data,
 * and feeds them to the streaming queue. Start makes that choice and keeps it in bUseSaveData.
 * Without a player character it waits for the game instance's pawn and controller event; with one,
 * defaults are queued at once and saved levels on the next tick. The paths end in
 * LoadDefaultLevels or RestoreSavedLevels, which both set bLevelsRequested and broadcast
 * OnLevelsRequested.
 */
#include "Feature/Level/LevelStreamingSaveComponent.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/LevelLoadTypes.h"
#include "Feature/Level/LevelStreamingQueueComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ULevelStreamingSaveComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Queue, CPF_Transient);
    REFLECT_PROPERTY(Class, DefaultLevels, CPF_Transient);
    REFLECT_FUNCTION(Class, HandlePawnControllerChanged, {"Pawn", "Controller"});
}

ULevelStreamingSaveComponent::ULevelStreamingSaveComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    // Ticking starts off because Start turns it on for a single tick, when saved levels are to be
    // restored.
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

ULevelStreamingSaveComponent::ULevelStreamingSaveComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

ACharacterPlayerBase* ULevelStreamingSaveComponent::GetPlayerCharacter() const
{
    return Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0));
}

void ULevelStreamingSaveComponent::Start()
{
    const UWorld* World = GetWorld();
    IProductionGameInstance* GameInstance =
        World ? IProductionGameInstance::Of(World->GetGameInstance()) : nullptr;
    const FName SavedLevel =
        GameInstance ? GameInstance->GetCurrentLevelProgressionSaveData().CheckPointData.LevelName : FName();
    // Save data counts only if its checkpoint was made on the map that is running now. With a
    // checkpoint on map A while map B runs, B gets its default levels.
    bUseSaveData =
        bEnableSaveAndLoad && !SavedLevel.IsNone() && World && SavedLevel == FName(*World->GetMapName());

    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        // Both kinds of request need a player, so the choice stays in bUseSaveData until
        // HandlePawnControllerChanged finds one.
        BindToPawnControllerChanged();
        return;
    }
    if (bUseSaveData)
    {
        SetComponentTickEnabled(true);
        return;
    }
    LoadDefaultLevels(Player);
}

void ULevelStreamingSaveComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                 FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    // Turned off before anything else, so this work runs once for each time Start enables it.
    SetComponentTickEnabled(false);
    if (ACharacterPlayerBase* Player = GetPlayerCharacter())
    {
        RestoreSavedLevels(Player);
        return;
    }
    // The player may have gone between Start and this tick; the restore then waits for the next
    // possession.
    BindToPawnControllerChanged();
}

void ULevelStreamingSaveComponent::BindToPawnControllerChanged()
{
    UWorld* World = GetWorld();
    UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
    // The flag is set only after a binding was made, so EndPlay knows whether there is one to
    // remove.
    if (!GameInstance || bBoundToPawnControllerChanged)
    {
        return;
    }
    GameInstance->OnPawnControllerChangedDelegates.AddUniqueDynamic(
        this, &ULevelStreamingSaveComponent::HandlePawnControllerChanged);
    bBoundToPawnControllerChanged = true;
}

void ULevelStreamingSaveComponent::UnbindFromPawnControllerChanged()
{
    UWorld* World = GetWorld();
    if (UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr)
    {
        GameInstance->OnPawnControllerChangedDelegates.RemoveDynamic(
            this, &ULevelStreamingSaveComponent::HandlePawnControllerChanged);
    }
    bBoundToPawnControllerChanged = false;
}

void ULevelStreamingSaveComponent::HandlePawnControllerChanged(APawn* Pawn, AController* Controller)
{
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(Pawn);
    const UWorld* World = GetWorld();
    // Other pawns and other controllers also raise this event, and the wait goes on past them. The
    // null check on Controller matters by itself: in a world without a player controller, null
    // would equal null and pass.
    if (!Player || !World || !Controller || Controller != World->GetFirstPlayerController())
    {
        return;
    }
    // Unbound first, so a later possession, such as after a respawn, does not request the levels
    // again.
    UnbindFromPawnControllerChanged();
    RequestLevels(Player);
}

void ULevelStreamingSaveComponent::RequestLevels(ACharacterPlayerBase* Player)
{
    if (bUseSaveData)
    {
        RestoreSavedLevels(Player);
        return;
    }
    LoadDefaultLevels(Player);
}

void ULevelStreamingSaveComponent::BroadcastLevelsRequested(bool bLoadedDefaults)
{
    bLevelsRequested = true;
    OnLevelsRequested.Broadcast(bLoadedDefaults);
}

void ULevelStreamingSaveComponent::LoadDefaultLevels(ACharacterPlayerBase* Player)
{
    // Announced before anything is queued, while RestoreSavedLevels announces after its last
    // entry. Listeners are told even if there is no queue.
    BroadcastLevelsRequested(true);
    if (!Queue)
    {
        return;
    }
    for (const TSoftObjectPtr<UWorld>& Level : DefaultLevels)
    {
        FLevelToLoad Entry;
        Entry.LevelToLoad = Level;
        Entry.LoadOperation = ELevelLoadOperation::Load;
        Entry.DelayLoadUnLoad = DefaultLevelDelay;
        Entry.bCollectGarbage = true;
        Queue->Enqueue(Entry, Player, bDisableInput);
    }
}

void ULevelStreamingSaveComponent::RestoreSavedLevels(ACharacterPlayerBase* Player)
{
    const UWorld* World = GetWorld();
    IProductionGameInstance* GameInstance =
        World ? IProductionGameInstance::Of(World->GetGameInstance()) : nullptr;
    // GameInstance can only be set if World is, so World needs no check of its own inside this
    // block.
    if (GameInstance && Queue)
    {
        // A copy: queuing records states into the same list.
        const TArray<LevelToLoadSaveData> Saved =
            GameInstance->GetCurrentLevelProgressionSaveData().LevelToLoads;
        for (const LevelToLoadSaveData& Record : Saved)
        {
            const FString PackageName = LevelLoad::GetPackageName(Record.Level);
            // Records that name no level, or one that is not a streaming level of this world, are
            // skipped and the rest still restored.
            if (PackageName.IsEmpty() || !World->FindStreamingLevel(PackageName))
            {
                continue;
            }
            FLevelToLoad Entry;
            Entry.LevelToLoad = Record.Level;
            // The save holds the state a level was in, but the queue takes operations, so the
            // state is turned into the operation that leads to it.
            Entry.LoadOperation = LevelLoad::GetOperationOfState(Record.LoadState);
            Entry.DelayLoadUnLoad = SavedLevelDelay;
            Entry.bCollectGarbage = true;
            // Input is disabled whenever there is a player, whatever bDisableInput says; that
            // setting applies to the default levels.
            Queue->Enqueue(Entry, Player, Player != nullptr);
        }
    }
    BroadcastLevelsRequested(false);
}

void ULevelStreamingSaveComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (bBoundToPawnControllerChanged)
    {
        UnbindFromPawnControllerChanged();
    }
    Super::EndPlay(EndPlayReason);
}
