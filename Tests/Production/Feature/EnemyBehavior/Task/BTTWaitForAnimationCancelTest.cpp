/*
 * Drives the wait task directly, without a behavior tree: SetUp creates an enemy with an anim
 * instance and starts the task's watch on it, and the tests then broadcast window changes or play
 * and stop montages. The task answers through two latches, IsCancelAllowed for the cancel window
 * and HasAnimationEnded for the montage end. The watch has to be in place before a window is
 * reported, and the montage-end listener is bound only some time after StartWaiting, so the order
 * of calls and the time between them decide what the task sees.
 */
#include "Feature/EnemyBehavior/Task/BTTWaitForAnimationCancel.h"
#include "Feature/Enemy/CharacterAIBase.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
class AAnimationCancelTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(AAnimationCancelTestEnemy, ACharacterAIBase)
};

// An enemy with an anim instance, two montages of two seconds and a wait task watching it.
class BTTWaitForAnimationCancelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Enemy = Game.World()->SpawnActor<AAnimationCancelTestEnemy>();
        ASSERT_NE(Enemy, nullptr);
        // Montages play on the mesh's anim instance, so one has to exist before a test can play or
        // stop anything.
        Enemy->GetMesh()->SetAnimInstanceClass(UAnimInstance::StaticClass());
        ASSERT_NE(Enemy->GetMesh()->GetAnimInstance(), nullptr);
        Attack = MakeMontage(TEXT("Attack"));
        Other = MakeMontage(TEXT("Other"));
        Task = NewObject<UBTTWaitForAnimationCancel>();
        Task->WatchAnimationCancelWindow(Enemy);
    }
    void TearDown() override
    {
        Task->MarkAsGarbage();
        Attack->MarkAsGarbage();
        Other->MarkAsGarbage();
    }
    UAnimMontage* MakeMontage(const TCHAR* Name)
    {
        UAnimMontage* Montage = NewObject<UAnimMontage>(Enemy, FName(Name));
        Montage->SequenceLength = 2.0f;
        // A section at time zero gives the montage a place to start playing from.
        Montage->AddSection(FName(TEXT("Default")), 0.0f);
        return Montage;
    }
    void Window(bool bOpen) { Enemy->OnAnimationCancelWindowChanged.Broadcast(bOpen); }

    FEngineTestFixture Game;
    AAnimationCancelTestEnemy* Enemy = nullptr;
    UAnimMontage* Attack = nullptr;
    UAnimMontage* Other = nullptr;
    UBTTWaitForAnimationCancel* Task = nullptr;
};
} // namespace

IMPLEMENT_CLASS(AAnimationCancelTestEnemy, "/Script/ProductionTests") {}

TEST_F(BTTWaitForAnimationCancelTest, WithoutAMontageTheLatchFollowsTheWindow)
{
    Window(true);
    EXPECT_TRUE(Task->IsCancelAllowed());
    Window(false);
    EXPECT_FALSE(Task->IsCancelAllowed());
}

TEST_F(BTTWaitForAnimationCancelTest, WithAMontageOnlyWindowsWhileItPlaysCount)
{
    // Set after the watch began, which works because the task compares the playing montage when a
    // window is reported.
    Task->AnimationToCancel = Attack;
    Window(true);
    EXPECT_FALSE(Task->IsCancelAllowed()) << "nothing plays";
    ASSERT_GT(Enemy->PlayAnimMontage(Other), 0.0f);
    Window(true);
    EXPECT_FALSE(Task->IsCancelAllowed()) << "another montage plays";
    // Takes over from Other, so the montage named in AnimationToCancel is now the one playing and
    // the same report counts.
    ASSERT_GT(Enemy->PlayAnimMontage(Attack), 0.0f);
    Window(true);
    EXPECT_TRUE(Task->IsCancelAllowed());
}

TEST_F(BTTWaitForAnimationCancelTest, AfterStoppingTheWatchReportsAreIgnored)
{
    Task->WatchAnimationCancelWindow(Enemy); // a second watch binds nothing more
    Task->StopWatchingAnimationCancelWindow();
    Window(true);
    EXPECT_FALSE(Task->IsCancelAllowed());
    // A single stop must undo both watch calls, so the second one cannot have added a listener of
    // its own.
    EXPECT_FALSE(Enemy->OnAnimationCancelWindowChanged.IsBound());
}

TEST_F(BTTWaitForAnimationCancelTest, AMontageEndIsSeenOnlyFromATenthOfASecondAfterTheStart)
{
    UAnimInstance* AnimInstance = Enemy->GetMesh()->GetAnimInstance();
    Task->bIsCancelOnAnimationEnd = true;
    Task->StartWaiting(Enemy);
    AnimInstance->Montage_Play(Attack);
    // Half of the 0.1 s delay, so the montage stops while nothing listens for its end yet.
    Game.Tick(0.05);
    AnimInstance->Montage_Stop(0.0f, Attack);
    Game.Tick(0.01);
    EXPECT_FALSE(Task->HasAnimationEnded()) << "an end within the first 0.1 s is missed";

    // Together with the 0.06 s already ticked this passes the delay, so the listener is bound
    // before the second montage starts.
    Game.AdvanceSeconds(0.1);
    AnimInstance->Montage_Play(Attack);
    Game.Tick(0.05);
    AnimInstance->Montage_Stop(0.0f, Attack);
    Game.Tick(0.01);
    EXPECT_TRUE(Task->HasAnimationEnded());
    // Started again, the binding is made once: one listener on the montage end.
    Task->StartWaiting(Enemy);
    // Lets the delay of the second start run out too, so a duplicate binding would show up in the
    // count.
    Game.AdvanceSeconds(0.2);
    EXPECT_EQ(AnimInstance->OnMontageEnded.GetBindings().Num(), 1);
}
