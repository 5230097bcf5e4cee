// The external montage tasks on the content minion (its graph enters the external-montage state on
// the play command) under an AI controller, ticked at 60 Hz: the variation bag, the time-out and
// the montage end, the damage-resolve result, the polled notify-state end, the state confirmation,
// the wait for cancel, the defend flag's holders, the restart of the same montage and the despawn.
#include "ExternalMontageTaskTestSupport.h"
#include "Feature/EnemyBehavior/Task/BTTPlayExternalMontage.h"

#include "Animation/AnimMontage.h"
#include "Feature/Character/NotifyStateEventName.h"
#include "Feature/Enemy/DACharacterFSM.h"
#include "Feature/Enemy/FSM/FSMAIActionStates.h"
#include "Math/UnrealMathUtility.h"
#include "NativeGameplayTags.h"

#include <gtest/gtest.h>

using ExternalMontageTaskTest::Frame;

namespace
{
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_ExternalMontageTest_Attack, "ExternalMontageTest.Attack");

// Every draw of the engine's random functions comes from Values in turn (the last one repeats).
class FFixedRandom
{
public:
    // The generator captures this object, so it must stay in place while draws are made and its
    // list must not be empty. It replaces a global, which the destructor resets; the tests
    // therefore give each generator a scope of its own.
    explicit FFixedRandom(TArray<int32> InValues) : Values(MoveTemp(InValues))
    {
        // Next counts on past the end of the list, and the Min holds the index at the last entry.
        FMath::SetRandomGenerator([this]() { return Values[FMath::Min(Next++, Values.Num() - 1)]; });
    }
    ~FFixedRandom() { FMath::ResetRandomGenerator(); }

private:
    TArray<int32> Values;
    int32 Next = 0;
};

// A seeded generator for the property checks (same draws on every run).
class FSeededRandom
{
public:
    explicit FSeededRandom(uint32 Seed) : State(Seed)
    {
        FMath::SetRandomGenerator(
            [this]()
            {
                // The unsigned state wraps at 2^32, which is defined behaviour and part of the
                // generator.
                State = State * 1103515245u + 12345u;
                // Takes bits 16 to 30, because the low bits of such a generator repeat quickly.
                // The result lies between 0 and 32767, the same range the fixed draws use. Seed 7,
                // for example, gives the state 3429651764 and so 19564 as its first draw.
                return static_cast<int32>((State >> 16) & 0x7FFF);
            });
    }
    ~FSeededRandom() { FMath::ResetRandomGenerator(); }

private:
    uint32 State;
};

class ExternalMontageTest : public FExternalMontageTaskTest
{
};

FString NameOf(const UAnimMontage* Montage)
{
    // A null selection becomes the text "none", so it can be joined and compared like a name.
    return Montage ? Montage->GetName() : FString(TEXT("none"));
}
} // namespace

