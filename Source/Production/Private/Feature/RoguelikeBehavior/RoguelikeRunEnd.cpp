// URoguelikeSubsystem's run end: the end screen's figures, what a victory keeps (progression,
// discovered skills, the best time), the end screen itself, and the debug overlay with its exit
// markers.
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Roguelike/RoguelikeRunEvents.h"

#include "Blueprint/UserWidget.h"
#include "DrawDebugHelpers.h"
#include "Engine/Level.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Roguelike/Chunk/RoguelikeAnchor.h"
#include "Feature/Roguelike/Chunk/RoguelikeChunkManager.h"
#include "Feature/Roguelike/Reward/RoguelikeRewardPayloads.h"
#include "Feature/Roguelike/RoguelikeRewardConfig.h"
#include "Feature/Roguelike/RoguelikeRunConfig.h"
#include "Feature/Roguelike/RoguelikeSettings.h"
#include "Feature/Roguelike/StateMachine/FSMRoguelikeRun.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeDebug.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeEndScreen.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "Misc/DateTime.h"
#include "TimerManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogRoguelikeRunEnd, Log, All);

namespace
{
// One tracked group's counts: a tag counts before when discovered, as gained when owned as a
// temporary skill (won in this run).
struct FSkillProgress
{
    int32 BeforeTotal = 0;
    int32 AfterTotal = 0;
    int32 Total = 0;
};

// Works out one group's figures and adds them to the running totals in Progress, which the three
// groups share. A tag both discovered and won counts once in the after figures and is not listed
// as new.
void FillSkillProgress(const TArray<FGameplayTag>& Tracked, const SkillCharacterData& Skills,
               RoguelikeEndScreenSkillData& Out, FSkillProgress& Progress)
{
    Out.TotalCount = Tracked.Num();
    Progress.Total += Tracked.Num();
    for (const FGameplayTag& Tag : Tracked)
    {
        const bool bBefore = Skills.DiscoverySkills.Contains(Tag);
        // The temporary flag marks what this run gave; a skill owned for good does not count as
        // gained.
        const bool bGained = Skills.OwnedSkills.ContainsByPredicate(
            [&Tag](const OwnedSkillData& Owned) { return Owned.SkillTag == Tag && Owned.bIsTemporary; });
        Progress.BeforeTotal += bBefore ? 1 : 0;
        if (bGained || bBefore)
        {
            Out.AfterCount += 1;
            Progress.AfterTotal += 1;
        }
        if (bGained && !bBefore)
        {
            Out.NewSkillsThisRun.Add(Tag);
        }
    }
}

// Reads the skill pool of one room type's reward. A missing config, a missing entry or a payload
// of another class gives an empty pool, which adds nothing to the totals.
template <class TPayload> TArray<FGameplayTag> SkillPoolOf(const URoguelikeRewardConfig* Config, ERoguelikeRoomType Type)
{
    const RoguelikeRewardEntry* Entry = Config ? Config->RewardEntries.Find(Type) : nullptr;
    const TPayload* Payload = Entry ? Cast<TPayload>(Entry->Payload) : nullptr;
    TArray<FGameplayTag> Tags;
    if (Payload)
    {
        Tags = Payload->SkillPool.GetGameplayTagArray();
    }
    return Tags;
}
} // namespace

// Gives -1 when there is no game instance, no save or no record, so callers test for a negative
// value to tell "no time yet" from a real time.
float URoguelikeSubsystem::GetBestTimeOf(FName RunId) const
{
    const UProductionGameInstance* Game = Cast<UProductionGameInstance>(GetGameInstance());
    const UMainSaveGame* Save = Game ? Game->GetCurrentSaveGameData() : nullptr;
    const float* Best = Save ? Save->RoguelikeBestTimeByRunId.Find(RunId) : nullptr;
    return Best ? *Best : -1.0f;
}

