// The burning buff on the ignite gauge: how long it lasts for its rate and the drain passive, the
// extension that guarantees a duration, drain-free time spent first, the empty gauge ending it, the
// gauge percentages with an unset maximum, the ignite-skill switch and the heavy charge.
#include "PlayerResourceTestSupport.h"

#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Skill/PlayerIgniteSkillComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "InputAction.h"

namespace
{
// Sets the two numbers the expected times rest on: a full gauge of 100 that loses 10 per second
// lasts 10 s at rate 1, or 600 frames at 60 per second. The maximum is 0 until this runs, and with
// a maximum of 0 the buff refuses to start, so a test that needs the buff has to set one first.
void SetUpGauge(ACharacterPlayerBase& Player)
{
    Player.IgniteGauge.SetMaxValue(100.0f);
    Player.BurningBuffDrainPerSecond = 10.0f;
}
} // namespace

// Runs the cases on one player. A case has to play its buff out to the end, because activating a
// buff that is still active would not refill the gauge for the next case.
TEST_F(PlayerResourceTest, TheBuffLastsForItsRateTheDrainPassiveAndTheTimedActivation)
{
    struct FCase
    {
        const TCHAR* Name;
        float PassiveValue; // 0: the drain passive is not equipped
        float Duration;     // 0: ActivateBurningBuff(1)
        float ExpectedSeconds;
    };
    // At rate 1 the gauge gives 100 / 10 = 10 s. With the passive at 1.5 it loses 5 per second and
    // lasts 20 s, while 2.5 falls back to the plain 10 s. The timed activation lasts its 8 s with
    // or without the passive, which means an average loss of 100 / 8 = 12.5 per second either way.
    const FCase Cases[] = {
        {TEXT("rate 1"), 0.0f, 0.0f, 10.0f},
        {TEXT("drain halved"), 1.5f, 0.0f, 20.0f},
        {TEXT("timed"), 0.0f, 8.0f, 8.0f},
        {TEXT("timed with the passive"), 1.5f, 8.0f, 8.0f},
        {TEXT("a value of 2 or more drains at the rate"), 2.5f, 0.0f, 10.0f},
    };
    SetUpGauge(*Player);
    for (const FCase& Case : Cases)
    {
        // Removes the passive of the previous case; otherwise the "timed" case would still run
        // with the 1.5 of "drain halved".
        Game.GameInstance()->GetProgressionDataRef().SkillCharacterData.EquippedPassiveSkills.Reset();
        if (Case.PassiveValue > 0.0f)
        {
            Equip(TEXT("Passive_PSV_A_4_2"), Case.PassiveValue);
        }
        if (Case.Duration > 0.0f)
        {
            Player->ActivateBurningBuffForDuration(Case.Duration);
        }
        else
        {
            Player->ActivateBurningBuff(1.0f);
        }
        ASSERT_TRUE(Player->IsBurningBuffActive()) << Case.Name;
        // The activation itself fills the gauge: the previous case left it empty, and nothing here
        // refills it by hand.
        EXPECT_FLOAT_EQ(Player->GetIgniteGaugeRawValue(), 100.0f) << Case.Name;
        // The longest case needs about 20 * 60 = 1200 frames, well under the 2000 passed here.
        const int32 Frames = FramesUntilBuffEnds(2000);
        // The tolerance is one and a half frames, because the end can only be seen on a whole
        // frame and the frame times add up with rounding.
        EXPECT_NEAR(Frames / 60.0, Case.ExpectedSeconds, 1.5 / 60.0) << Case.Name;
    }
    EXPECT_TRUE(Game.Log().Contains(TEXT("Passive_PSV_A_4_2")));
}