TEST_F(ExternalMontageTest, TheVariationBagPlaysEachMontageOncePerCycleAndNeverOpensWithTheLastOne)
{
    UBTTPlayExternalMontage* Task = Game.Keep(NewObject<UBTTPlayExternalMontage>());
    UAnimMontage* A = Game.Keep(NewObject<UAnimMontage>(GetTransientPackage(), FName(TEXT("A"))));
    UAnimMontage* B = Game.Keep(NewObject<UAnimMontage>(GetTransientPackage(), FName(TEXT("B"))));
    UAnimMontage* C = Game.Keep(NewObject<UAnimMontage>(GetTransientPackage(), FName(TEXT("C"))));
    // The null entry must be skipped and the main montage C joins the bag, so a cycle has three
    // picks and not four.
    Task->MontageVariations = {A, nullptr, B};
    Task->AnimMontage = C;
    // Selecting takes a montage from the bag, and recording makes it the last one played. A refill
    // needs that record to avoid opening with the same montage, so a pick has to do both.
    auto Pick = [Task]()
    {
        UAnimMontage* Montage = Task->SelectMontage(true);
        Task->RecordPlayingMontage(Montage);
        return NameOf(Montage);
    };
    {
        // A refill swaps each position of the bag with the one its draw names (0 the first, 16384
        // the middle, 32767 the last): A C B, then B A C. The second cycle would open with B, the
        // montage that ended the first: B comes one pick later.
        FFixedRandom Random({0, 32767, 32767, 16384, 16384, 32767});
        // Starting from A B C, the draws 0, 32767, 32767 swap the first with itself, the second
        // with the last and the last with itself, which gives A C B. The draws 16384, 16384, 32767
        // swap the first with the middle and leave the rest, which gives B A C; B had just played,
        // so A moves ahead of it.
        TArray<FString> Picks;
        for (int32 Index = 0; Index < 6; ++Index)
        {
            Picks.Add(Pick());
        }
        EXPECT_EQ(FString::Join(Picks, TEXT(" ")), TEXT("A C B A B C"));
    }
    {
        FSeededRandom Random(7);
        // The six picks above were two whole cycles, so these sixty start on a fresh one and
        // divide evenly into twenty groups of three.
        TArray<FString> Picks;
        for (int32 Index = 0; Index < 60; ++Index)
        {
            Picks.Add(Pick());
        }
        for (int32 Cycle = 0; Cycle < 20; ++Cycle)
        {
            TSet<FString> Seen{Picks[Cycle * 3], Picks[Cycle * 3 + 1], Picks[Cycle * 3 + 2]};
            EXPECT_EQ(Seen.Num(), 3) << "cycle " << Cycle << " plays each montage once";
        }
        // The comparison also runs across the cycle borders, for instance from pick 2 to pick 3,
        // where only the rule about the opening montage prevents a repeat.
        for (int32 Index = 1; Index < Picks.Num(); ++Index)
        {
            EXPECT_NE(Picks[Index], Picks[Index - 1]) << "pick " << Index << " repeats the one before";
        }
    }
    {
        // A selection that only looks (execute's) moves neither the bag nor the last played.
        FSeededRandom Random(3);
        UAnimMontage* Before = Task->GetLastPlayedVariation();
        for (int32 Index = 0; Index < 5; ++Index)
        {
            // Even a look has to return a montage, also here where the picks so far have just
            // completed a cycle.
            EXPECT_NE(Task->SelectMontage(false), nullptr);
        }
        EXPECT_EQ(Task->GetLastPlayedVariation(), Before);
    }
    {
        FSeededRandom Random(11);
        // Without the bag each pick is an independent draw from the variations alone: the null
        // entry is still skipped and C is left out. Sixty draws under a fixed seed bring up both A
        // and B.
        Task->bUniqueRandomVariation = false;
        TSet<FString> Seen;
        for (int32 Index = 0; Index < 60; ++Index)
        {
            Seen.Add(Pick());
        }
        EXPECT_TRUE(Seen.Num() == 2 && Seen.Contains(TEXT("A")) && Seen.Contains(TEXT("B")))
            << "without the bag the main montage never plays";
    }
}

