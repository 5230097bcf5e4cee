// The stage run's two console flows: quit to the main menu and continue, and a new game that
// skips to the hub.
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogMacros.h"
#include "UObject/Package.h"

// Both flows replace the game in progress: one reloads the current slot, the other makes a new
// save and moves it forward to the hub. Quit-and-continue keeps the slot name, clears the run in
// memory and opens the main menu; the map-loaded hook then starts a one-shot ticker that loads
// that slot. Both remove the same hook and ticker before they load anything, so a leftover from an
// earlier call cannot fire into the new one. The skip, and the continue without a main menu, raise
// bAllowChapterProgressInStage through a scope guard.
DEFINE_LOG_CATEGORY_STATIC(LogStageRunConsole, Log, All);

namespace
{
// The delay makes the load run from a later core tick instead of inside the map-loaded callback.
constexpr float ContinueAfterMainMenuSeconds = 0.2f;
// Far more levels than any chapter list holds: a position that never reaches the hub stops.
constexpr int32 MaxSkipSteps = 10000;

// Sets the flag for a scope and gives back the value it had on every way out.
class FScopedAllowance
{
public:
    // Keeping the previous value instead of assuming false lets guards nest: an inner one gives
    // back true, the outer one the original value.
    explicit FScopedAllowance(bool& InFlag) : Flag(InFlag), bPrevious(InFlag) { Flag = true; }
    ~FScopedAllowance() { Flag = bPrevious; }
    // A copy would restore the flag a second time, possibly while the guarded scope is still
    // running.
    FScopedAllowance(const FScopedAllowance&) = delete;
    FScopedAllowance& operator=(const FScopedAllowance&) = delete;

private:
    bool& Flag;
    bool bPrevious;
};

FString PackageNameOf(const UWorld& World)
{
    return World.GetOutermost() ? World.GetOutermost()->GetName() : FString();
}
} // namespace

// Uses up the stored slot and the hook on the first loaded world that belongs to this game
// instance.
void UStageRunSubsystem::HandleMainMenuLoaded(UWorld* World)
{
    UGameInstance* Game = GetGameInstance();
    // The delegate is global, so worlds of other game instances arrive here too; they leave the
    // hook and the slot in place.
    if (!World || !Game || World->GetGameInstance() != Game)
    {
        return;
    }
    const FName Slot(*QuitAndContinueSlot);
    QuitAndContinueSlot.Reset();
    FWorldDelegates::PostLoadMapWithWorld.Remove(PostLoadMapHandle);
    PostLoadMapHandle.Reset();
    StopTicker(QuitAndContinueTickerHandle);
    // The ticker holds the subsystem weakly and the slot by value, since the member is already
    // cleared. Returning false makes it fire once, and the handle is dropped before the load
    // because this call is its last.
    QuitAndContinueTickerHandle = FTSTicker::GetCoreTicker().AddTicker(
        [WeakThis = TWeakObjectPtr<UStageRunSubsystem>(this), Slot](float)
        {
            if (UStageRunSubsystem* Self = WeakThis.Get())
            {
                Self->QuitAndContinueTickerHandle.Reset();
                UGameLibrarySystem::LoadAndContinueSave(Slot);
            }
            return false;
        },
        ContinueAfterMainMenuSeconds);
}

// False means that nothing was changed; true means that the travel or the load was requested, not
// that it has finished.
bool UStageRunSubsystem::QuitAndContinue()
{
    UProductionGameInstance* Game = Cast<UProductionGameInstance>(GetGameInstance());
    const UStageRunSettings* Settings = GetDefault<UStageRunSettings>();
    UWorld* World = Game ? Game->GetWorld() : nullptr;
    FString Slot;
    if (!Game || !Settings || !World || !TryGetMainSlotName(Slot))
    {
        return false;
    }
    // 2. In the editor the save is first pointed at the level being played.
    if (World->IsPlayInEditor())
    {
        FString Level = PackageNameOf(*World);
        // Playing in the hub or in a stage level counts as being at the hub, so the continue leads
        // there.
        if (IsInHubLevel() || FindStageForCurrentLevel())
        {
            Level = Settings->HubLevel.GetLongPackageName();
        }
        FName Chapter;
        int32 Index = 0;
        const ::ChapterProgressionSaveData Saved = Game->GetCurrentChapterProgressionSaveData();
        // A level that no chapter holds leaves the saved position alone, and so does a position
        // that already matches.
        if (FGameCoreLibrary::FindChapterByLevelName(Level, Chapter, Index) &&
            (Saved.ChapterName != Chapter || Saved.LevelIndex != Index))
        {
            Game->SetChapterProgressData(Chapter, Index);
            if (UMainSaveGame* Save = Game->GetCurrentSaveGameData())
            {
                Save->SetChapterProgressionSaveData(Game->GetCurrentChapterProgressionSaveData());
            }
        }
    }
    // 3.
    FWorldDelegates::PostLoadMapWithWorld.Remove(PostLoadMapHandle);
    PostLoadMapHandle.Reset();
    StopTicker(QuitAndContinueTickerHandle);
    // Clears the run in memory and any scheduled travel, which could otherwise compete with the
    // menu load. It does not delete the run's save.
    ResetRunState();
    // 4.
    if (!Settings->MainMenuLevel.IsNull())
    {
        // The slot and the hook are in place before the travel starts, because
        // HandleMainMenuLoaded needs both.
        QuitAndContinueSlot = Slot;
        PostLoadMapHandle = FWorldDelegates::PostLoadMapWithWorld.AddUObject(this, &UStageRunSubsystem::HandleMainMenuLoaded);
        UGameplayStatics::OpenLevelBySoftObjectPtr(World, Settings->MainMenuLevel, true);
        return true;
    }
    FScopedAllowance Allowance(bAllowChapterProgressInStage);
    UGameLibrarySystem::LoadAndContinueSave(FName(*Slot));
    return true;
}

