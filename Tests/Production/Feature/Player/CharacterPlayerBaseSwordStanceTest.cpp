// The player's sword operations: the counted sword-effect switch, disarming, sheath requests, the
// legacy draw flag, and the perfect-dodge sphere that only channel-4 traces touch while open.
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Combat/PlayerSwordStanceComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/StateMachine/PerfectDodgeCollisionComponent.h"
#include "PlayerCharacterTestSupport.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// Requests are counted, and the event fires only when the count leaves zero or returns to it. Two
// requests and one release leave the count at 1 with one event logged; the next release brings it
// to 0 and logs the second. A release at zero is ignored, so it cannot cancel a later request.
TEST_F(PlayerCharacterTest, SwordEffectSwitchFiresOnlyBetweenZeroAndNonZero)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    GPlayerEvents.Reset();
    Player->SetDisableSwordEffect(false);
    EXPECT_TRUE(GPlayerEvents.IsEmpty()) << "a release with nothing to release";
    Player->SetDisableSwordEffect(true);
    Player->SetDisableSwordEffect(true);
    Player->SetDisableSwordEffect(false);
    EXPECT_EQ(GPlayerEvents, TArray<FString>({TEXT("OnEventForceDisableSwordEffect(1)")}));
    Player->SetDisableSwordEffect(false);
    Player->SetDisableSwordEffect(false);
    EXPECT_EQ(GPlayerEvents, TArray<FString>({TEXT("OnEventForceDisableSwordEffect(1)"),
                                              TEXT("OnEventForceDisableSwordEffect(0)")}));

    // The count stops at 255 instead of wrapping to 0 (which would switch the effect back on).
    GPlayerEvents.Reset();
    // The last 45 of the 300 requests are not remembered, so 255 releases are enough to get back
    // to zero.
    for (int32 Index = 0; Index < 300; ++Index)
    {
        Player->SetDisableSwordEffect(true);
    }
    EXPECT_EQ(Player->SwordEffectDisableCount, 255);
    // After 254 releases one request is left and the log still holds only the switch-off. The
    // release after the loop is the one that ends it.
    for (int32 Index = 0; Index < 254; ++Index)
    {
        Player->SetDisableSwordEffect(false);
    }
    EXPECT_EQ(GPlayerEvents, TArray<FString>({TEXT("OnEventForceDisableSwordEffect(1)")}));
    Player->SetDisableSwordEffect(false);
    EXPECT_EQ(GPlayerEvents.Last(), TEXT("OnEventForceDisableSwordEffect(0)"));
}

TEST_F(PlayerCharacterTest, DisarmLeavesCombatModeAndEndsTheBuffOnlyThere)
{
    struct Case
    {
        EPlayerActionMode Mode;
        bool bDeactivateBuff;
        bool bBuffAfter;
        TArray<FString> Events;
    };
    // In normal mode there is nothing to leave: no event is logged and the buff survives even when
    // its end is asked for. In combat mode the mode events come first, and the buff ends after
    // them and only on request.
    const Case Cases[] = {
        {EPlayerActionMode::Normal, true, true, {}},
        {EPlayerActionMode::Combat,
         false,
         true,
         {TEXT("ActionMode(0)"), TEXT("OnEventActionModeChanged(0)")}},
        {EPlayerActionMode::Combat,
         true,
         false,
         {TEXT("ActionMode(0)"), TEXT("OnEventActionModeChanged(0)"), TEXT("BurningBuff(0)")}},
    };
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    for (const Case& C : Cases)
    {
        // One player runs through all the cases, so everything Disarm touches is set again each
        // time. The drawn stance matters most: without it, the sheathed result could be left over
        // from the case before.
        Player->PlayerActionMode = C.Mode;
        Player->bIsBurningBuffActive = true;
        Player->CurrentBackToNormalModeTime = 2.0f;
        Player->ForceSwordStance(ESwordStance::Drawn);
        // Cleared after the preparation, so only what Disarm itself logs is compared.
        GPlayerEvents.Reset();
        Player->Disarm(false, C.bDeactivateBuff);
        TArray<FString> Events = GPlayerEvents;
        // Events with this prefix are left out of the comparison. The failure message prints the
        // full log, so they still show there.
        Events.RemoveAll([](const FString& Event) { return Event.StartsWith(TEXT("OnEventCindervane")); });
        EXPECT_EQ(Events, C.Events) << *FString::Join(GPlayerEvents, TEXT(", "));
        EXPECT_EQ(Player->PlayerActionMode, EPlayerActionMode::Normal);
        EXPECT_EQ(Player->IsBurningBuffActive(), C.bBuffAfter);
        // The calm time and the stance are reset in each case, also when the mode was already
        // normal.
        EXPECT_EQ(Player->CurrentBackToNormalModeTime, 0.0f);
        EXPECT_EQ(Player->SwordStanceComp->GetCurrentStance(), ESwordStance::Sheathed);
    }
    Player->bIsBurningBuffActive = false;
}

