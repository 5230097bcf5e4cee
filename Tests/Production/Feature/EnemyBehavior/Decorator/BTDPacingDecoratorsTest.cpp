// The chance and pacing decorators on enemies running real trees on the engine loop's clock: the
// roll's pity ramp (alone and shared by a room), the cooldown, the simmer's shared burst, the gate
// and once per combat; the starts of the decorated branch are read from a recording task.
#include "Feature/EnemyBehavior/Decorator/BTDPacingDecorators.h"

#include "../../EnemyAI/BehaviorTree/BTTestNodes.h"
#include "AIController.h"
#include "BehaviorTree/BehaviorTreeBuilder.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Composites/BTComposite_Selector.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"
#include "BehaviorTree/Tasks/BTTask_Wait.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/EnemyDormancyComponent.h"
#include "Feature/EnemyAI/BehaviorTree/SharedBehaviorKeySubsystem.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "NativeGameplayTags.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_PacingKey, "AI.Test.PacingKey");

// One step of the simulated clock. StartsDuring advances by it, so a start is timed to within
// about 0.017 s, well inside the 0.05 s tolerances used below.
constexpr double Frame = 1.0 / 60.0;

// The raw value whose draw is r = Percent (just above it).
int32 DrawFor(float Percent)
{
    // Rounding up keeps the draw from falling below Percent: 45 gives 14745.6, so 14746, which
    // reads back as about 45.001. The divisor is 32768 because a draw has 15 significant bits.
    return int32(FMath::CeilToDouble(double(Percent) * 32768.0 / 100.0));
}

