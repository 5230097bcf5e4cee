// The stage run's life from start to end: starting from the hub, resuming, starting in place, the
// player, clearing, failing, giving up, the travel, and what is saved at each step.
#include "Feature/StageRun/StageRunSubsystem.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "Feature/Combat/PlayerFightSubsystem.h"
#include "Feature/GameCore/StageDataAsset.h"
#include "Feature/GameCore/StageRunConfig.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameCore/Types/GaugeRules.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "Feature/Level/LevelTravelSubsystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/PlayerReviveComponent.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "HAL/PlatformTime.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogMacros.h"
#include "Math/UnrealMathUtility.h"

#include <limits>

// Carries a run from its start through checkpoints and resumes to its end, with bRunActive
// deciding which calls count. BeginRun sets up a fresh State for StartRun and TryAutoStartRun,
// while TryResumeRun rebuilds it from the run's save. Completing, failing and giving up each work
// out their experience and meet in EndRun, which banks it, removes what was temporary, deletes the
// run's save and leads on to a presentation or the hub. The ending flags and EndWorld outlive the
// run until ClearEndingFlags. ScheduleTravel keeps at most one destination waiting.
DEFINE_LOG_CATEGORY_STATIC(LogStageRun, Log, All);

namespace
{
// Null when the game instance is of another class, so callers have to check the result.
UProductionGameInstance* GameOf(const UStageRunSubsystem& StageRun)
{
    return Cast<UProductionGameInstance>(StageRun.GetGameInstance());
}
} // namespace

// ---- Engine hooks ---------------------------------------------------------------------------------

void UStageRunSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
    if (UProductionGameInstance* Game = GameOf(*this))
    {
        // Each save of the level progress thereby also checkpoints the run's counters.
        CheckpointSavedHandle = Game->OnLevelProgressionSaved.AddUObject(this, &UStageRunSubsystem::HandleCheckpointSaved);
    }
    // The delegate is global and reports worlds of other game instances too;
    // HandleWorldInitialized filters them out.
    WorldInitializedHandle = FWorldDelegates::OnWorldInitializedActors.AddWeakLambda(
        this, [this](const UWorld::FActorsInitializedParams& Params) { HandleWorldInitialized(Params.World); });
}

// The core ticker and the world delegates live longer than this subsystem, so its entries are
// taken out before it goes.
void UStageRunSubsystem::Deinitialize()
{
    StopTicker(DelayTickerHandle);
    StopTicker(EndPresentationTickerHandle);
    StopTicker(HubArrivalTickerHandle);
    StopTicker(QuitAndContinueTickerHandle);
    if (UProductionGameInstance* Game = GameOf(*this))
    {
        Game->OnLevelProgressionSaved.Remove(CheckpointSavedHandle);
    }
    CheckpointSavedHandle.Reset();
    FWorldDelegates::OnWorldInitializedActors.Remove(WorldInitializedHandle);
    WorldInitializedHandle.Reset();
    Super::Deinitialize();
}

// Resets the caller's handle as well, so stopping the same ticker twice does nothing the second
// time.
void UStageRunSubsystem::StopTicker(FTSTicker::FDelegateHandle& Handle)
{
    if (Handle.IsValid())
    {
        FTSTicker::RemoveTicker(Handle);
    }
    Handle.Reset();
}

void UStageRunSubsystem::HandleWorldInitialized(UWorld* World)
{
    if (!World || !World->IsGameWorld() || World->GetGameInstance() != GetGameInstance())
    {
        return;
    }
    // While a summary is pending, a world other than the one the run ended in is left to
    // AttachPlayer, which clears the old ending first.
    if (!bRunSummaryPending || EndWorld.Get() == World)
    {
        TryAutoStartRun();
    }
}

// Copies the counters that TryResumeRun goes back to, so experience and level progress return to
// the same moment. Saves made outside a run are ignored.
void UStageRunSubsystem::HandleCheckpointSaved()
{
    if (!bRunActive)
    {
        return;
    }
    State.Checkpoint.RunXPWallet = State.RunXPWallet;
    State.Checkpoint.RunXPEarned = State.RunXPEarned;
    State.Checkpoint.RunLevel = State.RunLevel;
    State.Checkpoint.PendingCharmPicks = State.PendingCharmPicks;
    SaveRunState();
}

