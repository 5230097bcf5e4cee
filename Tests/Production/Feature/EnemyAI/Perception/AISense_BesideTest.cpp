/*
 * Runs the beside sense on a possessed enemy in a ticking world and checks whom it perceives, what
 * it reports and which actors it keeps as targets. Spawned pawns enter the sense's target list at
 * once, but perception changes only when frames are ticked, so a test sets the scene, ticks and
 * then asks. A result travels from the sense to the perception component and on to the controller,
 * and a recorder bound to both writes them into one log in order of arrival. The tests alter the
 * shared configuration in place, and the sense follows it without being configured again.
 */
#include "Feature/EnemyAI/Perception/AISense_Beside.h"

#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "Feature/EnemyAI/Controller/ControllerAIBase.h"
#include "Feature/EnemyAI/Perception/AISenseConfig_Beside.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Perception/AIPerceptionComponent.h"
#include "Perception/AIPerceptionSystem.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// Records what the listener's perception component and its controller report.
class UBesideRecorder : public UObject
{
    DECLARE_CLASS(UBesideRecorder, UObject)
public:
    // Borrowed from the fixture and set before the handlers are bound, since they use it without a
    // check.
    FEventLog* Log = nullptr;
    void HandleTargetUpdated(AActor* Actor, FAIStimulus Stimulus)
    {
        Log->Add(FString::Printf(TEXT("%s %s"), *Actor->GetName(),
                                 Stimulus.WasSuccessfullySensed() ? TEXT("sensed") : TEXT("lost")));
    }
    // Writes one line per actor, so an update that carries several actors shows up as several log
    // entries.
    void HandleControllerUpdate(const TArray<AActor*>& Actors)
    {
        for (const AActor* Actor : Actors)
        {
            Log->Add(TEXT("controller: ") + Actor->GetName());
        }
    }
};

IMPLEMENT_CLASS(UBesideRecorder, "/Script/ProductionTests")
{
    // Dynamic delegates call their handlers by reflected name, so both have to be registered here
    // for AddDynamic to work.
    REFLECT_FUNCTION(Class, HandleTargetUpdated, {TEXT("Actor"), TEXT("Stimulus")});
    REFLECT_FUNCTION(Class, HandleControllerUpdate, {TEXT("Actors")});
}

namespace
{
constexpr float Radius = 500.0f;

// An enemy's controller at the origin (eyes at the body's centre) whose perception holds a beside
// configuration of radius 500 that detects every attitude.
class AISenseBesideTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        World = Game.World();
        Controller = World->SpawnActor<AControllerAIBase>();
        Body = SpawnPawn(FVector::ZeroVector);
        // The sense measures from the eyes. At height 0 they sit at the origin, so a target placed
        // at X = 500 is exactly 500 away and the edge cases are exact.
        Body->BaseEyeHeight = 0.0f;
        Controller->Possess(Body);
        Perception = Controller->GetPerceptionComponent();
        ASSERT_NE(Perception, nullptr);
        Config = NewObject<UAISenseConfig_Beside>(Perception);
        Config->Radius = Radius;
        // The class default detects nobody, so without this no test would perceive anything.
        Config->DetectionByAffiliation = {true, true, true};
        Perception->ConfigureSense(*Config);
        Recorder = NewObject<UBesideRecorder>();
        Recorder->Log = &Log;
        Perception->OnTargetPerceptionUpdated.AddDynamic(Recorder, &UBesideRecorder::HandleTargetUpdated);
        Controller->OnAIPerceptionTargetUpdated.AddDynamic(Recorder, &UBesideRecorder::HandleControllerUpdate);
        Sense = UAIPerceptionSystem::GetCurrent(World)->GetSense<UAISense_Beside>();
        ASSERT_NE(Sense, nullptr);
    }
    void TearDown() override { Recorder->MarkAsGarbage(); }

    ACharacter* SpawnPawn(const FVector& Location)
    {
        FActorSpawnParameters Params;
        // Each pawn is spawned at the origin, where the enemy's body already stands, and moved
        // afterwards. The overlap must not make the spawn fail.
        Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
        ACharacter* Pawn = World->SpawnActor<ACharacter>(Params);
        // There is no floor, so a walking character would fall and its distance would change
        // between ticks.
        Pawn->GetCharacterMovement()->DisableMovement();
        Pawn->SetActorLocation(Location);
        return Pawn;
    }

    // A thin wall across the line at X = 150 (owned by Owner when given).
    AActor* SpawnWall(AActor* Owner)
    {
        FActorSpawnParameters Params;
        Params.Owner = Owner;
        AActor* Wall = World->SpawnActor<AActor>(Params);
        auto* Box = NewObject<UBoxComponent>(Wall);
        Wall->SetRootComponent(Box);
        // Extents are half sizes: the wall fills X from 145 to 155, between the body at 0 and the
        // targets at 300, and is wide and high enough that the line cannot pass beside it.
        Box->SetBoxExtent(FVector(5.0, 200.0, 200.0));
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        Box->SetWorldLocation(FVector(150.0, 0.0, 0.0));
        return Wall;
    }

    bool Perceives(AActor* Target) const
    {
        TArray<AActor*> Perceived;
        Perception->GetCurrentlyPerceivedActors(UAISense_Beside::StaticClass(), Perceived);
        return Perceived.Contains(Target);
    }

    // Declared before Game and therefore destroyed after it, so reports sent while the world shuts
    // down still find a log to write to.
    FEventLog Log;
    FEngineTestFixture Game;
    UWorld* World = nullptr;
    AControllerAIBase* Controller = nullptr;
    ACharacter* Body = nullptr;
    UAIPerceptionComponent* Perception = nullptr;
    UAISenseConfig_Beside* Config = nullptr;
    UBesideRecorder* Recorder = nullptr;
    UAISense_Beside* Sense = nullptr;
};
} // namespace

