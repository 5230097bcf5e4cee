// The window that inverts the player's raw stick axes: the counters it holds, never below 0.
#include "Feature/Player/Notify/NotifyInverseInputRawMovement.h"

#include "../PlayerCharacterTestSupport.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Input/InputBufferComponent.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "InputAction.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Fixture with one player and one notify. The tests look at the player's notify counters, one per
// notify type, which the window raises at its begin and lowers at its end.
class NotifyInverseInputRawMovementTest : public PlayerCharacterTest
{
protected:
    void SetUp() override
    {
        PlayerCharacterTest::SetUp();
        // A failed ASSERT in the base set-up only leaves that function, so it has to be checked
        // here before a player is spawned in a game that may not be running.
        ASSERT_FALSE(HasFatalFailure());
        Player = SpawnPlayer();
        ASSERT_NE(Player, nullptr);
        Player->HitPoint.MaxValue = Player->HitPoint.Value = 100.0f;
        Notify = NewObject<UNotifyInverseInputRawMovement>();
    }
    void TearDown() override
    {
        Notify->MarkAsGarbage();
        PlayerCharacterTest::TearDown();
    }
    void Begin() { Notify->NotifyBegin(Player->GetMesh(), nullptr, 1.0f, FAnimNotifyEventReference()); }
    void End() { Notify->NotifyEnd(Player->GetMesh(), nullptr, FAnimNotifyEventReference()); }
    // Gives -1 when the list has no entry for the type, so a missing counter is not taken for one
    // that stands at 0.
    int32 Counter(EPlayerNotifyType Type) const
    {
        const TArray<uint8>& Counters = Player->GetNotifyCharacter();
        const int32 Index = static_cast<int32>(Type);
        return Counters.IsValidIndex(Index) ? Counters[Index] : -1;
    }

    ACharacterPlayerBase* Player = nullptr;
    UNotifyInverseInputRawMovement* Notify = nullptr;
};
} // namespace

// Covers all four flag combinations: a flagged axis counts 1 while the window runs, an unflagged
// one stays at 0.
TEST_F(NotifyInverseInputRawMovementTest, HoldsTheFlaggedAxesAndAnEndTwiceStaysAtZero)
{
    struct Case
    {
        bool bRight;
        bool bForward;
    };
    const Case Cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const Case& C : Cases)
    {
        Notify->bIsInverseMoveRight = C.bRight;
        Notify->bIsInverseMoveForward = C.bForward;
        Begin();
        EXPECT_EQ(Counter(EPlayerNotifyType::InverseRawInputMoveRight), C.bRight ? 1 : 0);
        EXPECT_EQ(Counter(EPlayerNotifyType::InverseRawInputMoveForward), C.bForward ? 1 : 0);
        EXPECT_EQ(Player->IsNotifyActive(EPlayerNotifyType::InverseRawInputMoveRight), C.bRight);
        End();
        // The second end has no begin to match. The counters are unsigned bytes, so taking 1 from
        // 0 would wrap to 255 and leave the axis inverted; it has to stop at 0.
        End();
        EXPECT_EQ(Counter(EPlayerNotifyType::InverseRawInputMoveRight), 0) << C.bRight << C.bForward;
        EXPECT_EQ(Counter(EPlayerNotifyType::InverseRawInputMoveForward), 0) << C.bRight << C.bForward;
    }

    // Overlapping windows hold the axis until both have ended.
    Notify->bIsInverseMoveRight = true;
    Notify->bIsInverseMoveForward = false;
    // The counter runs 1, 2, 1, 0, so the axis stays inverted after the first end. A plain on/off
    // flag would be cleared too early.
    Begin();
    Begin();
    End();
    EXPECT_TRUE(Player->IsNotifyActive(EPlayerNotifyType::InverseRawInputMoveRight));
    End();
    EXPECT_FALSE(Player->IsNotifyActive(EPlayerNotifyType::InverseRawInputMoveRight));
}

// The sign is applied when an input is handled, so the same stick value is sent again for each
// check: (1, 1) becomes (-1, -1) inside the window and stays (1, 1) after it.
TEST_F(NotifyInverseInputRawMovementTest, InvertsTheRawStickWhileItRuns)
{
    Notify->bIsInverseMoveRight = true;
    Notify->bIsInverseMoveForward = true;
    const auto Move = [this]
    {
        FInputActionInstance Instance;
        Instance.Value = FInputActionValue(FVector2D(1.0, 1.0));
        Player->OnInputMovement(Instance);
        return Player->GetRawInputMovement();
    };
    Begin();
    EXPECT_EQ(Move(), FVector2D(-1.0, -1.0));
    End();
    EXPECT_EQ(Move(), FVector2D(1.0, 1.0));
}

TEST_F(NotifyInverseInputRawMovementTest, AnEmptyCounterListOrAnotherOwnerIsLeftAlone)
{
    Notify->bIsInverseMoveRight = true;
    // With no counters to raise, the window must neither write past the end of the list nor make
    // it grow.
    Player->NotifyCharacter.Empty();
    Begin();
    End();
    EXPECT_TRUE(Player->GetNotifyCharacter().IsEmpty());

    // This owner is a plain character and not a player, so its counters must be the same after the
    // begin.
    ACharacterBase* Other = Game.World()->SpawnActor<ACharacterBase>();
    const TArray<uint8> Before = Other->GetNotifyCharacter();
    Notify->NotifyBegin(Other->GetMesh(), nullptr, 1.0f, FAnimNotifyEventReference());
    EXPECT_EQ(Other->GetNotifyCharacter(), Before);
    // A null mesh gives no owner. There is nothing to compare afterwards; the check is that the
    // call returns.
    Notify->NotifyEnd(nullptr, nullptr, FAnimNotifyEventReference());
}