// ---- Starting -------------------------------------------------------------------------------------

bool UStageRunSubsystem::StartRun(FGameplayTag StageId)
{
    // bStartingRun turns away a listener that calls StartRun again from inside the stage-picked
    // notifications, before bRunActive is set.
    if (bRunActive || bStartingRun)
    {
        return false;
    }
    const StageDefinition* Found = FindStageEntry(StageId);
    if (!Found || !Found->StageId.IsValid() || Found->Level.IsNull() || !IsStageAvailable(StageId))
    {
        return false;
    }
    FString MainSlot;
    // No run starts without a main slot name; TryAutoStartRun keeps the same rule.
    if (!TryGetMainSlotName(MainSlot))
    {
        return false;
    }
    // The row is copied: a listener may reload the catalogue.
    const StageDefinition Stage = *Found;
    bStartingRun = true;
    if (const UWorld* World = GetGameInstance()->GetWorld())
    {
        for (ULevel* Level : World->GetLevels())
        {
            if (ALevelScriptActorBase* Script =
                    Level ? Cast<ALevelScriptActorBase>(Level->GetLevelScriptActor()) : nullptr)
            {
                Script->OnStagePicked(StageId);
            }
        }
    }
    OnStagePicked.Broadcast(StageId);
    bStartingRun = false;
    // The run is active and saved before the travel, so the stage level finds a run in progress
    // and does not start a second one.
    BeginRun(StageId, true, true);
    ScheduleTravel(Stage.Level, 0.0f);
    return true;
}

// Works through the skill manager when the world has one. Otherwise it edits the progression data
// directly, and only when a save is loaded, then saves it.
void UStageRunSubsystem::RemoveTemporarySkills()
{
    UProductionGameInstance* Game = GameOf(*this);
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Game ? Game->GetWorld() : nullptr))
    {
        Skills->ClearTemporarySkills();
        return;
    }
    if (Game && Game->GetCurrentSaveGameData())
    {
        Game->GetProgressionDataRef().SkillCharacterData.RemoveTemporarySkills();
        Game->SaveCharacterProgressionData();
    }
}

void UStageRunSubsystem::BeginRun(FGameplayTag StageId, bool ResetLevelProgress, bool PushCurrency)
{
    UProductionGameInstance* Game = GameOf(*this);
    ACharacterPlayerBase* Player = PlayerCharacter.Get();
    UPlayerCurrencyComponent* Purse = Player ? Player->GetPlayerCurrencyComponent() : nullptr;
    // Writes the live balances into the progression before StartRun travels away from this player.
    // The automatic start does not ask for it.
    if (PushCurrency && Purse && Game)
    {
        Purse->SaveToProgression(Game->GetProgressionDataRef());
    }
    // Has to come before CaptureLoadout, so that leftovers of an earlier run do not enter the
    // start loadout.
    RemoveTemporarySkills();

    State = StageRunState();
    State.StageId = StageId;
    State.bRunInProgress = true;
    // Charm draws derive from this seed and the draw count. Both are in State, so a resumed run
    // continues the same sequence.
    State.Seed = FMath::Rand();
    // EndRun gives this loadout back through RestoreStartLoadout.
    State.StartLoadout = CaptureLoadout();
    State.ProgressionAtStart = GetStageProgression(StageId);

    // Must be set before the level progress is saved below, because HandleCheckpointSaved ignores
    // saves while no run is active.
    bRunActive = true;
    RunStartTime = FPlatformTime::Seconds();
    CurrentCharmOffer.Reset();
    ClearEndingFlags();

    const int32 WritesBefore = RunSlotWrites;
    if (ResetLevelProgress && Game)
    {
        // Its save notification checkpoints the zero counters (and saves the run).
        Game->ResetCurrentLevelProgressionSaveData();
        Game->SaveCurrentLevelProgressionSaveData();
    }
    // The new run is written once: the checkpoint's save may have done it already.
    if (RunSlotWrites == WritesBefore)
    {
        // Runs when no reset was asked for, or when the reset's save did not lead to a write of
        // the run.
        SaveRunState();
    }
    OnAnyRunStarted().Broadcast(*this, StageId);
    OnRunStateChanged.Broadcast();
}

