/*
 * Checks what an AI controller's perception component senses, loses and forgets through sight,
 * hearing and damage. SetUp possesses a body at the origin, creates the component without
 * registering it, and binds a recorder that turns perception events into log lines. Each test
 * configures its senses, registers the component, places actors or reports events, and ticks the
 * game before comparing the log. Frames last a fixed 0.25 s, so frame counts double as times in
 * the ageing test.
 */
#include "AIController.h"
#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "Perception/AIPerceptionComponent.h"
#include "Perception/AIPerceptionSystem.h"
#include "Perception/AISenseConfig_Damage.h"
#include "Perception/AISenseConfig_Hearing.h"
#include "Perception/AISenseConfig_Sight.h"
#include "Perception/AISense_Damage.h"
#include "Perception/AISense_Hearing.h"
#include "Perception/AISense_Sight.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// Records the perception events of one component in an event log.
class UPerceptionRecorder : public UObject
{
    DECLARE_CLASS(UPerceptionRecorder, UObject)
public:
    FEventLog* Log = nullptr;
    void HandleTargetUpdated(AActor* Actor, FAIStimulus Stimulus)
    {
        // The tests compare these lines as text, so the wording and the single decimal are part of
        // what they expect, as in "Intruder sensed 1.0".
        Log->Add(FString::Printf(TEXT("%s %s %.1f"), *Actor->GetName(),
                                 Stimulus.WasSuccessfullySensed() ? TEXT("sensed") : TEXT("lost"),
                                 Stimulus.Strength));
    }
    void HandleForgotten(AActor* Actor) { Log->Add(Actor->GetName() + TEXT(" forgotten")); }
};

IMPLEMENT_CLASS(UPerceptionRecorder, "/Script/AIModuleTests")
{
    // The dynamic delegates bound in SetUp find their handlers through reflection, so both
    // handlers have to be registered here.
    REFLECT_FUNCTION(Class, HandleTargetUpdated, {TEXT("Actor"), TEXT("Stimulus")});
    REFLECT_FUNCTION(Class, HandleForgotten, {TEXT("Actor")});
}

namespace
{
class FAIPerceptionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FEngineTestOptions Options;
        Options.FixedStep = 0.25;
        Game = MakeUnique<FEngineTestFixture>(Options);
        ASSERT_TRUE(Game->IsReady());
        World = Game->World();
        Controller = World->SpawnActor<AAIController>();
        Body = World->SpawnActor<ACharacter>(); // at the origin, looking along +X
        // Puts the eyes at the body's own height, so the sight lines to targets placed at z 0 stay
        // level.
        Body->BaseEyeHeight = 0.0f;
        Controller->Possess(Body);
        // Not registered yet: a test first configures the senses it needs and then registers the
        // component, as Sight does.
        Perception = NewObject<UAIPerceptionComponent>(Controller);
        Recorder = NewObject<UPerceptionRecorder>();
        Recorder->Log = &Log;
        Perception->OnTargetPerceptionUpdated.AddDynamic(Recorder, &UPerceptionRecorder::HandleTargetUpdated);
        Perception->OnTargetPerceptionForgotten.AddDynamic(Recorder, &UPerceptionRecorder::HandleForgotten);
    }
    void TearDown() override
    {
        Game.Reset();
        // The recorder is created without an outer and so does not belong to the world. It is
        // released only after the game that could still call it is gone.
        Recorder->MarkAsGarbage();
    }

    // Configures sight and then registers the component. The config is returned so that a test can
    // still adjust it before the first tick.
    UAISenseConfig_Sight* Sight(float MaxAge = 0.0f)
    {
        auto* Config = NewObject<UAISenseConfig_Sight>(Perception);
        Config->SightRadius = 1000.0f;
        Config->LoseSightRadius = 1200.0f;
        Config->PeripheralVisionAngleDegrees = 45.0f;
        // All three affiliations are on, so pawns that were given no team are seen as well.
        Config->DetectionByAffiliation = {true, true, true};
        Config->SetMaxAge(MaxAge);
        Perception->ConfigureSense(*Config);
        Perception->RegisterComponent();
        return Config;
    }

    APawn* SpawnPawn(const FVector& Location, const TCHAR* Name)
    {
        FActorSpawnParameters Params;
        // The recorder logs the actor's name, so a test picks the name that it will look for.
        Params.Name = FName(Name);
        APawn* Pawn = World->SpawnActor<ACharacter>(Params);
        Pawn->SetActorLocation(Location);
        return Pawn;
    }

    // The recorder points at this log, so it comes before Game here and is destroyed after it.
    FEventLog Log;
    TUniquePtr<FEngineTestFixture> Game;
    UWorld* World = nullptr;
    AAIController* Controller = nullptr;
    APawn* Body = nullptr;
    UAIPerceptionComponent* Perception = nullptr;
    UPerceptionRecorder* Recorder = nullptr;
};

