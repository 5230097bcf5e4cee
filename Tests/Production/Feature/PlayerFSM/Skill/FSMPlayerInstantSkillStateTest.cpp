// The instant skills: when the transition takes a skill press (Defend held, not right after a parry,
// an unlocked slot with a skill), which montage the state plays for the qi bar and the hit points,
// the qi cost it announces, and what its end restores; and the two montage states that take their
// montage from the player.
#include "Feature/PlayerFSM/Skill/FSMPlayerInstantSkillState.h"
#include "PlayerSkillStateTestSupport.h"

#include "Animation/AnimMontage.h"
#include "Engine/World.h"
#include "Feature/Player/Animation/DAPlayerFSM.h"
#include "Feature/PlayerFSM/FSMConditionTransitions.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "Feature/PlayerFSM/Locomotion/FSMPlayerIdleState.h"
#include "Feature/Skill/InstantSkillInfo.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/Skill/SkillManagerComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "InputAction.h"

#include <gtest/gtest.h>

namespace
{
// One tick at 60 frames a second; the tests use it where a single evaluation of the graph should
// be enough.
constexpr float Frame = 1.0f / 60.0f;

class FSMPlayerInstantSkillStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        // All four last 1.0 s, so the 1.1 s ticks below outlast whichever one is playing. The
        // order is fixed: the cases pick their expected montage by index, and index 3 is the
        // player's fail montage.
        Montages = {Game.Base().MakeMontage(1.0f), Game.Base().MakeMontage(1.0f),
                    Game.Base().MakeMontage(1.0f), Game.Base().MakeMontage(1.0f)};
        Data = NewObject<UDAPlayerFSM>();
        Data->AnimationAssets.InstanceSkillFailAnimMontage = Montages[3];
        Data->AnimationAssets.JumpSkillAnimMontage = Montages[0];
        Data->AnimationAssets.SpiritRush = Montages[1];
    }
    void TearDown() override { Data->MarkAsGarbage(); }

    // Hands out the catalogue's own entry, not a copy, so a write through it reaches the state
    // under test and stays until something writes again. Spawn renews its montages and cost on
    // each call.
    UInstantSkillInfo* Dash()
    {
        const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Game.Base().Fixture().World());
        return Skills->PlayerSkillData->InstantSkills[0];
    }

    // Idle -> Instant on the instant transition (slot given), Idle -> Jump / Rush on events; each
    // back to Idle at its end. CheatDash is equipped in slot 0 with default, overheat and critical
    // montages.
    ASkilledPlayer* Spawn(int32 Slot = 0, bool bCanEnterAfterParry = false)
    {
        // Some tests spawn once per case, so the counter gives each generated class a name of its
        // own within the test.
        FSMGeneratedClassBuilder Builder(*FString::Printf(TEXT("BP_InstantGraph%d"), ++Built),
                                         UFSMPlayerStateMachineBase::StaticClass());
        const FSMNodeHandle Idle =
            Builder.AddState(TEXT("Idle"), Builder.Root(), UFSMPlayerIdleState::StaticClass());
        const FSMNodeHandle Instant =
            Builder.AddState(TEXT("Instant"), Builder.Root(), UFSMPlayerInstantSkillState::StaticClass());
        const FSMNodeHandle Jump =
            Builder.AddState(TEXT("Jump"), Builder.Root(), UFSMPlayerJumpSkill::StaticClass());
        const FSMNodeHandle Rush =
            Builder.AddState(TEXT("Rush"), Builder.Root(), UFSMSpiritRush::StaticClass());
        Builder.Entry(Idle);
        // The slot and the parry flag go into the transition's template before the class is built,
        // so the spawned player's transition starts out with them.
        Builder.EditTemplate(
            Builder.AddTransition(Idle, Instant, 0, UFSMPlayerInstantSkillTransition::StaticClass()),
            [Slot, bCanEnterAfterParry](USMNodeInstance& T)
            {
                auto& Transition = static_cast<UFSMPlayerInstantSkillTransition&>(T);
                Transition.SkillSlotIndex = Slot;
                Transition.bCanEnterAfterParry = bCanEnterAfterParry;
            });
        FPlayerFSMGame::AddEventTransition(Builder, Idle, Jump, TEXT("Jump"));
        FPlayerFSMGame::AddEventTransition(Builder, Idle, Rush, TEXT("Rush"));
        // All three skill states leave by the same animation-end transition, so a return to Idle
        // shows that the state reported its end.
        for (const FSMNodeHandle From : {Instant, Jump, Rush})
        {
            Builder.AddTransition(From, Idle, 0, UFSMPlayerAnimationEndTransition::StaticClass());
        }
        ASkilledPlayer* Player = Game.SpawnPlayer(Builder);
        USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Game.Base().Fixture().World());
        if (!Player || !Skills)
        {
            return nullptr;
        }
        Skills->AddOwnedSkill(SkillTestTags::Dash.GetTag(), 0, false);
        Skills->EquipInstantSkill(0, SkillTestTags::Dash.GetTag());
        // Bound by reference so that the assignments below land in the catalogue's level entry.
        InstantSkillMontages& Levels = Dash()->InstantSkillLevelInfos[0].Montages;
        Levels.DefaultMontage = Montages[0];
        Levels.OverheatMontage = Montages[1];
        Levels.CriticalOverheatMontage = Montages[2];
        // The cost of 30 is above the 10 qi given below. A test that wants the paid skill with the
        // default montage must raise the bar first, as the ones using 40 do.
        Dash()->QiCost = 30;
        Player->AnimationDataAsset = Data;
        Player->Qi.MaxValue = 100;
        Player->Qi.Value = 10;
        Player->SetHitPoint(50.0f);
        // Records the broadcast slots in order. The list belongs to the fixture and outlives the
        // player, so a test that spawns repeatedly has to reset it.
        Player->OnInstantSkillSlotActivated.AddLambda([this](int32 S) { Slots.Add(S); });
        return Player;
    }

    // Calls the transition's input handlers directly, without real key events. The order is guard,
    // then release, then press, because the press has to see the guard state at that moment. The
    // move to the new state comes with a later tick.
    static void HoldDefendAndPress(ACharacterPlayerBase* Player, bool bDefend = true, bool bRelease = false)
    {
        UFSMPlayerInstantSkillTransition* T =
            FSkillStateGame::Outgoing<UFSMPlayerInstantSkillTransition>(Player);
        // A fatal assertion leaves only this helper; the calling test goes on and then fails at
        // its own check of the active state.
        ASSERT_NE(T, nullptr);
        if (bDefend)
        {
            T->OnGuardTriggered(FInputActionInstance());
        }
        if (bRelease)
        {
            T->OnGuardReleased(FInputActionInstance());
        }
        T->OnActionPressed(FInputActionInstance());
    }

    FSkillStateGame Game;
    TArray<UAnimMontage*> Montages; // default, overheat, critical, the player's fail montage
    UDAPlayerFSM* Data = nullptr;
    TArray<int32> Slots;
    int32 Built = 0;
};
} // namespace