// Forgets how the last run ended. It leaves scheduled travel alone; ResetRunState clears that
// itself.
void UStageRunSubsystem::ClearEndingFlags()
{
    bRunSummaryPending = false;
    bRunSummaryReady = false;
    bDeathPresentationPending = false;
    bEndPresentationPending = false;
    bCompletedFromCombatRoom = false;
    bStageRewardOwed = false;
    StopTicker(EndPresentationTickerHandle);
    EndWorld.Reset();
}

// False without a saved run in progress. A run whose stage is gone is deleted, while a missing
// game instance leaves the save for a later try.
bool UStageRunSubsystem::TryResumeRun()
{
    StageRunState Saved;
    if (!LoadRunSave(Saved) || !Saved.bRunInProgress)
    {
        return false;
    }
    const StageDefinition* Stage = FindStageEntry(Saved.StageId);
    if (!Stage || !Stage->StageId.IsValid() || Stage->Level.IsNull())
    {
        UE_LOG(LogStageRun, Warning, TEXT("[TryResumeRun] The saved stage %s is gone: the run is dropped"),
               *Saved.StageId.ToString());
        // The temporary skills go with the save, since no EndRun will follow to remove them.
        DeleteRunSave();
        RemoveTemporarySkills();
        return false;
    }
    UProductionGameInstance* Game = GameOf(*this);
    if (!Game)
    {
        return false;
    }
    // Copied for the same reason as in StartRun: the catalogue entry may not survive the broadcast
    // below.
    const TSoftObjectPtr<UWorld> Level = Stage->Level;
    State = Saved;
    // Progress after the last checkpoint is lost together with the level progress after it.
    State.RunXPWallet = Saved.Checkpoint.RunXPWallet;
    // With 300 earned at the last save but 200 at the checkpoint, the run resumes at 200.
    // RunCharms is not turned back, which is why PickCharm also lowers the checkpoint's owed
    // picks.
    State.RunXPEarned = Saved.Checkpoint.RunXPEarned;
    State.RunLevel = Saved.Checkpoint.RunLevel;
    State.PendingCharmPicks = Saved.Checkpoint.PendingCharmPicks;

    bRunActive = true;
    RunStartTime = FPlatformTime::Seconds();
    CurrentCharmOffer.Reset();
    ClearEndingFlags();

    Game->LoadCurrentLevelProgressionSaveData();
    // Writes the turned-back counters, so the save agrees with the State that play continues from.
    SaveRunState();
    OnRunStateChanged.Broadcast();
    UGameplayStatics::OpenLevelBySoftObjectPtr(Game, Level, true);
    return true;
}

// True only when the hub was asked to open for a waiting reward; false leaves the caller free to
// continue in another way.
bool UStageRunSubsystem::TryOpenHubForPendingReward()
{
    const UStageRunSettings* Settings = GetDefault<UStageRunSettings>();
    UProductionGameInstance* Game = GameOf(*this);
    if (!Settings || Settings->HubLevel.IsNull() || !Game || !HasPendingStageReward())
    {
        return false;
    }
    UGameplayStatics::OpenLevelBySoftObjectPtr(Game, Settings->HubLevel, true);
    return true;
}

void UStageRunSubsystem::TryAutoStartRun()
{
    UProductionGameInstance* Game = GameOf(*this);
    UWorld* World = Game ? Game->GetWorld() : nullptr;
    // World initialization and AttachPlayer both lead here; AutoStartWorld limits the automatic
    // start to one attempt per world.
    if (bRunActive || IsInHubLevel() || !World || AutoStartWorld.Get() == World)
    {
        return;
    }
    const StageDefinition* Stage = FindAutoStartStage();
    if (!Stage)
    {
        return;
    }
    const FGameplayTag StageId = Stage->StageId;
    // Marked only once a stage has matched, so a call that came too early to find one can be
    // repeated.
    AutoStartWorld = World;
    const StageRunProgressionData* Progression = GetStageRunProgression();
    // An unreported arrival or an unclaimed reward has to be settled in the hub before a new run
    // starts.
    if ((Progression && Progression->bHubArrivalPending) || HasPendingStageReward())
    {
        ScheduleTravel(GetDefault<UStageRunSettings>()->HubLevel, 0.0f);
        return;
    }
    StageRunState Saved;
    // A resumable run blocks the automatic start, because BeginRun would write a new run over its
    // save.
    const bool bResumable = LoadRunSave(Saved) && Saved.bRunInProgress;
    FString MainSlot;
    if (!bResumable && TryGetMainSlotName(MainSlot))
    {
        // Unlike StartRun, this keeps the level progress and does not push the purse, since play
        // is already in the level.
        BeginRun(StageId, false, false);
    }
}