class PacingDecoratorsTest : public ::testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can use the world without
    // checking it again.
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }
    // The generator is global to the process. Resetting it here also covers a test that an ASSERT
    // left early, so a fixed draw cannot leak into the next test.
    void TearDown() override { FMath::ResetRandomGenerator(); }

    struct FAgent
    {
        ACharacterAIBase* Enemy = nullptr;
        AAIController* Controller = nullptr;
        UBehaviorTreeComponent* Tree = nullptr;
    };

    FAgent Spawn(AActor* Room = nullptr)
    {
        FAgent Agent;
        // The count of agents so far sets the place: 0, 300, 600 and so on along X. Two enemies
        // therefore never start inside each other, and Spawn must add each one to Agents for this
        // to hold.
        Agent.Enemy = Game.World()->SpawnActor<ACharacterAIBase>(FVector(300.0 * Agents.Num(), 0, 0),
                                                                  FRotator::ZeroRotator);
        // Without gravity an enemy keeps its spawn height, whatever is or is not beneath it.
        Agent.Enemy->GetCharacterMovement()->GravityScale = 0.0f;
        Agent.Enemy->DormancyComp->SetDormancyDisabled(true);
        // The room is half of the shared state's key, the tag being the other half. It has to be
        // set before a decorator with a global key is asked.
        Agent.Enemy->CombatRoomReference = Room;
        Agent.Controller = Game.World()->SpawnActor<AAIController>();
        Agent.Controller->Possess(Agent.Enemy);
        // Tests that call a decorator directly pass this component as the owner without running a
        // tree. Its outer is the controller, which already possesses the enemy by then.
        Agent.Tree = NewObject<UBehaviorTreeComponent>(Agent.Controller);
        Agent.Tree->RegisterComponent();
        Agents.Add(Agent);
        return Agent;
    }

    // Selector [Sequence [Branch, Wait BranchSeconds] under the decorator, Wait 0.1]. The node
    // template is answered for setting up before the run.
    template <class T> T* MakeTree(double BranchSeconds, TFunction<void(T&)> SetUpDecorator = {})
    {
        FBehaviorTreeBuilder Builder;
        auto* Root = Builder.Root<UBTComposite_Selector>();
        auto* Branch = Builder.AddComposite<UBTComposite_Sequence>(Root);
        // The decorator lands on the child of Root added last, which is the sequence. Adding the
        // idle Wait before this line would put the decorator on the wrong branch.
        T* Decorator = Builder.AddDecorator<T>(Root);
        if (SetUpDecorator)
        {
            SetUpDecorator(*Decorator);
        }
        auto* Record = Builder.AddTask<UBTRecordingTestTask>(Branch);
        Record->NodeName = TEXT("Branch");
        // Success lets the sequence go on to its Wait, so the log entry marks the start of the
        // branch while the branch itself stays busy for BranchSeconds.
        Record->bSucceed = true;
        if (BranchSeconds > 0.0)
        {
            Builder.AddTask<UBTTask_Wait>(Branch)->WaitTime = float(BranchSeconds);
        }
        // When the decorator refuses, the selector falls through to this wait, and the decorator
        // is asked again once it ends. A branch can therefore start about 0.1 s after its lock is
        // over, which the 0.15 tolerances allow for.
        Builder.AddTask<UBTTask_Wait>(Root)->WaitTime = 0.1f;
        // Run starts whatever was built last, so MakeTree comes first. Enemies run after one
        // MakeTree share this asset and the decorator settings in it.
        Asset = Builder.Finish();
        return Decorator;
    }
    // An ASSERT inside a helper returns from the helper alone; the test records the failure and
    // carries on.
    void Run(const FAgent& Agent) { ASSERT_TRUE(Agent.Controller->RunBehaviorTree(Asset)); }

    // The world times of the branch starts during the next Seconds.
    TArray<double> StartsDuring(double Seconds)
    {
        TArray<double> Starts;
        const double End = Game.World()->GetTimeSeconds() + Seconds;
        // The small margin absorbs the rounding of summed 1/60 steps. Without it a sum that lands
        // a hair below End would cost one frame too many. Each call goes on from where the last
        // one stopped.
        while (Game.World()->GetTimeSeconds() < End - 1e-9)
        {
            const int32 Before = Log.Num();
            Game.Tick(Frame);
            // The branch holds the one recording task of the tree, so new entries need no filter
            // by name. Two starts within a frame would get the same time, that of the world after
            // the tick.
            for (int32 Index = Before; Index < Log.Num(); ++Index)
            {
                Starts.Add(Game.World()->GetTimeSeconds());
            }
        }
        return Starts;
    }
    // The wrapped form applies the node's inversion on top of its raw condition. A check is not a
    // mere query: a roll, for example, moves the miss streak held in Memory.
    bool Check(const UBTDecorator& Decorator, const FAgent& Agent, uint8* Memory)
    {
        return Decorator.WrappedCanExecute(*Agent.Tree, Memory);
    }
    template <class T> T* Make()
    {
        // The object belongs to no tree, so it is noted in Garbage and released by the fixture's
        // destructor.
        T* Made = NewObject<T>();
        Garbage.Add(Made);
        return Made;
    }

    // Members are destroyed in reverse order, so the world outlives the rest. ScopedLog refers to
    // Log and must stay declared after it.
    FEngineTestFixture Game;
    FEventLog Log;
    FScopedBTTestLog ScopedLog{Log};
    TArray<FAgent> Agents;
    UBehaviorTree* Asset = nullptr;
    TArray<UObject*> Garbage;

public:
    // The destructor body runs before the members go, so the objects are marked while Game still
    // exists.
    ~PacingDecoratorsTest() override
    {
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }
};
} // namespace