// Each refused case departs from the accepted first one in a single condition, so a wrong result
// points at that condition.
TEST_F(FSMPlayerInstantSkillStateTest, ThePressNeedsDefendHeldNoFreshParryAndAnEquippedUnlockedSlot)
{
    struct FCase
    {
        const char* Name;
        int32 Slot;
        bool bDefend;
        bool bReleaseFirst;
        bool bAfterParry;
        bool bCanEnterAfterParry;
        const TCHAR* Expected;
    };
    // Spawn equips slot 0 alone, so the rows for slots 1 and 2 press a transition that has no
    // skill behind it.
    const FCase Cases[] = {
        {"DefendHeld", 0, true, false, false, false, TEXT("Instant")},
        {"WithoutDefend", 0, false, false, false, false, TEXT("Idle")},
        {"DefendReleasedFirst", 0, true, true, false, false, TEXT("Idle")},
        {"RightAfterAParry", 0, true, false, true, false, TEXT("Idle")},
        {"AfterAParryWhenAllowed", 0, true, false, true, true, TEXT("Instant")},
        {"AnEmptySlot", 1, true, false, false, false, TEXT("Idle")},
        {"SlotTwoNever", 2, true, false, false, false, TEXT("Idle")},
    };
    for (const FCase& C : Cases)
    {
        ASkilledPlayer* Player = Spawn(C.Slot, C.bCanEnterAfterParry);
        ASSERT_NE(Player, nullptr) << C.Name;
        // 40 covers the cost of 30, so the qi bar has no part in whether a case stays in Idle.
        Player->Qi.Value = 40;
        if (C.bAfterParry)
        {
            // Set by hand in place of running a parry; the player is already in Idle here and the
            // press follows at once.
            Player->PreviousStateType = EFSMPlayerStateType::Parrying;
        }
        HoldDefendAndPress(Player, C.bDefend, C.bReleaseFirst);
        Game.Tick(Frame);
        EXPECT_EQ(Game.ActiveName(Player), C.Expected) << C.Name;
        Player->Destroy();
        // Gives the world a tick after the destruction before the next case builds its own class
        // and player.
        Game.Tick(Frame);
    }
}