// ---- The player -----------------------------------------------------------------------------------

void UStageRunSubsystem::AttachPlayer(ACharacterPlayerBase* Player)
{
    if (!Player)
    {
        return;
    }
    bool bSentToHub = false;
    // In the world where the run ended, the pending summary stays; a player in another world means
    // that it was passed by.
    if (bRunSummaryPending && Player->GetWorld() != EndWorld.Get())
    {
        // The level was left or reloaded before the end screen.
        ClearEndingFlags();
        const UStageRunSettings* Settings = GetDefault<UStageRunSettings>();
        // Leads to the hub instead of starting a new run in the reloaded stage. With a reward
        // waiting this is skipped, because TryAutoStartRun handles that trip itself.
        if (!Settings->HubLevel.IsNull() && FindStageForCurrentLevel() && !HasPendingStageReward())
        {
            ScheduleTravel(Settings->HubLevel, 0.0f);
            bSentToHub = true;
        }
    }
    // Set before TryAutoStartRun, because BeginRun reads the player from it.
    PlayerCharacter = Player;
    if (!bSentToHub)
    {
        TryAutoStartRun();
    }
    if (UPlayerCurrencyComponent* Purse = Player->GetPlayerCurrencyComponent())
    {
        // The interceptor has a single binding, which this replaces. The listeners below are added
        // uniquely, so attaching the same player twice does not double them.
        Purse->EarnInterceptor.BindUObject(this, &UStageRunSubsystem::HandleExpEarned);
        Purse->OnCurrencyChanged.AddUniqueDynamic(this, &UStageRunSubsystem::HandleCurrencyChanged);
    }
    Player->OnRespawnPlayerPrevented.AddUniqueDynamic(this, &UStageRunSubsystem::HandleRespawnPrevented);
    Player->OnDeathPresentationFinished.AddUniqueDynamic(this, &UStageRunSubsystem::HandleDeathPresentationFinished);
    if (FOnReviveChargesChanged* Charges = Player->GetReviveChargesChangedDelegate())
    {
        Charges->AddUniqueDynamic(this, &UStageRunSubsystem::HandleReviveChargesChanged);
    }
    if (bRunActive)
    {
        // During a run a death must reach the run's own handlers instead of an ordinary respawn;
        // EndRun lifts this for a living player.
        Player->SetPreventRespawn(true);
    }
    else if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Player))
    {
        // Locked slots are cleared only outside a run, so the run's loadout is not touched.
        Skills->UnequipCharmsInLockedSlots();
        Skills->UnequipIgniteSkillsInLockedSlots();
    }
    if (!bRunActive && IsInHubLevel())
    {
        // The progression is saved only when the refill reports that it did something.
        if (RefillRevivePointsAtHub())
        {
            if (UProductionGameInstance* Game = GameOf(*this))
            {
                Game->SaveCharacterProgressionData();
            }
        }
        // The hub hears how the last run ended once its scene has loaded.
        StartArrivalTicker();
    }
    // Synced last, so the player gets the values that hold after a possible run start and refill.
    SyncRevivePointsToPlayer();
    SyncIgniteStacksToPlayer();
}

void UStageRunSubsystem::DetachPlayer(ACharacterPlayerBase* Player)
{
    if (!Player)
    {
        return;
    }
    if (UPlayerCurrencyComponent* Purse = Player->GetPlayerCurrencyComponent())
    {
        // A binding made by another object is left in place.
        if (Purse->EarnInterceptor.IsBoundToObject(this))
        {
            Purse->EarnInterceptor.Unbind();
        }
        Purse->OnCurrencyChanged.RemoveDynamic(this, &UStageRunSubsystem::HandleCurrencyChanged);
    }
    Player->OnRespawnPlayerPrevented.RemoveDynamic(this, &UStageRunSubsystem::HandleRespawnPrevented);
    Player->OnDeathPresentationFinished.RemoveDynamic(this, &UStageRunSubsystem::HandleDeathPresentationFinished);
    if (FOnReviveChargesChanged* Charges = Player->GetReviveChargesChangedDelegate())
    {
        Charges->RemoveDynamic(this, &UStageRunSubsystem::HandleReviveChargesChanged);
    }
    // A new player may be attached before the old one is detached; the old one must not clear the
    // newer pointer.
    if (PlayerCharacter.Get() == Player)
    {
        PlayerCharacter.Reset();
    }
}