// With a chance of 20 and an increment of 10, the chance before a roll is 20 + 10 x misses. A
// fixed draw of about 45 thus fails at 20, 30 and 40 and passes at 50, which clears the streak.
TEST_F(PacingDecoratorsTest, TheRollRampsAfterEachMissAndFallsBackAfterAPass)
{
    const FAgent Agent = Spawn();
    UBTDRandom* Random = Make<UBTDRandom>();
    Random->Chance = 20.0f;
    Random->Increment = 10.0f;
    // A decorator reads its state straight out of this buffer, so the buffer is aligned for any
    // plain struct and zeroed.
    alignas(16) uint8 Memory[16] = {};
    Random->InitializeMemory(*Agent.Tree, Memory, EBTMemoryInit::Initialize);
    const int32 Draw = DrawFor(45.0f);
    FMath::SetRandomGenerator([Draw]() { return Draw; });
    for (const float Expected : {20.0f, 30.0f, 40.0f})
    {
        // The chance is read before the check because the check adds the miss that raises it;
        // reading alone leaves the streak as it is.
        EXPECT_FLOAT_EQ(Random->GetEffectiveChance(*Agent.Tree, Memory), Expected);
        EXPECT_FALSE(Check(*Random, Agent, Memory)) << "45 misses " << Expected;
    }
    EXPECT_FLOAT_EQ(Random->GetEffectiveChance(*Agent.Tree, Memory), 50.0f) << "after three misses";
    EXPECT_TRUE(Check(*Random, Agent, Memory));
    EXPECT_FLOAT_EQ(Random->GetEffectiveChance(*Agent.Tree, Memory), 20.0f) << "back after a pass";

    struct FCase
    {
        float Chance;
        int32 Raw;
        bool bPasses;
    };
    // The comparison is strict. A raw 16383 is about 49.997 and passes 50, while 0x7FFF is about
    // 99.997 and so still passes 100.
    const FCase Ends[] = {
        {0.0f, 0, false},        // the smallest draw never passes a chance of 0
        {100.0f, 0x7FFF, true},  // the largest always passes 100
        {100.0f, 0xFFFF, true},  // only the low 15 bits count
        {50.0f, 16384, false},   // exactly 50 is not below 50
        {50.0f, 16383, true},
    };
    // Without a ramp each row stands alone. With the increment left at 10, the miss on 16384 would
    // lift the next chance to 60, and the last row would no longer test the edge at 50.
    Random->Increment = 0.0f;
    for (const FCase& Case : Ends)
    {
        Random->Chance = Case.Chance;
        FMath::SetRandomGenerator([Raw = Case.Raw]() { return Raw; });
        EXPECT_EQ(Check(*Random, Agent, Memory), Case.bPasses) << Case.Chance << " / " << Case.Raw;
    }
}

TEST_F(PacingDecoratorsTest, EnemiesOfOneRoomShareTheStreakOnlyUnderASetKey)
{
    AActor* Room = Game.World()->SpawnActor<AActor>();
    const FAgent First = Spawn(Room);
    const FAgent Second = Spawn(Room);
    // The third enemy gets a room actor of its own, so the same tag leads to a different state.
    const FAgent Elsewhere = Spawn(Game.World()->SpawnActor<AActor>());
    UBTDRandom* Random = Make<UBTDRandom>();
    Random->Chance = 20.0f;
    Random->Increment = 10.0f;
    Random->bUseGlobalKey = true;
    Random->GlobalKey = TAG_Test_PacingKey;
    alignas(16) uint8 MemoryA[16] = {};
    alignas(16) uint8 MemoryB[16] = {};
    alignas(16) uint8 MemoryC[16] = {};
    // About 99.002, above any chance reached in this test, so each check is a miss.
    const int32 Miss = DrawFor(99.0f);
    FMath::SetRandomGenerator([Miss]() { return Miss; });

    EXPECT_FALSE(Check(*Random, First, MemoryA));
    EXPECT_FALSE(Check(*Random, First, MemoryA));
    // Second has not rolled at all: its 40 is 20 plus the two misses of First, read from the
    // room's state and not from MemoryB.
    EXPECT_FLOAT_EQ(Random->GetEffectiveChance(*Second.Tree, MemoryB), 40.0f) << "the room's streak";
    EXPECT_FLOAT_EQ(Random->GetEffectiveChance(*Elsewhere.Tree, MemoryC), 20.0f) << "another room's key";
    USharedBehaviorKeySubsystem* Keys = USharedBehaviorKeySubsystem::Get(Game.World());
    ASSERT_NE(Keys, nullptr);
    EXPECT_EQ(Keys->FindOrAddState(Room, TAG_Test_PacingKey).FailStreak, 2);

    // The shared flag stays set, but an empty tag sends the streak back to node memory. The two
    // room misses were not written to MemoryA, so one more miss gives 30 and not 50.
    Random->GlobalKey = FGameplayTag();
    EXPECT_FALSE(Check(*Random, First, MemoryA));
    EXPECT_FLOAT_EQ(Random->GetEffectiveChance(*First.Tree, MemoryA), 30.0f) << "without a key: its own";
    EXPECT_FLOAT_EQ(Random->GetEffectiveChance(*Second.Tree, MemoryB), 20.0f);
}

