/*
 * Checks the notify that slows time for as long as its window is open, by placing a request for
 * its owner at the begin and withdrawing it at the end. The context decides whether the world, the
 * world without the player, or just the owner slows down. Filters on overheat and on the state of
 * the owner can skip a window, and the end of a skipped window must leave other requests alone.
 * The tests call begin and end by hand and tick a frame before they read a dilation.
 */
#include "Feature/Player/Notify/NotifyCustomTimeDilation.h"
#include "../../TimeEffect/TimeEffectTestSupport.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"

#include <gtest/gtest.h>

namespace
{
// One notify object serves all owners in a test, so whatever it remembers about a window has to be
// kept per owner.
class NotifyCustomTimeDilationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Time.Game.IsReady());
        Player = Time.SpawnPlayer();
        Notify = NewObject<NotifyCustomTimeDilation>();
        Notify->StartTimeDilation = 0.5f;
        // Also the value restored when a window ends.
        Notify->EndTimeDilation = 1.0f;
    }
    void Begin(ACharacterBase* Character) { Notify->NotifyBegin(Character->GetMesh(), nullptr, 1.0f, Event); }
    void End(ACharacterBase* Character) { Notify->NotifyEnd(Character->GetMesh(), nullptr, Event); }

    FTimeGame Time;
    ACharacterPlayerBase* Player = nullptr;
    NotifyCustomTimeDilation* Notify = nullptr;
    const FAnimNotifyEventReference Event;
};
} // namespace

TEST_F(NotifyCustomTimeDilationTest, TheContextChoosesWhatSlows)
{
    ACharacterAIBase* Enemy = Time.World()->SpawnActor<ACharacterAIBase>();
    Begin(Enemy);
    Time.Game.TickFrames(1);
    EXPECT_FLOAT_EQ(Time.WorldDilation(), 0.5f);
    EXPECT_FLOAT_EQ(Player->CustomTimeDilation, 1.0f) << "Global: the player slows with the world";
    End(Enemy);

    // The player's own dilation is multiplied by the world's, so to keep normal speed in a world
    // at 0.5 it needs 1 / 0.5 = 2.0.
    Notify->TimeDilationContext = ETimeDilationContext::GlobalExceptPlayer;
    Begin(Enemy);
    Time.Game.TickFrames(1);
    EXPECT_FLOAT_EQ(Player->CustomTimeDilation, 2.0f);
    End(Enemy);

    Notify->TimeDilationContext = ETimeDilationContext::Local;
    Begin(Enemy);
    Time.Game.TickFrames(1);
    EXPECT_FLOAT_EQ(Time.WorldDilation(), 1.0f) << "a Local window leaves the world alone";
    EXPECT_FLOAT_EQ(Enemy->CustomTimeDilation, 0.5f);
    EXPECT_FLOAT_EQ(Player->CustomTimeDilation, 1.0f);
    End(Enemy);
    EXPECT_FLOAT_EQ(Enemy->CustomTimeDilation, 1.0f);
    EXPECT_FALSE(Time.SlowTime()->IsSlowTimeEnabled());
}

// Two owners give two requests, and ending the first must leave the second one's in place.
// FindRequester looks up by mesh under whose name a request was made.
TEST_F(NotifyCustomTimeDilationTest, EachOwnerEndsOnlyItsOwnRequest)
{
    ACharacterAIBase* First = Time.World()->SpawnActor<ACharacterAIBase>();
    ACharacterAIBase* Second = Time.World()->SpawnActor<ACharacterAIBase>();
    Begin(First);
    Begin(Second);
    EXPECT_EQ(Time.SlowTime()->GetRequests().Num(), 2);
    End(First);
    EXPECT_TRUE(Time.SlowTime()->HasSlowTimeRequest(Notify->FindRequester(Second->GetMesh())));
    End(Second);
    EXPECT_FALSE(Time.SlowTime()->IsSlowTimeEnabled());

    // An owner whose begin was skipped ends nothing of the other's.
    Notify->OnlyInAIStateTypes = 1 << static_cast<int32>(EFSMAIStateType::Idle);
    Second->CurrentStateType = EFSMAIStateType::Action;
    Begin(First);
    Begin(Second);
    EXPECT_EQ(Time.SlowTime()->GetRequests().Num(), 1);
    End(Second);
    EXPECT_TRUE(Time.SlowTime()->IsSlowTimeEnabled());
    End(First);
    EXPECT_FALSE(Time.SlowTime()->IsSlowTimeEnabled());
}

TEST_F(NotifyCustomTimeDilationTest, FiltersSkipTheWindow)
{
    struct FCase
    {
        const TCHAR* Name;
        TFunction<void()> Arrange;
        bool bRequests;
    };
    // Each Arrange runs inside the loop, after the filters are cleared, and not when the table is
    // built. In the last row the mask 1 has only bit 0 set, which Parrying must not match.
    const FCase Cases[] = {
        {TEXT("no filter"), [] {}, true},
        {TEXT("overheat"),
         [this]
         {
             Notify->bCheckOverheat = true;
             Player->bIsOverheat = true;
         },
         false},
        {TEXT("state type not listed"),
         [this]
         {
             Notify->OnlyInPlayerStateTypes = 1 << static_cast<int32>(EFSMPlayerStateType::Attacking);
             Player->CurrentStateType = EFSMPlayerStateType::Idle;
         },
         false},
        {TEXT("state type listed"),
         [this]
         {
             Notify->OnlyInPlayerStateTypes = 1 << static_cast<int32>(EFSMPlayerStateType::Attacking);
             Player->CurrentStateType = EFSMPlayerStateType::Attacking;
         },
         true},
        {TEXT("bit 31 never matches"),
         [this]
         {
             Notify->OnlyInPlayerStateTypes = 1;
             Player->CurrentStateType = EFSMPlayerStateType::Parrying;
         },
         false},
    };
    for (const FCase& Case : Cases)
    {
        // The rows only switch filters on, so without this the overheat row would block every row
        // after it. A mask of 0 means no state filter, as the first row shows.
        Notify->bCheckOverheat = false;
        Notify->OnlyInPlayerStateTypes = 0;
        Player->bIsOverheat = false;
        Case.Arrange();
        Begin(Player);
        EXPECT_EQ(Time.SlowTime()->IsSlowTimeEnabled(), Case.bRequests) << Case.Name;
        // The end is also called for skipped windows and must then do nothing.
        End(Player);
        EXPECT_FALSE(Time.SlowTime()->IsSlowTimeEnabled()) << Case.Name;
    }
}