void UStageRunSubsystem::HandleCurrencyChanged(EPlayerCurrencyType CurrencyType, int32 OldValue, int32 NewValue)
{
    (void)OldValue;
    (void)NewValue;
    // Listeners that show the banked experience need to hear of changes to Exp only.
    if (CurrencyType == EPlayerCurrencyType::Exp)
    {
        OnRunStateChanged.Broadcast();
    }
}

bool UStageRunSubsystem::IsCombatZoneActive() const
{
    const ACharacterPlayerBase* Player = PlayerCharacter.Get();
    const UPlayerFightSubsystem* Fight = Player ? UPlayerFightSubsystem::Get(Player) : nullptr;
    return Fight && Fight->IsInFight();
}

// ---- Ending ---------------------------------------------------------------------------------------

void UStageRunSubsystem::CompleteStage()
{
    CompleteStageInternal(false);
}

void UStageRunSubsystem::CompleteStageFromCombatRoom()
{
    CompleteStageInternal(true);
}

// Victory turns charm picks that were not spent into experience and banks the whole wallet,
// whereas failing and giving up use ComputeFailBanking.
void UStageRunSubsystem::CompleteStageInternal(bool FromCombatRoom)
{
    if (!bRunActive)
    {
        return;
    }
    const StageDefinition* Stage = FindStageEntry(State.StageId);
    const UStageRunConfig* Config = GetRunConfig();
    const int32 BossBonus = Stage ? Stage->BossBonusXP : 0;
    const int32 PerPoint = Config ? Config->BonusXPPerUnusedCharmPoint : 0;
    const int32 UnspentPicks = State.PendingCharmPicks;
    if (Stage)
    {
        // Recorded before EndRun, so the progression save made there includes the clear.
        RecordStageClear(*Stage);
    }
    // EndRun reads this flag at its end and starts the presentation instead of travelling, so it
    // has to be raised first.
    bEndPresentationPending = true;
    bCompletedFromCombatRoom = FromCombatRoom;

    int32 Bonus = BossBonus;
    if (UnspentPicks >= 0 && PerPoint >= 0)
    {
        // A boss bonus of 500 with 3 unspent picks at 20 each gives 560. With 300 earned and 250
        // in the wallet, the summary shows 860 earned and 810 banked. The product is taken in 64
        // bits and held at the int32 limit.
        Bonus = GaugeRules::SaturatingAdd<int32>(
            BossBonus, static_cast<int32>(FMath::Min<int64>(static_cast<int64>(PerPoint) * UnspentPicks,
                                                            std::numeric_limits<int32>::max())));
    }
    Bonus = FMath::Max(0, Bonus);
    StageRunXPResult XP;
    // A negative total counts as nothing, leaving the bonus alone; the wallet below is treated the
    // same way.
    XP.Earned = State.RunXPEarned < 0 ? Bonus : GaugeRules::SaturatingAdd<int32>(Bonus, State.RunXPEarned);
    XP.Lost = 0;
    XP.Banked = State.RunXPWallet < 0 ? Bonus : GaugeRules::SaturatingAdd<int32>(Bonus, State.RunXPWallet);
    EndRun(EStageRunOutcome::Victory, EStageRunHubArrival::Cleared, XP, 0.0f);
}

void UStageRunSubsystem::FailRun()
{
    if (!bRunActive)
    {
        return;
    }
    const UStageRunConfig* Config = GetRunConfig();
    // The delay before leaving applies only if no presentation is pending; without a config there
    // is none.
    EndRun(EStageRunOutcome::Failed, EStageRunHubArrival::Failed, ComputeFailBanking(State, Config),
           Config ? Config->DeathReturnDelay : 0.0f);
}

// Banks by the same rule as a failure, but counts as a quit and leaves without delay.
void UStageRunSubsystem::AbandonRun()
{
    if (!bRunActive)
    {
        return;
    }
    EndRun(EStageRunOutcome::Abandoned, EStageRunHubArrival::QuitToHub, ComputeFailBanking(State, GetRunConfig()),
           0.0f);
}