// The first activation fills the gauge, arms the rescue and sets the rate. The test then disturbs
// the first two and activates again, so that a second refill, arming or change of rate would show
// up.
TEST_F(PlayerResourceTest, ActivatingAnActiveBuffNeitherRefillsNorRearms)
{
    SetUpGauge(*Player);
    Equip(TEXT("Passive_PSV_A_6_1"));
    Player->ActivateBurningBuff(1.0f);
    EXPECT_TRUE(Player->bPreventFatalArmed);
    // Cleared by hand: left at true, the flag could not tell whether the second activation armed
    // it again.
    Player->bPreventFatalArmed = false;
    Player->RemoveIgniteValue(40.0f);

    // The different rate is deliberate. If the call took effect, the gauge would be back at 100
    // instead of 100 - 40 = 60, and the consume rate would read 2 instead of 1.
    Player->ActivateBurningBuff(2.0f);

    EXPECT_FLOAT_EQ(Player->GetIgniteGaugeRawValue(), 60.0f);
    EXPECT_FALSE(Player->bPreventFatalArmed);
    EXPECT_FLOAT_EQ(Player->IgniteConsumeRate, 1.0f);

    Player->DeactivateBurningBuff();
    // With the buff ended, the next activation is a real one and would arm the rescue as the first
    // did; only the used flag holds it back.
    Player->bPreventFatalUsed = true;
    Player->ActivateBurningBuff(1.0f);
    EXPECT_FALSE(Player->bPreventFatalArmed) << "a spent rescue is not armed again";
}

TEST_F(PlayerResourceTest, ATimedExtensionGuaranteesItsDurationInsteadOfAddingIt)
{
    SetUpGauge(*Player);
    Player->ActivateBurningBuff(1.0f);
    // 300 frames are 5 s, which at 10 per second take the gauge from 100 to 50 and leave 5 s of
    // buff.
    TickFrames(300);
    ASSERT_NEAR(Player->GetIgniteGaugeRawValue(), 50.0f, 0.5f);

    Player->ActivateBurningBuffForDuration(30.0f);

    EXPECT_FLOAT_EQ(Player->GetIgniteGaugeRawValue(), 100.0f);
    // The refilled gauge covers 100 / 10 = 10 s of the requested 30 s, and the other 20 s become
    // drain-free time. Had the 30 s been added to the 5 s still left, the free time would be 25 s.
    EXPECT_NEAR(Player->BurningBuffDrainFreeTime, 20.0f, 1e-3f);

    // The buff already has 30 s ahead of it, 20 free and 10 from the gauge, so a request for 5 s
    // is met without touching either.
    Player->ActivateBurningBuffForDuration(5.0f);
    EXPECT_FLOAT_EQ(Player->GetIgniteGaugeRawValue(), 100.0f) << "a shorter one changes nothing";
    EXPECT_NEAR(Player->BurningBuffDrainFreeTime, 20.0f, 1e-3f);
}

// Two charms answer the same deflect: one adds drain-free time to the running buff, the other
// gives qi.
TEST_F(PlayerResourceTest, DeflectIgnitionTimeIsSpentBeforeTheGaugeAndCountsInTheTickEvent)
{
    SetUpGauge(*Player);
    Equip(TEXT("Charm_050_DeflectIgnition"), 2.0f);
    EquipInteger(TEXT("Charm_049_DeflectRecoveryQi"), 1);
    // Starts the qi below its full five bars, so that the charm's gain of one can be seen as 3 + 1
    // = 4.
    Player->Qi.SetValue(3);
    Player->ActivateBurningBuff(1.0f);

    Player->OnDeflectWhileBurning();
    EXPECT_EQ(Player->GetQiValue(), 4) << "the recovery charm's qi";
    EXPECT_FLOAT_EQ(Player->BurningBuffDrainFreeTime, 2.0f);

    GResourceEvents.Reset();
    // One second passes. It comes out of the 2 s of free time, leaving 1 s, and the full gauge
    // still stands for 100 / 10 = 10 s, which gives the 11.000 in the last tick event.
    TickFrames(60);
    EXPECT_FLOAT_EQ(Player->GetIgniteGaugeRawValue(), 100.0f) << "the free time drains first";
    ASSERT_FALSE(GResourceEvents.IsEmpty());
    EXPECT_EQ(GResourceEvents.Last(), FString(TEXT("BuffTick(11.000)"))) << "10 s of gauge and 1 s free";
}

