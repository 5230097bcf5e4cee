/*
 * Drives a timer manager by hand with fixed time steps and checks when callbacks run, what handles
 * answer, and what clearing, pausing or losing an owner does. A table of cases covers rate,
 * looping and first delay through RunTimerCase, and the tests after it take one behaviour each.
 * Most build their own manager, so no timer passes from one test to the next; the last one uses
 * the manager of a running world.
 */
#include "EngineTestTypes.h"

#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "TimerManager.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// One row of the timing table. The rows rely on two rules for FirstDelay: a negative value means
// that the first call waits a full Rate, and 0 means that it comes at the first tick.
struct FTimerCase
{
    const char* Name;
    float Rate;
    bool bLoop;
    float FirstDelay;
    double Step;
    int32 Frames;
    int32 ExpectedCalls; // of each timer
    int32 Timers = 1;    // set one after another, all alike
};

// The timers called, by the order in which they were set, one entry per call.
std::vector<int32> RunTimerCase(const FTimerCase& Case, TArray<FTimerHandle>& OutHandles,
                                FTimerManager& Timers)
{
    // The callbacks keep a reference to this local, so the manager must not be ticked once the
    // function has returned. The caller just looks at the handles after that.
    std::vector<int32> Calls;
    OutHandles.SetNum(Case.Timers);
    for (int32 Index = 0; Index < Case.Timers; ++Index)
    {
        Timers.SetTimer(
            OutHandles[Index], [&Calls, Index] { Calls.push_back(Index); }, Case.Rate, Case.bLoop,
            Case.FirstDelay);
    }
    for (int32 Frame = 0; Frame < Case.Frames; ++Frame)
    {
        Timers.Tick(Case.Step);
    }
    return Calls;
}
} // namespace

TEST(TimerManager, RateLoopAndFirstDelayDecideWhenCallsCome)
{
    // Calls are counted over Step times Frames. First delay 0.5 with rate 1 over 10 steps of 0.25
    // runs to 2.5 s and calls at 0.5, 1.5 and 2.5, so 3 times. First delay 2 with rate 0.5 calls
    // at 2.0 and 2.5, so twice. In the catch-up row 0.1f lies a hair above 0.1, so the tenth call
    // falls due a hair after 1.0 and must still come.
    const FTimerCase Cases[] = {
        {"one-shot before its rate", 1.0f, false, -1.0f, 0.25, 3, 0},
        {"one-shot at its rate", 1.0f, false, -1.0f, 0.25, 4, 1},
        {"one-shot never repeats", 1.0f, false, -1.0f, 0.25, 12, 1},
        {"loop every rate", 1.0f, true, -1.0f, 0.25, 12, 3},
        {"loop with shorter first delay, first call", 1.0f, true, 0.5f, 0.25, 2, 1},
        {"loop with shorter first delay, then every rate", 1.0f, true, 0.5f, 0.25, 10, 3},
        {"loop with longer first delay", 0.5f, true, 2.0f, 0.25, 10, 2},
        {"first delay zero calls at the first tick", 1.0f, false, 0.0f, 0.25, 1, 1},
        {"loop catches up once per missed period", 0.1f, true, -1.0f, 1.0, 1, 10},
        {"sixty frame steps make one second", 1.0f, true, -1.0f, 1.0 / 60.0, 60, 1},
        {"zero rate sets nothing", 0.0f, true, -1.0f, 0.25, 8, 0},
        {"negative rate sets nothing", -1.0f, false, -1.0f, 0.25, 8, 0},
        {"timers due together fire in the order they were set", 1.0f, true, -1.0f, 0.5, 4, 2, 5},
    };
    for (const FTimerCase& Case : Cases)
    {
        FTimerManager Timers;
        TArray<FTimerHandle> Handles;
        std::vector<int32> Expected;
        // Builds whole rounds: 2 calls of 5 timers give 0 1 2 3 4 0 1 2 3 4. Timers that fire in
        // another order within a round fail the comparison.
        for (int32 Call = 0; Call < Case.ExpectedCalls; ++Call)
        {
            for (int32 Index = 0; Index < Case.Timers; ++Index)
            {
                Expected.push_back(Index);
            }
        }
        EXPECT_EQ(RunTimerCase(Case, Handles, Timers), Expected) << Case.Name;
        for (const FTimerHandle& Handle : Handles)
        {
            // A rate of zero or less leaves the handle invalid. A one-shot that has already fired
            // still has a valid handle, so validity does not mean that the timer is running.
            EXPECT_EQ(Handle.IsValid(), Case.Rate > 0.0f) << Case.Name;
        }
    }
}

