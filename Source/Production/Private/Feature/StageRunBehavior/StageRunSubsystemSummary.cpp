// The end of a stage run on screen and what the player carries between runs in revive points:
// the revive-point stock and its sync to the player's revive charges, the death and victory
// presentations with their skips, the run summary, and the end screen's confirm.
#include "Feature/StageRun/StageRunSubsystem.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/GameCore/StageDataAsset.h"
#include "Feature/GameCore/StageRunConfig.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameCore/StageShopCatalog.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Logging/LogMacros.h"
#include "Math/UnrealMathUtility.h"

#include <limits>

DEFINE_LOG_CATEGORY_STATIC(LogStageRunSummary, Log, All);

namespace
{
UProductionGameInstance* GameOf(const UStageRunSubsystem& StageRun)
{
    return Cast<UProductionGameInstance>(StageRun.GetGameInstance());
}

int32 ClampToInt32(int64 Value)
{
    return static_cast<int32>(
        FMath::Clamp<int64>(Value, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
}
} // namespace

// ---- Revive points --------------------------------------------------------------------------------

int32 UStageRunSubsystem::GetMaxRevivePoints() const
{
    const UStageShopCatalog* Catalog = UStageRunSettings::GetDefaultShopCatalog();
    if (!Catalog)
    {
        return 0;
    }
    const StageRunProgressionData* Progression = GetStageRunProgression();
    const int64 Unlocks = Progression ? FMath::Max(0, Progression->RevivePointCapacityUnlocks) : 0;
    const int64 Capacity = static_cast<int64>(FMath::Max(0, Catalog->InitialMaxRevivePoints)) + Unlocks;
    return static_cast<int32>(FMath::Clamp<int64>(Capacity, 0, Catalog->RevivePointTiers.Num()));
}

void UStageRunSubsystem::SyncRevivePointsToPlayer()
{
    ACharacterPlayerBase* Player = PlayerCharacter.Get();
    const StageRunProgressionData* Progression = GetStageRunProgression();
    if (!bRunActive || !Player || !Progression)
    {
        return;
    }
    // The charge broadcasts of these calls are the subsystem's own, not spent charges.
    bSyncingRevivePoints = true;
    Player->SetReviveRunMode(true);
    const int32 Max = FMath::Max(Progression->RevivePoints, GetMaxRevivePoints());
    Player->SetReviveMaxChargesOverride(Max);
    Player->SetReviveChargesRemaining(FMath::Max(0, FMath::Min(Progression->RevivePoints, Max)));
    bSyncingRevivePoints = false;
}

void UStageRunSubsystem::HandleReviveChargesChanged(int32 Current, int32 Max)
{
    (void)Max;
    StageRunProgressionData* Progression = GetStageRunProgression();
    if (bSyncingRevivePoints || !bRunActive || !Progression || Current == Progression->RevivePoints)
    {
        return;
    }
    const int64 Used = static_cast<int64>(State.RevivePointsUsedThisRun) + Progression->RevivePoints - Current;
    State.RevivePointsUsedThisRun = static_cast<int32>(FMath::Clamp<int64>(Used, 0, std::numeric_limits<int32>::max()));
    const bool bSpent = Current < Progression->RevivePoints;
    Progression->RevivePoints = Current;
    if (UProductionGameInstance* Game = GameOf(*this))
    {
        Game->SaveCharacterProgressionData();
    }
    SaveRunState();
    if (bSpent)
    {
        OnAnyRunNotice().Broadcast(this, EStageRunNotice::RevivePointSpent, FString());
    }
    OnRunStateChanged.Broadcast();
}

void UStageRunSubsystem::AddRevivePoints(int32 Count)
{
    StageRunProgressionData* Progression = GetStageRunProgression();
    if (!Progression || Count <= 0)
    {
        return;
    }
    Progression->RevivePoints =
        Progression->RevivePoints < 0 ? Count : ClampToInt32(static_cast<int64>(Progression->RevivePoints) + Count);
    SyncRevivePointsToPlayer();
    OnRunStateChanged.Broadcast();
}

void UStageRunSubsystem::SetRevivePointCount(int32 Count)
{
    StageRunProgressionData* Progression = GetStageRunProgression();
    if (!Progression)
    {
        return;
    }
    Progression->RevivePoints = FMath::Max(0, Count);
    SyncRevivePointsToPlayer();
    OnRunStateChanged.Broadcast();
}

void UStageRunSubsystem::UnlockRevivePointCapacity(int32 Count)
{
    const UStageShopCatalog* Catalog = UStageRunSettings::GetDefaultShopCatalog();
    StageRunProgressionData* Progression = GetStageRunProgression();
    if (!Catalog || !Progression || Count < 1)
    {
        return;
    }
    const int64 Room = FMath::Max<int64>(0, static_cast<int64>(Catalog->RevivePointTiers.Num()) -
                                                Catalog->InitialMaxRevivePoints);
    const int32 Unlocks = static_cast<int32>(
        FMath::Min<int64>(static_cast<int64>(Progression->RevivePointCapacityUnlocks) + Count, Room));
    if (Unlocks == Progression->RevivePointCapacityUnlocks)
    {
        return;
    }
    Progression->RevivePointCapacityUnlocks = Unlocks;
    if (!bRunActive && IsInHubLevel())
    {
        RefillRevivePointsAtHub();
    }
    SyncRevivePointsToPlayer();
    if (UProductionGameInstance* Game = GameOf(*this))
    {
        Game->SaveCharacterProgressionData();
    }
    OnRunStateChanged.Broadcast();
}

bool UStageRunSubsystem::RefillRevivePointsAtHub()
{
    const UStageShopCatalog* Catalog = UStageRunSettings::GetDefaultShopCatalog();
    StageRunProgressionData* Progression = GetStageRunProgression();
    if (!Catalog || !Progression)
    {
        return false;
    }
    const int32 Max = GetMaxRevivePoints();
    int32 Refill = 0;
    while (Refill < Catalog->RevivePointTiers.Num() && Catalog->RevivePointTiers[Refill].bRefillAtHub)
    {
        ++Refill;
    }
    const int32 Target =
        FMath::Max(0, FMath::Max(FMath::Min(Refill, Max), FMath::Min(Progression->RevivePoints, Max)));
    if (Target == Progression->RevivePoints)
    {
        return false;
    }
    Progression->RevivePoints = Target;
    return true;
}

// ---- Death ----------------------------------------------------------------------------------------

bool UStageRunSubsystem::ShouldUseSecondDeathCutscene(const UObject* WorldContext)
{
    const UStageRunSubsystem* StageRun = Get(WorldContext);
    return StageRun && StageRun->IsRunActive() && StageRun->GetTotalDeathCount() == 1;
}

void UStageRunSubsystem::HandleRespawnPrevented()
{
    if (bRunActive)
    {
        FailRun();
        return;
    }
    if (bDeathPresentationPending)
    {
        bDeathPresentationPending = false;
        const UStageRunConfig* Config = GetRunConfig();
        ScheduleSummaryOrHub(Config ? Config->DeathReturnDelay : 0.0f);
    }
}

void UStageRunSubsystem::HandleDeathPresentationFinished()
{
    if (bDeathPresentationPending)
    {
        bDeathPresentationPending = false;
        const UStageRunConfig* Config = GetRunConfig();
        ScheduleSummaryOrHub(Config ? Config->DeathReturnDelay : 0.0f);
    }
}

void UStageRunSubsystem::ShowDeathSummaryNow()
{
    if (!bDeathPresentationPending)
    {
        return;
    }
    SkipPlayingCutscene();
    // Stopping the cutscene may already have finished the presentation.
    if (bDeathPresentationPending)
    {
        bDeathPresentationPending = false;
        ScheduleSummaryOrHub(0.0f);
    }
}

void UStageRunSubsystem::MarkRunSummaryReady()
{
    bRunSummaryReady = true;
    OnAnyRunNotice().Broadcast(this, EStageRunNotice::SummaryReady, FString());
    OnRunSummaryReady.Broadcast();
}

// ---- Victory --------------------------------------------------------------------------------------

void UStageRunSubsystem::StartEndPresentation()
{
    StopTicker(EndPresentationTickerHandle);
    const UStageRunConfig* Config = GetRunConfig();
    const float Delay = Config ? Config->VictorySummaryDelay : 0.0f;
    if (!EndWorld.IsValid())
    {
        bEndPresentationPending = false;
        ScheduleSummaryOrHub(Delay);
        return;
    }
    EndPresentationClock = FEndPresentationClock();
    EndPresentationClock.Delay = Delay;
    EndPresentationClock.Timeout = Config ? Config->HeldVictorySummaryTimeout : 0.0f;
    EndPresentationTickerHandle = FTSTicker::GetCoreTicker().AddTicker(
        [WeakThis = TWeakObjectPtr<UStageRunSubsystem>(this)](float DeltaTime)
        {
            UStageRunSubsystem* Self = WeakThis.Get();
            return Self && Self->TickEndPresentation(DeltaTime);
        });
}

bool UStageRunSubsystem::TickEndPresentation(float DeltaTime)
{
    UWorld* World = EndWorld.Get();
    if (!World || !bEndPresentationPending)
    {
        EndPresentationTickerHandle.Reset();
        bEndPresentationPending = false;
        return false;
    }
    FEndPresentationClock& Clock = EndPresentationClock;
    const UCutSceneManager* Cutscenes = UCutSceneManager::Get(World);
    const bool bPlaying = Cutscenes && (Cutscenes->IsCutscenePlaying() || Cutscenes->IsLoadingCutsceneSubLevels());
    Clock.bCutsceneSeen |= bPlaying;
    if (Clock.bFirstTick || World->IsPaused() || bPlaying)
    {
        Clock.bFirstTick = false;
        Clock.QuietTime = 0.0f;
        return true;
    }
    if (!bCompletedFromCombatRoom || Clock.bCutsceneSeen)
    {
        Clock.QuietTime += DeltaTime;
        if (Clock.QuietTime < Clock.Delay)
        {
            return true;
        }
    }
    else
    {
        // A combat room's clear whose end cutscene has not started yet.
        Clock.HeldTime += DeltaTime;
        if (Clock.HeldTime < Clock.Timeout)
        {
            return true;
        }
    }
    // The ticker ends with this tick's answer; the handle is forgotten, not removed.
    EndPresentationTickerHandle.Reset();
    FinishEndPresentation();
    return false;
}

void UStageRunSubsystem::FinishEndPresentation()
{
    StopTicker(EndPresentationTickerHandle);
    bEndPresentationPending = false;
    ScheduleSummaryOrHub(0.0f);
}

void UStageRunSubsystem::ShowVictorySummaryNow()
{
    if (!bEndPresentationPending)
    {
        return;
    }
    StopTicker(EndPresentationTickerHandle);
    SkipPlayingCutscene();
    FinishEndPresentation();
}

void UStageRunSubsystem::SkipPlayingCutscene()
{
    UCutSceneManager* Cutscenes = EndWorld.IsValid() ? UCutSceneManager::Get(EndWorld.Get()) : nullptr;
    if (!Cutscenes || !Cutscenes->IsCutscenePlaying())
    {
        return;
    }
    Cutscenes->StopCurrentSequence();
    Cutscenes->RecordPlayingCutsceneIDs();
    Cutscenes->CancelSkipCutsceneSection();
}

// ---- Summary --------------------------------------------------------------------------------------

StageRunSummary UStageRunSubsystem::BuildRunSummary(EStageRunOutcome Outcome, const StageRunXPResult& XP)
{
    const StageDefinition* Stage = FindStageEntry(State.StageId);
    const UStageRunConfig* Config = GetRunConfig();
    StageRunSummary Summary;
    Summary.StageId = State.StageId;
    Summary.Outcome = Outcome;
    Summary.XP = XP;
    Summary.RunXPEarned = FMath::Max(0, State.RunXPEarned);
    const int64 Spent = static_cast<int64>(State.RunXPEarned) - static_cast<int64>(State.RunXPWallet);
    Summary.SpentFromRunXP = static_cast<int32>(FMath::Clamp<int64>(Spent, 0, std::numeric_limits<int32>::max()));
    const bool bVictory = Outcome == EStageRunOutcome::Victory;
    Summary.BossBonusXP = bVictory && Stage ? Stage->BossBonusXP : 0;
    Summary.UnusedCharmPoints = FMath::Max(0, State.PendingCharmPicks);
    Summary.BonusXPPerUnusedCharmPoint = Config ? Config->BonusXPPerUnusedCharmPoint : 0;
    if (bVictory && Summary.BonusXPPerUnusedCharmPoint >= 0)
    {
        Summary.UnusedCharmPointBonusXP = static_cast<int32>(
            FMath::Min<int64>(static_cast<int64>(Summary.UnusedCharmPoints) * Summary.BonusXPPerUnusedCharmPoint,
                              std::numeric_limits<int32>::max()));
    }
    Summary.ClearCount = GetStageClearCount(State.StageId);
    Summary.bCharmRewardPending = HasPendingStageReward();

    // The skills paid for in the shop, in the order they were first paid for.
    const UStageShopCatalog* Catalog = UStageRunSettings::GetDefaultShopCatalog();
    for (const TPair<FGameplayTag, int32>& Paid : State.ShopPaidThisRun)
    {
        StageRunSkillProgress Row;
        Row.SkillTag = Paid.Key;
        Row.PaidThisRun = Paid.Value;
        Row.bMadePermanent = State.ShopPermanentThisRun.Contains(Paid.Key);
        Row.bTemporaryThisRun = State.RunSkills.Contains(Paid.Key);
        const StageShopEntry* Entry = Catalog ? Catalog->FindEntry(Paid.Key) : nullptr;
        StageShopOffer Offer;
        if (Entry && BuildShopOffer(*Entry, Offer))
        {
            Row.PermanentCost = Offer.PermanentCost;
            Row.PaidTotal = Row.bMadePermanent || Offer.bOwnedPermanently ? Offer.PermanentCost : Offer.PaidTowardPermanent;
            Row.PipCount = GetShopPipCount(Offer.PermanentCost, Offer.TempCost);
            Row.PipsFilled = GetShopPipsFilled(Row.PaidTotal, Offer.TempCost, Row.PipCount);
        }
        Summary.Skills.Add(Row);
    }

    // The charms picked, once per tag.
    if (const StageRunProgressionData* Progression = GetStageRunProgression())
    {
        TSet<FGameplayTag> Listed;
        const int32 Threshold = Config ? Config->PermanentPickThreshold : 0;
        for (const FGameplayTag& Charm : State.RunCharms)
        {
            if (!Charm.IsValid() || Listed.Contains(Charm))
            {
                continue;
            }
            Listed.Add(Charm);
            StageRunCharmProgress Row;
            Row.CharmTag = Charm;
            const int32* Count = Progression->CharmPickCounts.Find(Charm);
            Row.PickCount = Count ? *Count : 0;
            Row.PickCountBefore = FMath::Max(0, Row.PickCount - 1);
            Row.Threshold = Threshold;
            Row.bMadePermanent = Threshold > 0 && Row.PickCount >= Threshold;
            Summary.Charms.Add(Row);
        }
    }

    Summary.RevivePointsBought = State.RevivePointsBoughtThisRun;
    Summary.RevivePointsUsed = State.RevivePointsUsedThisRun;
    Summary.ProgressionBefore = State.ProgressionAtStart;
    Summary.ProgressionAfter = GetStageProgression(State.StageId);

    // Only the first clear opens stages.
    if (bVictory && Summary.ClearCount == 1)
    {
        for (const StageDefinition& Other : GetStages())
        {
            if (Other.PrereqStages.HasTagExact(State.StageId) && IsStageAvailable(Other.StageId))
            {
                Summary.UnlockedStages.Add(Other.StageId);
            }
        }
    }
    Summary.RunTime = GetElapsedRunTime();
    Summary.bNewBestTime = bVictory && bNewBestTime;
    bNewBestTime = false;
    return Summary;
}

void UStageRunSubsystem::ScheduleSummaryOrHub(float Delay)
{
    if (bRunSummaryPending)
    {
        ClearPendingTravel();
        if (Delay > 0.0f)
        {
            StopTicker(DelayTickerHandle);
            DelayTickerHandle = FTSTicker::GetCoreTicker().AddTicker(
                [WeakThis = TWeakObjectPtr<UStageRunSubsystem>(this)](float)
                {
                    if (UStageRunSubsystem* Self = WeakThis.Get())
                    {
                        Self->DelayTickerHandle.Reset();
                        if (Self->bRunSummaryPending)
                        {
                            Self->MarkRunSummaryReady();
                        }
                    }
                    return false;
                },
                Delay);
        }
        else
        {
            MarkRunSummaryReady();
        }
        return;
    }
    if (LastRunSummary.bCharmRewardPending || bStageRewardOwed)
    {
        OnStageRewardPending.Broadcast();
        return;
    }
    ScheduleTravel(GetDefault<UStageRunSettings>()->HubLevel, Delay);
}

bool UStageRunSubsystem::ConfirmRunSummary()
{
    if (!bRunSummaryReady)
    {
        return false;
    }
    const bool bWasOwed = bStageRewardOwed;
    ClearEndingFlags();
    bStageRewardOwed = false;
    if (HasPendingStageReward())
    {
        OnStageRewardPending.Broadcast();
    }
    else if (bWasOwed)
    {
        // The run component shows the no-reward popup.
        bStageRewardOwed = true;
        OnStageRewardPending.Broadcast();
    }
    else
    {
        ScheduleTravel(GetDefault<UStageRunSettings>()->HubLevel, 0.0f);
    }
    return true;
}
