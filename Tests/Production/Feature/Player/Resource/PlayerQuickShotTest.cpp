// The player's quick shot: which projectiles are unlocked, cycling with its cooldown, the slot
// inputs on the ring of three, the saved choice, the mark target and the critical shot's tags.
#include "PlayerResourceTestSupport.h"

#include "Engine/World.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/WidgetPlayerCrosshair.h"
#include "Feature/Player/Controller/Widget/WidgetPlayerHUD.h"
#include "InputAction.h"
#include "UObject/UObjectGlobals.h"

namespace
{
using EType = EQuickShotProjectileType;
} // namespace

// With a single unlocked type a cycle step has nowhere to go, so neither the step nor a slot input
// may start the switch delay or broadcast. SelectProjectile is then asked for a locked type
// directly, which shows that the refusal does not depend on the cycling inputs.
TEST_F(PlayerResourceTest, WithOnlyTheQuickShotCyclingDoesNothingAndSetsNoCooldown)
{
    EXPECT_EQ(Player->GetUnlockedProjectileTypes(), TArray<EType>({EType::QuickShot}));
    Player->CycleProjectile(1);
    Player->OnInputSelectSlot3(FInputActionInstance());
    EXPECT_EQ(Player->GetQuickShotProjectileType(), EType::QuickShot);
    EXPECT_FLOAT_EQ(Player->QuickShotSwitchDelayRemaining, 0.0f);
    EXPECT_TRUE(GResourceEvents.IsEmpty()) << *Events();
    Player->SelectProjectile(EType::YulaiPalm, 1, false);
    EXPECT_EQ(Player->GetQuickShotProjectileType(), EType::QuickShot) << "locked";
}

TEST_F(PlayerResourceTest, CyclingWrapsSavesAndWaitsOutItsCooldown)
{
    // This passive unlocks SpiritRush and the next one YulaiPalm, so the ring is full: 0
    // QuickShot, 1 SpiritRush, 2 YulaiPalm. From 2 a step of +1 wraps to 0, and later a step of -1
    // wraps from 0 back to 2.
    Equip(TEXT("Passive_PSV_C_4_3"));
    Equip(TEXT("Passive_YulaiPalm"));
    // Sets the starting point with no direction; the reset that follows keeps this set-up out of
    // the final expectation.
    Player->SetQuickShotProjectileType(EType::YulaiPalm, 0, true);
    GResourceEvents.Reset();

    Player->CycleProjectile(1);
    EXPECT_EQ(Player->GetQuickShotProjectileType(), EType::QuickShot) << "wraps from the last";
    EXPECT_EQ(Game.GameInstance()->GetProgressionDataRef().SelectedQuickShotProjectile, EType::QuickShot);
    EXPECT_TRUE(Game.GameInstance()->IsSelectedLoadoutSavePending());
    // The first cycle started the delay, so this one is dropped without an event. That is why
    // three calls leave two entries in the log.
    Player->CycleProjectile(1);
    EXPECT_EQ(Player->GetQuickShotProjectileType(), EType::QuickShot) << "within the cooldown";

    // 31 frames of 1/60 s are about 0.517 s, enough for the switch delay to run out.
    TickFrames(31);
    Player->CycleProjectile(-1);
    EXPECT_EQ(Player->GetQuickShotProjectileType(), EType::YulaiPalm);
    EXPECT_EQ(Events(), FString(TEXT("Projectile(0, 1, 0), Projectile(2, -1, 0)")));
}

// Slots 1, 2 and 3 stand for types 0, 1 and 2, and a slot input reports the shorter way round to
// its type. From 2 to slot 1 that is +1, from 1 to slot 1 it is -1. The direction is counted on
// the full ring of three even while SpiritRush is locked, so 0 to slot 3 is -1.
TEST_F(PlayerResourceTest, SlotInputsCycleTowardTheirSlotOnTheRing)
{
    struct FCase
    {
        const TCHAR* Name;
        bool bSpiritRush;
        EType Selected;
        int32 Slot;
        const TCHAR* Expected;
    };
    // An empty expectation means that the input must not broadcast at all.
    const FCase Cases[] = {
        {TEXT("slot 1 from YulaiPalm"), true, EType::YulaiPalm, 1, TEXT("Projectile(0, 1, 0)")},
        {TEXT("slot 1 from SpiritRush"), true, EType::SpiritRush, 1, TEXT("Projectile(0, -1, 0)")},
        {TEXT("slot 3 without SpiritRush"), false, EType::QuickShot, 3, TEXT("Projectile(2, -1, 0)")},
        {TEXT("slot 2 when locked"), false, EType::QuickShot, 2, TEXT("")},
        {TEXT("the selected slot"), true, EType::SpiritRush, 2, TEXT("")},
    };
    Equip(TEXT("Passive_YulaiPalm"));
    for (const FCase& Case : Cases)
    {
        SkillCharacterData& Record = Game.GameInstance()->GetProgressionDataRef().SkillCharacterData;
        // Unequipping is enough to lock SpiritRush again, although the passive stays owned from an
        // earlier case.
        Record.EquippedPassiveSkills.Remove(TagOf(TEXT("Passive_PSV_C_4_3")));
        if (Case.bSpiritRush)
        {
            Equip(TEXT("Passive_PSV_C_4_3"));
        }
        Player->SetQuickShotProjectileType(Case.Selected, 0, true);
        // A delay left over from the previous case would swallow this case's input.
        Player->QuickShotSwitchDelayRemaining = 0.0f;
        GResourceEvents.Reset();
        const FInputActionInstance Input;
        switch (Case.Slot)
        {
        case 1:
            Player->OnInputSelectSlot1(Input);
            break;
        case 2:
            Player->OnInputSelectSlot2(Input);
            break;
        default:
            Player->OnInputSelectSlot3(Input);
            break;
        }
        EXPECT_EQ(Events(), FString(Case.Expected)) << Case.Name;
    }
}