TEST_F(PlayerResourceTest, RemovingMoreThanTheGaugeHoldsEndsTheBuffAtOnce)
{
    SetUpGauge(*Player);
    Player->ActivateBurningBuff(1.0f);
    GResourceEvents.Reset();

    // No frame is ticked afterwards, so the buff has to end inside this call and not on the next
    // update. Removing 150 from 100 reports a percentage of 0, not a negative one.
    Player->RemoveIgniteValue(150.0f);

    EXPECT_FALSE(Player->IsBurningBuffActive());
    // The order matters to listeners: the empty gauge is announced before the end of the buff.
    EXPECT_EQ(Events(), FString(TEXT("Percent(1, 0), BurningBuff(0)")));
}

TEST_F(PlayerResourceTest, AnUnsetGaugeMaximumReportsEmptyPercentagesAndRefusesTheBuff)
{
    // The precondition of the test: SetUpGauge is left out on purpose, so a percentage would have
    // to be divided by 0.
    ASSERT_FLOAT_EQ(Player->GetIgniteGaugeMaxValue(), 0.0f);
    Player->SetIgniteValue(5.0f, EIgniteEvent::System);
    EXPECT_EQ(Events(), FString(TEXT("Percent(0, 0)"))) << "no NaN";
    EXPECT_FLOAT_EQ(Player->GetIgniteGaugePercent(), 0.0f);

    // Refused and logged: with no maximum there is nothing to fill, and so nothing for the buff to
    // burn.
    Player->ActivateBurningBuff(1.0f);
    EXPECT_FALSE(Player->IsBurningBuffActive());
    EXPECT_TRUE(Game.Log().Contains(TEXT("the burning buff stays off")));
}

// The passive multiplies the window time, 0.5 s * 2 = 1 s. Of the two ways to open the window, the
// one for a hit depends on the tags handed in, and an empty container leaves it shut.
TEST_F(PlayerResourceTest, BurstStrikeWindowOpensForItsTimeScaledByThePassive)
{
    Player->HitBurstStrikeWindowTime = 0.5f;
    Equip(TEXT("Passive_PSV_A_4_3"), 2.0f);
    Player->OpenBurstStrikeWindowForHit(FGameplayTagContainer());
    EXPECT_FALSE(Player->bIsInBurstStrikeWindow) << "no burst-strike tags";

    Player->OnHitBurstStrikeWindow();
    EXPECT_FLOAT_EQ(Player->BurstStrikeWindowRemaining, 1.0f);
    // After 60 frames of 1/60 s the window is still open, and it is closed by frame 62. The two
    // extra frames absorb the rounding of the summed frame times.
    TickFrames(60);
    EXPECT_TRUE(Player->bIsInBurstStrikeWindow);
    TickFrames(2);
    EXPECT_FALSE(Player->bIsInBurstStrikeWindow);
    // The events were not cleared after the first call, so this also shows that the refused
    // opening told nobody.
    EXPECT_EQ(Events(), FString(TEXT("BurstStrike(1), BurstStrike(0)")));
}

