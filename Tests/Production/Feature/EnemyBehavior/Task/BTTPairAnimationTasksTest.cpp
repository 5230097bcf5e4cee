// The paired animation tasks on enemies under AI controllers: two enemies' montages at once (either
// or both, a side unable, a non-enemy key, the sync deflect), the player's pair animation with the
// enemy (busy, another character's end, the kill on finish) and the grab cutscene (its dead
// version, the death after it and not during a revive).
#include "Feature/EnemyBehavior/Task/BTTPairAnimationTasks.h"
#include "EnemyTaskTreeTestSupport.h"

#include "Authoring/SMGeneratedClassBuilder.h"
#include "Blueprint/SMBlueprintGeneratedClass.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Object.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "Component/SMStateMachineComponent.h"
#include "Data/DataTable.h"
#include "Feature/CombatNotify/MontageControl/NotifyRecovery.h"
#include "Feature/Enemy/FSM/FSMAIStateNodeBase.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Feature/Narrative/Cutscene/CutSceneData.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/PlayerReviveComponent.h"
#include "Feature/StateMachine/FSMStateMachineBase.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "MovieScene/MovieScene.h"
#include "UObject/Reflection.h"

// An enemy state that takes no external montage.
class UPairTasksRefusingState : public UFSMAIStateNodeBase
{
    DECLARE_CLASS(UPairTasksRefusingState, UFSMAIStateNodeBase)
public:
    // Refusing the play command in the constructor makes it hold for each instance the state
    // machine creates. An enemy in this state then answers false to CanPlayExternalMontage.
    UPairTasksRefusingState() { RefusedCommandClasses.Add(UCommandPlayExternalMontage::StaticClass()); }
};
IMPLEMENT_CLASS(UPairTasksRefusingState, "/Script/ProductionTests") {}

// Records what the mounter was told: its get-deflect events and the montage overrides.
class UPairTasksTestListener : public UObject
{
    DECLARE_CLASS(UPairTasksTestListener, UObject)
public:
    // A count and not a flag, so that a deflect passed on twice would be noticed.
    int32 Deflects = 0;
    TArray<FString> Overrides;
    void OnDeflected() { ++Deflects; }
    // A null montage is recorded as "None"; that is how clearing the override appears in the list.
    void OnOverride(UAnimMontage* Montage) { Overrides.Add(Montage ? Montage->GetName() : TEXT("None")); }
};
IMPLEMENT_CLASS(UPairTasksTestListener, "/Script/ProductionTests")
{
    // Both handlers are registered by name because the deflect test binds them to dynamic
    // delegates. OnOverride also lists its parameter, which OnDeflected does not have.
    REFLECT_FUNCTION(Class, OnDeflected, {});
    REFLECT_FUNCTION(Class, OnOverride, {"Montage"});
}

namespace
{
// SetUp adds the key under this name and RunSync selects and fills it, so the three uses have to
// agree.
const FName MounterKey(TEXT("Mounter"));

class BTTPairAnimationTasksTest : public FEnemyTaskTreeTest
{
protected:
    void SetUp() override
    {
        FEnemyTaskTreeTest::SetUp();
        // The key is added to the blackboard asset before a tree uses it; RunSync can then store
        // an object under it.
        Blackboard->AddKey<UBlackboardKeyType_Object>(MounterKey);
    }

