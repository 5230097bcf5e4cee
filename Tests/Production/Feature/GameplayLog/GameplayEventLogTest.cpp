/*
 * Runs the gameplay event log in a ticking engine world and checks the JSON lines it hands to its
 * callback. The fixture starts the log with a callback that appends to Lines, spawns one character
 * and has the log listen to it. A test then makes something happen, ticks frames, and reads the
 * lines back through Events for their order and Parsed for their fields. The running log is
 * reached through a static Get, so each test has to end with it stopped, or the next one would
 * start with it still there.
 */
#include "Feature/GameplayLog/GameplayEventLog.h"

#include "Feature/Arena/ArenaEvents.h"
#include "Feature/Encounter/EndlessCombatRoom.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Arena/ArenaEvents.h"
#include "Feature/Encounter/EndlessCombatRoom.h"
#include "Feature/Attackable/Breakable/BreakablePropActor.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/HitModel/AttackManagerComponent.h"
#include "Feature/HitModel/AttackTraceLineComponent.h"
#include "Feature/HitModel/HitStopRunnerComponent.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{
// A character with what the log's sources need: the project's movement component in place of the
// default one, and a mesh that has an anim instance to play montages on.
class AEventLogTestCharacter : public ACharacterBase
{
    DECLARE_CLASS(AEventLogTestCharacter, ACharacterBase)
public:
    AEventLogTestCharacter() : AEventLogTestCharacter(FObjectInitializer::Get()) {}
    explicit AEventLogTestCharacter(const FObjectInitializer& ObjectInitializer)
        : ACharacterBase(ObjectInitializer.SetDefaultSubobjectClass<UCharacterMovementComponentBase>(
              ACharacter::CharacterMovementComponentName))
    {
        // The montage tests assert that GetAnimInstance is not null. The plain base class is
        // enough, since they play their montages straight from code.
        GetMesh()->SetAnimInstanceClass(UAnimInstance::StaticClass());
    }
};

// A character on the fixture's world that the running log hears; the log's lines, parsed.
class GameplayEventLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        // The callback captures the fixture, so the log must be stopped before the fixture goes;
        // TearDown sees to that.
        Log = UGameplayEventLog::Start([this](const FString& Line) { Lines.Add(Line); });
        FActorSpawnParameters Params;
        Params.Name = FName(TEXT("Hero"));
        const FVector Location(0.0, 0.0, 200.0);
        Hero = Cast<AEventLogTestCharacter>(
            Game.World()->SpawnActor(AEventLogTestCharacter::StaticClass(), &Location, nullptr, Params));
        ASSERT_NE(Hero, nullptr);
        // Starting the log binds no character: without this call the hero's hit points, montages
        // and hit stops would leave no line.
        Log->Listen(Hero);
    }
    void TearDown() override
    {
        // Asks Get and not the Log member, because a test may have stopped the log itself or
        // started another one in its place.
        if (UGameplayEventLog* Running = UGameplayEventLog::Get())
        {
            Running->Stop();
        }
        if (Montage)
        {
            // Set only by the tests that create a montage. Marking it lets the garbage collector
            // take it.
            Montage->MarkAsGarbage();
        }
    }
    // "event" of every line, in order.
    TArray<FString> Events() const
    {
        TArray<FString> Out;
        for (const FString& Line : Lines)
        {
            // A line that is not JSON, or that has no string under "event", throws here and so
            // fails the test.
            Out.Add(FString(nlohmann::json::parse(std::string(*Line))["event"].get<std::string>()));
        }
        return Out;
    }
    // Index must lie within Lines, so callers check the number of lines or the events first.
    nlohmann::json Parsed(int32 Index) const { return nlohmann::json::parse(std::string(*Lines[Index])); }
    // Gives the hero an attack component under the name "Blade". WeaponName has to match the name
    // the test passes to EnableAttackCollision, and the component has to be registered with the
    // attack manager as well as with the engine.
    UAttackTraceLineComponent* AddBlade()
    {
        auto* Blade = NewObject<UAttackTraceLineComponent>(Hero, FName(TEXT("Blade")));
        Blade->WeaponName = FName(TEXT("Blade"));
        Blade->SetupAttachment(Hero->GetRootComponent());
        Blade->RegisterComponent();
        Hero->AttackManagerComp->RegisterAttackComponent(Blade);
        return Blade;
    }

    FEngineTestFixture Game;
    UGameplayEventLog* Log = nullptr;
    AEventLogTestCharacter* Hero = nullptr;
    UAnimMontage* Montage = nullptr;
    TArray<FString> Lines;
};