// Gathers the end screen's figures without changing the run. FinishRun calls it before it stores a
// victory's gains, because the before figures and the personal best are compared with the old
// records.
RoguelikeEndScreenData URoguelikeSubsystem::BuildEndScreenData(bool bVictory) const
{
    RoguelikeEndScreenData Data;
    Data.bVictory = bVictory;
    if (const URoguelikeBiomeConfig* Biome = GetCurrentBiomeConfig())
    {
        Data.BiomeName = FText::FromName(Biome->BiomeId);
    }
    const int64 StartTicks = RunState.RunStartTimestamp.GetTicks();
    // Ticks are 100 nanoseconds long, hence the factor 1e-7: a difference of 1250000000 ticks
    // gives 125 seconds. The product is formed in double and narrowed at the end. A run without a
    // start time shows 0 seconds.
    Data.RunTimeSeconds =
        StartTicks > 0 ? static_cast<float>(double(FDateTime::UtcNow().GetTicks() - StartTicks) * 1e-7) : 0.0f;
    const float Best = GetBestTime();
    // A time of 0 stands for an unknown run time and cannot be a best. With no earlier time (Best
    // below 0) a victory's known time counts as one; an equal time does not.
    Data.bIsPersonalBest = bVictory && Data.RunTimeSeconds > 0.0f && (Best < 0.0f || Best > Data.RunTimeSeconds);

    UProductionGameInstance* Game = Cast<UProductionGameInstance>(GetGameInstance());
    if (Game)
    {
        const SkillCharacterData& Skills = Game->GetProgressionDataRef().SkillCharacterData;
        const URoguelikeRewardConfig* Rewards = URoguelikeSettings::Get()->GetRewardConfig();
        TArray<FGameplayTag> Charms;
        if (Rewards)
        {
            Rewards->CharmWeightPool.GenerateKeyArray(Charms);
        }
        FSkillProgress Progress;
        FillSkillProgress(Charms, Skills, Data.CharmSkillData, Progress);
        FillSkillProgress(SkillPoolOf<URoguelikeRewardPayloadInstantSkill>(Rewards, ERoguelikeRoomType::InstantSkill), Skills,
                  Data.InstantSkillData, Progress);
        FillSkillProgress(SkillPoolOf<URoguelikeRewardPayloadIgniteSkill>(Rewards, ERoguelikeRoomType::IgniteSkill), Skills,
                  Data.IgniteSkillData, Progress);
        // With 20 tracked skills, 5 known before and 8 after, the screen gets 25 and 40 percent.
        // Without tracked skills the division is skipped.
        if (Progress.Total > 0)
        {
            Data.SkillPercentBefore = float(Progress.BeforeTotal) / float(Progress.Total) * 100.0f;
            Data.SkillPercentAfter = float(Progress.AfterTotal) / float(Progress.Total) * 100.0f;
        }
    }
    if (const ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        if (const UPlayerCurrencyComponent* Currency = Player->FindComponentByClass<UPlayerCurrencyComponent>())
        {
            // What was gained is the present amount less the one StartRun noted, so experience
            // spent during the run lowers it.
            Data.ExpGained = Currency->GetCurrency(EPlayerCurrencyType::Exp) - RunState.ExpAtRunStart;
        }
    }
    if (!bVictory)
    {
        // A lost run keeps none of its gains; its new skills stay listed for the screen.
        Data.SkillPercentAfter = Data.SkillPercentBefore;
        for (RoguelikeEndScreenSkillData* Group : {&Data.CharmSkillData, &Data.InstantSkillData, &Data.IgniteSkillData})
        {
            // AfterCount holds the known and the new skills together: 8 with 3 new ones drops back
            // to 5, the count before the run.
            Group->AfterCount -= Group->NewSkillsThisRun.Num();
        }
    }
    return Data;
}