// Giving up is open only to a player with at least one recorded death or cleared stage.
bool UStageRunSubsystem::CanGiveUpRun() const
{
    return bRunActive && (GetTotalDeathCount() > 0 || HasClearedAnyStage());
}

// During a run this counts as giving up, and EndRun takes over the saving and the way out.
// Otherwise the purse is copied into the progression before that is saved, so the travel loses no
// balance.
void UStageRunSubsystem::ReturnToHub()
{
    if (bRunActive)
    {
        AbandonRun();
        return;
    }
    ClearEndingFlags();
    UProductionGameInstance* Game = GameOf(*this);
    ACharacterPlayerBase* Player = PlayerCharacter.Get();
    UPlayerCurrencyComponent* Purse = Player ? Player->GetPlayerCurrencyComponent() : nullptr;
    if (Game && Purse)
    {
        Purse->SaveToProgression(Game->GetProgressionDataRef());
    }
    if (Game)
    {
        Game->SaveCharacterProgressionData();
    }
    const UStageRunSettings* Settings = GetDefault<UStageRunSettings>();
    if (Game && !Settings->HubLevel.IsNull())
    {
        ScheduleTravel(Settings->HubLevel, 0.0f);
    }
}

// The single way out of an active run. The order of the steps matters: the summary needs the run
// active, the banking needs it inactive, and the listeners run after everything is saved.
void UStageRunSubsystem::EndRun(EStageRunOutcome Outcome, EStageRunHubArrival Arrival, const StageRunXPResult& XP,
                                float Delay)
{
    if (!bRunActive)
    {
        return;
    }
    UProductionGameInstance* Game = GameOf(*this);
    // Copied because State may be replaced by a listener before the last broadcast uses it.
    const FGameplayTag StageId = State.StageId;
    // 1. The arrival the hub will report.
    StageRunProgressionData* Progression = GetStageRunProgression();
    if (Progression && Arrival != EStageRunHubArrival::None)
    {
        ::StageProgress& Progress = Progression->StageProgress.FindOrAdd(StageId);
        // A cleared stage has no counter here, since CompleteStageInternal has already recorded
        // it.
        switch (Arrival)
        {
        case EStageRunHubArrival::Died:
            ++Progress.DeathCount;
            break;
        case EStageRunHubArrival::Failed:
            ++Progress.FailCount;
            break;
        case EStageRunHubArrival::QuitToHub:
            ++Progress.QuitCount;
            break;
        default:
            break;
        }
        Progression->LastArrival = Arrival;
        Progression->LastArrivalStageId = StageId;
        // Stays in the progression, so TryAutoStartRun can still send the player to the hub if the
        // game is closed before the arrival is reported.
        Progression->bHubArrivalPending = true;
    }
    // 2-4. The summary while the run is still active, so its time includes this stretch.
    LastRunSummary = BuildRunSummary(Outcome, XP);
    // Also keeps the level save in step 9 from reaching HandleCheckpointSaved as part of a run,
    // which would write the run's save again after its deletion.
    bRunActive = false;
    ACharacterPlayerBase* Player = PlayerCharacter.Get();
    // A run has an end-screen phase only when the screen's class resolves and a player is there.
    bRunSummaryPending = Player && GetRunSummaryWidgetClass();
    bRunSummaryReady = false;
    // AttachPlayer and HandleWorldInitialized compare against this world to tell whether the
    // ending still belongs to the level on screen.
    EndWorld = Player ? Player->GetWorld() : nullptr;
    // 5. Banking: the run is over, so the earn interceptor lets it through.
    if (XP.Banked > 0)
    {
        UPlayerCurrencyComponent* Purse = Player ? Player->GetPlayerCurrencyComponent() : nullptr;
        if (Purse)
        {
            Purse->EarnCurrency(EPlayerCurrencyType::Exp, XP.Banked);
            if (Game)
            {
                // The live purse is credited first and then copied, so both hold the same balance
                // when step 9 saves the progression.
                Purse->SaveToProgression(Game->GetProgressionDataRef());
            }
        }
        else if (Game)
        {
            int32& Banked = Game->GetProgressionDataRef().Currencies.FindOrAdd(EPlayerCurrencyType::Exp);
            // Without a purse the banked experience goes straight into the progression, held at
            // the int32 limit.
            Banked = GaugeRules::SaturatingAdd<int32>(Banked, XP.Banked);
        }
    }
    // 6. Temporary skills out, then the start loadout back.
    RemoveTemporarySkills();
    RestoreStartLoadout();
    // 7. The player's respawns and revive charges.
    if (Player)
    {
        // A player who is dead at this point keeps respawning prevented.
        if (!Player->IsDead())
        {
            Player->SetPreventRespawn(false);
        }
        Player->SetReviveRunMode(false);
        Player->ClearReviveMaxChargesOverride();
        Player->SetReviveChargesRemaining(0);
    }
    // 8. The side slot goes.
    State.bRunInProgress = false;
    CurrentCharmOffer.Reset();
    DeleteRunSave();
    // 9. The level and the permanent progression are saved.
    if (Game)
    {
        // The next visit to the stage starts without this run's level progress.
        Game->ResetCurrentLevelProgressionSaveData();
        Game->SaveCurrentLevelProgressionSaveData();
        Game->SaveCharacterProgressionData();
    }
    // 10-11.
    OnAnyRunEnded().Broadcast(*this, StageId, Outcome);
    OnRunEnded.Broadcast(StageId, Outcome);
    OnRunStateChanged.Broadcast();
    // 12.
    if (!bDeathPresentationPending && !bEndPresentationPending)
    {
        // The only use of Delay: with a presentation pending, leaving has to wait for that
        // instead.
        ScheduleSummaryOrHub(Delay);
        return;
    }
    // Travel scheduled earlier must not pull the level away during a presentation. If only the
    // death presentation is pending, nothing more is started here.
    ClearPendingTravel();
    if (bEndPresentationPending)
    {
        StartEndPresentation();
    }
}