TEST_F(FAIPerceptionTest, ActorEnteringTheSightConeIsSensedOnceLostWhenItLeavesAndForgottenAfterItsMaxAge)
{
    Sight(/*MaxAge=*/1.0f);
    // Makes the component drop a record once it is older than its maximum age, which the end of
    // this test waits for.
    Perception->bForgetStaleActors = true;
    // At about 943 units the intruder is within the sight radius of 1000, so only the angle keeps
    // it hidden.
    APawn* Intruder = SpawnPawn(FVector(500, 800, 0), TEXT("Intruder")); // 58 degrees off: outside the cone
    Game->TickFrames(2);
    EXPECT_TRUE(Log.Events.IsEmpty());

    Intruder->SetActorLocation(FVector(500, 100, 0));
    Game->TickFrames(4);
    // Four frames in view give one line: an actor that stays visible is not reported again.
    EXPECT_EQ(Log.Events, TArray<FString>{TEXT("Intruder sensed 1.0")});
    TArray<AActor*> Seen;
    Perception->GetCurrentlyPerceivedActors(UAISense_Sight::StaticClass(), Seen);
    EXPECT_EQ(Seen, TArray<AActor*>{Intruder});

    Intruder->SetActorLocation(FVector(-500, 0, 0)); // behind
    Game->TickFrames(1);
    EXPECT_EQ(Log.Events.Last(), TEXT("Intruder lost 1.0"));
    FActorPerceptionBlueprintInfo Info;
    // Losing sight does not drop the record, which stays available until it grows too old.
    EXPECT_TRUE(Perception->GetActorsPerception(Intruder, Info));

    Game->TickFrames(3); // 0.75 s: still remembered
    EXPECT_EQ(Log.Num(), 2);
    // Two more frames make 1.25 s since sight was lost, past the maximum age of 1 s. The age runs
    // from the loss, since the intruder had already been in view for a full second before.
    Game->TickFrames(2);
    EXPECT_EQ(Log.Events.Last(), TEXT("Intruder forgotten"));
    EXPECT_FALSE(Perception->GetActorsPerception(Intruder, Info));
}

TEST_F(FAIPerceptionTest, SeenTargetStaysSeenUntilTheLoseSightRadius)
{
    Sight();
    APawn* Target = SpawnPawn(FVector(900, 0, 0), TEXT("Target"));
    // The target must be seen once inside 1000 units first, because the wider radius of 1200
    // applies only to a target already in sight.
    Game->TickFrames(1);
    Target->SetActorLocation(FVector(1100, 0, 0)); // beyond the sight radius, inside the lose-sight radius
    Game->TickFrames(2);
    EXPECT_EQ(Log.Events, TArray<FString>{TEXT("Target sensed 1.0")});
    Target->SetActorLocation(FVector(1300, 0, 0));
    Game->TickFrames(1);
    EXPECT_EQ(Log.Events.Last(), TEXT("Target lost 1.0"));
}

TEST_F(FAIPerceptionTest, WallOnTheVisibilityChannelHidesTheTarget)
{
    Sight();
    AActor* Wall = World->SpawnActor<AActor>();
    auto* Box = NewObject<UBoxComponent>(Wall);
    Wall->SetRootComponent(Box);
    Box->SetBoxExtent(FVector(10, 200, 200));
    Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
    Box->RegisterComponent();
    Box->SetWorldLocation(FVector(300, 0, 0));
    // Straight ahead and within the sight radius, so only the wall, which covers x 290 to 310, can
    // hide this pawn.
    SpawnPawn(FVector(600, 0, 0), TEXT("Hidden"));
    Game->TickFrames(3);
    EXPECT_TRUE(Log.Events.IsEmpty()) << Log.Join().ToStdString();

    Wall->Destroy();
    Game->TickFrames(2);
    EXPECT_EQ(Log.Events, TArray<FString>{TEXT("Hidden sensed 1.0")});
}