TEST_F(FSMPlayerInstantSkillStateTest, TheMontageAndTheQiCostFollowTheQiBarAndTheHitPoints)
{
    using P = ACharacterPlayerBase;
    struct FCase
    {
        const char* Name;
        int32 Qi;
        float HitPoints;
        bool bCanFail;
        TArray<const TCHAR*> Equipped;
        int32 Montage; // index into Montages
        int32 ActiveCost;
        int32 Preview;
    };
    // With cost 30, a bar of 40 pays: default montage, cost and preview both 30. A bar of 10 falls
    // short: with the overheat passive the cost is still 30 but the preview is 0, and one hit
    // point or the disabling passive turns index 1 into index 2. A skill that can fail, or a
    // player without the passive, is charged 0.
    const FCase Cases[] = {
        {"EnoughQi", 40, 50.0f, false, {}, 0, 30, 30},
        {"OverheatPlaysTheOverheatMontage", 10, 50.0f, false, {P::OverheatPassive}, 1, 30, 0},
        {"OverheatAtOneHitPointIsCritical", 10, 1.0f, false, {P::OverheatPassive}, 2, 30, 0},
        {"TheDisablingPassiveMakesOverheatCritical",
         10,
         50.0f,
         false,
         {P::OverheatPassive, P::DisableOverheatPassive},
         2,
         30,
         0},
        {"ASkillThatCanFailFailsWithoutCost", 10, 50.0f, true, {P::OverheatPassive}, 1, 0, 0},
        {"ACriticalCrackPlaysTheFailMontage", 10, 50.0f, false, {}, 3, 0, 0},
    };
    for (const FCase& C : Cases)
    {
        // Drops what the previous player broadcast, so the comparison at the end sees this case
        // alone.
        Slots.Reset();
        ASkilledPlayer* Player = Spawn();
        ASSERT_NE(Player, nullptr) << C.Name;
        // Written after Spawn for every case, because Spawn leaves this flag in the catalogue
        // entry as it finds it.
        Dash()->bCanFail = C.bCanFail;
        Player->Qi.Value = C.Qi;
        Player->SetHitPoint(C.HitPoints);
        for (const TCHAR* Row : C.Equipped)
        {
            Player->Equip(Row);
        }
        HoldDefendAndPress(Player);
        Game.Tick(Frame);
        ASSERT_EQ(Game.ActiveName(Player), TEXT("Instant")) << C.Name;
        EXPECT_EQ(Player->GetCurrentMontage(), Montages[C.Montage]) << C.Name;
        EXPECT_EQ(Player->GetSkillManagerComponent()->ActiveSkillQiCost, C.ActiveCost) << C.Name;
        EXPECT_EQ(Player->GetQiCostPreview(), C.Preview) << C.Name;
        // Forced on in every case, even the one with enough qi, so that the check after the end
        // proves the state clears it.
        Player->SetOverheat(true);
        // 1.1 s passes the montage's 1.0 s, and the end transition then leads back to Idle.
        Game.Tick(1.1f);
        EXPECT_EQ(Game.ActiveName(Player), TEXT("Idle")) << C.Name;
        EXPECT_FALSE(Player->IsOverheat()) << C.Name;
        EXPECT_EQ(Player->GetQiCostPreview(), 0) << C.Name;
        // A skill with a cost announces its slot 0 at the start and -1 at the end. One that costs
        // nothing announces only the -1.
        EXPECT_EQ(Slots, C.ActiveCost > 0 ? TArray<int32>({0, -1}) : TArray<int32>({-1})) << C.Name;
        Player->Destroy();
        Game.Tick(Frame);
    }
    Dash()->bCanFail = false;
}

TEST_F(FSMPlayerInstantSkillStateTest, AMissingMontageEndsTheStateWithALogLine)
{
    ASkilledPlayer* Player = Spawn();
    ASSERT_NE(Player, nullptr);
    // Must follow Spawn, which fills the default montage in.
    Dash()->InstantSkillLevelInfos[0].Montages.DefaultMontage = nullptr;
    // Enough qi to select the default montage; with the 10 from Spawn another montage would be
    // chosen and the gap would go unnoticed.
    Player->Qi.Value = 40;
    HoldDefendAndPress(Player);
    // The first tick takes the press into the skill state, the second lets its immediate end lead
    // back to Idle.
    Game.Tick(Frame);
    Game.Tick(Frame);
    EXPECT_EQ(Game.ActiveName(Player), TEXT("Idle"));
    EXPECT_TRUE(Game.Base().Fixture().Log().Contains(TEXT("no default montage at its level")));
}

TEST_F(FSMPlayerInstantSkillStateTest, JumpSkillAndSpiritRushPlayThePlayersMontages)
{
    // The two indices match the jump and rush entries that SetUp puts in the data asset. They
    // differ, so a state that took the other's montage would be caught.
    const struct
    {
        const TCHAR* Event;
        int32 Montage;
    } Cases[] = {{TEXT("Jump"), 0}, {TEXT("Rush"), 1}};
    for (const auto& C : Cases)
    {
        ASkilledPlayer* Player = Spawn();
        ASSERT_NE(Player, nullptr);
        // No tick stands between the event and the montage check, so firing the event has to be
        // enough to start the state.
        Game.Base().FireEvent(Player, C.Event);
        EXPECT_EQ(Player->GetCurrentMontage(), Montages[C.Montage]) << C.Event;
        Game.Tick(1.1f);
        EXPECT_EQ(Game.ActiveName(Player), TEXT("Idle")) << C.Event;
        Player->Destroy();
        Game.Tick(Frame);
    }
}