TEST(TimerManager, TimerClearedInsideItsOwnCallbackIsNotCalledAgain)
{
    FTimerManager Timers;
    FTimerHandle Handle;
    int32 Calls = 0;
    Timers.SetTimer(
        Handle,
        [&]
        {
            ++Calls;
            EXPECT_TRUE(Timers.IsTimerActive(Handle)) << "still active while its call runs";
            Timers.ClearTimer(Handle);
        },
        0.1f, true);
    // One long frame would call a loop ten times; the clear stops it after the
    // first.
    Timers.Tick(1.0);
    // The second tick shows that the cleared loop does not come back later. ClearTimer also resets
    // the handle it is given, unlike a one-shot that simply runs out.
    Timers.Tick(1.0);
    EXPECT_EQ(Calls, 1);
    EXPECT_FALSE(Handle.IsValid());
    EXPECT_EQ(Timers.GetNumTimers(), 0);
}

TEST(TimerManager, TimerResetInsideItsOwnCallbackKeepsOnlyTheNewOne)
{
    FTimerManager Timers;
    FTimerHandle Handle;
    int32 Calls = 0;
    TFunction<void()> Rearm;
    Rearm = [&]
    {
        ++Calls;
        // MoveTemp would empty Rearm, which is needed again at the next call, so a copy is handed
        // over. The function refers to itself by reference and must live as long as the timers
        // that call it.
        TFunction<void()> Copy = Rearm;
        Timers.SetTimer(Handle, MoveTemp(Copy), 0.5f, false);
        EXPECT_TRUE(Timers.IsTimerPending(Handle)) << "set during the tick: counts from the next one";
    };
    TFunction<void()> First = Rearm;
    Timers.SetTimer(Handle, MoveTemp(First), 0.5f, false);
    Timers.Tick(0.5);
    EXPECT_EQ(Calls, 1);
    // Ten seconds are far more than the 0.5 s rate, yet there is one call: the timer is a
    // one-shot, and the one set during this tick waits for the next. That waiting timer is the 1
    // counted below.
    Timers.Tick(10.0);
    EXPECT_EQ(Calls, 2) << "the re-armed timer waits for the tick after the one that set it";
    EXPECT_EQ(Timers.GetNumTimers(), 1);
}

TEST(TimerManager, StaleHandleAnswersNoTimerAndDoesNotReachTheSlotsNextTimer)
{
    FTimerManager Timers;
    FTimerHandle First;
    Timers.SetTimer(
        First, [] {}, 0.5f, false);
    // Fires the one-shot, which ends the timer while First keeps its value. Such a handle is
    // answered like one that never had a timer, with -1 for the remaining time.
    Timers.Tick(0.5);
    EXPECT_TRUE(First.IsValid()) << "the handle value stays";
    EXPECT_FALSE(Timers.IsTimerActive(First));
    EXPECT_FALSE(Timers.TimerExists(First));
    EXPECT_FLOAT_EQ(Timers.GetTimerRemaining(First), -1.0f);

    FTimerHandle Second;
    int32 SecondCalls = 0;
    Timers.SetTimer(
        Second, [&SecondCalls] { ++SecondCalls; }, 1.0f, false);
    // Clears and pauses through the old handle on purpose. If either call reached Second, the tick
    // below would not count its call.
    Timers.ClearTimer(First);
    Timers.PauseTimer(First);
    EXPECT_TRUE(Timers.IsTimerActive(Second)) << "the stale handle must not touch the timer in its old slot";
    Timers.Tick(1.0);
    EXPECT_EQ(SecondCalls, 1);
}

TEST(TimerManager, TimerOfAnObjectThatIsGoneIsDroppedWithoutACall)
{
    FTimerManager Timers;
    UEngineTestLatentTarget* Owner = NewObject<UEngineTestLatentTarget>();
    FTimerHandle Handle;
    int32 Calls = 0;
    // The weak lambda ties the timer to Owner. It loops, so it would be due again at the second
    // 0.5 s tick if Owner were still valid; marking Owner as garbage is enough to end it.
    Timers.SetTimer(Handle, FTimerDelegate::CreateWeakLambda(Owner, [&Calls] { ++Calls; }), 0.5f, true);
    Timers.Tick(0.5);
    EXPECT_EQ(Calls, 1);
    Owner->MarkAsGarbage();
    Timers.Tick(0.5);
    EXPECT_EQ(Calls, 1);
    EXPECT_FALSE(Timers.TimerExists(Handle));
}