// ---- Resetting and travel -------------------------------------------------------------------------

void UStageRunSubsystem::ResetRunState()
{
    // Drops the run in memory without banking, run-ended events or deleting its save.
    // QuitAndContinue relies on this, as the slot is loaded again afterwards.
    bRunActive = false;
    State = StageRunState();
    CurrentCharmOffer.Reset();
    ClearEndingFlags();
    StopTicker(DelayTickerHandle);
    PendingTravelLevel.Reset();
    if (ULevelTravelSubsystem* Travel = ULevelTravelSubsystem::Get(GetGameInstance()))
    {
        Travel->ClearPendingTravel();
    }
    OnRunStateChanged.Broadcast();
}

void UStageRunSubsystem::ScheduleTravel(const TSoftObjectPtr<UWorld>& Level, float Delay)
{
    // A null level returns before anything is cleared, so travel that is already scheduled stays.
    if (!GetGameInstance() || Level.IsNull())
    {
        return;
    }
    ClearPendingTravel();
    PendingTravelLevel = Level;
    // A delay of 0 or less travels within this call; callers must have saved what they need before
    // it.
    if (Delay <= 0.0f)
    {
        PerformPendingTravel();
        return;
    }
    DelayTickerHandle = FTSTicker::GetCoreTicker().AddTicker(
        [WeakThis = TWeakObjectPtr<UStageRunSubsystem>(this)](float)
        {
            if (UStageRunSubsystem* Self = WeakThis.Get())
            {
                // The handle is dropped first, so travel scheduled during the next call can store
                // its own without it being cleared here.
                Self->DelayTickerHandle.Reset();
                Self->PerformPendingTravel();
            }
            return false;
        },
        Delay);
}

void UStageRunSubsystem::PerformPendingTravel()
{
    // Copied and cleared before travelling, so a destination set during the travel call is not
    // wiped afterwards.
    const TSoftObjectPtr<UWorld> Level = PendingTravelLevel;
    PendingTravelLevel.Reset();
    if (ULevelTravelSubsystem* Travel = ULevelTravelSubsystem::Get(GetGameInstance()))
    {
        Travel->TravelToLevel(Level);
    }
}

// Cancels both this subsystem's own delayed travel and whatever the travel subsystem still holds.
void UStageRunSubsystem::ClearPendingTravel()
{
    StopTicker(DelayTickerHandle);
    PendingTravelLevel.Reset();
    if (ULevelTravelSubsystem* Travel = ULevelTravelSubsystem::Get(GetGameInstance()))
    {
        Travel->ClearPendingTravel();
    }
}
