// The wait for the animation cancel run by an enemy's tree on the engine loop's clock: the time-out,
// cancelling at any time, the loop flag, the recovery and event notifies by mode, and a run ended
// before its montage-end binding was made leaving none behind.
#include "Feature/EnemyBehavior/Task/BTTWaitForAnimationCancel.h"

#include "BehaviorTree/Blackboard/BlackboardKeyType_Bool.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "EnemyTaskTreeTestSupport.h"
#include "Feature/CombatNotify/Event/NotifyEventName.h"
#include "Feature/EnemyBehavior/Task/BTTPlayExternalMontageBase.h"

#include <gtest/gtest.h>

namespace
{
const FName LoopKey(TEXT("Looping"));

// Adds the looping key to the shared tree fixture. The key is in the blackboard data before a tree
// runs, so the wait can find it by name.
class WaitForAnimationCancelRunTest : public FEnemyTaskTreeTest
{
protected:
    void SetUp() override
    {
        FEnemyTaskTreeTest::SetUp();
        Blackboard->AddKey<UBlackboardKeyType_Bool>(LoopKey);
    }
    UBTTWaitForAnimationCancel* Wait(TFunction<void(UBTTWaitForAnimationCancel&)> SetUpTask = {})
    {
        return Run<UBTTWaitForAnimationCancel>(
            [SetUpTask](UBTTWaitForAnimationCancel& Task)
            {
                // Set before the test's own changes, so each wait reads the same key unless a test
                // picks another.
                Task.BlackboardLoopingKey.SelectedKeyName = LoopKey;
                if (SetUpTask)
                {
                    SetUpTask(Task);
                }
            });
    }
    // AnimationCancelMode is a mask, so a mode's value is a bit position: a mode with value 2
    // gives 1 << 2 = 4.
    static int32 Bit(EAnimationCancelMode Mode) { return 1 << int32(Mode); }
};
} // namespace

TEST_F(WaitForAnimationCancelRunTest, WithTheDefaultsItTimesOutAfterThreeSeconds)
{
    UBTTWaitForAnimationCancel* Task = Wait();
    // Stops just short of the three seconds, so the wait must still be running.
    TickUntilDone(2.9);
    EXPECT_EQ(Result(), TEXT("Running"));
    EXPECT_GT(Task->GetElapsedTime(), 2.8f);
    // Carries the wait past its limit. An elapsed time near zero afterwards can only come from a
    // new run, as the old one had passed 2.8 s.
    Game.TickFrames(12);
    // Ended Aborted, the run returns to the root and the tree runs the wait afresh.
    EXPECT_LT(Task->GetElapsedTime(), 0.2f);
}

TEST_F(WaitForAnimationCancelRunTest, CancelAnyTimeTheLoopFlagAndTheLatchEndIt)
{
    Wait([](UBTTWaitForAnimationCancel& Task)
         { Task.AnimationCancelMode = Bit(EAnimationCancelMode::CancelAnyTime); });
    EXPECT_LT(TickUntilDone(1.0), 0.1) << "on its first tick";
    EXPECT_EQ(Result(), TEXT("Succeeded"));
    Abort();

    Wait();
    Game.TickFrames(3);
    EXPECT_EQ(Result(), TEXT("Running"));
    // Raised while the wait is already running, which shows that the flag is read as it goes on
    // and not just at the start.
    Tree->GetBlackboardComponent()->SetValueAsBool(LoopKey, true);
    Game.TickFrames(2);
    EXPECT_EQ(Result(), TEXT("Succeeded")) << "the loop flag";
    Abort();
    // Left at true, the flag would end the next wait before its notify was sent.
    Tree->GetBlackboardComponent()->SetValueAsBool(LoopKey, false);

    UBTTWaitForAnimationCancel* Named = Wait(
        [](UBTTWaitForAnimationCancel& Task)
        {
            Task.AnimationCancelMode = Bit(EAnimationCancelMode::CancelOnNotifyEventName);
            Task.CancelEventName = FName(TEXT("Cancel"));
        });
    auto* Other = Keep(NewObject<UNotifyEventName>());
    Other->EventName = FName(TEXT("Step"));
    auto* Cancel = Keep(NewObject<UNotifyEventName>());
    Cancel->EventName = FName(TEXT("Cancel"));
    // The event name does not match CancelEventName, so it must not set the latch.
    Enemy->OnAnimNotifyTriggered.Broadcast(Other);
    Enemy->OnEventAnimationRecovery.Broadcast(); // not this run's mode
    Game.TickFrames(2);
    EXPECT_EQ(Result(), TEXT("Running"));
    Enemy->OnAnimNotifyTriggered.Broadcast(Cancel);
    // The matching notify sets the latch during the broadcast itself; the task then finishes on a
    // following tick.
    EXPECT_TRUE(Named->IsCancelAllowed());
    Game.TickFrames(2);
    EXPECT_EQ(Result(), TEXT("Succeeded"));
}

TEST_F(WaitForAnimationCancelRunTest, ARunEndedBeforeItsMontageEndBindingLeavesNone)
{
    UAnimMontage* Montage = MakeMontage(2.0f);
    UAnimInstance* AnimInstance = Enemy->GetMesh()->GetAnimInstance();
    // Other listeners may already be bound, so the test compares against this count instead of
    // zero.
    const int32 Before = AnimInstance->OnMontageEnded.GetBindings().Num();
    UBTTWaitForAnimationCancel* Task =
        Wait([](UBTTWaitForAnimationCancel& T)
             { T.AnimationCancelMode = Bit(EAnimationCancelMode::CancelAnyTime); });
    // The wait ends on its first tick, well before the 0.1 s after which it would bind to the
    // montage end.
    TickUntilDone(0.05);
    EXPECT_EQ(Result(), TEXT("Succeeded"));
    // Long enough for that timer to have fired, had it survived the run.
    Game.AdvanceSeconds(0.3);
    EXPECT_EQ(AnimInstance->OnMontageEnded.GetBindings().Num(), Before)
        << "the 0.1 s timer went with the run";
    Enemy->PlayAnimMontage(Montage);
    AnimInstance->Montage_Stop(0.0f, Montage);
    Game.TickFrames(1);
    // Even a real montage end must not reach the finished task.
    EXPECT_FALSE(Task->HasAnimationEnded());
}