TEST_F(ExternalMontageTest, InDataAssetModeTheAssetsPickStandsByIndexOrAtRandom)
{
    ASSERT_NE(Spawn(MinionGraph), nullptr);
    UDACharacterFSM* Data = Game.MakeMontageData(*Enemy);
    UAnimMontage* First = Game.MakeMontage(1.0f);
    UAnimMontage* Second = Game.MakeMontage(1.0f);
    // The order matters for the cases below: index 0 is First and index 1 is Second.
    Data->ExternalMontages.Add(TAG_ExternalMontageTest_Attack).DefaultMontages.Montages = {First, Second};

    struct FCase
    {
        bool bAtIndex;
        int32 Index;
        bool bVariations;
        // The montages that repeated draws have to bring up: one for a fixed pick, both for a
        // random one.
        TSet<UAnimMontage*> Expected;
    };
    // Index 1 is valid and gives Second each time. Index 5 lies outside the list of two and falls
    // back to a random pick, and with bAtIndex false the index is ignored.
    const FCase Cases[] = {
        {true, 1, false, {Second}},
        {true, 0, true, {nullptr}}, // a variation pool replaces the asset's pick (filled in below)
        {true, 5, false, {First, Second}},
        {false, 0, false, {First, Second}},
    };
    // The task is run once without a montage because nothing else here connects it with the enemy
    // and its data asset. After that the cases call SelectMontage on it directly.
    UBTTPlayExternalMontage* Task = Run<UBTTPlayExternalMontage>(
        [](UBTTPlayExternalMontage& Each) { Each.AnimMontage = nullptr; });
    ASSERT_NE(Task, nullptr);
    Game.Fixture().TickFrames(1);
    UAnimMontage* Variation = Game.MakeMontage(1.0f);
    FSeededRandom Random(5);
    for (const FCase& Case : Cases)
    {
        // One task serves all the cases, so the fields a case depends on are set again each time
        // and the variations of the one before are emptied.
        Task->bAnimFromDA = true;
        Task->AnimGameplayTag = TAG_ExternalMontageTest_Attack;
        Task->bGetAnimAtIndex = Case.bAtIndex;
        Task->AnimIndex = Case.Index;
        Task->MontageVariations.Reset();
        if (Case.bVariations)
        {
            Task->MontageVariations = {Variation};
        }
        TSet<UAnimMontage*> Expected = Case.bVariations ? TSet<UAnimMontage*>{Variation} : Case.Expected;
        TSet<UAnimMontage*> Seen;
        // Forty draws let a choice between two montages show both, and the fixed seed makes the
        // outcome the same on each run.
        for (int32 Draw = 0; Draw < 40; ++Draw)
        {
            Seen.Add(Task->SelectMontage(true));
        }
        // Equal sizes plus every expected montage seen means the sets are equal, so an unexpected
        // extra pick fails as well as a missing one.
        bool bSame = Seen.Num() == Expected.Num();
        for (UAnimMontage* Each : Expected)
        {
            bSame = bSame && Seen.Contains(Each);
        }
        EXPECT_TRUE(bSame) << "index " << Case.Index << (Case.bAtIndex ? " asked" : " not asked");
    }
    // The data-asset mode is still on from the loop. With the tag empty there is nothing to look
    // up, and the variations are emptied so that they cannot supply the pick either.
    Task->AnimGameplayTag = FGameplayTag();
    Task->MontageVariations.Reset();
    Task->AnimMontage = Variation;
    EXPECT_EQ(Task->SelectMontage(true), Variation) << "without a tag the task's own montage";
}

TEST_F(ExternalMontageTest, AMontageEndsTheTaskOnTheFirstTickAfterItAndTheMinionEntersTheStateAtOnce)
{
    ASSERT_NE(Spawn(MinionGraph), nullptr);
    EXPECT_FALSE(Game.Fixture().Log().Contains(TEXT("skipped"))) << "every state of the graph loads";
    UAnimMontage* Attack = Game.MakeMontage(2.0f);
    UBTTPlayExternalMontage* Task =
        Run<UBTTPlayExternalMontage>([Attack](UBTTPlayExternalMontage& Each) { Each.AnimMontage = Attack; });
    ASSERT_NE(Task, nullptr);
    int32 Frames = 0;
    // Five frames bound the wait, so a state that is never confirmed fails the check below and
    // does not hang the test.
    while (!Task->IsStateConfirmed() && Frames < 5)
    {
        Game.Fixture().Tick(Frame);
        ++Frames;
    }
    EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("PlayExternalMontage"));
    EXPECT_TRUE(Task->IsStateConfirmed()) << "confirmed at the first check, within the first tenth of a second";
    EXPECT_TRUE(Enemy->IsPlayingAnimMontage(Attack));
    EXPECT_EQ(Enemy->GetCurrentStateType(), EFSMAIStateType::Action);

    const double Seconds = TickUntilDone(3.0);
    EXPECT_EQ(Result(), TEXT("Succeeded"));
    // TickUntilDone counts from its own call, after the frames spent waiting for the confirmation.
    // The lower bound therefore sits two frames under the montage's 2.0 s.
    EXPECT_GE(Seconds, 2.0 - 2 * Frame);
    EXPECT_LE(Seconds, 2.0 + 2 * Frame);
    // The task has already ended here; one more tick lets the state machine act on the stop
    // command.
    Game.Fixture().TickFrames(1);
    EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Locomotion")) << "the stop command took it back";

    // A montage under a second ends with it, not at the state check near one second.
    UAnimMontage* Short = Game.MakeMontage(0.3f);
    Run<UBTTPlayExternalMontage>([Short](UBTTPlayExternalMontage& Each) { Each.AnimMontage = Short; });
    // Three frames at 60 Hz are 0.05 s, so the bound is 0.35 s, far from the check near one
    // second.
    EXPECT_LE(TickUntilDone(2.0), 0.3 + 3 * Frame);
    EXPECT_EQ(Result(), TEXT("Succeeded"));
}