TEST_F(GameplayEventLogTest, WritesTheCharactersEventsInOrderWithFrameAndWorldTime)
{
    Game.TickFrames(3);
    Hero->RemoveHitPoint(25.0f);
    AddBlade();
    Hero->EnableAttackCollision(FName(TEXT("Blade")), 1, DamageCalculation(), FGameplayTagContainer());
    Game.TickFrames(2);
    Hero->DisableAttackCollision(FName(TEXT("Blade")), 1);
    Montage = NewObject<UAnimMontage>();
    Montage->SequenceLength = 1.0f;
    Montage->AddSection(FName(TEXT("Default")), 0.0f);
    UAnimInstance* Anim = Hero->GetMesh()->GetAnimInstance();
    ASSERT_NE(Anim, nullptr);
    Anim->Montage_Play(Montage);
    Game.TickFrames(2);
    // A blend time of 0 lets the blend-out and the end both arrive within the two ticks that
    // follow.
    Anim->Montage_Stop(0.0f, Montage);
    Game.TickFrames(2);

    EXPECT_EQ(Events(),
              TArray<FString>({TEXT("HitPoints"), TEXT("AttackWindowOpened"), TEXT("AttackWindowClosed"),
                               TEXT("MontageStarted"), TEXT("MontageBlendingOut"), TEXT("MontageEnded")}));
    ASSERT_GE(Lines.Num(), 6);
    const nlohmann::json HitPoints = Parsed(0);
    EXPECT_EQ(HitPoints["who"], "Hero");
    EXPECT_EQ(HitPoints["value"], 75.0);
    EXPECT_EQ(HitPoints["asked"], 75.0);
    // The hit points fell before the last 2 + 2 + 2 ticks, so the line's time lies six steps of
    // 1/60 s behind the world's clock as it stands now.
    EXPECT_NEAR(HitPoints["time"].get<double>(), Game.World()->GetTimeSeconds() - 6.0 / 60.0, 1e-4)
        << "the world time of the frame it happened in";
    EXPECT_LT(HitPoints["frame"].get<uint64>(), Parsed(2)["frame"].get<uint64>());
    EXPECT_EQ(Parsed(3)["montage"], std::string(*Montage->GetName()));
    EXPECT_EQ(Parsed(5)["interrupted"], true) << "a stopped montage ends interrupted";
    // Checked on the raw text, because a parsed nlohmann::json object sorts its keys and no longer
    // shows the order they were written in.
    EXPECT_TRUE(Lines[0].StartsWith(TEXT("{\"frame\":"))) << "frame, time, event and who lead every line";
}

TEST_F(GameplayEventLogTest, LinesOfOneFrameCarryOneTimeWhetherWrittenBeforeOrInsideItsTick)
{
    Game.TickFrames(3);
    // A line inside the tick, after the world's clock has moved on, as input and states write.
    const FDelegateHandle InTick = FWorldDelegates::OnWorldPreActorTick.AddLambda(
        [this](UWorld* World, ELevelTick, float)
        {
            // The delegate is shared by all worlds, so ticks of another world are ignored.
            if (World == Game.World())
            {
                Hero->RemoveHitPoint(5.0f);
            }
        });
    const double FrameStart = Game.World()->GetTimeSeconds();
    Hero->RemoveHitPoint(5.0f); // before the tick, as a console line
    // Makes three lines with the one above: one before the first tick, one inside it and one
    // inside the second.
    Game.TickFrames(2);
    // Removed ahead of the ASSERT below, which could leave the test early: the delegate is static
    // and would keep a lambda that points at this fixture.
    FWorldDelegates::OnWorldPreActorTick.Remove(InTick);

    ASSERT_EQ(Lines.Num(), 3);
    const nlohmann::json Before = Parsed(0);
    const nlohmann::json Inside = Parsed(1);
    EXPECT_EQ(Before["frame"], Inside["frame"]);
    EXPECT_EQ(Before["time"], Inside["time"]) << "one frame, one time";
    // The shared time is the clock's value before the tick, although the clock had already moved
    // on when the second line was written.
    EXPECT_NEAR(Before["time"].get<double>(), FrameStart, 1e-4);
    EXPECT_EQ(Parsed(2)["frame"].get<uint64>(), Inside["frame"].get<uint64>() + 1);
    EXPECT_NEAR(Parsed(2)["time"].get<double>(), FrameStart + 1.0 / 60.0, 1e-4)
        << "the next frame, the next step";
}