// The four parts build on each other: a locked saved choice, a usable one, a current selection
// that lost its unlock, and a swap away from excluded types. The log is not reset between them, so
// the expected string covers the restores together.
TEST_F(PlayerResourceTest, RestoreTakesAUsableSavedChoiceElseFallsBackToTheQuickShot)
{
    CharacterProgressionData& Progression = Game.GameInstance()->GetProgressionDataRef();
    Progression.SelectedQuickShotProjectile = EType::SpiritRush;
    Player->RestoreSelectedProjectile();
    EXPECT_EQ(Player->GetQuickShotProjectileType(), EType::QuickShot) << "locked: not taken";
    EXPECT_TRUE(GResourceEvents.IsEmpty()) << *Events();

    Equip(TEXT("Passive_PSV_C_4_3"));
    Player->RestoreSelectedProjectile();
    EXPECT_EQ(Player->GetQuickShotProjectileType(), EType::SpiritRush);

    // Unequipping everything locks the current SpiritRush, and Max is no selectable type, so
    // neither the selection nor the saved value can be used.
    Progression.SkillCharacterData.EquippedPassiveSkills.Reset();
    Progression.SelectedQuickShotProjectile = EType::Max;
    Player->RestoreSelectedProjectile();
    EXPECT_EQ(Player->GetQuickShotProjectileType(), EType::QuickShot) << "the selection became locked";
    // Restoring reports direction 0 and the instant flag, unlike a cycle step, which reports +1 or
    // -1 and no instant flag.
    EXPECT_EQ(Events(), FString(TEXT("Projectile(1, 0, 1), Projectile(0, 0, 1)")));

    Equip(TEXT("Passive_YulaiPalm"));
    // The list names the types to avoid. With SpiritRush locked and QuickShot excluded, YulaiPalm
    // is the one left, and it is written to the progression too.
    Player->SwapToAvailableProjectile({EType::QuickShot});
    EXPECT_EQ(Player->GetQuickShotProjectileType(), EType::YulaiPalm);
    EXPECT_EQ(Progression.SelectedQuickShotProjectile, EType::YulaiPalm);
    Player->SwapToAvailableProjectile({EType::QuickShot, EType::YulaiPalm});
    EXPECT_EQ(Player->GetQuickShotProjectileType(), EType::YulaiPalm) << "everything excluded";
}

TEST_F(PlayerResourceTest, AMarkOnADeadCharacterIsRefusedAndAMarkEndsWithItsTimeOrTarget)
{
    auto* Alive = Game.World()->SpawnActor<ACharacterBase>();
    auto* Dead = Game.World()->SpawnActor<ACharacterBase>();
    ASSERT_NE(Alive, nullptr);
    ASSERT_NE(Dead, nullptr);
    Alive->SetMaxHitPoint(10.0f);
    Alive->SetHitPoint(10.0f);
    Dead->SetHitPoint(0.0f);
    // Shortens the mark to half a second; this has to be in place before the mark starts.
    Player->MarkDuration.SetMaxValue(0.5f);

    Player->SetMarkTarget(Alive);
    Player->SetMarkTarget(Dead);
    EXPECT_EQ(Player->GetMarkTarget(), Alive) << "the old mark stays";
    // 30 frames add up to 0.5 s, where the mark still holds; the two frames after that take it
    // past its end.
    TickFrames(30);
    EXPECT_EQ(Player->GetMarkTarget(), Alive);
    TickFrames(2);
    EXPECT_EQ(Player->GetMarkTarget(), nullptr) << "its time is up";

    Player->SetMarkTarget(Alive);
    // One frame passes with the target alive and one after its death, so the mark ends because of
    // the death and not because of the 0.5 s. The loss is noticed in the tick, not when the hit
    // points change.
    TickFrames(1);
    Alive->SetHitPoint(0.0f);
    TickFrames(1);
    EXPECT_EQ(Player->GetMarkTarget(), nullptr) << "the target died";

    Alive->SetHitPoint(10.0f);
    Player->SetMarkTarget(Alive);
    // Passing null is the way to clear a mark, and it also zeroes the time left.
    Player->SetMarkTarget(nullptr);
    EXPECT_EQ(Player->GetMarkTarget(), nullptr);
    EXPECT_FLOAT_EQ(Player->MarkDuration.Value, 0.0f);
}

