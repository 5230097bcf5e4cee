// The recovery and player-action waits on an enemy running a real tree on the engine loop's clock:
// the recovery sends its two cancel commands and succeeds; the player-action wait counts only the
// flagged actions within its distance band and times out.
#include "Feature/EnemyBehavior/Task/BTTWaitForAnimationRecovery.h"
#include "Feature/EnemyBehavior/Task/BTTaskWaitForPlayerRelevantAction.h"

#include "EnemyTaskTreeTestSupport.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Keeps the commands in the order they were sent. The pointers are weak, so recording a command
// does not keep it alive.
class UWaitCommandListener : public UObject
{
    DECLARE_CLASS(UWaitCommandListener, UObject)
public:
    void Record(UCommandBase* Command) { Commands.Add(Command); }
    TArray<TWeakObjectPtr<UCommandBase>> Commands;
};
} // namespace

IMPLEMENT_CLASS(UWaitCommandListener, "/Script/ProductionTests")
{
    // Needed for the dynamic binding to the enemy's command event to find Record.
    REFLECT_FUNCTION(Class, Record);
}

namespace
{
using ReactionWaitsTest = FEnemyTaskTreeTest;
} // namespace

TEST_F(ReactionWaitsTest, TheRecoveryWaitCancelsTheAnimationTwiceAndSucceeds)
{
    auto* Listener = Keep(NewObject<UWaitCommandListener>());
    // Bound before the task runs, so no command it sends can be missed.
    Enemy->OnExecuteCommand.AddDynamic(Listener, &UWaitCommandListener::Record);
    UBTTWaitForAnimationRecovery* Task = Run<UBTTWaitForAnimationRecovery>();
    // A few frames without the recovery event show that the task waits for the event and does not
    // finish by itself.
    Game.TickFrames(3);
    EXPECT_EQ(Result(), TEXT("Running"));
    // Checked first because the identity checks below would prove little against a null
    // EndCommand.
    ASSERT_NE(Task->EndCommand, nullptr);
    Enemy->OnEventAnimationRecovery.Broadcast();
    Game.TickFrames(2);
    EXPECT_EQ(Result(), TEXT("Succeeded"));
    // Fatal on a wrong count, since the next lines index both entries.
    ASSERT_EQ(Listener->Commands.Num(), 2);
    EXPECT_TRUE(Listener->Commands[0]->IsA<UCommandAnimationCancel>());
    EXPECT_NE(Listener->Commands[0].Get(), Task->EndCommand) << "a fresh one first";
    EXPECT_EQ(Listener->Commands[1].Get(), Task->EndCommand);
    // If the task were still bound to the event, this second broadcast would add more commands to
    // the list.
    Enemy->OnEventAnimationRecovery.Broadcast();
    EXPECT_EQ(Listener->Commands.Num(), 2) << "let go when the task finished";
}

TEST_F(ReactionWaitsTest, ThePlayerActionWaitCountsFlaggedActionsInItsBand)
{
    ACharacterPlayerBase* Player = MakePlayer(Enemy->GetActorLocation() + FVector(300, 0, 0));
    auto SetUp = [](UBTTaskWaitForPlayerRelevantAction& Task)
    {
        // The action's enum value is used as a bit index, so only Dodge is flagged and a jump
        // falls outside the mask.
        Task.ActionFlags = 1 << int32(EPlayerRelevantAction::Dodge);
        // The count goes: jump 0, dodge at 300 makes 1, dodge at 600 stays 1, dodge back at 300
        // makes 2 and the task succeeds.
        Task.NeedActionCount = 2;
        Task.MaxDistanceFromPlayer = 500.0f;
    };
    Run<UBTTaskWaitForPlayerRelevantAction>(SetUp);
    Player->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::Jump);
    Player->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::Dodge);
    Game.TickFrames(1);
    EXPECT_EQ(Result(), TEXT("Running")) << "a jump does not count";
    // The move comes before the broadcast because the distance that matters is the one at the time
    // of the action: 600 is beyond the 500 maximum.
    Player->SetActorLocation(Enemy->GetActorLocation() + FVector(600, 0, 0));
    Player->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::Dodge);
    Game.TickFrames(1);
    EXPECT_EQ(Result(), TEXT("Running")) << "a dodge 600 away does not count";
    Player->SetActorLocation(Enemy->GetActorLocation() + FVector(300, 0, 0));
    Player->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::Dodge);
    Game.TickFrames(2);
    EXPECT_EQ(Result(), TEXT("Succeeded"));
    Abort();

    // The same setup with a timeout and no actions broadcast, so only the clock can end it. The
    // bound of 1.1 leaves a tenth of a second for frame steps over the one-second timeout.
    Run<UBTTaskWaitForPlayerRelevantAction>(
        [&](UBTTaskWaitForPlayerRelevantAction& Task)
        {
            SetUp(Task);
            Task.Timeout = 1.0f;
        });
    EXPECT_LT(TickUntilDone(2.0), 1.1);
    EXPECT_EQ(Result(), TEXT("Failed")) << "timed out";
}

TEST_F(ReactionWaitsTest, WithoutAPlayerThePlayerActionWaitFails)
{
    // MakePlayer is not called here, so the wait has nobody to listen to and fails instead of
    // running on.
    Run<UBTTaskWaitForPlayerRelevantAction>();
    Game.TickFrames(1);
    EXPECT_EQ(Result(), TEXT("Failed"));
}
