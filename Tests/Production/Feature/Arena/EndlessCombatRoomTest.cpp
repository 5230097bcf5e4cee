// The endless arena room: the start by the player, death and give-up with the result screen, the
// best score, a run ended by an exhausted director, the room lookup, and what it reports of a run.
#include "Feature/Encounter/EndlessCombatRoom.h"

#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "Feature/Arena/ArenaEvents.h"
#include "Feature/Arena/ArenaPresentationComponent.h"
#include "Feature/Arena/ArenaScoreComponent.h"
#include "Feature/Arena/ArenaSpawnDirectorComponent.h"
#include "Feature/Arena/ArenaWidgets.h"
#include "Feature/Combat/PlayerFightSubsystem.h"
#include "Feature/Encounter/CombatRoom/BlockZoneInterface.h"
#include "Feature/Encounter/CombatRoom/CombatRoomTriggerBox.h"
#include "Feature/Encounter/CombatRoom/CombatWallContainmentComponent.h"
#include "Feature/Encounter/Crowd/CrowdPositioningComponent.h"
#include "Feature/Encounter/Pool/CharacterPoolActor.h"
#include "Feature/Encounter/Pool/CombatRoomPoolComponent.h"
#include "Feature/Encounter/RandomWave/RoguelikeCombatConfig.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/Widget/EndlessMultiplierWidget.h"
#include "Feature/Roguelike/RoguelikeSettings.h"
#include "Feature/Save/MainSaveGame.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Logging/LogCapture.h"
#include "Tests/EngineTestFixture.h"
#include "Tests/TestScope.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// The one enemy type of these tests, with 100 hit points, so that a known amount of damage kills
// it.
class AArenaRoomTestMinion : public ACharacterAIBase
{
    DECLARE_CLASS(AArenaRoomTestMinion, ACharacterAIBase)
public:
    AArenaRoomTestMinion() : AArenaRoomTestMinion(FObjectInitializer::Get()) {}
    explicit AArenaRoomTestMinion(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
    {
        HitPoint.SetMaxValue(100.0f);
        SetHitPoint(100.0f);
    }
    // A pooled minion may come back after its death. The hit points are set after the base call,
    // so whatever that call leaves in them is replaced by full life.
    void PrepareForPoolReuse() override
    {
        Super::PrepareForPoolReuse();
        SetHitPoint(100.0f);
    }
};

// Writes its raising and lowering to the event log; when raised it notes what of the start has
// happened already (the start raises the walls after the fight and the HUD and before the
// containment, the ring, the music and the director).
class AArenaRoomTestWall : public ABlockZoneActor
{
    DECLARE_CLASS(AArenaRoomTestWall, ABlockZoneActor)
public:
    void ActiveBlockZone(AActor*) override
    {
        FTestScope::Get().Events().Add(TEXT("Raise"));
        // The room is looked up at the moment of raising, so the flags logged are a snapshot from
        // the middle of the start. Without an active room only the raising itself is logged.
        if (const AEndlessCombatRoom* Room = AEndlessCombatRoom::GetActiveArenaRoom(this))
        {
            const UPlayerFightSubsystem* Fights = UPlayerFightSubsystem::Get(this);
            FTestScope::Get().Events().Add(FString::Printf(
                TEXT("fight %d hud %d containment %d director %d"), int32(Fights && Fights->IsInFight()),
                int32(Room->PresentationComponent->ScoreWidget != nullptr),
                int32(Room->WallContainmentComp->IsContaining()), int32(Room->IsEndlessActive())));
        }
    }
    void DeactiveBlockZone(AActor*) override { FTestScope::Get().Events().Add(TEXT("Lower")); }
};

// Sets up one room with a wall, an activation box, a spawn point and one enemy type, and a player
// whose delegates the tests broadcast by hand. The raw pointers own nothing; the objects live in
// the world or under their outers.
class EndlessCombatRoomTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Instance = Game.GameInstanceAs<UProductionGameInstance>();
        Save = NewObject<UMainSaveGame>(Instance);
        // The save has to be current before a run starts, since the start reads the best score
        // from it. Tests that ask whether anything was written look for this slot name.
        Instance->SetCurrentSaveGameData(Save, FName(TEXT("ArenaRoomSlot")));
        EXPECT_EQ(AEndlessCombatRoom::GetActiveArenaRoom(Game.World()), nullptr) << "no room yet";
        // The pool actor is spawned before the room because the room looks for its pool at begin
        // play.
        Game.World()->SpawnActor<ACharacterPoolActor>(FVector(0.0, 0.0, -5000.0), FRotator::ZeroRotator);
        Room = Game.World()->SpawnActor<AEndlessCombatRoom>(FVector::ZeroVector, FRotator::ZeroRotator);
        Room->CombatRoomArea->SetBoxExtent(FVector(3000.0, 3000.0, 1000.0), false);
        AISpawnPoints& Points = Room->CombatRoomData.SpawnTransforms.AddDefaulted_GetRef();
        // A radius of 0 takes the randomness out of the position, so the minions are requested at
        // exactly this point.
        Points.SpawnRandomRadius = 0.0f;
        Points.SpawnTransform.Add(FTransform(FVector(1000.0, 0.0, 200.0)));
        Room->CombatRoomData.BlockZone.Add(Game.World()->SpawnActor<AArenaRoomTestWall>());
        Room->CombatRoomData.ActivationBoxes.Add(
            Game.World()->SpawnActor<ACombatRoomTriggerBox>(FVector(0.0, 0.0, 3000.0), FRotator::ZeroRotator));
        Config = NewObject<URoguelikeCombatConfig>(Room);
        RoguelikeEnemyEntry Minion;
        Minion.CharacterAIClass = AArenaRoomTestMinion::StaticClass();
        // At this cost the first wave queues two minions. Tests that need a director with nothing
        // to spawn raise the cost to 100.
        Minion.SpawnCost = 5;
        Config->WaveEnemies = {Minion};
        Room->SpawnDirectorComponent->CombatConfig = Config;
        // A fixed seed makes each run draw the same waves and lets the tests recognise the value
        // in the random stream and in the reports.
        Room->EndlessSeed = 7;
        // The waits of 2.9, 3.1 and 3.5 s in the tests below are chosen around this delay.
        Room->DeathWidgetDelay = 3.0f;
        UArenaPresentationComponent* Presentation = Room->PresentationComponent;
        Presentation->ScoreWidgetClass = UEndlessScoreWidget::StaticClass();
        Presentation->MultiplierWidgetClass = UEndlessMultiplierWidget::StaticClass();
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>(FVector(0.0, 0.0, 3000.0), FRotator::ZeroRotator);
        Player->HitPoint.SetMaxValue(100.0f);
        Player->SetHitPoint(100.0f);
        // Flying movement has no gravity, and this setup spawns no floor, so the player keeps his
        // place while a test advances the time.
        Player->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
    }
    // Calls the room's overlap handler directly, so a start needs no physical overlap and can be
    // asked for again even after the box has lost its collision.
    void Enter() { Room->OnActivateBoxEnter(Room->CombatRoomData.ActivationBoxes[0], Player); }
    // The pointer alone is not enough: a result widget taken off the screen may still be held by
    // the component, so the viewport decides.
    bool ResultShown() const
    {
        const UEndlessDeathWidget* Result = Room->PresentationComponent->DeathWidget;
        return Result && Result->IsInViewport();
    }
    TArray<FString>& Events() { return FTestScope::Get().Events().Events; }

    // The game instance class is given here because the setup fetches the instance as this type
    // and stores the save in it.
    FEngineTestFixture Game{FEngineTestOptions::WithGameInstance(UProductionGameInstance::StaticClass())};
    UProductionGameInstance* Instance = nullptr;
    UMainSaveGame* Save = nullptr;
    AEndlessCombatRoom* Room = nullptr;
    URoguelikeCombatConfig* Config = nullptr;
    ACharacterPlayerBase* Player = nullptr;
};
} // namespace

