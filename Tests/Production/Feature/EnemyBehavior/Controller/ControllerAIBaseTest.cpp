// The enemies' AI controller: its crowd agent and perception subobjects, the tree it starts on
// possession, its team, and the latest target it picks from perception updates.
#include "Feature/EnemyAI/Controller/ControllerAIBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"
#include "Feature/HitModel/DamageableInterface.h"

#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeBuilder.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "Navigation/CrowdFollowingComponent.h"
#include "Perception/AIPerceptionComponent.h"
#include "Perception/AISenseConfig_Damage.h"
#include "Perception/AISense_Damage.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Adds to the log while a test has one (nodes may still be told things as the world ends).
void Record(FEventLog* Log, const FString& Event)
{
    if (Log)
    {
        Log->Add(Event);
    }
}

// A task of the game's node base that records the controller and pawn it is handed.
class UControllerTestTask : public UBTTaskNodeBase
{
    DECLARE_CLASS(UControllerTestTask, UBTTaskNodeBase)
public:
    // One pointer serves every task node, because the builder creates the nodes and the engine
    // runs them without any link back to the fixture. SetUp points it at the test's log and
    // TearDown clears it.
    static inline FEventLog* Log = nullptr;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent&, uint8*, AAIController* OwnerController,
                                      APawn* ControlledPawn) override
    {
        // GetNameSafe turns a null controller or pawn into a printable name, so a missing argument
        // shows up as a log mismatch instead of a crash.
        Record(Log, FString::Printf(TEXT("%s runs %s for %s"), *NodeName, *GetNameSafe(OwnerController),
                                    *GetNameSafe(ControlledPawn)));
        // The task never finishes, so the sequence above it cannot complete and restart. However
        // many frames a test ticks, one started tree leaves one log entry.
        return EBTNodeResult::InProgress;
    }
};

// An actor perception can report: a team, and a life the damage pipeline can ask about.
class APerceivedTestActor : public AActor, public IGenericTeamAgentInterface, public IDamageableInterface
{
    DECLARE_CLASS(APerceivedTestActor, AActor)
public:
    // The default team is hostile to a controller that still has its initial Enemy faction, so an
    // actor spawned with no arguments is a valid target.
    uint8 Team = static_cast<uint8>(EFaction::Player);
    bool bDead = false;
    FGenericTeamId GetGenericTeamId() const override { return FGenericTeamId(Team); }
    bool IsDeadInterface() const override { return bDead; }
};

// Receives the controller's broadcast of each perception update.
class UPerceptionTargetRecorder : public UObject
{
    DECLARE_CLASS(UPerceptionTargetRecorder, UObject)
public:
    FEventLog* Log = nullptr;
    void HandleUpdated(const TArray<AActor*>& UpdatedActors)
    {
        Record(Log, FString::Printf(TEXT("broadcast %d"), UpdatedActors.Num()));
    }
};

// Every test gets its own world, log and unpossessed enemy. Tests give the enemy a tree through
// Behavior before possession, or feed stimuli to a controller's perception and read back the
// target it chose.
class ControllerAIBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        UControllerTestTask::Log = &Log;
        Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
        ASSERT_NE(Enemy, nullptr);
    }
    void TearDown() override
    {
        // The log is destroyed before the world, as members are destroyed in reverse order of
        // declaration. Without this reset, a node called while the world shuts down would write to
        // a dead log.
        UControllerTestTask::Log = nullptr;
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }

    // A tree whose one task records its run under Name.
    UBehaviorTree* TreeRunning(const TCHAR* Name)
    {
        FBehaviorTreeBuilder Builder;
        // The node name is set after the task is added and before Finish. ExecuteTaskAI prints it,
        // which is how a test tells two trees apart.
        Builder.AddTask<UControllerTestTask>(Builder.Root<UBTComposite_Sequence>())->NodeName = Name;
        UBehaviorTree* Tree = Builder.Finish();
        Garbage.Add(Tree);
        return Tree;
    }

    // Pass a generated class to spawn a controller with edited defaults or overridden functions.
    // The cast yields null if the spawn fails or the class is not a T.
    template <class T = AControllerAIBase> T* SpawnController(UClass* Class = T::StaticClass())
    {
        return Cast<T>(Game.World()->SpawnActor(Class));
    }

    // A perception of the damage sense on the controller (stimuli expire 1 s after they are lost).
    UAIPerceptionComponent* DamagePerception(AControllerAIBase& Controller)
    {
        UAIPerceptionComponent* Perception = Controller.GetPerceptionComponent();
        auto* Config = NewObject<UAISenseConfig_Damage>(Perception);
        // The 1 second limit is what the ageing cases rely on: a lost stimulus aged 0.5 s is still
        // valid, one aged 2 s is not.
        Config->SetMaxAge(1.0f);
        Perception->ConfigureSense(*Config);
        return Perception;
    }

    // Only queues the stimulus; the controller hears nothing until the test calls ProcessStimuli.
    // Passing false for bSensed reports the source as lost.
    static void Report(UAIPerceptionComponent& Perception, AActor* Source, float Strength,
                       bool bSensed = true)
    {
        FAIStimulus Stimulus;
        Stimulus.Type = UAISense::GetSenseID<UAISense_Damage>();
        Stimulus.Age = 0.0f;
        Stimulus.Strength = Strength;
        Stimulus.bSuccessfullySensed = bSensed;
        Perception.RegisterStimulus(Source, Stimulus);
    }

    APerceivedTestActor* SpawnPerceived(bool bDead = false, EFaction Team = EFaction::Player)
    {
        auto* Actor = Game.World()->SpawnActor<APerceivedTestActor>();
        Actor->bDead = bDead;
        Actor->Team = static_cast<uint8>(Team);
        return Actor;
    }

    // Must stay the first member, so that the world is built before and destroyed after everything
    // else in the fixture.
    FEngineTestFixture Game;
    FEventLog Log;
    ACharacterAIBase* Enemy = nullptr;
    TArray<UObject*> Garbage;
};
} // namespace

