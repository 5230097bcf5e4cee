/*
 * Checks how button presses inside a montage window earn faster repeats of an attack. The fixture
 * builds a player with a one-state graph, and a test calls begin, press and end on the notify in
 * the order a playing montage would. The notify object holds the limits, while the loop and press
 * counts are read back from the player, so they carry over from window to window until the reset
 * notify clears them. The last test covers an unrelated marker notify.
 */
#include "Feature/Player/Notify/NotifyPlayerRepeatAttack.h"
#include "../../PlayerFSM/PlayerFSMTestSupport.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"
#include "InputAction.h"

#include <gtest/gtest.h>

namespace
{
// A player playing a montage with a "Loop" section; the notifies are run by hand on its mesh.
class NotifyPlayerRepeatAttackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        FSMGeneratedClassBuilder Builder(TEXT("BP_RepeatAttackGraph"),
                                         UFSMPlayerStateMachineBase::StaticClass());
        // A single state set as the entry is enough here; the tests never leave it.
        Builder.Entry(Builder.AddState(TEXT("Idle"), Builder.Root(), UFSMPlayerStateNodeBase::StaticClass()));
        Player = Game.SpawnPlayer(Builder);
        ASSERT_NE(Player, nullptr);
        Montage = Game.MakeMontage(10.0f);
        // The section starts at 5 s of a 10 s montage, so there is an earlier part to loop back
        // from.
        Montage->AddSection(FName(TEXT("Loop")), 5.0f);
        Repeat = NewObject<UNotifyStatePlayerRepeatAttack>();
        Repeat->InputAction = EPlayerInputAction::Attack;
        Reset = NewObject<UNotifyResetPlayerRepeatAttack>();
    }
    void TearDown() override
    {
        Repeat->MarkAsGarbage();
        Reset->MarkAsGarbage();
    }
    UAnimInstancePlayerBase* Anim() const { return Player->GetAnimInstancePlayerBase(); }
    // One window with Presses presses; the play rate it leaves.
    float RunWindow(int32 Presses)
    {
        USkeletalMeshComponent* Mesh = Player->GetMesh();
        // Begin, presses and end keep this order because the rate is judged after the end, when
        // the presses of the window are already counted.
        Repeat->NotifyBegin(Mesh, Montage, 1.0f, FAnimNotifyEventReference());
        for (int32 Press = 0; Press < Presses; ++Press)
        {
            // The press handler is called directly with an empty action instance, so no input has
            // to be simulated.
            Repeat->OnTriggered(FInputActionInstance());
        }
        Repeat->NotifyEnd(Mesh, Montage, FAnimNotifyEventReference());
        // The rate is that of the running montage, so a test must start the montage before it can
        // expect a raised rate.
        return Anim()->Montage_GetPlayRate(Montage);
    }

    FPlayerFSMGame Game;
    ARecordingPlayer* Player = nullptr;
    UAnimMontage* Montage = nullptr;
    UNotifyStatePlayerRepeatAttack* Repeat = nullptr;
    UNotifyResetPlayerRepeatAttack* Reset = nullptr;
};
} // namespace

TEST_F(NotifyPlayerRepeatAttackTest, LoopLimitGrowsWithPressesUpToTheMaximum)
{
    struct Case
    {
        int32 InputRequire;
        int32 Initial;
        int32 Max;
        int32 Presses;
        int32 Expected;
    };
    // The limit is Initial plus Presses / InputRequire in whole numbers, capped at Max. With {2,
    // 1, 3}, 3 presses give 1 + 1 = 2 and 4 give 1 + 2 = 3, while 40 stay at 3. An InputRequire of
    // 0 must not divide and leaves 1. An Initial of 4 is itself cut to the Max of 3.
    const Case Cases[] = {
        {2, 1, 3, 0, 1},  {2, 1, 3, 3, 2},  {2, 1, 3, 4, 3}, {2, 1, 3, 40, 3},
        {0, 1, 3, 40, 1}, {-2, 4, 3, 0, 3}, {1, 0, 2, 1, 1},
    };
    for (const Case& C : Cases)
    {
        Repeat->InputRequire = C.InputRequire;
        Repeat->InitialLoopCount = C.Initial;
        Repeat->MaxLoopCount = C.Max;
        EXPECT_EQ(Repeat->GetLoopLimit(C.Presses), C.Expected)
            << C.InputRequire << " " << C.Initial << " " << C.Max << " " << C.Presses;
    }
    EXPECT_TRUE(Game.Fixture().Log().Contains(TEXT("InputRequire 0 is not above 0; presses earn no loops")));
}

TEST_F(NotifyPlayerRepeatAttackTest, EachLoopPlaysFasterAndTheResetStartsOver)
{
    // Montage_Play returns the length on success and 0 on failure, so this stops the test before
    // any rate is read.
    ASSERT_GT(Anim()->Montage_Play(Montage), 0.0f);
    struct Case
    {
        int32 Presses;
        TArray<float> Rates; // the rate after each window, the windows in a row
    };
    // A loop multiplies the rate by 1.1: 1.1, 1.21, 1.331. The window after the last earned loop
    // returns it to 1.0. No presses still give one loop, and 4 presses give three.
    const Case Cases[] = {
        {0, {1.1f, 1.0f}},
        {4, {1.1f, 1.21f, 1.331f, 1.0f}},
    };
    for (const Case& C : Cases)
    {
        Reset->Notify(Player->GetMesh(), Montage, FAnimNotifyEventReference());
        EXPECT_EQ(Player->GetRepeatAttackLoopCount(), 0);
        EXPECT_EQ(Player->GetRepeatAttackInputCount(), 0);
        for (int32 Window = 0; Window < C.Rates.Num(); ++Window)
        {
            // Presses are made in the first window alone; the later windows run on the count the
            // player kept.
            const float Rate = RunWindow(Window == 0 ? C.Presses : 0);
            EXPECT_NEAR(Rate, C.Rates[Window], 1e-4f) << C.Presses << " presses, window " << Window;
        }
        // The final window adds no loop, so four rates mean a loop count of 3.
        EXPECT_EQ(Player->GetRepeatAttackLoopCount(), C.Rates.Num() - 1);
    }
    // A window on a player without a montage, or on another mesh owner, changes nothing.
    Anim()->Montage_Stop(0.0f, Montage);
    EXPECT_NO_FATAL_FAILURE(RunWindow(1));
    AActor* Other = Game.Fixture().World()->SpawnActor<AActor>();
    USkeletalMeshComponent* OtherMesh = NewObject<USkeletalMeshComponent>(Other);
    // Read after the window above, so that its press cannot disturb the comparison below.
    const int32 Presses = Player->GetRepeatAttackInputCount();
    Repeat->NotifyEnd(OtherMesh, Montage, FAnimNotifyEventReference());
    Reset->Notify(OtherMesh, Montage, FAnimNotifyEventReference());
    EXPECT_EQ(Player->GetRepeatAttackInputCount(), Presses);
}

TEST(NotifyPerformLightChargeAttack, IsAMarkerByItsDisplayName)
{
    UNotifyPerformLightChargeAttack* Marker = NewObject<UNotifyPerformLightChargeAttack>();
    // The marker is recognised by this exact text, so changing the display name breaks whatever
    // looks it up.
    EXPECT_EQ(Marker->GetNotifyName(), FString(TEXT("Perform Light Charge Attack")));
    Marker->MarkAsGarbage();
}
