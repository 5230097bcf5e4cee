// The player's ignite component: hits and charm actions fill the gauge (the largest tag gain, only
// for landing outcomes, not while the stacks are full), stacks are consumed, the selected slot
// starts from the saved one and a switch takes the next usable slot; and the direction checker's
// two traces.
#include "../Player/Resource/PlayerResourceTestSupport.h"

#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Skill/IgniteSkillDirectionChecker.h"
#include "Feature/Skill/PlayerIgniteSkillComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "InputAction.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// Gives the gain table a second entry, 25 against the light attack's 40, so a case with both tags
// can tell the largest gain (40) from the sum (65).
UE_DEFINE_GAMEPLAY_TAG_STATIC(HeavyHit, "Player.Move.HATK");

class IgniteComponentTest : public PlayerResourceTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first: Player, which the next line reads, comes from it.
        PlayerResourceTest::SetUp();
        Ignite = Player->IgniteSkillComponent;
        ASSERT_NE(Ignite, nullptr);
        PlayerIgniteSkillSetting Setting;
        Setting.IgniteSkillGaugeGainConfig.Add(TAG_Player_Move_LATK, 40.0f);
        Setting.IgniteSkillGaugeGainConfig.Add(HeavyHit, 25.0f);
        Ignite->ApplyIgniteSkillSetting(Setting);
    }

    // Goes through the player's damage event instead of calling the component, so the component's
    // subscription is tested too. Only the outcome and the hit tags are filled in; everything else
    // in the result keeps its default.
    void Hit(EDamageResolve Resolve, std::initializer_list<FGameplayTag> Tags)
    {
        DamageResult Result;
        Result.Resolve = Resolve;
        for (const FGameplayTag& Tag : Tags)
        {
            Result.HitTags.AddTag(Tag);
        }
        Player->OnEventDamageResult.Broadcast(Result);
    }

    // Borrowed from Player, which SetUp reads it from; the fixture neither creates nor frees it.
    UPlayerIgniteSkillComponent* Ignite = nullptr;
};
} // namespace

TEST_F(IgniteComponentTest, HitsFillTheGaugeIntoOneStackAndNothingMoreWhileItIsHeld)
{
    // The gauge goes 40, 80, then 120 against a maximum of 100. Crossing it gives one stack and
    // puts the gauge back to 0, so the surplus does not carry over.
    for (int32 Hits = 0; Hits < 3; ++Hits)
    {
        Hit(EDamageResolve::Hit, {TAG_Player_Move_LATK});
    }
    EXPECT_EQ(Ignite->StacksCount.Value, 1);
    EXPECT_FLOAT_EQ(Ignite->IgniteSkillGauge.Value, 0.0f) << "the last 20 is lost";
    Hit(EDamageResolve::Hit, {TAG_Player_Move_LATK});
    EXPECT_FLOAT_EQ(Ignite->IgniteSkillGauge.Value, 0.0f) << "no gain while the stacks are full";
    // The direct fill does not stop at the full stacks as a hit does: it reaches 100 and the gauge
    // is then reset, while the count stays at 1.
    Ignite->AddIgniteSkillGauge(100.0f);
    EXPECT_EQ(Ignite->StacksCount.Value, 1);
    EXPECT_FLOAT_EQ(Ignite->IgniteSkillGauge.Value, 0.0f) << "a direct fill resets the full gauge, no stack";
}