TEST_F(PacingDecoratorsTest, ACooldownOfTwoRunsTwiceThenLocksAndAFreshOneIsClosedEarly)
{
    const FAgent Agent = Spawn();
    MakeTree<UBTDCustomCoolDown>(0.5,
                                 [](UBTDCustomCoolDown& D)
                                 {
                                     D.CoolDownTime = 5.0f;
                                     D.ExecutionCount = 2;
                                 });
    // Moving to world time 1 s first makes the windows below independent of how long the fixture
    // took to start.
    Game.AdvanceSeconds(1.0 - Game.World()->GetTimeSeconds());
    Run(Agent);
    // The window runs from 1.0 to 4.9 s and stops just short of the opening at 5 s.
    EXPECT_TRUE(StartsDuring(3.9).IsEmpty()) << "closed until the world has run 5 s";
    const TArray<double> Starts = StartsDuring(7.0);
    // The window reaches 11.9 s. Starts are due at 5.0, 5.5 and 11.0, and a fourth may follow near
    // 11.5, hence at least three.
    ASSERT_GE(Starts.Num(), 3);
    EXPECT_NEAR(Starts[0], 5.0, 0.05);
    EXPECT_NEAR(Starts[1], Starts[0] + 0.5, 0.05) << "the second run follows at once";
    EXPECT_NEAR(Starts[2], Starts[1] + 0.5 + 5.0, 0.15) << "then locked for 5 s after its end (to the idle re-check)";
}

TEST_F(PacingDecoratorsTest, TheCooldownDescribesItselfAndItsLock)
{
    UBTDCustomCoolDown* Cooldown = Make<UBTDCustomCoolDown>();
    EXPECT_EQ(Cooldown->GetStaticDescription(), TEXT("CustomCooldown: lock for 5.0s after execution and return Failed"));
    const FAgent Agent = Spawn();
    alignas(16) uint8 Memory[32] = {};
    Cooldown->InitializeMemory(*Agent.Tree, Memory, EBTMemoryInit::Initialize);
    Game.AdvanceSeconds(1.0 - Game.World()->GetTimeSeconds());
    EXPECT_FALSE(Check(*Cooldown, Agent, Memory)) << "closed at world time 1 s";
    TArray<FString> Values;
    Cooldown->DescribeRuntimeValues(*Agent.Tree, Memory, Values);
    ASSERT_EQ(Values.Num(), 1);
    // A fresh cooldown of 5 s has about 4 s left at world time 1 s. Comparing the prefix leaves
    // the fraction free to vary with the frame steps.
    EXPECT_TRUE(Values[0].StartsWith(TEXT("unlock in 4."))) << *Values[0];
}

TEST_F(PacingDecoratorsTest, FiveEnemiesOfARoomSpendOneBurstOfThree)
{
    AActor* Room = Game.World()->SpawnActor<AActor>();
    MakeTree<UBTDSimmer>(0.5,
                         [](UBTDSimmer& D)
                         {
                             D.CoolDownTime = 5.0f;
                             D.ExecutionCount = 3;
                             D.bUseGlobalKey = true;
                             D.GlobalKey = TAG_Test_PacingKey;
                         });
    TArray<FAgent> Room5;
    for (int32 Index = 0; Index < 5; ++Index)
    {
        Room5.Add(Spawn(Room));
    }
    Run(Room5[0]);
    // Runs start at about 0, 0.5 and 1.0 s and the last ends at 1.5 s. The remaining second shows
    // that no fourth follows.
    const TArray<double> Burst = StartsDuring(2.5);
    ASSERT_EQ(Burst.Num(), 3) << "the burst of three, spent by the first enemy";
    USharedBehaviorKeySubsystem* Keys = USharedBehaviorKeySubsystem::Get(Game.World());
    const SharedBehaviorKeyState& State = Keys->FindOrAddState(Room, TAG_Test_PacingKey);
    EXPECT_DOUBLE_EQ(State.Cooldown, 5.0) << "recorded on arming";
    // State is a reference to the live shared entry, which a later burst can arm again, so the
    // time is copied before the other enemies run.
    const double Armed = State.ArmedTime;
    EXPECT_NEAR(Armed, Burst[2] + 0.5, 0.05) << "armed when the third run ended";
    for (int32 Index = 1; Index < 5; ++Index)
    {
        Run(Room5[Index]);
    }
    // The window closes 0.1 s before the lock ends. The half second after it leaves room for the
    // unlock and for one idle wait.
    EXPECT_TRUE(StartsDuring(Armed + 4.9 - Game.World()->GetTimeSeconds()).IsEmpty())
        << "the other four, which never ran, are held with it";
    EXPECT_FALSE(StartsDuring(0.5).IsEmpty()) << "free again after the cooldown";
}