TEST(TimerManager, ClearAllTimersForObjectLeavesOtherTimers)
{
    FTimerManager Timers;
    UEngineTestLatentTarget* Owner = NewObject<UEngineTestLatentTarget>();
    FTimerHandle Owned1;
    FTimerHandle Owned2;
    FTimerHandle Other;
    Timers.SetTimer(Owned1, FTimerDelegate::CreateWeakLambda(Owner, [] {}), 1.0f, true);
    Timers.SetTimer(Owned2, FTimerDelegate::CreateWeakLambda(Owner, [] {}), 2.0f, false);
    // A plain lambda belongs to no object, so clearing by Owner must leave it. The two owned
    // timers are a loop and a one-shot, which covers both kinds.
    Timers.SetTimer(
        Other, [] {}, 1.0f, true);
    Timers.ClearAllTimersForObject(Owner);
    EXPECT_FALSE(Timers.TimerExists(Owned1));
    EXPECT_FALSE(Timers.TimerExists(Owned2));
    EXPECT_TRUE(Timers.TimerExists(Other));
}

TEST(TimerManager, PausedTimerKeepsItsRemainingTime)
{
    FTimerManager Timers;
    FTimerHandle Handle;
    int32 Calls = 0;
    Timers.SetTimer(
        Handle, [&Calls] { ++Calls; }, 1.0f, false);
    // A quarter second is used up, leaving 0.75. The five paused seconds count for nothing, and
    // after the pause 0.5 is too little while another 0.25 completes the second.
    Timers.Tick(0.25);
    Timers.PauseTimer(Handle);
    EXPECT_TRUE(Timers.IsTimerPaused(Handle));
    EXPECT_FALSE(Timers.IsTimerActive(Handle));
    Timers.Tick(5.0);
    EXPECT_EQ(Calls, 0);
    EXPECT_FLOAT_EQ(Timers.GetTimerRemaining(Handle), 0.75f);
    EXPECT_FLOAT_EQ(Timers.GetTimerElapsed(Handle), 0.25f);
    Timers.UnPauseTimer(Handle);
    Timers.Tick(0.5);
    EXPECT_EQ(Calls, 0);
    Timers.Tick(0.25);
    EXPECT_EQ(Calls, 1);
}

TEST(TimerManager, QueriesDescribeAnActiveTimer)
{
    FTimerManager Timers;
    FTimerHandle Handle;
    Timers.SetTimer(
        Handle, [] {}, 2.0f, true);
    Timers.Tick(0.5);
    EXPECT_FLOAT_EQ(Timers.GetTimerRate(Handle), 2.0f);
    EXPECT_FLOAT_EQ(Timers.GetTimerElapsed(Handle), 0.5f);
    EXPECT_FLOAT_EQ(Timers.GetTimerRemaining(Handle), 1.5f);
    EXPECT_FALSE(Timers.IsTimerPending(Handle));
    // A handle that was never set is invalid, and queries about it answer -1, as they do for a
    // timer that has ended.
    FTimerHandle Never;
    EXPECT_FALSE(Never.IsValid());
    EXPECT_FLOAT_EQ(Timers.GetTimerRate(Never), -1.0f);
}

TEST(TimerManager, NextTickTimerCallsOnceAtTheNextTick)
{
    FTimerManager Timers;
    int32 Calls = 0;
    const FTimerHandle Handle = Timers.SetTimerForNextTick([&Calls] { ++Calls; });
    EXPECT_TRUE(Timers.IsTimerActive(Handle));
    Timers.Tick(1.0 / 60.0);
    // The second tick is there to show that the timer does not repeat.
    Timers.Tick(1.0 / 60.0);
    EXPECT_EQ(Calls, 1);
}

TEST(TimerManager, MemberFunctionTimerCallsItsObject)
{
    FTimerManager Timers;
    UEngineTestLatentTarget* Target = NewObject<UEngineTestLatentTarget>();
    FTimerHandle Handle;
    // The 7 is stored with the delegate and handed to the method when the timer fires, where the
    // target records it.
    Timers.SetTimer(Handle, FTimerDelegate::CreateUObject(Target, &UEngineTestLatentTarget::OnLatentDone, 7),
                    1.0f, false);
    Timers.Tick(1.0);
    ASSERT_EQ(Target->Linkages.Num(), 1);
    EXPECT_EQ(Target->Linkages[0], 7);
}

TEST(TimerManager, WorldTimersRunOnDilatedWorldTime)
{
    FEngineTestFixture Game;
    UWorld* World = Game.World();
    int32 Calls = 0;
    FTimerHandle Handle;
    World->GetTimerManager().SetTimer(
        Handle, [&Calls] { ++Calls; }, 1.0f, false);
    UGameplayStatics::SetGlobalTimeDilation(World, 0.5f);
    // At half speed 1.5 real seconds are 0.75 world seconds, short of the 1 s rate. The next 0.5
    // adds 0.25 and reaches it.
    Game.AdvanceSeconds(1.5);
    EXPECT_EQ(Calls, 0);
    Game.AdvanceSeconds(0.5);
    EXPECT_EQ(Calls, 1);
}