TEST_F(AISenseBesideTest, ConfigurationIsServedByTheBesideSenseAndShownInCyan)
{
    EXPECT_EQ(Config->GetSenseImplementation().Get(), UAISense_Beside::StaticClass());
    EXPECT_EQ(Config->DebugColor, FColor(0, 255, 255, 255));
    const FAISenseAffiliationFilter& Default = GetDefault<UAISenseConfig_Beside>()->DetectionByAffiliation;
    EXPECT_FALSE(Default.bDetectEnemies || Default.bDetectNeutrals || Default.bDetectFriendlies)
        << "nothing is detected by default";
    EXPECT_FLOAT_EQ(GetDefault<UAISenseConfig_Beside>()->Radius, 100.0f);
    UAISenseConfig_Beside* Other = NewObject<UAISenseConfig_Beside>();
    // The getter checks the class and returns null for one that is not a beside sense, instead of
    // handing it on.
    Other->Implementation = UAISense::StaticClass(); // not a beside sense: refused
    EXPECT_EQ(Other->GetSenseImplementation().Get(), nullptr);
    // This is why a target that stays in reach is reported once and not on each tick.
    EXPECT_EQ(Sense->GetNotifyType(), EAISenseNotifyType::OnPerceptionChange);
}

TEST_F(AISenseBesideTest, ReachLineAndAffiliationDecideWhoIsPerceived)
{
    enum class EWall
    {
        None,
        Foreign,
        OwnedByTarget,
    };
    struct FCase
    {
        const TCHAR* Name;
        FVector Location;
        FAISenseAffiliationFilter Filter;
        bool bHidden;
        bool bCollision;
        EWall Wall;
        bool bPerceived;
    };
    const FAISenseAffiliationFilter All{true, true, true};
    // Reach is strict: 500 is out, 499.5 is in. Direction does not matter, hiding takes both the
    // hidden flag and collision switched off, and a wall between the two blocks unless the target
    // owns it.
    const FCase Cases[] = {
        {TEXT("affiliation all off never perceives"), FVector(100.0, 0.0, 0.0), {false, false, false}, false, true,
         EWall::None, false},
        {TEXT("neutrals only: a target without a team"), FVector(100.0, 0.0, 0.0), {false, true, false}, false,
         true, EWall::None, true},
        {TEXT("enemies only: a target without a team is neutral"), FVector(100.0, 0.0, 0.0), {true, false, false},
         false, true, EWall::None, false},
        {TEXT("exactly at the radius: not"), FVector(Radius, 0.0, 0.0), All, false, true, EWall::None, false},
        {TEXT("just inside: yes"), FVector(Radius - 0.5, 0.0, 0.0), All, false, true, EWall::None, true},
        {TEXT("behind in the clear: yes"), FVector(-300.0, 100.0, 0.0), All, false, true, EWall::None, true},
        {TEXT("hidden with collision: yes"), FVector(300.0, 0.0, 0.0), All, true, true, EWall::None, true},
        {TEXT("hidden without collision: no"), FVector(300.0, 0.0, 0.0), All, true, false, EWall::None, false},
        {TEXT("a foreign wall hides"), FVector(300.0, 0.0, 0.0), All, false, true, EWall::Foreign, false},
        {TEXT("the target's own weapon does not"), FVector(300.0, 0.0, 0.0), All, false, true,
         EWall::OwnedByTarget, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Config->DetectionByAffiliation = Case.Filter;
        ACharacter* Target = SpawnPawn(Case.Location);
        Target->SetActorHiddenInGame(Case.bHidden);
        Target->SetActorEnableCollision(Case.bCollision);
        // A foreign wall gets no owner; an owned one belongs to the target, like a weapon held in
        // front of it.
        AActor* Wall = Case.Wall == EWall::None ? nullptr
                                                : SpawnWall(Case.Wall == EWall::OwnedByTarget ? Target : nullptr);
        Game.TickFrames(2);
        EXPECT_EQ(Perceives(Target), Case.bPerceived);
        Target->Destroy();
        if (Wall)
        {
            Wall->Destroy();
        }
        // Lets the perception drop the destroyed target before the next case starts.
        Game.TickFrames(1);
    }
}

TEST_F(AISenseBesideTest, EveryTickReportsSensedAndLostToTheControllersPerceptionUpdate)
{
    ACharacter* Target = SpawnPawn(FVector(200.0, 0.0, 0.0));
    Game.TickFrames(3);
    // Three ticks give one change, and the component's event comes before the controller's. The
    // enemy's own body is in the target list too but is not reported.
    EXPECT_EQ(Log.Events, (TArray<FString>{Target->GetName() + TEXT(" sensed"),
                                           TEXT("controller: ") + Target->GetName()}))
        << "only the change is notified";

    Target->SetActorLocation(FVector(800.0, 0.0, 0.0));
    Game.TickFrames(2);
    // Last(1) is the entry before the last, so the order of component and controller is checked
    // for the loss as well.
    EXPECT_EQ(Log.Events.Last(1), Target->GetName() + TEXT(" lost"));
    EXPECT_EQ(Log.Events.Last(), TEXT("controller: ") + Target->GetName());
    EXPECT_FALSE(Perceives(Target));

    // Straight to the side at a distance of 200, where a sense with a forward cone would miss it.
    Target->SetActorLocation(FVector(0.0, -200.0, 0.0));
    Game.TickFrames(1);
    EXPECT_TRUE(Perceives(Target)) << "sensed again on the next perception tick";
}

TEST_F(AISenseBesideTest, TargetListKeepsOneEntryPerActorAndDropsGoneActorsAndTheRemovedListener)
{
    // A gone actor left in the list would appear as null and break the comparison, so stale
    // entries cannot pass unnoticed. No frame is ticked in this test: each change has to show at
    // once.
    const auto Entries = [this]
    {
        TArray<AActor*> Actors;
        for (const AIBesideTarget& Entry : Sense->GetTargets())
        {
            Actors.Add(Entry.Actor.Get());
        }
        return Actors;
    };
    ACharacter* First = SpawnPawn(FVector(200.0, 0.0, 0.0));
    ACharacter* Second = SpawnPawn(FVector(-200.0, 0.0, 0.0));
    // The body comes first because SetUp spawned it before the test's pawns.
    EXPECT_EQ(Entries(), (TArray<AActor*>{Body, First, Second})) << "every pawn, in registration order";

    Sense->RegisterSource(*First);
    EXPECT_EQ(Entries(), (TArray<AActor*>{Body, First, Second})) << "a double registration keeps one entry";

    Sense->UnregisterSource(*First);
    EXPECT_EQ(Entries(), (TArray<AActor*>{Body, Second}));
    Sense->UnregisterSource(*First); // nothing to remove
    EXPECT_EQ(Entries(), (TArray<AActor*>{Body, Second}));

    Second->Destroy();
    EXPECT_EQ(Entries(), TArray<AActor*>{Body});

    // Removing the listener takes its body off the list although the body itself still exists.
    Perception->UnregisterComponent();
    EXPECT_TRUE(Entries().IsEmpty()) << "the removed listener's body goes with it";
}