    AEnemyTaskTestEnemy* SpawnEnemy(const FVector& Location, UClass* MachineClass = nullptr)
    {
        FActorSpawnParameters Params;
        // The machine class is set before the actor's construction finishes and so before its
        // BeginPlay. Without a MachineClass the enemy keeps the one it comes with.
        Params.CustomPreSpawnInitalization = [MachineClass](AActor* Actor)
        {
            if (MachineClass)
            {
                static_cast<AEnemyTaskTestEnemy*>(Actor)->FSMComponent->StateMachineClass = MachineClass;
            }
        };
        auto* Spawned = World->SpawnActor<AEnemyTaskTestEnemy>(AEnemyTaskTestEnemy::StaticClass(),
                                                               FTransform(Location), Params);
        Spawned->DormancyComp->SetDormancyDisabled(true);
        return Spawned;
    }
    UClass* RefusingMachine()
    {
        FSMGeneratedClassBuilder Builder(TEXT("BP_PairTasksRefusingMachine"), UFSMStateMachineBase::StaticClass());
        // The state is both the entry and the only one in the graph, so the enemy has nowhere to
        // go and goes on refusing.
        Builder.Entry(Builder.AddState(TEXT("Busy"), Builder.Root(), UPairTasksRefusingState::StaticClass()));
        return Builder.Build();
    }
    UAnimMontage* MakeMontageWithRecovery(float Length, float RecoveryAt)
    {
        UAnimMontage* Montage = MakeMontage(Length);
        // RecoveryAt is in seconds from the montage's start and should lie before Length for the
        // notify to be reached.
        Montage->AddNotify(RecoveryAt, Keep(NewObject<UNotifyRecovery>()));
        return Montage;
    }
    // Starts the sync task with the mounter in its key (set once the tree made its blackboard).
    UBTTPlaySyncMontage* RunSync(UObject* Mounter, TFunction<void(UBTTPlaySyncMontage&)> SetUp)
    {
        // The lambda captures by reference, which holds because Start runs it before returning;
        // the parameters of RunSync do not live longer than that.
        return Start<UBTTPlaySyncMontage>(
            [&](UBTTPlaySyncMontage& Task)
            {
                Task.MounterActorKey.SelectedKeyName = MounterKey;
                SetUp(Task);
                // UseBlackboard fills in BlackboardComponent, so it has to come before the value
                // is set. Both happen in the setup step, so the key already holds the mounter when
                // the task executes and reads it.
                Controller->UseBlackboard(Blackboard, BlackboardComponent);
                BlackboardComponent->SetValueAsObject(MounterKey, Mounter);
            });
    }
    ACharacterPlayerBase* SpawnPlayer(const FVector& Location)
    {
        auto* Player = World->SpawnActor<ACharacterPlayerBase>(Location, FRotator::ZeroRotator);
        APlayerController* PlayerController = UGameplayStatics::GetPlayerController(World, 0);
        // The world's first player controller is reused and one is spawned only when there is
        // none. The pair and grab tasks are not handed a player by these tests, so they have to
        // find this one through the world.
        if (!PlayerController)
        {
            PlayerController = World->SpawnActor<APlayerController>();
        }
        PlayerController->Possess(Player);
        return Player;
    }

    // Null until the first RunSync, which sets it through UseBlackboard.
    UBlackboardComponent* BlackboardComponent = nullptr;
};
} // namespace

TEST_F(BTTPairAnimationTasksTest, SyncMontageEndsWhenEitherOrBothSidesAreDone)
{
    struct Case
    {
        bool bWaitOnlyOne;
        bool bEndOnRecovery;
        // The expected duration. Waiting for one side gives the shorter montage, 0.5 s; waiting
        // for both gives the longer, 1.0 s; waiting for both up to their recoveries gives the
        // later of 0.2 s and 0.4 s, so 0.4 s.
        double Seconds;
    };
    // Self's montage lasts 0.5 s (recovery at 0.2 s), the mounter's 1.0 s (recovery at 0.4 s).
    for (const Case& Each : {Case{true, false, 0.5}, Case{false, false, 1.0}, Case{false, true, 0.4}})
    {
        SCOPED_TRACE(testing::Message() << Each.bWaitOnlyOne << " " << Each.bEndOnRecovery);
        AEnemyTaskTestEnemy* Mounter = SpawnEnemy(FVector(300, 0, 100));
        Game.TickFrames(2);
        UAnimMontage* SelfMontage = MakeMontageWithRecovery(0.5f, 0.2f);
        UAnimMontage* MounterMontage = MakeMontageWithRecovery(1.0f, 0.4f);
        RunSync(Mounter,
                [&](UBTTPlaySyncMontage& Task)
                {
                    Task.SelfMontage = SelfMontage;
                    Task.MounterMontage = MounterMontage;
                    Task.bIsWaitOnlyOne = Each.bWaitOnlyOne;
                    Task.bIsEndOnRecovery = Each.bEndOnRecovery;
                });
        // Both montages have to be playing before the test ticks any further, so one side does not
        // trail the other.
        EXPECT_TRUE(Enemy->IsPlayingAnimMontage(SelfMontage));
        EXPECT_TRUE(Mounter->IsPlayingAnimMontage(MounterMontage));
        const double Seconds = TickUntilDone(3.0);
        EXPECT_EQ(Result(), TEXT("Succeeded"));
        // The tolerance of 0.06 s is smaller than the 0.1 s between the closest expected values,
        // 0.4 and 0.5, so a task that ended for the wrong reason is not taken for a right one.
        EXPECT_NEAR(Seconds, Each.Seconds, 0.06);
        Abort();
        // The next case spawns its mounter at the same place, so this one has to be gone.
        Mounter->Destroy();
    }
}