TEST_F(PlayerResourceTest, CriticalQuickShotTagsAreReadInOrder)
{
    struct FCase
    {
        const TCHAR* Name;
        TArray<FGameplayTag> Tags;
        int32 Qi;
        bool bExpected;
    };
    // The player is at full health here. CriticalOverheat alone does not count without the quick
    // shot tag, but next to it the shot is critical even with 5 qi left.
    const FCase Cases[] = {
        {TEXT("not a quick shot"), {TAG_Player_Move_CriticalOverheat}, 0, false},
        {TEXT("forced critical"), {TAG_Player_Move_QuickShot, TAG_Player_Move_CriticalOverheat}, 5, true},
        {TEXT("returning pulse"), {TAG_Player_Move_QuickShot_ReturningPulse}, 0, false},
        {TEXT("empty qi at full health"), {TAG_Player_Move_QuickShot}, 0, false},
        {TEXT("qi left"), {TAG_Player_Move_QuickShot}, 1, false},
    };
    for (const FCase& Case : Cases)
    {
        Player->Qi.SetValue(Case.Qi);
        FGameplayTagContainer Tags;
        for (const FGameplayTag& Tag : Case.Tags)
        {
            Tags.AddTag(Tag);
        }
        EXPECT_EQ(Player->IsCriticalQuickShot(Tags), Case.bExpected) << Case.Name;
    }
    // The same tag as in the fourth case, now with 1 of 100 hit points: empty qi makes the shot
    // critical only together with low health.
    Player->Qi.SetValue(0);
    Player->SetHitPoint(1.0f);
    FGameplayTagContainer Shot;
    Shot.AddTag(TAG_Player_Move_QuickShot);
    EXPECT_TRUE(Player->IsCriticalQuickShot(Shot)) << "empty qi at 1 hit point";
}

TEST_F(PlayerResourceTest, TheMendingShotHealsByItsValue)
{
    Player->SetHitPoint(50.0f);
    Player->TriggerQuickShotHitHeal();
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 50.0f);
    EXPECT_TRUE(GResourceEvents.IsEmpty()) << "not equipped";

    // The configured value is the amount healed: 50 + 5 = 55, and the event carries the same 5.
    Equip(TEXT("Passive_PSV_B_4_4"), 5.0f);
    Player->TriggerQuickShotHitHeal();
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 55.0f);
    EXPECT_EQ(Events(), FString(TEXT("MendingShotHeal(5)")));
}

TEST_F(PlayerResourceTest, AimingShowsTheHudCrosshairAndCancellingHidesIt)
{
    auto* Controller = Game.World()->SpawnActor<AControllerPlayerBase>();
    ASSERT_NE(Controller, nullptr);
    Controller->WidgetPlayerHUD = CreateWidget<UWidgetPlayerHUD>(Controller, UWidgetPlayerHUD::StaticClass());
    ASSERT_NE(Controller->WidgetPlayerHUD->Crosshair, nullptr);
    UWidgetPlayerCrosshair* Crosshair = Controller->WidgetPlayerHUD->Crosshair;
    // The player reaches the crosshair through its controller, so the HUD is set up and the
    // controller possesses the player before aiming starts.
    Controller->Possess(Player);
    ASSERT_EQ(Player->GetPlayerController(), Controller);

    Player->StartQuickShotAim();
    EXPECT_TRUE(Player->IsInAimMode());
    EXPECT_TRUE(Crosshair->IsCrosshairShown());
    Player->UpdateCrosshairAimTargetState(EAimTargetType::Character);
    EXPECT_EQ(Crosshair->GetAimTargetState(), EAimTargetType::Character);

    Player->ExitAimMode();
    EXPECT_TRUE(Player->IsInAimMode()) << "the flag stays until the aim is cancelled";
    // Cancelling clears the aim flag, hides the crosshair and drops the Character target state set
    // above, so the next aim does not begin with an old target.
    Player->CancelQuickShotAim();
    EXPECT_FALSE(Player->IsInAimMode());
    EXPECT_FALSE(Crosshair->IsCrosshairShown());
    EXPECT_EQ(Crosshair->GetAimTargetState(), EAimTargetType::None);
}