TEST_F(PlayerCharacterTest, SheathRequestAnimatesOnlyAVisibleSword)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    // A montage needs an anim instance to play on, so the mesh gets a plain one.
    Player->GetMesh()->SetAnimInstanceClass(UAnimInstance::StaticClass());
    UAnimInstance* Anim = Player->GetMesh()->GetAnimInstance();
    ASSERT_NE(Anim, nullptr);
    // The montage is built in memory, half a second long with a single section, and set as the
    // sheath transition. Whether it plays tells an animated sheathing from an instant one.
    UAnimMontage* Sheath = NewObject<UAnimMontage>();
    Sheath->SequenceLength = 0.5f;
    Sheath->AddSection(FName(TEXT("Default")), 0.0f);
    Player->SwordStanceComp->SheathTransition.Animation = Sheath;

    Player->SetIsDrawingSwordLegacy(true);
    Game.TickFrames(1);
    EXPECT_TRUE(Player->GetIsDrawingSwordLegacy());
    Player->SetSwordHidden(true);
    EXPECT_TRUE(Player->IsSwordHidden());
    // The argument is the same for both requests. With a hidden sword the stance is Sheathed as
    // soon as the call returns, with no Sheathing in between.
    Player->RequestSheathSword(true);
    EXPECT_EQ(Player->SwordStanceComp->GetCurrentStance(), ESwordStance::Sheathed);
    EXPECT_FALSE(Anim->Montage_IsPlaying(Sheath)) << "a hidden sword sheathes without its montage";

    Player->SetSwordHidden(false);
    // The first request put the sword away, so it is drawn again through the legacy flag;
    // otherwise the second request would have nothing to sheathe.
    Player->SetIsDrawingSwordLegacy(true);
    Player->RequestSheathSword(true);
    EXPECT_EQ(Player->SwordStanceComp->GetCurrentStance(), ESwordStance::Sheathing);
    EXPECT_TRUE(Anim->Montage_IsPlaying(Sheath));
    Game.TickFrames(1);
    EXPECT_TRUE(Player->IsSwordInHand()) << "in hand until it is in the sheath";
    // Enough frames to outlast the half-second montage. Only then does the stance reach Sheathed,
    // and the legacy flag follows it back to false.
    Game.TickFrames(40);
    EXPECT_EQ(Player->SwordStanceComp->GetCurrentStance(), ESwordStance::Sheathed);
    EXPECT_FALSE(Player->GetIsDrawingSwordLegacy());
    Sheath->MarkAsGarbage();
}

TEST_F(PlayerCharacterTest, OnlyAChannelFourTraceTouchesTheDodgeSphereAndOnlyWhileOpen)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    UPerfectDodgeCollisionComponent* Sphere = Player->PerfectDodgeCollisionComp;
    EXPECT_FLOAT_EQ(Sphere->GetUnscaledSphereRadius(), 100.0f);
    // The line is laid out from the sphere's own centre, so the test does not depend on where the
    // player was spawned.
    const FVector Center = Sphere->GetComponentLocation();
    // A blade sweeping past 80 from the centre: inside the sphere, outside the capsule.
    const FVector Start = Center + FVector(-300.0, 80.0, 0.0);
    // At 80 from the centre, a sphere of radius 100 is crossed over 120 units, since sqrt(100² -
    // 80²) = 60 to either side. Both ends lie 300 out, well outside it, so the trace enters from
    // the outside.
    const FVector End = Center + FVector(300.0, 80.0, 0.0);
    const auto Touches = [&](ECollisionChannel Channel)
    {
        TArray<FHitResult> Hits;
        // The trace collects several hits, and the player's own check decides which one is the
        // dodge sphere. A hit on something else along the line therefore does not count as a
        // touch.
        Game.World()->LineTraceMultiByChannel(Hits, Start, End, Channel);
        for (const FHitResult& Hit : Hits)
        {
            if (Player->IsPerfectDodgeCollisionHit(Hit))
            {
                return true;
            }
        }
        return false;
    };
    // A player starts with the window closed, and the sphere must then be missed even on its own
    // channel.
    EXPECT_FALSE(Touches(ECC_GameTraceChannel4)) << "closed";
    // The direction passed in is kept as the window's type and can be read back while it is open.
    Player->OpenPerfectDodgeWindow(ESimpleDirection::Left);
    EXPECT_TRUE(Sphere->IsWindowOpen());
    EXPECT_EQ(Sphere->GetWindowType(), ESimpleDirection::Left);
    EXPECT_TRUE(Touches(ECC_GameTraceChannel4));
    EXPECT_FALSE(Touches(ECC_Visibility)) << "other channels pass through";
    EXPECT_FALSE(Touches(ECC_Pawn));
    Player->ClosePerfectDodgeWindow();
    EXPECT_FALSE(Touches(ECC_GameTraceChannel4));
    // A hit result without a component is answered with false.
    EXPECT_FALSE(Player->IsPerfectDodgeCollisionHit(FHitResult()));
}