TEST_F(BTTPairAnimationTasksTest, SyncMontageFailsWithoutAnEnemyMounterOrWhenNeitherSidePlays)
{
    UAnimMontage* Montage = MakeMontage(0.5f);
    // A valid actor of another class, so the key is not empty. Self has a montage it could play,
    // which leaves the mounter's type as the reason for the failure.
    AActor* NotAnEnemy = AddBox(FVector(300, 0, 50), FVector(10, 10, 10));
    RunSync(NotAnEnemy, [&](UBTTPlaySyncMontage& Task) { Task.SelfMontage = Montage; });
    EXPECT_EQ(Result(), TEXT("Failed")) << "a mounter key holding a non-enemy";

    AEnemyTaskTestEnemy* Busy = SpawnEnemy(FVector(300, 300, 100), RefusingMachine());
    Game.TickFrames(2);
    // The two runs below rest on this refusal; if the enemy accepted montages they would prove
    // nothing about a side that is unable.
    ASSERT_FALSE(Busy->CanPlayExternalMontage());
    Abort();
    // Self gets no montage and the mounter refuses its own, so there is nothing for the task to
    // wait for.
    RunSync(Busy, [&](UBTTPlaySyncMontage& Task) { Task.MounterMontage = Montage; });
    EXPECT_EQ(Result(), TEXT("Failed")) << "neither side plays";

    Abort();
    UAnimMontage* SelfMontage = MakeMontage(0.5f);
    RunSync(Busy,
            [&](UBTTPlaySyncMontage& Task)
            {
                Task.SelfMontage = SelfMontage;
                Task.MounterMontage = Montage;
                // With the wait for both, the refusing mounter must count as done from the start.
                // The task then lasts as long as Self's montage, 0.5 s.
                Task.bIsWaitOnlyOne = false;
            });
    EXPECT_EQ(Result(), TEXT("Running")) << "the side unable counts as done";
    EXPECT_FALSE(Busy->IsPlayingAnimMontage(Montage));
    EXPECT_NEAR(TickUntilDone(2.0), 0.5, 0.06);
    EXPECT_EQ(Result(), TEXT("Succeeded"));
}

TEST_F(BTTPairAnimationTasksTest, ADeflectOfSelfStopsBothAndLeavesTheOverridesForTheReactions)
{
    AEnemyTaskTestEnemy* Mounter = SpawnEnemy(FVector(300, 0, 100));
    Game.TickFrames(2);
    auto* Listener = Keep(NewObject<UPairTasksTestListener>());
    Mounter->OnGetDeflectEvent.AddUniqueDynamic(Listener, &UPairTasksTestListener::OnDeflected);
    Mounter->OnGetDeflectMontageOverrideEvent.AddUniqueDynamic(Listener, &UPairTasksTestListener::OnOverride);
    UAnimMontage* SelfMontage = MakeMontage(2.0f);
    UAnimMontage* MounterMontage = MakeMontage(2.0f);
    // Held in a variable because its name is compared below; Self's deflect montage is not checked
    // and is made inside the lambda.
    UAnimMontage* MounterDeflect = MakeMontage(1.0f);
    const auto Deflectable = [&](UBTTPlaySyncMontage& Task)
    {
        Task.SelfMontage = SelfMontage;
        Task.MounterMontage = MounterMontage;
        Task.bEnableSyncGetDeflect = true;
        Task.SelfGetDeflectMontage = MakeMontage(1.0f);
        Task.MounterGetDeflectMontage = MounterDeflect;
    };

    RunSync(Mounter, Deflectable);
    // The flag is on while the task runs and, as checked below, off again once it has ended.
    EXPECT_TRUE(Enemy->bGetDeflectAlways);
    // The event is raised on Self, but the listener is bound to the mounter. The one deflect it
    // counts is therefore the one the task passed on.
    Enemy->OnGetDeflectEvent.Broadcast();
    Game.TickFrames(1);
    EXPECT_EQ(Result(), TEXT("Succeeded"));
    EXPECT_FALSE(Enemy->IsPlayingAnimMontage(SelfMontage));
    EXPECT_FALSE(Mounter->IsPlayingAnimMontage(MounterMontage));
    EXPECT_EQ(Listener->Deflects, 1);
    // A single entry means the override was set and not cleared afterwards; a clear would have
    // added "None".
    EXPECT_EQ(Listener->Overrides, TArray<FString>({MounterDeflect->GetName()})) << "left for the reactions";
    EXPECT_FALSE(Enemy->bGetDeflectAlways);

    Abort();
    // Only the overrides are reset. Deflects keeps its 1 from the first run, so the last check
    // shows that the second run added none.
    Listener->Overrides.Reset();
    RunSync(Mounter, Deflectable);
    // Both montages last 2.0 s, so an end after 1.9 s means they played out and were not cut
    // short.
    EXPECT_EQ(TickUntilDone(3.0) > 1.9, true);
    EXPECT_EQ(Listener->Overrides, TArray<FString>({MounterDeflect->GetName(), TEXT("None")}))
        << "an end without a deflect clears the override";
    EXPECT_EQ(Listener->Deflects, 1);
}