// Every refusal goes through Refuse, so LastSkipToHubRefusal is empty after a success and holds
// the reason after a failure. Refusals up to the slot choice leave scheduled travel untouched;
// later ones come after it was dropped.
bool UStageRunSubsystem::SkipToHub(const FString& SlotArgument)
{
    LastSkipToHubRefusal.Reset();
    const auto Refuse = [this](const FString& Reason)
    {
        LastSkipToHubRefusal = Reason;
        UE_LOG(LogStageRunConsole, Warning, TEXT("SkipToHub: %s"), *Reason);
        return false;
    };
    UProductionGameInstance* Game = Cast<UProductionGameInstance>(GetGameInstance());
    const UStageRunSettings* Settings = GetDefault<UStageRunSettings>();
    const UConfigGame* Config = UConfigGame::Get();
    UWorld* World = Game ? Game->GetWorld() : nullptr;
    if (!Game || !Settings || !Config || !World)
    {
        return Refuse(TEXT("there is no game, configuration or world"));
    }
    // 2. The hub's place among the chapters.
    FName HubChapter;
    int32 HubIndex = 0;
    // Looked up before a save is made, since the loop below can only stop at a known position.
    if (Settings->HubLevel.IsNull() ||
        !FGameCoreLibrary::FindChapterByLevelName(Settings->HubLevel.GetLongPackageName(), HubChapter, HubIndex))
    {
        return Refuse(TEXT("no chapter holds the hub level"));
    }
    // 3. The slot: the one named (checked like every outside slot name), else the editor's or
    // the first free one.
    FName Slot;
    if (!SlotArgument.IsEmpty())
    {
        Slot = FName(*SlotArgument);
        FString Reason;
        if (!FProductionSaveSlots::CheckSlotName(Slot, Reason))
        {
            return Refuse(FString::Printf(TEXT("the slot \"%s\" is refused: %s"), *SlotArgument, *Reason));
        }
    }
    else
    {
        Slot = World->IsPlayInEditor() ? Config->EditorSaveDataName : Game->FindFirstEmptySaveSlot();
        // None comes from a full set of slots or from an unset editor name.
        if (Slot.IsNone())
        {
            return Refuse(TEXT("there is no free save slot"));
        }
    }
    // 4. Nothing scheduled may travel away; the allowance holds until every return.
    ClearPendingTravel();
    FWorldDelegates::PostLoadMapWithWorld.Remove(PostLoadMapHandle);
    PostLoadMapHandle.Reset();
    StopTicker(QuitAndContinueTickerHandle);
    QuitAndContinueSlot.Reset();
    FScopedAllowance Allowance(bAllowChapterProgressInStage);
    // 5.
    if (!Game->CreateNewGameInSlot(Slot))
    {
        return Refuse(FString::Printf(TEXT("no new game could be made in the slot \"%s\""), *Slot.ToString()));
    }
    // 6. Level by level to the hub, each level's progress saved on the way.
    for (int32 Step = 0; Step < MaxSkipSteps; ++Step)
    {
        // Read afresh in each step because the advance below changes it. A new game that already
        // stands at the hub opens it in step 0 without advancing.
        const ::ChapterProgressionSaveData Position = Game->GetCurrentChapterProgressionSaveData();
        if (Position.ChapterName == HubChapter && Position.LevelIndex == HubIndex)
        {
            Game->OpenNextChapterFromChapterProgressData();
            Game->AddInitialCodexEntries();
            return true;
        }
        if (!Game->SetNextLevelIndexInChapterProgressData())
        {
            return Refuse(TEXT("the chapters end before the hub"));
        }
        Game->SaveChapterProgressData();
    }
    // Reached only when MaxSkipSteps runs out.
    return Refuse(TEXT("the chapters end before the hub"));
}