void URoguelikeSubsystem::FinishRun(bool bVictory)
{
    // A second call is ignored while the end screen stands or while the next-tick end is pending,
    // so one run is not counted or saved twice.
    if (!IsRunning() || bFinishPending || EndScreenWidget)
    {
        return;
    }
    UE_LOG(LogRoguelikeRunEnd, Log, TEXT("Roguelike run %s finished in %s"), *ActiveRunId.ToString(),
           bVictory ? TEXT("victory") : TEXT("defeat"));
    // This has to come before the victory block: that block adds the new skills to the discovered
    // ones and may replace the best time, and the screen would then show no gain.
    EndScreenData = BuildEndScreenData(bVictory);
    UProductionGameInstance* Game = Cast<UProductionGameInstance>(GetGameInstance());
    if (bVictory && Game)
    {
        // The run's temporary progression is made lasting first, and the save below writes it
        // together with the newly discovered skills.
        Game->CommitTemporaryCharacterProgression();
        if (const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(GetActiveWorld()))
        {
            TArray<FGameplayTag>& Discovered = Game->GetProgressionDataRef().SkillCharacterData.DiscoverySkills;
            for (const OwnedSkillData& Owned : Skills->GetAllOwnedSkills())
            {
                if (Owned.bIsTemporary && Owned.SkillTag.IsValid())
                {
                    // AddUnique keeps a skill that was discovered in an earlier run from being
                    // listed twice.
                    Discovered.AddUnique(Owned.SkillTag);
                }
            }
        }
        Game->SaveCharacterProgressionData();
        const float Best = GetBestTime();
        UMainSaveGame* Save = Game->GetCurrentSaveGameData();
        // The same test as for the end screen's personal best: a known run time, and either no
        // earlier time or a slower one.
        if (Save && EndScreenData.RunTimeSeconds > 0.0f && (Best < 0.0f || EndScreenData.RunTimeSeconds < Best))
        {
            Save->RoguelikeBestTimeByRunId.Add(ActiveRunId, EndScreenData.RunTimeSeconds);
            if (!Game->SaveOnlyCurrentSaveGameData())
            {
                UE_LOG(LogRoguelikeRunEnd, Warning, TEXT("The best time of %s could not be saved"),
                       *ActiveRunId.ToString());
            }
        }
    }
    FRoguelikeRunNotice Ended;
    Ended.Kind = ERoguelikeRunNotice::RunEnded;
    Ended.Name = ActiveRunId;
    // Read after the victory block, so a new best time is the one listeners get.
    Ended.Seconds = GetBestTime();
    FRoguelikeRunEvents::Broadcast(this, Ended);
    ShowEndScreen();
}

// Shows the screen, or without one goes on to the hub by itself. With a screen the run stays in
// place until OnEndScreenFinished ends it.
void URoguelikeSubsystem::ShowEndScreen()
{
    if (ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        Player->DisableAllInput();
    }
    UClass* ScreenClass = URoguelikeSettings::Get()->GetEndScreenWidgetClass();
    APlayerController* Controller = GetPlayerController();
    UWidgetRoguelikeEndScreen* Screen =
        ScreenClass && Controller ? CreateWidget<UWidgetRoguelikeEndScreen>(Controller, ScreenClass) : nullptr;
    if (!Screen)
    {
        UE_LOG(LogRoguelikeRunEnd, Log, TEXT("No end screen (%s): the run ends and the hub opens"),
               !ScreenClass ? TEXT("no widget class") : !Controller ? TEXT("no player controller")
                                                                     : TEXT("the widget was not made"));
        // Called from inside the run machine's own step: the machine stops once that step is over.
        bFinishPending = true;
        // The pending flag blocks another FinishRun until the next tick. CompleteFinishRun then
        // ends the run; without a world there is no timer to wait for, so it is called at once.
        UWorld* World = GetActiveWorld();
        if (!World)
        {
            CompleteFinishRun();
            return;
        }
        FinishRunTimer = World->GetTimerManager().SetTimerForNextTick(this, &URoguelikeSubsystem::CompleteFinishRun);
        return;
    }
    EndScreenWidget = Screen;
    Screen->SetEndScreenData(EndScreenData);
    // The z-order of 200 puts the screen above the key counter (50) and the debug widget (100),
    // and below the travel fade (1000).
    Screen->AddToViewport(200);
}