TEST_F(FAIPerceptionTest, AffiliationFilterDecidesWhoIsSeen)
{
    UAISenseConfig_Sight* Config = Sight();
    // Changed after Sight has registered the component but before the first tick, so the filter is
    // in place when sight first runs.
    Config->DetectionByAffiliation = {true, false, false}; // enemies only
    Controller->SetGenericTeamId(1);
    AAIController* OtherController = World->SpawnActor<AAIController>();
    APawn* Other = SpawnPawn(FVector(300, 0, 0), TEXT("Other"));
    OtherController->Possess(Other);
    OtherController->SetGenericTeamId(1);
    Game->TickFrames(2);
    EXPECT_TRUE(Log.Events.IsEmpty());
    // The pawn does not move. Only its controller's team changes, from the observer's own to
    // another, and the next tick must already sense it.
    OtherController->SetGenericTeamId(2);
    Game->TickFrames(1);
    EXPECT_EQ(Log.Events, TArray<FString>{TEXT("Other sensed 1.0")});
    TArray<AActor*> Hostile;
    Perception->GetPerceivedHostileActors(Hostile);
    EXPECT_EQ(Hostile, TArray<AActor*>{Other});
}

TEST_F(FAIPerceptionTest, NoiseAndDamageReachOnlyTheListenersTheyConcern)
{
    auto* Hearing = NewObject<UAISenseConfig_Hearing>(Perception);
    Hearing->HearingRange = 500.0f;
    Hearing->DetectionByAffiliation = {true, true, true};
    // Only hearing and damage are configured here, so sight adds no lines to the log.
    Perception->ConfigureSense(*Hearing);
    Perception->ConfigureSense(*NewObject<UAISenseConfig_Damage>(Perception));
    Perception->RegisterComponent();
    APawn* Noisy = SpawnPawn(FVector(0, 800, 0), TEXT("Noisy"));

    UAISense_Hearing::ReportNoiseEvent(World, FVector(0, 800, 0), 0.5f, Noisy); // reaches 250
    // Full loudness carries the whole range of 500, and the noise is 400 away. The distance counts
    // from the noise and not from Noisy, who stands at 800.
    UAISense_Hearing::ReportNoiseEvent(World, FVector(0, 400, 0), 1.0f, Noisy);
    // The first actor is the one damaged and the second the one who caused it. This event concerns
    // Noisy and must not reach Body's component, while the next one, with Body damaged, must.
    UAISense_Damage::ReportDamageEvent(World, Noisy, Body, 5.0f, FVector::ZeroVector, FVector::ZeroVector);
    UAISense_Damage::ReportDamageEvent(World, Body, Noisy, 7.0f, FVector(0, 800, 0), FVector::ZeroVector);
    Game->TickFrames(1);
    // The strength is 1.0 for the noise and the damage amount of 7.0 for the hit. The extra
    // parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(Log.Events, (TArray<FString>{TEXT("Noisy sensed 1.0"), TEXT("Noisy sensed 7.0")}));
}

TEST_F(FAIPerceptionTest, ForgetDropsRecordsAtOnce)
{
    Sight();
    APawn* Target = SpawnPawn(FVector(300, 0, 0), TEXT("Target"));
    Game->TickFrames(1);
    // Takes effect without a tick. The target is still in plain view, though, so the next update
    // records it again.
    Perception->ForgetActor(Target);
    FActorPerceptionBlueprintInfo Info;
    EXPECT_FALSE(Perception->GetActorsPerception(Target, Info));
    Game->TickFrames(1);
    EXPECT_TRUE(Perception->GetActorsPerception(Target, Info)) << "seen again on the next update";
    Perception->ForgetAll();
    EXPECT_FALSE(Perception->GetActorsPerception(Target, Info));
}
} // namespace