TEST_F(IgniteComponentTest, AHitGainsItsLargestTagGainForLandingOutcomesOnly)
{
    struct FCase
    {
        const TCHAR* Name;
        EDamageResolve Resolve;
        // The tag arrays behind these lists live as long as Cases because the rows are
        // brace-initialised in place. A list copied out of a temporary row would point at a dead
        // array.
        std::initializer_list<FGameplayTag> Tags;
        // The expected gauge value itself, which equals the gain because each round starts from 0.
        float Gain;
    };
    const FCase Cases[] = {
        {TEXT("a hit"), EDamageResolve::Hit, {TAG_Player_Move_LATK}, 40.0f},
        {TEXT("two tags: the larger, not the sum"),
         EDamageResolve::Hit,
         {HeavyHit, TAG_Player_Move_LATK},
         40.0f},
        {TEXT("blocked"), EDamageResolve::Blocked, {HeavyHit}, 25.0f},
        {TEXT("guard break"), EDamageResolve::GuardBreak, {HeavyHit}, 25.0f},
        {TEXT("poise break"), EDamageResolve::PoiseBreak, {HeavyHit}, 25.0f},
        {TEXT("deflected"), EDamageResolve::Deflected, {TAG_Player_Move_LATK}, 0.0f},
        {TEXT("parried"), EDamageResolve::Parried, {TAG_Player_Move_LATK}, 0.0f},
        {TEXT("miss"), EDamageResolve::Miss, {TAG_Player_Move_LATK}, 0.0f},
        {TEXT("no matching tag"), EDamageResolve::Hit, {TAG_Player_Move_QuickShot}, 0.0f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Without this reset the first three rows would add up to 40 + 40 + 25 = 105, fill the
        // gauge and give a stack, after which no later row could gain anything.
        Ignite->IgniteSkillGauge.SetValue(0.0f);
        Hit(Case.Resolve, Case.Tags);
        EXPECT_FLOAT_EQ(Ignite->IgniteSkillGauge.Value, Case.Gain);
    }
    Ignite->IgniteSkillGauge.SetValue(0.0f);
    Equip(TEXT("Charm_039_IgniteGauge"), 1.5f);
    // 40 for the light attack times the charm's 1.5 gives 60.
    Hit(EDamageResolve::Hit, {TAG_Player_Move_LATK});
    EXPECT_FLOAT_EQ(Ignite->IgniteSkillGauge.Value, 60.0f) << "the charm replaces the multiplier";
    // The 10 is added as it is; scaled by the charm it would be 15 and the gauge would read 75.
    Ignite->AddIgniteSkillGauge(10.0f);
    EXPECT_FLOAT_EQ(Ignite->IgniteSkillGauge.Value, 70.0f) << "a direct fill skips the charm";
}

TEST_F(IgniteComponentTest, PerfectDodgesAndDeflectsGainByTheirCharms)
{
    // The light attack's gain of 40 is configured at this point, yet neither action gains from it
    // while its charm is missing.
    Player->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::Deflect);
    Player->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::PerfectDodge);
    EXPECT_FLOAT_EQ(Ignite->IgniteSkillGauge.Value, 0.0f) << "without the charms";

    PlayerIgniteSkillSetting Setting = Ignite->GetIgniteSkillSetting();
    // Adding a key that is already in the table replaces its value, so the light attack now gains
    // 5 instead of 40.
    Setting.IgniteSkillGaugeGainConfig.Add(TAG_Player_Move_LATK, 5.0f);
    Ignite->ApplyIgniteSkillSetting(Setting);
    // The two charm values are used differently. The deflect charm's 2.0 is a factor on the light
    // attack's gain, 2.0 x 5 = 10, while the dodge charm's 7.0 is added as a flat amount, 10 + 7 =
    // 17.
    Equip(TEXT("Charm_041_DeflectIgnite"), 2.0f);
    Equip(TEXT("Charm_052_BurningDodge"), 7.0f);
    Player->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::Deflect);
    EXPECT_FLOAT_EQ(Ignite->IgniteSkillGauge.Value, 10.0f) << "2.0 x the light attack's 5";
    Player->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::PerfectDodge);
    EXPECT_FLOAT_EQ(Ignite->IgniteSkillGauge.Value, 17.0f);
    Player->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::Jump);
    EXPECT_FLOAT_EQ(Ignite->IgniteSkillGauge.Value, 17.0f);

    // The deflect charm stays equipped, but the entry it multiplies is gone, so the gauge keeps
    // its 17.
    Setting.IgniteSkillGaugeGainConfig.Remove(TAG_Player_Move_LATK);
    Ignite->ApplyIgniteSkillSetting(Setting);
    Player->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::Deflect);
    EXPECT_FLOAT_EQ(Ignite->IgniteSkillGauge.Value, 17.0f) << "no light-attack entry: nothing";
}

TEST_F(IgniteComponentTest, ConsumingTakesHeldStacksAndEmptiesAFullGauge)
{
    Ignite->StacksCount.SetValue(1);
    // Consumption is all or nothing: asking for more than is held returns false and leaves the one
    // stack in place.
    EXPECT_FALSE(Ignite->ConsumeStacks(2)) << "2 of 1";
    EXPECT_EQ(Ignite->StacksCount.Value, 1);
    EXPECT_FLOAT_EQ(Ignite->GetChargeDuration(), 0.5f) << "a held stack charges faster";

    // Sets a full gauge beside a held stack, a state that hits do not reach. Consuming then
    // empties the gauge as well and does not turn it into a new stack, so the count ends at 0.
    Ignite->IgniteSkillGauge.SetValue(100.0f);
    EXPECT_TRUE(Ignite->ConsumeStacks(1));
    EXPECT_EQ(Ignite->StacksCount.Value, 0);
    EXPECT_FLOAT_EQ(Ignite->IgniteSkillGauge.Value, 0.0f);
    EXPECT_FLOAT_EQ(Ignite->GetChargeDuration(), 1.0f);
    Ignite->IgniteSkillGauge.SetValue(50.0f);
    EXPECT_FLOAT_EQ(Ignite->GetIgniteGaugePercent(), 0.5f);
}