void URoguelikeSubsystem::OnEndScreenFinished()
{
    if (EndScreenWidget)
    {
        EndScreenWidget->RemoveFromParent();
        // Cleared before EndRun, which then finds no screen left to remove.
        EndScreenWidget = nullptr;
    }
    if (ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        Player->EnableAllInput();
    }
    // The run has to end before the hub opens: EndRun stops the machine and deletes the run's
    // slot, and it also drops the handler that waits for a run level.
    EndRun();
    OpenHubLevel();
}

// ---- Debug overlay --------------------------------------------------------------------------------

void URoguelikeSubsystem::SetDebugOverlay(bool bOn)
{
    // The wish is remembered even when no widget can be made now; OnPersistentLevelLoaded reads it
    // and tries again in the new world.
    bDebugOverlay = bOn;
    if (!bOn)
    {
        if (DebugWidget)
        {
            DebugWidget->RemoveFromParent();
            DebugWidget = nullptr;
        }
        FlushPersistentDebugLines(GetActiveWorld());
        return;
    }
    ShowDebugWidget();
}

void URoguelikeSubsystem::ShowDebugWidget()
{
    // A widget that is no longer in the viewport, as after travel, is dropped and a new one made
    // for the present controller.
    if (DebugWidget && DebugWidget->IsInViewport())
    {
        return;
    }
    DebugWidget = nullptr;
    UClass* DebugClass = URoguelikeSettings::Get()->GetDebugWidgetClass();
    APlayerController* Controller = GetPlayerController();
    if (!DebugClass || !Controller)
    {
        UE_LOG(LogRoguelikeRunEnd, Log, TEXT("No debug widget: %s"),
               DebugClass ? TEXT("no player controller") : TEXT("no widget class"));
        return;
    }
    DebugWidget = CreateWidget<UWidgetRoguelikeDebug>(Controller, DebugClass);
    if (DebugWidget)
    {
        DebugWidget->AddToViewport(100);
    }
}

void URoguelikeSubsystem::Tick(float DeltaTime)
{
    (void)DeltaTime;
    // The markers need an active machine, while the widget stays up without one.
    if (bDebugOverlay && RunStateMachine && RunStateMachine->IsActive())
    {
        DrawExitAnchorMarkers();
    }
}

void URoguelikeSubsystem::DrawExitAnchorMarkers() const
{
    const UWorld* World = GetActiveWorld();
    if (!World || !ChunkManager)
    {
        return;
    }
    for (const PlacedChunk& Chunk : ChunkManager->PlacedChunks)
    {
        for (const TWeakObjectPtr<ULevelStreaming>& Streaming : Chunk.StreamingLevels)
        {
            // A streaming level may be gone or not loaded yet; such a level is passed over, and
            // its exits show once it is there.
            const ULevel* Level = Streaming.IsValid() ? Streaming->GetLoadedLevel() : nullptr;
            if (!Level)
            {
                continue;
            }
            for (AActor* Actor : Level->Actors)
            {
                const ARoguelikeAnchor* Anchor = Cast<ARoguelikeAnchor>(Actor);
                const USceneComponent* Root = Anchor ? Anchor->GetRootComponent() : nullptr;
                if (Root && Anchor->AnchorType == ERoguelikeAnchorType::Exit)
                {
                    // Without a lifetime the sphere lasts one frame, so Tick has to draw it again
                    // for as long as the overlay is on.
                    DrawDebugSphere(World, Root->GetComponentLocation(), 50.0f, 12, FColor::Green);
                }
            }
        }
    }
}