TEST_F(PlayerResourceTest, TheIgniteSwitchTriesThreeSlotsAndStoresTheFirstUsable)
{
    using namespace SkillTestTags;
    UPlayerIgniteSkillComponent* Ignite = Player->IgniteSkillComponent;
    ASSERT_NE(Ignite, nullptr);
    CharacterProgressionData& Progression = Game.GameInstance()->GetProgressionDataRef();
    // A default instance carries an axis value of zero, which the switch takes as backward.
    const FInputActionInstance Forward;

    Player->OnInputSwitchIgniteSkill(Forward);
    // The selection is only stored and announced when a usable slot is found. With none, the
    // stored slot stays at -1 and no event goes out.
    EXPECT_EQ(Ignite->GetSelectedSlot(), 2) << "no usable slot: back where it began";
    EXPECT_EQ(Progression.SelectedIgniteSkillSlot, -1);
    EXPECT_TRUE(GResourceEvents.IsEmpty()) << *Events();

    USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Game.World());
    ASSERT_NE(Skills, nullptr);
    ASSERT_TRUE(Skills->AddOwnedSkill(Blaze.GetTag(), 0, false));
    ASSERT_TRUE(Skills->EquipIgniteSkill(0, Blaze.GetTag()));
    // Going backward from slot 0, the tries are 2, 1 and then 0. Only slot 0 holds a skill, so the
    // switch succeeds on its last try, and selecting the same slot again still stores it, marks
    // the save as pending and sends the event.
    Player->OnInputSwitchIgniteSkill(Forward);
    EXPECT_EQ(Ignite->GetSelectedSlot(), 0) << "the equip selected slot 0; the third try comes back to it";
    EXPECT_EQ(Progression.SelectedIgniteSkillSlot, 0);
    EXPECT_TRUE(Game.GameInstance()->IsSelectedLoadoutSavePending());
    EXPECT_EQ(Events(), FString(TEXT("IgniteSkillSwitched(0)"))) << "a zero axis switches backward";
    EXPECT_TRUE(Player->HasEnoughIgniteStack());
}

TEST_F(PlayerResourceTest, AReleasedHeavyChargeIsToldEveryFrameUntilAStateEndsIt)
{
    // A cancel does nothing without a charge, whereas the reset below reports its state in any
    // case.
    Player->CancelHeavyCharge();
    EXPECT_TRUE(GResourceEvents.IsEmpty()) << "nothing to cancel";
    Player->ResetHeavyCharge();
    EXPECT_EQ(Events(), FString(TEXT("HeavyCharge(0)"))) << "a reset tells None even without a charge";

    Player->IgniteSkillComponent->ApplyIgniteSkillSetting(PlayerIgniteSkillSetting());
    // Puts the player in mid-charge directly, without an input, which is why no HeavyCharge(1)
    // appears among the expected events.
    Player->HeavyChargeState = EPlayerChargeState::Progressing;
    Player->bIsHeavyAttackHeld = true;
    GResourceEvents.Reset();
    // The charge takes 60 frames; the extra one covers the rounding of the summed frame times.
    TickFrames(61);
    EXPECT_EQ(Player->GetHeavyChargeState(), EPlayerChargeState::Completed) << "the normal charge: 1 s";
    Player->bIsHeavyAttackHeld = false;
    TickFrames(3);
    // Completion is told once, as 2. The release is told again on each of the three frames, as 3,
    // until something ends that state.
    EXPECT_EQ(Events(), FString(TEXT("HeavyCharge(2), HeavyCharge(3), HeavyCharge(3), HeavyCharge(3)")));

    GResourceEvents.Reset();
    Player->CancelHeavyCharge();
    // Two more frames show that the cancel has stopped the repeated HeavyCharge(3).
    TickFrames(2);
    EXPECT_EQ(Events(), FString(TEXT("HeavyChargeEnd, HeavyCharge(0)")));
    EXPECT_FLOAT_EQ(Player->HeavyChargeTime, 0.0f);
}