TEST_F(ExternalMontageTest, TimeoutsAndResultsFollowTheModes)
{
    ASSERT_NE(Spawn(MinionGraph), nullptr);
    UAnimMontage* Attack = Game.MakeMontage(2.0f);
    struct FCase
    {
        const TCHAR* Name;
        // In seconds, with 0 for no time-out.
        float Timeout;
        EPlayExternalMontageSuccessMode Mode;
        bool bBlockedHit;
        // Seconds from the start to the expected end: 1.0 where the time-out comes first, 2.0
        // where the montage plays out.
        double EndsNear;
        const TCHAR* Expected;
    };
    // The value 1e-8 is above zero but must be treated like none; otherwise the task would end at
    // once and not with the montage at 2.0 s. The last two cases differ only in whether the wanted
    // hit arrives.
    const FCase Cases[] = {
        {TEXT("time-out"), 1.0f, EPlayExternalMontageSuccessMode::AlwaysSuccess, false, 1.0, TEXT("Failed")},
        {TEXT("time-out counted as success"), 1.0f, EPlayExternalMontageSuccessMode::AlwaysSuccessIncludingTimeout,
         false, 1.0, TEXT("Succeeded")},
        {TEXT("tiny time-out is none"), 1e-8f, EPlayExternalMontageSuccessMode::AlwaysSuccess, false, 2.0,
         TEXT("Succeeded")},
        {TEXT("blocked hit wanted, one came"), 0.0f, EPlayExternalMontageSuccessMode::SuccessOnDamageResolveTypes,
         true, 2.0, TEXT("Succeeded")},
        {TEXT("blocked hit wanted, none came"), 0.0f, EPlayExternalMontageSuccessMode::SuccessOnDamageResolveTypes,
         false, 2.0, TEXT("Failed")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        UBTTPlayExternalMontage* Task = Run<UBTTPlayExternalMontage>(
            [&](UBTTPlayExternalMontage& Each)
            {
                Each.AnimMontage = Attack;
                Each.Timeout = Case.Timeout;
                Each.SuccessMode = Case.Mode;
                // DamageResolveTypes is a bit mask in which the enum's value is the bit's
                // position. It is set in all the cases, yet the ones in the other modes succeed
                // without a blocked hit.
                Each.DamageResolveTypes = 1u << static_cast<uint32>(EDamageResolve::Blocked);
            });
        ASSERT_NE(Task, nullptr);
        Game.Fixture().TickFrames(3);
        if (Case.bBlockedHit)
        {
            DamageResult Blocked;
            Blocked.Resolve = EDamageResolve::Blocked;
            Enemy->OnEventDamageResult.Broadcast(Blocked);
            DamageResult Hit;
            Hit.Resolve = EDamageResolve::Hit;
            // A plain hit follows the blocked one to show that a later result outside the mask
            // does not undo the match.
            Enemy->OnEventDamageResult.Broadcast(Hit);
        }
        // The three frames ticked above are added back, because TickUntilDone counts only its own.
        const double Seconds = 3 * Frame + TickUntilDone(4.0);
        EXPECT_EQ(Result(), Case.Expected);
        EXPECT_NEAR(Seconds, Case.EndsNear, 3 * Frame);
        EXPECT_FALSE(Enemy->OnEventDamageResult.IsBound()) << "the finished task lets go of the hits";
        Game.Fixture().TickFrames(2);
    }
}

TEST_F(ExternalMontageTest, ANotifyStateEndIsPolledAndAShortOneIsMissed)
{
    ASSERT_NE(Spawn(MinionGraph), nullptr);
    UAnimMontage* Attack = Game.MakeMontage(2.0f);
    UNotifyStateEventName* Window = Game.Keep(NewObject<UNotifyStateEventName>());
    // The task's EndEventName below holds the same name, which is what links this window to it.
    Window->EventName = FName(TEXT("AttackDone"));
    UBTTPlayExternalMontage* Task = Run<UBTTPlayExternalMontage>(
        [Attack](UBTTPlayExternalMontage& Each)
        {
            Each.AnimMontage = Attack;
            Each.EndMode = EPlayExternalMontageEndMode::EndOnNotifyStateEventName;
            Each.EndEventName = FName(TEXT("AttackDone"));
        });
    ASSERT_NE(Task, nullptr);
    Game.Fixture().TickFrames(2);
    // The polling is tested only once the state is confirmed, so that a failed confirmation is not
    // mistaken for a missed notify.
    ASSERT_TRUE(Task->IsStateConfirmed());
    // Whether the coming tick polls: (int)(elapsed x 100) a multiple of 3 after it.
    auto NextTickPolls = [Task]()
    { return static_cast<int32>((Task->GetElapsedTime() + static_cast<float>(Frame)) * 100.0f) % 3 == 0; };

    int32 Missed = 0;
    while (Missed < 3)
    {
        // For example, 0.0333 s elapsed after the tick gives 3, a multiple of 3, so that tick
        // polls. 0.0833 s gives 8, so that one does not.
        const bool bPolls = NextTickPolls();
        if (!bPolls)
        {
            // The window is put straight into the enemy's list and not on the montage, which lets
            // the test choose the exact tick on which it is open.
            Enemy->Notifies.Add(Window); // a notify state that lasts this one tick
            ++Missed;
        }
        Game.Fixture().Tick(Frame);
        Enemy->Notifies.Remove(Window);
        ASSERT_EQ(Result(), TEXT("Running")) << "a notify state between two polls is missed";
    }
    // Runs on to the point where the coming tick is a polling one, so that the window added next
    // is there when the task looks.
    while (!NextTickPolls())
    {
        Game.Fixture().Tick(Frame);
    }
    Enemy->Notifies.Add(Window);
    // The first tick polls and sees the window; the second gives the tree time to take up the
    // result.
    Game.Fixture().TickFrames(2);
    Enemy->Notifies.Remove(Window);
    EXPECT_EQ(Result(), TEXT("Succeeded")) << "seen on a polling tick";
    // The montage lasts 2.0 s, so an end under one second can only come from the event.
    EXPECT_LT(Task->GetElapsedTime(), 1.0f);
}

TEST_F(ExternalMontageTest, AnEnemyThatNeverEntersTheStateFailsAtTheCheckNearOneSecond)
{
    // A graph of one state: the play command takes it nowhere.
    FSMGeneratedClassBuilder& Graph = Game.NewGraph();
    // The state has no transition to another, so the confirmation the task waits for never comes.
    Graph.Entry(Graph.AddState(TEXT("Locomotion"), Graph.Root(), UFSMAILocomotionState::StaticClass()));
    ASSERT_NE(Spawn(nullptr), nullptr);
    // Three seconds, so the montage cannot be what ends the task near one second.
    UAnimMontage* Attack = Game.MakeMontage(3.0f);
    UBTTPlayExternalMontage* Task =
        Run<UBTTPlayExternalMontage>([Attack](UBTTPlayExternalMontage& Each) { Each.AnimMontage = Attack; });
    ASSERT_NE(Task, nullptr);
    const double Seconds = TickUntilDone(3.0);
    EXPECT_EQ(Result(), TEXT("Failed"));
    EXPECT_GE(Seconds, 1.0 - Frame);
    EXPECT_LE(Seconds, 1.0 + 3 * Frame);
}

TEST_F(ExternalMontageTest, TheWaitForCancelStartsOnRecoveryAndTimesOut)
{
    ASSERT_NE(Spawn(MinionGraph), nullptr);
    // Ten seconds, longer than one whole pass takes, so the wait never ends through the current
    // montage running out.
    UAnimMontage* Current = Game.MakeMontage(10.0f);
    UAnimMontage* Next = Game.MakeMontage(1.0f);
    for (const bool bRecovers : {true, false})
    {
        SCOPED_TRACE(bRecovers ? "the current montage recovers" : "no cancel event comes");
        // A return above zero means the montage started. It is played anew in each pass, since the
        // pass before replaced it with Next.
        ASSERT_GT(Enemy->PlayAnimMontage(Current), 0.0f);
        UBTTPlayExternalMontage* Task = Run<UBTTPlayExternalMontage>(
            [Next](UBTTPlayExternalMontage& Each)
            {
                Each.AnimMontage = Next;
                Each.bWaitForAnimationCancel = true;
                // Another bit mask by enum value. With the end of the animation switched off as a
                // cancel below, recovery is the one event that can end the wait.
                Each.AnimationCancelMode = 1u << static_cast<uint32>(EAnimationCancelMode::CancelOnRecovery);
                Each.bIsCancelOnAnimationEnd = false;
            });
        ASSERT_NE(Task, nullptr);
        Game.Fixture().AdvanceSeconds(0.5);
        EXPECT_TRUE(Task->IsWaitingForCancel());
        EXPECT_TRUE(Enemy->IsPlayingAnimMontage(Current)) << "the current montage plays on";
        if (!bRecovers)
        {
            // The half second already waited is added. The total of 3.0 s is the task's own limit
            // on the wait, as nothing here sets one.
            const double Seconds = 0.5 + TickUntilDone(4.0);
            EXPECT_EQ(Result(), TEXT("Failed"));
            EXPECT_NEAR(Seconds, 3.0, 3 * Frame);
            // The handler is looked up by object and function name. Left bound, it would let a
            // later recovery call a task that has already failed.
            EXPECT_FALSE(Enemy->OnEventAnimationRecovery.Contains(
                Task, FName(TEXT("OnAnimationRecoveryWaitForCancelPreviousAnimation"))));
            continue;
        }
        Enemy->OnEventAnimationRecovery.Broadcast();
        // The recovery ends the wait, and within these three frames the task has to start its own
        // montage in place of the current one.
        Game.Fixture().TickFrames(3);
        EXPECT_FALSE(Task->IsWaitingForCancel());
        EXPECT_TRUE(Enemy->IsPlayingAnimMontage(Next));
        TickUntilDone(2.0);
        EXPECT_EQ(Result(), TEXT("Succeeded"));
        Game.Fixture().TickFrames(2);
    }
}

TEST_F(ExternalMontageTest, TheDefendFlagIsResetOnlyWhenItsLastHolderEnds)
{
    ASSERT_NE(Spawn(MinionGraph), nullptr);
    UAnimMontage* Attack = Game.MakeMontage(0.5f);
    for (const bool bOtherHolder : {true, false})
    {
        SCOPED_TRACE(bOtherHolder ? "another holder" : "the task alone");
        if (bOtherHolder)
        {
            // The test acts as a holder before the task starts, so the enemy then has two holders
            // and the task's end releases just one.
            Enemy->SetUseTemporaryDefendFlag(true);
        }
        UBTTPlayExternalMontage* Task = Run<UBTTPlayExternalMontage>(
            [Attack](UBTTPlayExternalMontage& Each)
            {
                Each.AnimMontage = Attack;
                Each.bCustomDefendFlagWhilePlaying = true;
                Each.DefendFlagWhilePlaying = ECharacterDefendFlag::Invulnerable;
            });
        ASSERT_NE(Task, nullptr);
        Game.Fixture().TickFrames(1);
        EXPECT_EQ(Enemy->GetTemporaryDefendFlag().DefendFlag, ECharacterDefendFlag::Invulnerable);
        EXPECT_TRUE(Enemy->IsUsingTemporaryDefendFlag());
        TickUntilDone(2.0);
        // With the other holder the flag stays in use after the task has ended; with the task
        // alone it is given up.
        EXPECT_EQ(Enemy->IsUsingTemporaryDefendFlag(), bOtherHolder);
        // The value follows the same rule: it stays Invulnerable while a holder remains and
        // returns to None with the last one.
        EXPECT_EQ(Enemy->GetTemporaryDefendFlag().DefendFlag,
                  bOtherHolder ? ECharacterDefendFlag::Invulnerable : ECharacterDefendFlag::None);
        if (bOtherHolder)
        {
            // Releases the test's own hold; otherwise the second pass would not have the task as
            // its sole holder.
            Enemy->SetUseTemporaryDefendFlag(false);
        }
        Game.Fixture().TickFrames(2);
    }
}

TEST_F(ExternalMontageTest, ARestartOfTheSameMontageDoesNotEndTheTaskAndAnAbortStopsTheState)
{
    ASSERT_NE(Spawn(MinionGraph), nullptr);
    UAnimMontage* Attack = Game.MakeMontage(1.0f);
    UBTTPlayExternalMontage* Task = Run<UBTTPlayExternalMontage>(
        [Attack](UBTTPlayExternalMontage& Each)
        {
            Each.AnimMontage = Attack;
            Each.bStopAnimationOnExit = true;
        });
    ASSERT_NE(Task, nullptr);
    Game.Fixture().AdvanceSeconds(0.5);
    ASSERT_GT(Enemy->PlayAnimMontage(Attack), 0.0f); // restarts it: the old instance is interrupted
    // The old instance reports an interrupted end during these frames. The task must not take it
    // for its own end, because the same montage is still playing in a new instance.
    Game.Fixture().TickFrames(3);
    EXPECT_EQ(Result(), TEXT("Running"));
    EXPECT_FALSE(Task->IsFinishRequested());

    // Stopping the brain aborts the running task, so this tests the exit path and not a normal
    // finish. The montage has about a second left, so its stopping comes from
    // bStopAnimationOnExit.
    Controller->GetBrainComponent()->StopLogic(TEXT("test"));
    Game.Fixture().TickFrames(2);
    EXPECT_FALSE(Enemy->IsPlayingAnimMontage(Attack)) << "stopped on exit";
    EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Locomotion"));
}

TEST_F(ExternalMontageTest, ANoMontageOrRefusedStartFollowsItsFlags)
{
    ASSERT_NE(Spawn(MinionGraph), nullptr);
    for (const bool bSucceed : {false, true})
    {
        // The flag is the only field set, so AnimMontage stays empty and the flag alone decides
        // between success and failure.
        Run<UBTTPlayExternalMontage>([bSucceed](UBTTPlayExternalMontage& Each) { Each.bSucceedIfNoMontage = bSucceed; });
        Game.Fixture().TickFrames(2);
        EXPECT_EQ(Result(), bSucceed ? TEXT("Succeeded") : TEXT("Failed")) << "no montage";
    }
    // Deferred to the current animation with nothing playing: no montage to ride.
    UAnimMontage* Attack = Game.MakeMontage(1.0f);
    Run<UBTTPlayExternalMontage>(
        [Attack](UBTTPlayExternalMontage& Each)
        {
            Each.AnimMontage = Attack;
            // In this mode the task rides on whatever the enemy is already playing and does not
            // start its own. With nothing playing it fails even though AnimMontage is set.
            Each.bDeferToCurrentAnimation = true;
        });
    Game.Fixture().TickFrames(2);
    EXPECT_EQ(Result(), TEXT("Failed"));
}

TEST_F(ExternalMontageTest, ADespawnPutsTheEnemyHomeAndClearsItsTargetOnEveryEnd)
{
    ASSERT_NE(Spawn(MinionGraph), nullptr);
    // Taken from the default transform before the enemy is moved, so both passes compare with the
    // same spot.
    const FVector Home = Enemy->GetDefaultTransform().GetLocation();
    UAnimMontage* Leave = Game.MakeMontage(0.5f);
    for (const bool bAbort : {false, true})
    {
        SCOPED_TRACE(bAbort ? "aborted" : "played out");
        // Each pass starts 500 units from home and with a target, so the return and the cleared
        // target are real changes and not leftovers of the pass before.
        Enemy->SetActorLocation(Home + FVector(500.0, 0.0, 0.0));
        Game.SpawnTarget(*Enemy, FVector(800.0, 0.0, 0.0));
        UBTTDespawn* Task = Run<UBTTDespawn>([Leave](UBTTDespawn& Each) { Each.AnimMontage = Leave; });
        ASSERT_NE(Task, nullptr);
        Game.Fixture().TickFrames(2);
        EXPECT_FALSE(Enemy->bIsPerceptionActive) << "perception off while it plays";
        if (bAbort)
        {
            // The abort comes two frames into the half-second montage, so the task has to restore
            // the enemy on its way out and not at the montage's end.
            Controller->GetBrainComponent()->StopLogic(TEXT("test"));
            Game.Fixture().TickFrames(1);
        }
        else
        {
            TickUntilDone(2.0);
            EXPECT_EQ(Result(), TEXT("Succeeded"));
        }
        // These checks stand outside the branch because both ends must leave the same state:
        // perception on again, the enemy within one unit of home and no target.
        EXPECT_TRUE(Enemy->bIsPerceptionActive);
        EXPECT_TRUE(Enemy->GetActorLocation().Equals(Home, 1.0));
        EXPECT_EQ(Enemy->GetAttackingTarget(), nullptr);
    }
}