TEST_F(IgniteComponentTest, TheSelectionStartsFromTheSavedSlotAndASwitchTakesTheNextUsable)
{
    using namespace SkillTestTags;
    USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Game.World());
    ASSERT_NE(Skills, nullptr);
    Skills->SetExtraIgniteSlots(2);
    ASSERT_TRUE(Skills->AddOwnedSkill(Blaze.GetTag(), 0, false));
    // Slot 0 is still empty, so the selection moves to slot 1 without any switch input.
    ASSERT_TRUE(Skills->EquipIgniteSkill(1, Blaze.GetTag()));
    EXPECT_EQ(Ignite->GetSelectedSlot(), 1) << "an equip refreshes the selection to the usable slot";

    // Must stay a reference: the writes below have to reach the live record that the components
    // read, not a copy.
    CharacterProgressionData& Progression = Game.GameInstance()->GetProgressionDataRef();
    // 5 lies past the last slot, so it is first brought down to 2. That slot is empty, and the
    // choice falls back to slot 1.
    Progression.SelectedIgniteSkillSlot = 5;
    // The saved slot is read when a component starts, so a second player is spawned to see it.
    auto* Another = Game.World()->SpawnActor<ACharacterPlayerBase>();
    ASSERT_NE(Another, nullptr);
    EXPECT_EQ(Another->IgniteSkillComponent->GetSelectedSlot(), 1) << "slot 2 first, then the first usable";

    // Only slot 2 usable while slot 0 is selected: the switch skips 1 and lands on 2.
    ASSERT_TRUE(Skills->EquipIgniteSkill(0, Blaze.GetTag()));
    ASSERT_EQ(Ignite->GetSelectedSlot(), 0);
    // Written straight into the record, past the manager, so no equip event refreshes the
    // selection. It stays on slot 0, now empty, which is the starting point the switch needs.
    Progression.SkillCharacterData.EquippedIgniteSkills = {FGameplayTag(), FGameplayTag(), Blaze.GetTag()};
    // Drops what the spawn and the equips recorded, so that the switch's single event can be
    // compared exactly.
    GResourceEvents.Reset();
    FInputActionInstance Forward;
    Forward.Value = FInputActionValue(1.0f);
    Player->OnInputSwitchIgniteSkill(Forward);
    EXPECT_EQ(Ignite->GetSelectedSlot(), 2);
    EXPECT_EQ(Progression.SelectedIgniteSkillSlot, 2);
    EXPECT_TRUE(Game.GameInstance()->IsSelectedLoadoutSavePending());
    EXPECT_EQ(Events(), FString(TEXT("IgniteSkillSwitched(1)")));
}

TEST_F(IgniteComponentTest, TheDirectionCheckerWantsAPawnOnTheNegativeSideOnly)
{
    UIgniteSkillDirectionChecker* Checker = NewObject<UIgniteSkillDirectionChecker>();
    // At the origin with no rotation the player faces +X, so the positions below translate
    // directly into trace angles.
    Player->SetActorLocationAndRotation(FVector::ZeroVector, FRotator::ZeroRotator);
    EXPECT_FALSE(Checker->CheckCondition(Player)) << "nothing on either side";

    auto* Right =
        Game.World()->SpawnActor<ACharacterBase>(FVector(300.0, -300.0, 0.0), FRotator::ZeroRotator);
    ASSERT_NE(Right, nullptr);
    // The object type the test world gives a character's capsule.
    Checker->TraceParams.CollisionChannels = {Right->GetCapsuleComponent()->GetCollisionObjectType()};
    EXPECT_EQ(Checker->ForwardPitchTrace(Player, -45.0f), Right);
    EXPECT_TRUE(Checker->CheckCondition(Player));

    // The mirror position at positive Y. The first pawn is still there, so the result turns false
    // only because the other side is now occupied.
    auto* Left = Game.World()->SpawnActor<ACharacterBase>(FVector(300.0, 300.0, 0.0), FRotator::ZeroRotator);
    ASSERT_NE(Left, nullptr);
    EXPECT_FALSE(Checker->CheckCondition(Player)) << "something stands on both sides";
    Checker->MarkAsGarbage();
}