// Goes through the input handlers instead of setting the state by hand, so it covers how press,
// hold and release drive the same charge.
TEST_F(PlayerResourceTest, AHeavyAttackPressStartsTheChargeThatItsHoldCompletes)
{
    Player->IgniteSkillComponent->ApplyIgniteSkillSetting(PlayerIgniteSkillSetting());
    GResourceEvents.Reset();
    Player->OnInputHeavyAttackPerformed(FInputActionInstance());
    EXPECT_EQ(Player->GetHeavyChargeState(), EPlayerChargeState::Progressing)
        << "the press starts the charge";
    EXPECT_TRUE(Player->bIsHeavyAttackHeld);
    TickFrames(61);
    EXPECT_EQ(Player->GetHeavyChargeState(), EPlayerChargeState::Completed) << "held for the charge's 1 s";
    // A further press event during the hold must not throw away a finished charge.
    Player->OnInputHeavyAttackPerformed(FInputActionInstance());
    EXPECT_EQ(Player->GetHeavyChargeState(), EPlayerChargeState::Completed) << "a completed charge is kept";
    Player->OnInputHeavyAttackReleased(FInputActionInstance());
    // The released state is read after a frame has run, since the frame update is what acts on the
    // button being up.
    TickFrames(1);
    EXPECT_EQ(Player->GetHeavyChargeState(), EPlayerChargeState::Released);

    GResourceEvents.Reset();
    // Pressed straight from the released state, with no cancel or reset between. The charge time
    // starts at 0 again, and only the new state is told, without a HeavyCharge(0) before it.
    Player->OnInputHeavyAttackPerformed(FInputActionInstance());
    EXPECT_EQ(Player->GetHeavyChargeState(), EPlayerChargeState::Progressing) << "a new press charges afresh";
    EXPECT_FLOAT_EQ(Player->HeavyChargeTime, 0.0f);
    EXPECT_EQ(Events(), FString(TEXT("HeavyCharge(1)")));
}

TEST_F(PlayerResourceTest, HitsDuringTheBuffFuelTheGaugeAndLandedBurstStrikesAddFreeTime)
{
    SetUpGauge(*Player);
    // Hit and kill gains are kept per move tag in separate maps for the time of the buff. The
    // different values, 5 and 20, show which map was used.
    Player->IgniteSetting.IgniteOnHitMapBurning.Add(TAG_Player_Move_BurstStrike, 5.0f);
    Player->IgniteSetting.IgniteOnKillMapBurning.Add(TAG_Player_Move_BurstStrike, 20.0f);
    DamageResult Result;
    Result.HitTags.AddTag(TAG_Player_Move_BurstStrike);
    Result.Resolve = EDamageResolve::Hit;
    Player->AddIgniteFromHit(Result, 1.0f);
    EXPECT_FLOAT_EQ(Player->GetIgniteGaugeRawValue(), 0.0f) << "no fuel outside the buff";

    Player->ActivateBurningBuff(1.0f);
    Player->RemoveIgniteValue(50.0f);
    // From 100 - 50 = 50, the hit adds 5 * 2 = 10 and gives 60.
    Player->AddIgniteFromHit(Result, 2.0f);
    EXPECT_FLOAT_EQ(Player->GetIgniteGaugeRawValue(), 60.0f) << "the hit's gain times the multiplier";
    Result.bIsDead = true;
    // The kill gain replaces the hit gain: 60 + 20 = 80, where both together would give 85.
    Player->AddIgniteFromHit(Result, 1.0f);
    EXPECT_FLOAT_EQ(Player->GetIgniteGaugeRawValue(), 80.0f) << "a kill takes the kill gain";

    auto* Target = Game.World()->SpawnActor<ACharacterBase>();
    ASSERT_NE(Target, nullptr);
    Result.DamagedActor = Target;
    Equip(TEXT("Charm_051_BurstStrikeIgnition"), 1.5f);
    struct FCase
    {
        EDamageResolve Resolve;
        float ExpectedFreeTime;
    };
    // The order of the cases matters, because the free time is not reset between them and no frame
    // runs to drain it. Deflected adds nothing, Hit adds 1.5, Parried leaves it at 1.5, and
    // GuardBreak adds another 1.5 for 3.0.
    const FCase Cases[] = {{EDamageResolve::Deflected, 0.0f},
                           {EDamageResolve::Hit, 1.5f},
                           {EDamageResolve::Parried, 1.5f},
                           {EDamageResolve::GuardBreak, 3.0f}};
    for (const FCase& Case : Cases)
    {
        Result.Resolve = Case.Resolve;
        Player->AddBurstStrikeIgnition(Result);
        EXPECT_FLOAT_EQ(Player->BurningBuffDrainFreeTime, Case.ExpectedFreeTime) << int32(Case.Resolve);
    }
}