IMPLEMENT_CLASS(AArenaRoomTestMinion, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(AArenaRoomTestWall, "/Script/ProductionTests") {}

TEST_F(EndlessCombatRoomTest, ThePlayerStartsTheRunOnceAndEverythingRises)
{
    EXPECT_EQ(AEndlessCombatRoom::GetActiveArenaRoom(Game.World()), Room);
    Events().Reset();
    // The room itself plays the overlapping actor, which is not a player, so the start must be
    // refused.
    Room->OnActivateBoxEnter(nullptr, Room);
    EXPECT_FALSE(Room->bEndlessStarted) << "only the player starts it";
    // The score goes into the same log as the walls, which makes the order of the two visible. The
    // listener has to be bound before the start, or the reset would be missed.
    Room->ScoreComponent->OnScoreChanged.AddLambda(
        [this](int32 Score, int32 Best) { Events().Add(FString::Printf(TEXT("Score %d %d"), Score, Best)); });
    // The best score is changed before the run starts; the first score event then reads 0 for the
    // run and 80 for the record.
    Save->ArenaSaveData.BestScore = 80;
    Enter();
    ASSERT_TRUE(Room->bEndlessStarted);
    EXPECT_EQ(Room->AttackingCharacter.Get(), Player);
    EXPECT_FALSE(Room->CombatRoomData.ActivationBoxes[0]->GetActorEnableCollision());
    // In the wall's snapshot a 1 marks what came before the walls and a 0 what is still to come.
    // Moving a step of the start across the raising of the walls flips its digit.
    EXPECT_EQ(Events(), (TArray<FString>{TEXT("Score 0 80"), TEXT("Raise"),
                                         TEXT("fight 1 hud 1 containment 0 director 0")}))
        << "the score reset with the saved best, then the fight and the HUD, then the walls";
    EXPECT_TRUE(Room->WallContainmentComp->IsContaining());
    EXPECT_TRUE(Room->IsEndlessActive());
    UPlayerFightSubsystem* Fights = UPlayerFightSubsystem::Get(Game.World());
    ASSERT_NE(Fights, nullptr);
    EXPECT_TRUE(Fights->IsInFight());
    ASSERT_NE(Room->PresentationComponent->ScoreWidget, nullptr);
    EXPECT_TRUE(Room->PresentationComponent->ScoreWidget->IsInViewport());
    EXPECT_NE(Room->PresentationComponent->MultiplierWidget, nullptr);
    // The first wave is opened by the director as time passes, not inside the start call.
    Game.AdvanceSeconds(0.2);
    EXPECT_EQ(Room->GetCurrentWaveNumber(), 1);
    const int32 Seed = Room->SpawnDirectorComponent->RandomStream.GetInitialSeed();

    // A second start would log another score reset and another raising, so an unchanged number of
    // events shows that the handler returned early.
    const int32 Logged = Events().Num();
    Enter();
    EXPECT_EQ(Events().Num(), Logged) << "a second overlap does nothing";
    EXPECT_EQ(Room->SpawnDirectorComponent->RandomStream.GetInitialSeed(), Seed);
    EXPECT_EQ(Seed, 7);
}

TEST_F(EndlessCombatRoomTest, ADeathShowsTheResultThreeSecondsAfterTheLastPresentationCall)
{
    Enter();
    Game.AdvanceSeconds(0.2);
    // The delegate is broadcast directly: the player keeps his hit points, and only the room's
    // reaction is tested.
    Player->OnDeadInCombatStarted.Broadcast();
    EXPECT_TRUE(Room->bRunFinished);
    EXPECT_FALSE(Room->IsEndlessActive());
    EXPECT_EQ(Room->PresentationComponent->ScoreWidget, nullptr) << "the HUD goes with the run";
    Game.AdvanceSeconds(1.0);
    // The end of the presentation starts the 3 s again. It comes 1 s after the death, so the
    // result is due at 4.0 s: absent at 3.9 s, there at 4.1 s. Without the restart it would
    // already show at 3.0 s.
    Player->OnDeathPresentationFinished.Broadcast();
    Game.AdvanceSeconds(2.9);
    EXPECT_FALSE(ResultShown()) << "3 s after the death, 2 s after the presentation's end";
    Game.AdvanceSeconds(0.2);
    EXPECT_TRUE(ResultShown());
    Player->OnDeadInCombatStarted.Broadcast();
    EXPECT_TRUE(Room->bRunFinished) << "the run is finalised once";
}

TEST_F(EndlessCombatRoomTest, ADelayOfZeroShowsTheResultAtOnce)
{
    // Unreal's SetTimer sets no timer for a rate of zero, so this case cannot go through the
    // ordinary wait. No time passes between the death and the check.
    Room->DeathWidgetDelay = 0.0f;
    Enter();
    Game.AdvanceSeconds(0.2);
    Player->OnDeadInCombatStarted.Broadcast();
    EXPECT_TRUE(ResultShown());
}

TEST_F(EndlessCombatRoomTest, GivingUpMakesThePlayerInvulnerableAndShowsTheResultThreeFramesLater)
{
    // Called before any start, the give-up must leave the flag alone; otherwise the run that
    // follows would already count as finished.
    Room->GiveUpEndlessRun();
    EXPECT_FALSE(Room->bRunFinished) << "no run to give up";
    Enter();
    Game.AdvanceSeconds(0.2);
    // Living enemies make sure that the run is given up in the middle of a fight, where the
    // player's invulnerability matters.
    ASSERT_GT(Room->GetCurrentLivingMemberCount(), 0);
    Room->GiveUpEndlessRun();
    EXPECT_TRUE(Room->bRunFinished);
    EXPECT_EQ(Player->GetTemporaryDefendFlag().DefendFlag, ECharacterDefendFlag::Invulnerable);
    EXPECT_FALSE(Player->CanTakeHitPointDamage());
    // This wait is counted in frames: nothing after two, the result with the third, although the
    // room's delay is 3 s.
    Game.TickFrames(2);
    EXPECT_FALSE(ResultShown());
    Game.TickFrames(1);
    EXPECT_TRUE(ResultShown());
}

TEST_F(EndlessCombatRoomTest, RestartAndBackToHubWaitForTheResult)
{
    Enter();
    Game.AdvanceSeconds(0.2);
    // Both calls go straight to the room, so the refusal is the room's own and does not depend on
    // the buttons of a result screen.
    Room->RestartEndlessRun();
    Room->BackToHub();
    EXPECT_FALSE(Room->bRunFinished);
    EXPECT_TRUE(Room->IsEndlessActive()) << "refused while the run goes on";
}

TEST_F(EndlessCombatRoomTest, BackToHubWithoutAHubLevelSaysSoAndStays)
{
    // With a hub level set, the call below could leave the arena, so the test first makes sure of
    // its precondition.
    ASSERT_TRUE(URoguelikeSettings::Get()->GetHubLevel().IsNull()) << "the test configuration sets no hub";
    // The capture has to exist before the call, since the log line is written during it.
    FScopedLogCapture Capture;
    Room->BackToHub();
    EXPECT_TRUE(Capture.Contains(TEXT("no hub level is set (RoguelikeSettings HubLevel); the arena stays")));
    EXPECT_EQ(AEndlessCombatRoom::GetActiveArenaRoom(Game.World()), Room);
}

TEST_F(EndlessCombatRoomTest, AnExhaustedDirectorEndsTheModeWithoutResultOrSave)
{
    // The director holds the same config object, so the change reaches it without being assigned
    // again. It has to come before the start: at a cost of 100 the first wave can afford no enemy
    // and the director gives up.
    Config->WaveEnemies[0].SpawnCost = 100;
    Events().Reset();
    Enter();
    Game.AdvanceSeconds(0.5);
    EXPECT_FALSE(Room->IsEndlessActive());
    EXPECT_FALSE(Room->bRunFinished) << "no result";
    EXPECT_FALSE(ResultShown());
    // Only a finished run may write the best score; this one ends without a result, so the slot
    // must not exist.
    EXPECT_FALSE(FProductionSaveSlots::DoesSlotExist(TEXT("ArenaRoomSlot")));
    EXPECT_FALSE(Room->WallContainmentComp->IsContaining());
    // The walls must come down here too, or the player would stay shut in an arena without
    // enemies.
    EXPECT_EQ(Events().Last(), TEXT("Lower"));
    EXPECT_EQ(Room->PresentationComponent->ScoreWidget, nullptr);
}

// Once the run has stopped, with or without a result, the player's death is no longer heard:
// it neither ends a run nor shows a result, and a second death after a finished run does not
// re-arm the result screen.
namespace
{
// The ways in which a run can have stopped before the player dies: ended by a call, ended by the
// director, or ended by an earlier death.
enum class EArenaRunStop
{
    EndMode,
    Exhausted,
    DiedOnce,
};

// Adds the parameter to the room fixture, so each way of stopping gets its own world and player.
class EndlessCombatRoomStopTest : public EndlessCombatRoomTest, public ::testing::WithParamInterface<EArenaRunStop>
{
};
} // namespace

TEST_P(EndlessCombatRoomStopTest, APlayerDeathAfterTheRunStoppedDoesNothing)
{
    const EArenaRunStop Stop = GetParam();
    if (Stop == EArenaRunStop::Exhausted)
    {
        Config->WaveEnemies[0].SpawnCost = 100;
    }
    Enter();
    // Proves that the death was heard during the run; without this, finding no binding afterwards
    // would say nothing.
    ASSERT_TRUE(Player->OnDeadInCombatStarted.IsAlreadyBound(Room, &AEndlessCombatRoom::HandlePlayerDeadInCombat));
    Game.AdvanceSeconds(0.5);
    switch (Stop)
    {
    case EArenaRunStop::EndMode:
        Room->EndEndlessMode();
        break;
    case EArenaRunStop::Exhausted:
        ASSERT_FALSE(Room->IsEndlessActive()) << "the director ran out of enemies";
        break;
    case EArenaRunStop::DiedOnce:
        Player->OnDeadInCombatStarted.Broadcast();
        ASSERT_TRUE(Room->bRunFinished);
        // Just past the 3 s delay, so the first result is on screen before the second death is
        // tried.
        Game.AdvanceSeconds(3.1);
        ASSERT_TRUE(ResultShown());
        // The first result is taken off the screen; otherwise the final check could not tell it
        // from one shown by the second death.
        Room->PresentationComponent->DeathWidget->RemoveFromParent();
        break;
    }
    EXPECT_FALSE(Player->OnDeadInCombatStarted.IsAlreadyBound(Room, &AEndlessCombatRoom::HandlePlayerDeadInCombat));
    // The value is remembered instead of written out because it differs: false after an ended mode
    // or an exhausted director, true after a first death.
    const bool bFinished = Room->bRunFinished;
    Player->OnDeadInCombatStarted.Broadcast();
    // Longer than the 3 s delay, so a result timer armed by this death would have fired by the
    // check.
    Game.AdvanceSeconds(3.5);
    EXPECT_EQ(Room->bRunFinished, bFinished);
    EXPECT_FALSE(ResultShown()) << "no result screen from a death after the run";
}

INSTANTIATE_TEST_SUITE_P(EndlessCombatRoomStops, EndlessCombatRoomStopTest,
                         ::testing::Values(EArenaRunStop::EndMode, EArenaRunStop::Exhausted, EArenaRunStop::DiedOnce),
                         [](const ::testing::TestParamInfo<EArenaRunStop>& Info)
                         {
                             // GoogleTest puts this text into the test's name, so each one must be
                             // unique and contain no spaces. The last value leaves the switch to
                             // the return below it, which gives the function a result on every
                             // path.
                             switch (Info.param)
                             {
                             case EArenaRunStop::EndMode:
                                 return std::string("EndMode");
                             case EArenaRunStop::Exhausted:
                                 return std::string("Exhausted");
                             case EArenaRunStop::DiedOnce:
                                 break;
                             }
                             return std::string("DiedOnce");
                         });

TEST_F(EndlessCombatRoomTest, TheBestScoreIsStoredOnlyWhenBeatenAndTheResultShowsIt)
{
    struct FCase
    {
        int32 Score;
        int32 ShownBest;
        bool bWritten;
    };
    // The order of the cases matters: the first must find no slot, and the second creates it. The
    // other way round the slot would still exist when the unbeaten score is checked.
    for (const FCase& Case : {FCase{400, 500, false}, FCase{600, 600, true}})
    {
        Save->ArenaSaveData.BestScore = 500;
        // A room takes only one start from its box, so the flags are cleared by hand and the run
        // is started directly to use the same room twice.
        Room->bEndlessStarted = false;
        Room->bRunFinished = false;
        Room->DeathWidgetDelay = 0.0f;
        Room->AttackingCharacter = Player;
        Room->StartEndlessRun();
        // The score is written after the start, because the start resets it to 0.
        Room->ScoreComponent->Score = Case.Score;
        Player->OnDeadInCombatStarted.Broadcast();
        ASSERT_TRUE(ResultShown()) << Case.Score;
        const UEndlessDeathWidget* Result = Room->PresentationComponent->DeathWidget;
        // A run of 400 against 500 shows and keeps 500. A run of 600 raises the record first, so
        // the result already shows 600 as the best.
        EXPECT_EQ(Result->RunStats.BestScore, Case.ShownBest) << Case.Score;
        EXPECT_EQ(Save->ArenaSaveData.BestScore, Case.ShownBest) << Case.Score;
        EXPECT_EQ(FProductionSaveSlots::DoesSlotExist(TEXT("ArenaRoomSlot")), Case.bWritten) << Case.Score;
        // Without hiding it, the result of the first case would satisfy the check of the second.
        Room->PresentationComponent->HideDeathWidget(true);
    }
}

TEST_F(EndlessCombatRoomTest, TheWarmUpEndsOnceThePoolIsKnownOrGivenUp)
{
    EXPECT_TRUE(Room->IsLevelWarmUpFinished()) << "the pool of the level was found at begin play";
    AEndlessCombatRoom* Lonely = Game.World()->SpawnActor<AEndlessCombatRoom>(FVector(0.0, 0.0, 9000.0), FRotator::ZeroRotator);
    // Puts the room back into the state of a search that is still open: no pool found and no
    // attempt used. The level has to wait for it.
    Lonely->PoolComponent->PoolActor.Reset();
    Lonely->PoolComponent->ResolveAttempts = 0;
    EXPECT_FALSE(Lonely->IsLevelWarmUpFinished());
    // Three attempts count as giving up. The pool is still missing, but the warm-up must end or
    // the level would wait forever.
    Lonely->PoolComponent->ResolveAttempts = 3;
    EXPECT_TRUE(Lonely->IsLevelWarmUpFinished()) << "a pool search that gave up does not hold the level";
}

TEST_F(EndlessCombatRoomTest, TheRunReportsItsWavesKillsChainEndsResultAndOneStoredBest)
{
    TArray<FString> Reports;
    // The event is static and outlives the test, while the lambda writes to a local array by
    // reference, so it must be removed before that array is gone.
    const FDelegateHandle Handle = FArenaEvents::OnAnyEvent().AddLambda(
        [&Reports](const AEndlessCombatRoom&, EArenaEvent Event, const ArenaEventInfo& Info)
        {
            switch (Event)
            {
            case EArenaEvent::RunStarted:
                Reports.Add(FString::Printf(TEXT("run %d"), Info.Seed));
                break;
            case EArenaEvent::WaveStarted:
                Reports.Add(FString::Printf(TEXT("wave %d cap %d elite %d queued %d"), Info.Wave, Info.Cap,
                                            int32(Info.bElite), Info.Queued));
                break;
            case EArenaEvent::Kill:
                Reports.Add(FString::Printf(TEXT("kill %d x%.0f = %d"), Info.BaseScore, Info.Multiplier, Info.Score));
                break;
            case EArenaEvent::ChainEnded:
                Reports.Add(FString::Printf(TEXT("chain %d"), Info.ChainKills));
                break;
            case EArenaEvent::Result:
                Reports.Add(FString::Printf(TEXT("result %d best %d kills %d"), Info.Stats.Score, Info.Stats.BestScore,
                                            Info.Stats.TotalKills));
                break;
            case EArenaEvent::BestScoreSaved:
                Reports.Add(FString::Printf(TEXT("saved %d"), Info.BestScore));
                break;
            }
        });
    // The destructor removes the listener even when a failed ASSERT leaves the test early. It is
    // declared after the reports and is therefore destroyed before them.
    struct FUnbind
    {
        FDelegateHandle Handle;
        ~FUnbind() { FArenaEvents::OnAnyEvent().Remove(Handle); }
    } Unbind{Handle};
    UEndlessScoreConfig* Scores = NewObject<UEndlessScoreConfig>(Room);
    // Gives a kill of this rank 10 base points, the figure from which the scores below are worked
    // out.
    Scores->TierBaseScores.Add(EEnemyRank::General, 10.0f);
    Room->ScoreComponent->ScoreConfig = Scores;
    Room->DeathWidgetDelay = 1.0f;
    Enter();
    Game.AdvanceSeconds(0.5);
    EXPECT_EQ(Reports, TArray<FString>({TEXT("run 7"), TEXT("wave 1 cap 5 elite 0 queued 2")}))
        << "the start's own chain reset is no chain that ended";
    // A copy, not a reference: the director's own list may change while the loop kills its
    // members.
    const TArray<TWeakObjectPtr<ACharacterAIBase>> Members = Room->SpawnDirectorComponent->SpawnedMembers;
    ASSERT_EQ(Members.Num(), 2);
    Reports.Reset();
    for (const TWeakObjectPtr<ACharacterAIBase>& Member : Members)
    {
        // Damage equal to the hit points left kills each member with one blow, and both die
        // without any time passing between them, so the kills form one chain.
        Member->AITakeHitPointDamage(Member->GetHitPoint(), true);
    }
    Game.AdvanceSeconds(3.5);
    // The first kill scores 10 * 1 = 10, the second adds 10 * 2 = 20 for a total of 30. Both kills
    // fall at the start of the 3.5 s, which covers the next wave at 1 s and the end of the chain
    // at 3 s, in that order.
    EXPECT_EQ(Reports, TArray<FString>({TEXT("kill 10 x1 = 10"), TEXT("kill 10 x2 = 30"),
                                        TEXT("wave 2 cap 7 elite 0 queued 2"), TEXT("chain 2")}))
        << "the next wave 1 s after the last death, the chain's end 3 s after its last kill: "
        << *FString::Join(Reports, TEXT(" | "));
    Reports.Reset();
    // Three signals of one death arrive in a row, and each could ask for the result. The wait of
    // 1.2 s then passes the delay of 1 s.
    Player->OnDeadInCombatStarted.Broadcast();
    Player->OnDeathPresentationFinished.Broadcast();
    Player->OnRespawnPlayer.Broadcast();
    Game.AdvanceSeconds(1.2);
    // The save comes before the result, so the result can already give the new record of 30 as the
    // best.
    EXPECT_EQ(Reports, TArray<FString>({TEXT("saved 30"), TEXT("result 30 best 30 kills 2")}))
        << "the best is stored once however often the result is asked for, and shown once";
}