TEST_F(BTTPairAnimationTasksTest, PairAnimationNeedsAFreePlayerAndFailsOnAnotherCharactersEnd)
{
    ACharacterPlayerBase* Player = SpawnPlayer(FVector(0, 200, 100));
    Game.TickFrames(2);
    UPairAnimationComponent* Pair = Player->GetPairAnimationComponent();
    ASSERT_NE(Pair, nullptr);
    const auto Grab = [&](UBTTPlayExternalPairAnimation& Task)
    {
        Task.Params.SelfMontage = MakeMontage(1.0f);
        Task.Params.TargetMontage = MakeMontage(1.0f);
    };

    // The player is free at this point, so the missing montages are what fails the task.
    Start<UBTTPlayExternalPairAnimation>();
    EXPECT_EQ(Result(), TEXT("Failed")) << "no montages";

    Abort();
    Start<UBTTPlayExternalPairAnimation>(Grab);
    EXPECT_EQ(Result(), TEXT("Running"));
    AEnemyTaskTestEnemy* Other = SpawnEnemy(FVector(600, 0, 100));
    // The event carries the character whose pair ended. The task has to compare it with its own
    // enemy: Other is not that enemy, so the task fails although its own pair has not ended.
    Pair->OnFinishPairAnimation.Broadcast(Other);
    Game.TickFrames(1);
    EXPECT_EQ(Result(), TEXT("Failed")) << "another character's pair ended";

    Abort();
    PairAnimParams Busy;
    Busy.SelfMontage = MakeMontage(5.0f);
    Busy.TargetMontage = MakeMontage(5.0f);
    // The pair is played with Other, so the component is taken by someone else when the task asks
    // for it. Its five seconds keep it busy through the check.
    Player->PlayPairingAnimation(Other, Busy);
    ASSERT_TRUE(Player->IsPlayingPairAnimation());
    Start<UBTTPlayExternalPairAnimation>(Grab);
    EXPECT_EQ(Result(), TEXT("Failed")) << "the player's pair component is busy";

    // This task never runs in a tree; it serves only for its description. The kill line is missing
    // while the flag is off and is appended once it is on.
    auto* Task = Keep(NewObject<UBTTPlayExternalPairAnimation>());
    EXPECT_EQ(Task->GetStaticDescription(), TEXT("Play External Pair Animation\nEnemy: None\nPlayer: None"));
    Task->bKillEnemyOnFinish = true;
    EXPECT_TRUE(Task->GetStaticDescription().EndsWith(TEXT("\nKill Enemy On Finish: true")));
}