TEST_F(GameplayEventLogTest, WritesEverySectionChangeOfAPlayingMontage)
{
    Montage = NewObject<UAnimMontage>();
    Montage->SequenceLength = 1.0f;
    Montage->AddSection(FName(TEXT("Windup")), 0.0f, FName(TEXT("Strike")));
    Montage->AddSection(FName(TEXT("Strike")), 0.5f);
    UAnimInstance* Anim = Hero->GetMesh()->GetAnimInstance();
    ASSERT_NE(Anim, nullptr);
    Anim->Montage_Play(Montage);
    // 40 frames of 1/60 s come to about 0.67 s: past the link at 0.5 s but short of the montage's
    // end at 1.0 s, so it is still playing when the jumps come.
    Game.TickFrames(40); // past 0.5 s: along the section link
    Anim->Montage_JumpToSection(FName(TEXT("Windup")), Montage);
    Anim->Montage_JumpToSection(FName(TEXT("Windup")), Montage); // already there: no change

    TArray<TPair<FString, FString>> Changes;
    for (int32 Index = 0; Index < Lines.Num(); ++Index)
    {
        const nlohmann::json Line = Parsed(Index);
        // Lines also holds the montage's other events, such as its start, so the section changes
        // are picked out by name.
        if (Line["event"] == "MontageSectionChanged")
        {
            EXPECT_EQ(Line["who"], "Hero");
            EXPECT_EQ(Line["montage"], std::string(*Montage->GetName()));
            Changes.Emplace(FString(Line["from"].get<std::string>()), FString(Line["to"].get<std::string>()));
        }
    }
    // The link gives Windup to Strike and the first jump gives Strike to Windup. Neither the start
    // of play nor the jump to the current section adds a pair.
    EXPECT_EQ(Changes, (TArray<TPair<FString, FString>>{{TEXT("Windup"), TEXT("Strike")},
                                                        {TEXT("Strike"), TEXT("Windup")}}));
}

TEST_F(GameplayEventLogTest, WritesAHitStopsBeginningAndItsEndOnce)
{
    ASSERT_NE(Hero->HitStopRunnerComponent, nullptr);
    HitStopCurve Curve;
    Curve.HitStopType = EHitStopType::PlayRate;
    Curve.SpeedOption = EAlphaBlendOption::Linear;
    Curve.Duration = 0.1f;
    Hero->HitStopRunnerComponent->StartHitStop(Curve);
    Hero->HitStopRunnerComponent->StartHitStop(Curve); // dropped while the first runs
    // The stop lasts 0.1 s, about 6 frames, so 20 frames leave ample time for its end to be
    // written.
    Game.TickFrames(20);

    EXPECT_EQ(Events(), TArray<FString>({TEXT("HitStopBegan"), TEXT("HitStopEnded")}));
    Log->Stop();
    Hero->HitStopRunnerComponent->StartHitStop(Curve);
    Game.TickFrames(20);
    EXPECT_EQ(Lines.Num(), 2) << "a stopped log hears no hit stop";
}

TEST_F(GameplayEventLogTest, WritesAPropBreakingOnceWithWhereItStood)
{
    ABreakablePropActor* Jar =
        Game.World()->SpawnActor<ABreakablePropActor>(FVector(120.4, -30.0, 10.6), FRotator());
    ASSERT_NE(Jar, nullptr);
    // Drops whatever the spawn may have written, so that the breaking alone is counted. The jar is
    // not passed to Listen, yet its breaking is logged.
    Lines.Reset();
    Jar->BreakApart(FVector::ZeroVector, FVector::ZeroVector);
    Jar->BreakApart(FVector::ZeroVector, FVector::ZeroVector);
    ASSERT_EQ(Events(), TArray<FString>({TEXT("PropBroken")}));
    const nlohmann::json Line = Parsed(0);
    // Coordinates are rounded to the nearest whole number, not cut off: 120.4 gives 120 and 10.6
    // gives 11.
    EXPECT_EQ(Line["at"], nlohmann::json({{"x", 120}, {"y", -30}, {"z", 11}}));
}