TEST_F(PacingDecoratorsTest, TheGateAdmitsCountPlusOneRunsThenClosesFromTheLastStart)
{
    const FAgent Agent = Spawn();
    MakeTree<UBTDGateCount>(0.5,
                            [](UBTDGateCount& D)
                            {
                                D.Count = 1;
                                D.Duration = 3.0f;
                            });
    Run(Agent);
    // Starts fall at about 0, 0.5 and 3.5 s. The fourth is due near 4.0 s, outside this window and
    // inside the next 0.7 s.
    const TArray<double> Starts = StartsDuring(3.9);
    ASSERT_EQ(Starts.Num(), 3);
    EXPECT_NEAR(Starts[1] - Starts[0], 0.5, 0.05);
    EXPECT_NEAR(Starts[2] - Starts[1], 3.0, 0.15) << "closed for 3 s from the second start";
    EXPECT_EQ(StartsDuring(0.7).Num(), 1) << "and the new window admits two again";
}

TEST_F(PacingDecoratorsTest, OncePerCombatCountsAnAbortedRunAndAResetEnemyRunsItAgain)
{
    const FAgent Agent = Spawn();
    // Ten seconds is longer than the whole test, so the branch can end here by an abort but not by
    // finishing.
    UBTDOncePerCombat* Once = MakeTree<UBTDOncePerCombat>(10.0);
    Run(Agent);
    EXPECT_EQ(StartsDuring(0.5).Num(), 1);
    const FName Key = Once->GetKeyName();
    EXPECT_TRUE(Key.ToString().EndsWith(*FString::Printf(TEXT("#%d"), int32(Once->GetExecutionIndex()))))
        << *Key.ToString();
    EXPECT_FALSE(Agent.Enemy->HasTagBeenUsedThisCombat(Key)) << "not yet: the branch still runs";
    Agent.Controller->GetBrainComponent()->StopLogic(TEXT("test"));
    // The abort is given a frame to be carried out before the mark is read.
    Game.TickFrames(1);
    EXPECT_TRUE(Agent.Enemy->HasTagBeenUsedThisCombat(Key)) << "an aborted run counts";
    Agent.Controller->GetBrainComponent()->StartLogic();
    EXPECT_TRUE(StartsDuring(1.0).IsEmpty());

    // The tree is not restarted: it is circling through the idle wait, asks the decorator again
    // and finds the mark cleared by the reset.
    Agent.Enemy->ResetCharacter();
    EXPECT_EQ(StartsDuring(0.5).Num(), 1) << "a reset enemy runs it again";

    // The key name was fixed by the first GetKeyName call, so a tag set later shows in the
    // description but does not move the mark to another name.
    Once->Key = TAG_Test_PacingKey;
    EXPECT_EQ(Once->GetKeyName(), Key) << "computed once and kept";
    EXPECT_EQ(Once->GetStaticDescription(), TEXT("Once per combat\nKey: AI.Test.PacingKey"));
}

TEST_F(PacingDecoratorsTest, Descriptions)
{
    UBTDRandom* Random = Make<UBTDRandom>();
    Random->Increment = 5.0f;
    Random->bUseGlobalKey = true;
    Random->GlobalKey = TAG_Test_PacingKey;
    UBTDSimmer* Simmer = Make<UBTDSimmer>();
    UBTDGateCount* Gate = Make<UBTDGateCount>();
    Gate->Duration = 2.25f;
    // Optional lines appear once their value is set: the plain roll prints its chance alone, the
    // one with an increment and a shared tag prints three lines.
    const TPair<UBTDecoratorBase*, FString> Cases[] = {
        {Make<UBTDRandom>(), TEXT("Chance: 50.000000")},
        {Random, TEXT("Chance: 50.000000\nIncrement: 5.000000\nShared key: AI.Test.PacingKey")},
        {Simmer, TEXT("Simmer for 5.0 seconds after execution and Cool down count 1")},
        {Gate, TEXT("Count: 1\nDuration: 2.25s")},
        {Make<UBTDOncePerCombat>(), TEXT("Once per combat")},
    };
    for (const auto& [Decorator, Expected] : Cases)
    {
        EXPECT_EQ(Decorator->GetStaticDescription(), Expected);
    }
}