TEST_F(BTTPairAnimationTasksTest, TheKillOnFinishKillsEvenAnEnemyThatMayNotDieAndAbortStopsThePair)
{
    ACharacterPlayerBase* Player = SpawnPlayer(FVector(0, 200, 100));
    Game.TickFrames(2);
    UPairAnimationComponent* Pair = Player->GetPairAnimationComponent();
    ASSERT_NE(Pair, nullptr);
    // The enemy is barred from dying, so its death below shows that the kill on finish gets past
    // that bar.
    Enemy->SetCanDie(false);
    Start<UBTTPlayExternalPairAnimation>(
        [&](UBTTPlayExternalPairAnimation& Task)
        {
            Task.Params.SelfMontage = MakeMontage(1.0f);
            Task.Params.TargetMontage = MakeMontage(1.0f);
            Task.bKillEnemyOnFinish = true;
        });
    EXPECT_EQ(Result(), TEXT("Running"));
    // This time the event names the task's own enemy, so the same broadcast that failed the task
    // for another character completes it.
    Pair->OnFinishPairAnimation.Broadcast(Enemy);
    Game.TickFrames(1);
    EXPECT_EQ(Result(), TEXT("Succeeded"));
    EXPECT_TRUE(Enemy->IsDead());

    AEnemyTaskTestEnemy* Second = SpawnEnemy(FVector(-300, 0, 100));
    AAIController* SecondController = World->SpawnActor<AAIController>();
    SecondController->Possess(Second);
    Game.TickFrames(2);
    // The first enemy is dead, so the fixture's Controller and Enemy are pointed at a second pair.
    // Start takes neither as an argument and works with whatever the fixture holds, so both must
    // change together, after the possession.
    Controller = SecondController;
    Enemy = Second;
    Start<UBTTPlayExternalPairAnimation>(
        [&](UBTTPlayExternalPairAnimation& Task)
        {
            Task.Params.SelfMontage = MakeMontage(5.0f);
            Task.Params.TargetMontage = MakeMontage(5.0f);
        });
    // The pair is started directly, with montages of five seconds, so that one is surely playing
    // when the abort comes and it cannot have ended by itself.
    Player->PlayPairingAnimation(Second, [&] {
        PairAnimParams Params;
        Params.SelfMontage = MakeMontage(5.0f);
        Params.TargetMontage = MakeMontage(5.0f);
        return Params;
    }());
    ASSERT_TRUE(Player->IsPlayingPairAnimation());
    Abort();
    EXPECT_FALSE(Player->IsPlayingPairAnimation()) << "an abort stops the player's pair";
}

TEST_F(BTTPairAnimationTasksTest, TheDeadGrabKillsThePlayerAfterItsCutsceneAndNotDuringARevive)
{
    ACharacterPlayerBase* Player = SpawnPlayer(FVector(0, 400, 100));
    Game.TickFrames(2);
    UDataTable* Alive = MakeCutsceneTable(TEXT("Grab"), 1.0);
    UDataTable* Dead = MakeCutsceneTable(TEXT("GrabDead"), 1.0);
    const auto Grab = [&](UBTTPlayGrabCutscene& Task)
    {
        Task.GrabCutScene = Alive;
        Task.GrabCutsceneDead = Dead;
        // The threshold includes its own value: 50 hit points choose the normal cutscene, while
        // exactly 0 chooses the dead one.
        Task.DeadHealthThreshold = 0.0f;
    };
    UCutSceneManager* Cutscenes = UCutSceneManager::Get(World);
    ASSERT_NE(Cutscenes, nullptr);

    struct Case
    {
        float HitPoint;
        bool bReviving;
        const TCHAR* Table;
        bool bDiesAfter;
    };
    // The second and third cases differ only in the revive. Both play the dead version, but the
    // player dies after it only when no revive is under way.
    for (const Case& Each : {Case{50.0f, false, TEXT("Grab"), false}, Case{0.0f, false, TEXT("GrabDead"), true},
                             Case{0.0f, true, TEXT("GrabDead"), false}})
    {
        SCOPED_TRACE(testing::Message() << Each.HitPoint << " " << Each.bReviving);
        // The second case leaves the player dead, and without this reset the third would start
        // with that flag set.
        Player->bIsDeadInCombat = false;
        Player->HitPoint.Value = Each.HitPoint;
        Player->ReviveComp->RevivePhase = Each.bReviving ? EPlayerRevivePhase::Claimed : EPlayerRevivePhase::Idle;
        UBTTPlayGrabCutscene* Task = Start<UBTTPlayGrabCutscene>(Grab);
        EXPECT_EQ(Result(), TEXT("Running"));
        EXPECT_EQ(Cutscenes->LastRequestedCutSceneTable->GetName(), Each.Table);
        // The dead version is expected in the last two cases: one dies and the other is being
        // revived, and both have 0 hit points.
        EXPECT_EQ(Task->PlayedDeadVersion(), Each.bDiesAfter || Each.bReviving);
        // Half of the one-second cutscene, so the death check below falls while it is still
        // playing.
        Game.AdvanceSeconds(0.5);
        EXPECT_FALSE(Player->bIsDeadInCombat) << "not while the cutscene plays";
        TickUntilDone(2.0);
        EXPECT_EQ(Result(), TEXT("Succeeded"));
        EXPECT_EQ(Player->bIsDeadInCombat, Each.bDiesAfter);
        // The revive phase and the cutscene are put back by hand so that the next case does not
        // inherit them.
        Player->ReviveComp->RevivePhase = EPlayerRevivePhase::Idle;
        Cutscenes->StopCutscene();
        Abort();
    }
}