TEST_F(GameplayEventLogTest, StopUnbindsAndARestartedLogHearsNoOldCharacter)
{
    Log->Stop();
    Hero->RemoveHitPoint(10.0f);
    EXPECT_TRUE(Lines.IsEmpty());
    EXPECT_EQ(UGameplayEventLog::Get(), nullptr);

    TArray<FString> Second;
    UGameplayEventLog* Restarted =
        UGameplayEventLog::Start([&Second](const FString& Line) { Second.Add(Line); });
    // The hero was bound to the first log, and that binding must not carry over to the second.
    Hero->RemoveHitPoint(10.0f);
    EXPECT_TRUE(Second.IsEmpty()) << "a character is heard only once it is listened to";
    Restarted->Listen(Hero);
    Restarted->Listen(Hero);
    Hero->RemoveHitPoint(10.0f);
    EXPECT_EQ(Second.Num(), 1) << "listening twice to one character binds once";
    // Stopped here and not left to TearDown, because its callback refers to Second, which is gone
    // once the test body returns.
    Restarted->Stop();
}
} // namespace

IMPLEMENT_CLASS(AEventLogTestCharacter, "/Script/ProductionTests") {}

TEST_F(GameplayEventLogTest, WritesTheArenasReportsForItsRoomWithTheirFields)
{
    FActorSpawnParameters Params;
    Params.Name = FName(TEXT("Arena"));
    const AEndlessCombatRoom* Room = Game.World()->SpawnActor<AEndlessCombatRoom>(Params);
    ASSERT_NE(Room, nullptr);
    Lines.Reset();
    ArenaEventInfo Kill;
    Kill.Enemy = TEXT("Minion_1");
    Kill.Rank = EEnemyRank::Elite;
    Kill.BaseScore = 50;
    // 0.666... has to come out as 0.67, which shows rounding and not truncation.
    Kill.Multiplier = 2.0f / 3.0f;
    // The log must pass the score on as given: 85 is not 50 times 2/3, so a log that worked it out
    // itself would fail here.
    Kill.Score = 85;
    FArenaEvents::Raise(*Room, EArenaEvent::Kill, Kill);
    ArenaEventInfo Result;
    Result.Stats.Score = 85;
    Result.Stats.BestScore = 90;
    Result.Stats.GeneralKills = 3;
    Result.Stats.EliteKills = 1;
    Result.Stats.TotalKills = 4;
    FArenaEvents::Raise(*Room, EArenaEvent::Result, Result);
    ASSERT_EQ(Events(), TArray<FString>({TEXT("ArenaKill"), TEXT("ArenaResult")}));
    EXPECT_EQ(Parsed(0)["who"], "Arena");
    EXPECT_EQ(Parsed(0)["rank"], "Elite");
    EXPECT_EQ(Parsed(0)["multiplier"], 0.67) << "to the hundredth";
    EXPECT_EQ(Parsed(0)["score"], 85);
    EXPECT_EQ(Parsed(1)["best"], 90);
    EXPECT_EQ(Parsed(1)["elite"], 1);
    EXPECT_EQ(Parsed(1)["total"], 4);
    Log->Stop();
    FArenaEvents::Raise(*Room, EArenaEvent::Kill, Kill);
    EXPECT_EQ(Lines.Num(), 2) << "a stopped log hears no arena";
}

TEST_F(GameplayEventLogTest, WritesAMemberARoomRegistersWithoutAWaveUnderThatRoom)
{
    FActorSpawnParameters Params;
    Params.Name = FName(TEXT("PlacedRoom"));
    ACombatRoom* Room = Game.World()->SpawnActor<ACombatRoom>(Params);
    ACharacterAIBase* Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
    ASSERT_TRUE(Room && Enemy);
    Lines.Reset();
    ASSERT_TRUE(Room->RegisterSpawnedMember(Enemy, SpawnParameter(), FVector::ZeroVector, false));
    ASSERT_TRUE(Events().Contains(TEXT("MemberSpawned"))) << "a pre-placed member has no wave";
    // Events holds one entry per line in the same order, so an index found there is valid for
    // Parsed too. The event is searched for because other lines may stand before it.
    const nlohmann::json Line = Parsed(Events().Find(TEXT("MemberSpawned")));
    EXPECT_EQ(Line["who"], "PlacedRoom");
    EXPECT_EQ(Line["wave"], -1) << "the room is not running";
    EXPECT_EQ(Line["enemy"], std::string(*Enemy->GetName()));
}