IMPLEMENT_CLASS(UControllerTestTask, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(APerceivedTestActor, "/Script/ProductionTests")
{
    // Inheriting the interfaces in C++ does not by itself list them in the class's reflection
    // data, so they are registered here as well.
    Class.Interface<IGenericTeamAgentInterface>();
    Class.Interface<IDamageableInterface>();
}
IMPLEMENT_CLASS(UPerceptionTargetRecorder, "/Script/ProductionTests")
{
    // AddDynamic binds by function name, so the handler has to be known to reflection before a
    // test can bind it.
    REFLECT_FUNCTION(Class, HandleUpdated, {"UpdatedActors"});
}

// The controller is spawned into a running world and nothing is called on it before the checks, so
// the agent parameters read here were pushed during spawning.
TEST_F(ControllerAIBaseTest, ConstructionMakesACrowdAgentAndAPerceptionAndBeginPlayPushesTheAvoidanceOnce)
{
    AControllerAIBase* Controller = SpawnController();
    ASSERT_NE(Controller, nullptr);
    UCrowdFollowingComponent* Crowd = Controller->GetCrowdFollowingComponent();
    ASSERT_NE(Crowd, nullptr);
    // The crowd component carries the name the engine's base controller gives its path following
    // subobject, which shows that it takes that component's place rather than sitting beside it.
    EXPECT_EQ(Crowd->GetFName(), AAIController::PathFollowingComponentName);
    ASSERT_NE(Controller->GetPerceptionComponent(), nullptr);
    EXPECT_EQ(Controller->GetPerceptionComponent()->GetFName(), FName(TEXT("AIPerceptionComponent")));
    EXPECT_TRUE(Controller->bAttachToPawn);

    const FCrowdAgentParams& Pushed = Crowd->GetCrowdAgentParams();
    EXPECT_EQ(Pushed.AvoidanceQuality, ECrowdAvoidanceQuality::Low);
    EXPECT_EQ(Pushed.AvoidanceGroup, 1);
    // As a bit mask, -1 has every bit set, so all groups are avoided by default, while the 0 below
    // ignores none.
    EXPECT_EQ(Pushed.GroupsToAvoid, -1);
    EXPECT_EQ(Pushed.GroupsToIgnore, 0);
}

// The three masks have different values (4, 6 and 2), so a push that mixed up two of the fields
// would fail. The defaults are edited before the class is finished, so the spawned instance starts
// with them.
TEST_F(ControllerAIBaseTest, ClassDefaultsOfTheAvoidanceGroupsReachTheCrowd)
{
    FGeneratedClassBuilder Builder(AControllerAIBase::StaticClass(), TEXT("BP_ControllerAIBaseGroups_C"));
    Builder.EditDefaultObject(
        [](UObject* Defaults)
        {
            auto* Controller = static_cast<AControllerAIBase*>(Defaults);
            Controller->AvoidanceGroups.Packed = 4;
            Controller->AvoidanceGroupsToAvoid.Packed = 6;
            Controller->AvoidanceGroupsToIgnore.Packed = 2;
        });
    AControllerAIBase* Controller = SpawnController(Builder.Finish());
    ASSERT_NE(Controller, nullptr);
    const FCrowdAgentParams& Pushed = Controller->GetCrowdFollowingComponent()->GetCrowdAgentParams();
    EXPECT_EQ(Pushed.AvoidanceGroup, 4);
    EXPECT_EQ(Pushed.GroupsToAvoid, 6);
    EXPECT_EQ(Pushed.GroupsToIgnore, 2);
}

TEST_F(ControllerAIBaseTest, TheTeamIsTheFactionBothWays)
{
    AControllerAIBase* Controller = SpawnController();
    EXPECT_EQ(Controller->GetGenericTeamId(), FGenericTeamId(static_cast<uint8>(EFaction::Enemy)));
    // Setting the team writes Faction, and reading the team derives it from Faction again, so the
    // two cannot drift apart. The checks below cover both directions.
    Controller->SetGenericTeamId(FGenericTeamId(static_cast<uint8>(EFaction::Player)));
    EXPECT_EQ(Controller->Faction, EFaction::Player);
    EXPECT_EQ(Controller->GetGenericTeamId().GetId(), static_cast<uint8>(EFaction::Player));
}

TEST_F(ControllerAIBaseTest, PossessingAnEnemyRunsItsTreeOfGameNodes)
{
    // The tree must be assigned before Possess, because possession is the moment the controller
    // reads it.
    Enemy->Behavior = TreeRunning(TEXT("Patrol"));
    AControllerAIBase* Controller = SpawnController();
    Controller->Possess(Enemy);
    EXPECT_TRUE(Controller->IsBehaviorTreeRunning());
    EXPECT_EQ(Controller->CharacterAI.Get(), Enemy);
    // Possession starts the tree, but the log is only compared after a frame has let the first
    // task execute.
    Game.TickFrames(1);
    EXPECT_EQ(Log.Events, (TArray<FString>{FString::Printf(TEXT("Patrol runs %s for %s"),
                                                           *Controller->GetName(), *Enemy->GetName())}));

    // Losing the pawn clears the character reference but not the running flag, so the flag alone
    // does not prove that the controller still has an enemy.
    Controller->UnPossess();
    EXPECT_FALSE(Controller->CharacterAI.IsValid());
    EXPECT_TRUE(Controller->IsBehaviorTreeRunning()) << "only possession writes the flag";
}

TEST_F(ControllerAIBaseTest, ContentMayChooseTheTree)
{
    UBehaviorTree* Chosen = TreeRunning(TEXT("Chosen"));
    // The enemy has a tree of its own as well, so the test passes only if the overridden
    // GetBehaviorTree takes precedence over it.
    Enemy->Behavior = TreeRunning(TEXT("Own"));
    FGeneratedClassBuilder Builder(AControllerAIBase::StaticClass(), TEXT("BP_ControllerAIBaseTree_C"));
    ASSERT_TRUE(Builder.Override(TEXT("GetBehaviorTree"), [Chosen](AControllerAIBase*) { return Chosen; }));
    AControllerAIBase* Controller = SpawnController(Builder.Finish());
    Controller->Possess(Enemy);
    Game.TickFrames(1);
    // This has to be an ASSERT, as the next line indexes the first entry and would read out of
    // range on an empty log.
    ASSERT_EQ(Log.Events.Num(), 1);
    EXPECT_TRUE(Log.Events[0].StartsWith(TEXT("Chosen runs")));
}

TEST_F(ControllerAIBaseTest, TheFlagTellsWhetherPossessionStartedATree)
{
    struct FCase
    {
        const char* Name;
        bool bHasTree;
        bool bStartOnPossess;
        bool bRunning;
    };
    const FCase Cases[] = {
        {"a tree started", true, true, true},
        {"no tree", false, true, false},
        {"start on possession off", true, false, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        ACharacterAIBase* Pawn = Game.World()->SpawnActor<ACharacterAIBase>();
        Pawn->Behavior = Case.bHasTree ? TreeRunning(TEXT("Tree")) : nullptr;
        AControllerAIBase* Controller = SpawnController();
        // The flag starts as the opposite of the expected result, so a possession that failed to
        // write it could not pass by luck.
        Controller->bIsBehaviorTreeRunning = !Case.bRunning;
        Controller->bStartAILogicOnPossess = Case.bStartOnPossess;
        int32 Told = 0;
        // The delegate is static and shared by all controllers, and the lambda captures locals of
        // this loop pass by reference. The handle therefore has to be removed before the pass
        // ends.
        const FDelegateHandle Handle = AControllerAIBase::OnAnyBehaviorTreeStarted().AddLambda(
            [&](AControllerAIBase* From, UBehaviorTree* Tree, bool bRunning)
            {
                ++Told;
                EXPECT_EQ(From, Controller);
                // Listeners are told even when nothing started: without a tree they get null and
                // false, and with starting on possession turned off they get the pawn's tree and
                // false.
                EXPECT_EQ(Tree, Pawn->Behavior);
                EXPECT_EQ(bRunning, Case.bRunning);
                EXPECT_EQ(From->IsBehaviorTreeRunning(), bRunning) << "told after the flag was written";
            });
        Controller->Possess(Pawn);
        AControllerAIBase::OnAnyBehaviorTreeStarted().Remove(Handle);
        EXPECT_EQ(Controller->IsBehaviorTreeRunning(), Case.bRunning);
        EXPECT_EQ(Controller->CharacterAI.Get(), Pawn);
        EXPECT_EQ(Told, 1);
    }
}

TEST_F(ControllerAIBaseTest, APawnThatIsNoEnemyGetsNoTreeAndLeavesTheFlagAsItWas)
{
    // Both starting values are needed: with false alone, a controller that cleared the flag for a
    // non-enemy pawn would look the same as one that left it untouched.
    for (const bool bWasRunning : {false, true})
    {
        SCOPED_TRACE(bWasRunning ? "flag set" : "flag clear");
        AControllerAIBase* Controller = SpawnController();
        Controller->bIsBehaviorTreeRunning = bWasRunning;
        int32 Told = 0;
        const FDelegateHandle Handle = AControllerAIBase::OnAnyBehaviorTreeStarted().AddLambda(
            [&Told](AControllerAIBase*, UBehaviorTree*, bool) { ++Told; });
        Controller->Possess(Game.World()->SpawnActor<APawn>());
        AControllerAIBase::OnAnyBehaviorTreeStarted().Remove(Handle);
        EXPECT_EQ(Told, 0) << "no tree was chosen";
        EXPECT_FALSE(Controller->CharacterAI.IsValid());
        EXPECT_EQ(Controller->IsBehaviorTreeRunning(), bWasRunning);
        EXPECT_EQ(Controller->GetBehaviorTree(), nullptr);
    }
    Game.TickFrames(1);
    EXPECT_TRUE(Log.Events.IsEmpty());
}

TEST_F(ControllerAIBaseTest, EveryUpdateReachesContentAndTheBroadcastThenPicksTheLatestTarget)
{
    FGeneratedClassBuilder Builder(AControllerAIBase::StaticClass(), TEXT("BP_ControllerAIBasePerception_C"));
    // The lambda captures a plain pointer to the log, so it does not have to capture the fixture
    // itself.
    FEventLog* EventLog = &Log;
    ASSERT_TRUE(Builder.Override(TEXT("OnEventAIPerceptionActorUpdated"),
                                 [EventLog](AControllerAIBase*, const TArray<AActor*>& Actors)
                                 { EventLog->Add(FString::Printf(TEXT("content %d"), Actors.Num())); }));
    AControllerAIBase* Controller = SpawnController(Builder.Finish());
    auto* Recorder = NewObject<UPerceptionTargetRecorder>();
    Garbage.Add(Recorder);
    Recorder->Log = &Log;
    Controller->OnAIPerceptionTargetUpdated.AddDynamic(Recorder, &UPerceptionTargetRecorder::HandleUpdated);
    UAIPerceptionComponent* Perception = DamagePerception(*Controller);

    APerceivedTestActor* Player = SpawnPerceived();
    Report(*Perception, Player, 1.0f);
    Perception->ProcessStimuli();
    // The log keeps the order of calls, so this also proves that the content event runs before the
    // broadcast.
    EXPECT_EQ(Log.Events, (TArray<FString>{TEXT("content 1"), TEXT("broadcast 1")}));
    EXPECT_EQ(Controller->GetLatestTargetPerceptionActor(), Player);

    Log.Reset();
    // Broadcasts directly on the component's delegate, which lets the test hand the controller an
    // update that lists no actors.
    Perception->OnPerceptionUpdated.Broadcast(TArray<AActor*>());
    EXPECT_EQ(Log.Events, (TArray<FString>{TEXT("content 0"), TEXT("broadcast 0")}));
    EXPECT_EQ(Controller->GetLatestTargetPerceptionActor(), nullptr) << "an empty update clears the target";
}

TEST_F(ControllerAIBaseTest, TheLatestTargetIsTheHostileLivingActorWithTheStrongestStimulus)
{
    struct FActorCase
    {
        float Strength;
        bool bDead;
        EFaction Team;
    };
    struct FCase
    {
        const char* Name;
        TArray<FActorCase> Actors;
        int32 Picked; // index into Actors, -1 for none
    };
    // In the first case 1.0 against 1.0 picks index 0, so a later actor must be strictly stronger
    // to win. In the third, the 2.0 actor is dead and drops out, leaving the 0.5 one at index 0.
    const FCase Cases[] = {
        {"equal strength keeps the earlier actor",
         {{1.0f, false, EFaction::Player}, {1.0f, false, EFaction::Player}},
         0},
        {"a stronger later actor wins",
         {{0.5f, false, EFaction::Player}, {1.0f, false, EFaction::Player}},
         1},
        {"the dead strongest is skipped",
         {{0.5f, false, EFaction::Player}, {2.0f, true, EFaction::Player}},
         0},
        {"a friend is never picked", {{0.5f, false, EFaction::Player}, {2.0f, false, EFaction::Enemy}}, 0},
        {"only the dead and friends", {{2.0f, true, EFaction::Player}, {2.0f, false, EFaction::Enemy}}, -1},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // A new controller for each case starts with an empty perception, so actors reported in
        // earlier cases cannot be picked.
        AControllerAIBase* Controller = SpawnController();
        UAIPerceptionComponent* Perception = DamagePerception(*Controller);
        TArray<AActor*> Actors;
        for (const FActorCase& Each : Case.Actors)
        {
            APerceivedTestActor* Actor = SpawnPerceived(Each.bDead, Each.Team);
            Report(*Perception, Actor, Each.Strength);
            Actors.Add(Actor);
        }
        // All reports of a case are processed in one go after the loop, so the actors compete
        // within the same update.
        Perception->ProcessStimuli();
        EXPECT_EQ(Controller->GetLatestTargetPerceptionActor(),
                  Case.Picked >= 0 ? Actors[Case.Picked] : nullptr);
    }
}

TEST_F(ControllerAIBaseTest, ATargetIsInPerceptionWhileItsStimulusHappenedAndIsSensedOrNotExpired)
{
    struct FCase
    {
        const char* Name;
        float Strength;
        bool bLost;
        float AgeAfterLoss;
        EFaction Team;
        bool bInPerception;
    };
    // The friend is sensed at full strength and still does not count, and strength 0 fails even
    // though the stimulus is marked as sensed. The two lost cases differ only in age, on either
    // side of the 1 second limit.
    const FCase Cases[] = {
        {"sensed", 1.0f, false, 0.0f, EFaction::Player, true},
        {"lost, not yet expired", 1.0f, true, 0.5f, EFaction::Player, true},
        {"lost and expired", 1.0f, true, 2.0f, EFaction::Player, false},
        {"strength 0 never happened", 0.0f, false, 0.0f, EFaction::Player, false},
        {"a friend", 1.0f, false, 0.0f, EFaction::Enemy, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        AControllerAIBase* Controller = SpawnController();
        UAIPerceptionComponent* Perception = DamagePerception(*Controller);
        APerceivedTestActor* Actor = SpawnPerceived(false, Case.Team);
        Report(*Perception, Actor, Case.Strength);
        Perception->ProcessStimuli();
        // The actor is first sensed and then reported lost in a second pass. Ageing comes last
        // because the loss report arrives with age 0, and it is applied by hand, so no frames need
        // to be ticked.
        if (Case.bLost)
        {
            Report(*Perception, Actor, Case.Strength, false);
            Perception->ProcessStimuli();
            Perception->AgeStimuli(Case.AgeAfterLoss);
        }
        EXPECT_EQ(Controller->CheckTargetActorInPerception(Actor), Case.bInPerception);
    }
    // This controller has received no stimuli at all, so both an unknown actor and null must
    // simply give false.
    AControllerAIBase* Controller = SpawnController();
    EXPECT_FALSE(Controller->CheckTargetActorInPerception(SpawnPerceived())) << "an actor never perceived";
    EXPECT_FALSE(Controller->CheckTargetActorInPerception(nullptr));
}
