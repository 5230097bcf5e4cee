/*
 * Checks what the idle state resets, keeps and starts when the player enters it, and what it does
 * with time and input afterwards. Spawn builds a small state graph in code, with the type and
 * montage of the state before idle and the dodge reset delay chosen by the test. Fire then moves
 * the graph on by named events. Values are set before the Idle event when entering idle should act
 * on them, and after it when idle's running update or the change to Calm should.
 */
#include "Feature/PlayerFSM/Locomotion/FSMPlayerIdleState.h"
#include "../PlayerFSMTestSupport.h"
#include "Animation/AnimMontage.h"
#include "ChooserTable.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/Controller/PlayerCameraControllerRotateBehind.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/CombatNotify/Event/NotifyEventName.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"
#include "Feature/Player/Component/PlayerAnimationChooserComponent.h"
#include "Feature/PlayerFSM/FSMInputTransition.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "Feature/PlayerFSM/Locomotion/FSMPlayerChangeActionModeState.h"
#include "InputAction.h"
#include "Instance/SMStateInstance_Base.h"

#include <gtest/gtest.h>

namespace
{
// The idle graph: Start (a montage state of the chosen type) -> Idle on the event "Idle", Idle ->
// Calm (an action-mode change to Normal) on "Calm". The production game instance answers the
// camera's auto-rotate setting.
class FSMPlayerIdleStateTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }
    void TearDown() override
    {
        // Collects the objects the tests create themselves with NewObject. This runs while Game
        // still exists, as members are destroyed only after TearDown.
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }
    ARecordingPlayer* Spawn(EFSMPlayerStateType StartType, UAnimMontage* StartMontage = nullptr,
                            float ResetDodgeCountDelay = 0.3f)
    {
        // The counter gives each generated class a name of its own, BP_IdleGraph1, BP_IdleGraph2
        // and so on, since one test may call Spawn several times.
        FSMGeneratedClassBuilder Builder(*FString::Printf(TEXT("BP_IdleGraph%d"), ++Built),
                                         UFSMPlayerStateMachineBase::StaticClass());
        const FSMNodeHandle Start =
            Builder.AddState(TEXT("Start"), Builder.Root(), UFSMPlayerAnimMontageState::StaticClass());
        const FSMNodeHandle Idle =
            Builder.AddState(TEXT("Idle"), Builder.Root(), UFSMPlayerIdleState::StaticClass());
        const FSMNodeHandle Calm =
            Builder.AddState(TEXT("Calm"), Builder.Root(), UFSMPlayerChangeActionModeState::StaticClass());
        Builder.Entry(Start);
        // Templates are edited before the player is spawned from the builder. The static casts are
        // unchecked and rely on the classes passed to AddState above, so the two must be changed
        // together.
        Builder.EditTemplate(Start,
                             [StartType, StartMontage](USMNodeInstance& T)
                             {
                                 auto& State = static_cast<UFSMPlayerAnimMontageState&>(T);
                                 State.StateType = StartType;
                                 State.AnimMontage = StartMontage;
                             });
        Builder.EditTemplate(
            Idle, [ResetDodgeCountDelay](USMNodeInstance& T)
            { static_cast<UFSMPlayerIdleState&>(T).ResetDodgeCountDelay = ResetDodgeCountDelay; });
        const auto OnEvent = [&Builder](FSMNodeHandle From, FSMNodeHandle To, const TCHAR* Name)
        { FPlayerFSMGame::AddEventTransition(Builder, From, To, Name); };
        // Only these two steps exist, so Calm can be reached only after Idle has been entered.
        OnEvent(Start, Idle, TEXT("Idle"));
        OnEvent(Idle, Calm, TEXT("Calm"));
        return Game.SpawnPlayer(Builder);
    }
    void Fire(ACharacterBase* Player, const TCHAR* Name) { Game.FireEvent(Player, Name); }
    static UFSMPlayerIdleState* IdleOf(const ACharacterPlayerBase* Player)
    {
        // Null while another state is active, so asserting on it also confirms that the event
        // moved the graph.
        return Cast<UFSMPlayerIdleState>(FPlayerFSMGame::ActiveState(Player));
    }

    FPlayerFSMGame Game{UProductionGameInstance::StaticClass()};
    TArray<UObject*> Garbage;
    int32 Built = 0;
};
} // namespace

TEST_F(FSMPlayerIdleStateTest, FromHeavyAttackTheChargeIsResetAndTheMontageStopped)
{
    // Five seconds long, so it cannot have run out during this short test; if it is no longer
    // playing, idle stopped it.
    UAnimMontage* Heavy = Game.MakeMontage(5.0f);
    ARecordingPlayer* Player = Spawn(EFSMPlayerStateType::HeavyAttack, Heavy);
    ASSERT_NE(Player, nullptr);
    // Gives the start state an update, so the montage is really playing before idle is asked to
    // stop it.
    Game.Fixture().TickFrames(1);
    ASSERT_TRUE(Player->GetAnimInstancePlayerBase()->Montage_IsPlaying(Heavy));
    Player->HeavyChargeState = EPlayerChargeState::Progressing;
    Player->HeavyChargeTime = 0.4f;
    Fire(Player, TEXT("Idle"));
    ASSERT_NE(IdleOf(Player), nullptr);
    EXPECT_EQ(Player->HeavyChargeState, EPlayerChargeState::None);
    EXPECT_EQ(Player->HeavyChargeTime, 0.0f);
    EXPECT_FALSE(Player->GetAnimInstancePlayerBase()->Montage_IsPlaying(Heavy));
}

TEST_F(FSMPlayerIdleStateTest, BeginResetsTheAirFlagsAndEndsWithoutBlendAtOnce)
{
    ARecordingPlayer* Player = Spawn(EFSMPlayerStateType::Attacking);
    ASSERT_NE(Player, nullptr);
    // Everything below is set to something other than its reset value, so the checks can tell what
    // idle clears from what it leaves alone.
    Player->SetIsSprinting(true);
    Player->bIsOverheat = true;
    Player->DodgeCount = 2;
    UFSMPlayerStateMachineBase* Machine = Cast<UFSMPlayerStateMachineBase>(Player->GetStateMachineBase());
    ASSERT_NE(Machine, nullptr);
    Machine->LastJumpEndMovementMode = 3;
    Machine->bCanFallingJump = false;
    Fire(Player, TEXT("Idle"));
    UFSMPlayerIdleState* Idle = IdleOf(Player);
    ASSERT_NE(Idle, nullptr);
    EXPECT_TRUE(Idle->IsAnimationEnded()) << "no blend animation: ended at begin";
    EXPECT_TRUE(Player->IsSprinting()) << "idle keeps a running sprint";
    // The count is cleared only after the 0.3 s delay that Spawn uses by default, not on entering.
    EXPECT_EQ(Player->DodgeCount, 2) << "and the dodge count";
    EXPECT_FALSE(Player->IsOverheat());
    EXPECT_EQ(Machine->LastJumpEndMovementMode, 0);
    EXPECT_TRUE(Machine->bCanFallingJump);
    // Sprint is still on at this point, so the first trigger turns it off and the second turns it
    // on again.
    Idle->OnSprintActionTrigger(FInputActionInstance());
    EXPECT_FALSE(Player->IsSprinting());
    Idle->OnSprintActionTrigger(FInputActionInstance());
    EXPECT_TRUE(Player->IsSprinting()) << "each trigger toggles";
}

TEST_F(FSMPlayerIdleStateTest, ABlendAnimationEndsTheIdleAnimationWhenItFinishes)
{
    UAnimMontageInfo* Blend = NewObject<UAnimMontageInfo>();
    Garbage.Add(Blend);
    Blend->Montage = Game.MakeMontage(0.5f);
    UChooserTable* Table = NewObject<UChooserTable>();
    Garbage.Add(Table);
    // With a single row, the table has only this montage to offer as the blend.
    Table->AddRow(Blend);
    ARecordingPlayer* Player = Spawn(EFSMPlayerStateType::Attacking);
    ASSERT_NE(Player, nullptr);
    // Has to be in place before the Idle event, because idle starts its blend when it begins. The
    // test above, without a table, sees the animation ended at once.
    Player->AnimationChooserComponent->BlendChooserTable = Table;
    Fire(Player, TEXT("Idle"));
    UFSMPlayerIdleState* Idle = IdleOf(Player);
    ASSERT_NE(Idle, nullptr);
    EXPECT_TRUE(Idle->IsPlayingBlendAnimation());
    EXPECT_TRUE(Player->IsAnimationBlending());
    EXPECT_FALSE(Idle->IsAnimationEnded());
    // Longer than the 0.5 s montage, so both the player's blending flag and idle's end must have
    // followed it.
    Game.Fixture().AdvanceSeconds(0.6);
    EXPECT_FALSE(Player->IsAnimationBlending());
    EXPECT_TRUE(Idle->IsAnimationEnded());
}

TEST_F(FSMPlayerIdleStateTest, DodgeCountReturnsToZeroAfterTheDelayButNeverWithoutOne)
{
    struct Case
    {
        float Delay;
        double Seconds;
        int32 Expected;
    };
    // With a delay of 0.3 s the count is still 2 after 0.2 s and 0 after 0.35 s. A delay of 0
    // turns the reset off rather than making it immediate, so the count is still 2 after a full
    // second.
    const Case Cases[] = {{0.3f, 0.2, 2}, {0.3f, 0.35, 0}, {0.0f, 1.0, 2}};
    for (const Case& C : Cases)
    {
        ARecordingPlayer* Player = Spawn(EFSMPlayerStateType::Attacking, nullptr, C.Delay);
        ASSERT_NE(Player, nullptr);
        Fire(Player, TEXT("Idle"));
        // Set after idle has begun, which shows that the running state clears the count and not
        // its start.
        Player->DodgeCount = 2;
        Game.Fixture().AdvanceSeconds(C.Seconds);
        EXPECT_EQ(Player->DodgeCount, C.Expected) << "delay " << C.Delay << " after " << C.Seconds;
        Player->Destroy();
    }
}

TEST_F(FSMPlayerIdleStateTest, SideInputTurnsTheCameraAfterTheDelayUntilTheFirstLook)
{
    ARecordingPlayer* Player = Spawn(EFSMPlayerStateType::Attacking);
    ASSERT_NE(Player, nullptr);
    Fire(Player, TEXT("Idle"));
    UFSMPlayerIdleState* Idle = IdleOf(Player);
    ASSERT_NE(Idle, nullptr);
    UPlayerCameraControllerRotateBehind* RotateBehind =
        Player->GetPlayerCameraComponent()->GetCameraControllerRotateBehind();
    ASSERT_NE(RotateBehind, nullptr);
    Player->AutoRotateCameraWhileMoveLeftRightDelay = 1.0f;
    // Stays set to the end of the test, so the camera is later stopped by the look input and not
    // by the side input ending.
    Player->bIsInputMoveLeftRight = true;
    Game.Fixture().AdvanceSeconds(0.95);
    EXPECT_FALSE(Idle->IsCameraAutoRotating()) << "not before the delay";
    // Brings the total to 1.05 s, just past the delay of 1 s that was not yet reached at 0.95 s.
    Game.Fixture().AdvanceSeconds(0.1);
    ASSERT_TRUE(Idle->IsCameraAutoRotating());
    EXPECT_TRUE(RotateBehind->IsActive());
    EXPECT_TRUE(RotateBehind->IsHoldWhenDone());
    EXPECT_EQ(RotateBehind->GetActiveParams().RotateSpeed, 2.0f);
    // The share of the turn is only bounded: above zero and at most the player's configured speed.
    EXPECT_GT(RotateBehind->GetActiveParams().RotatePercentage, 0.0f);
    EXPECT_LE(RotateBehind->GetActiveParams().RotatePercentage,
              Player->AutoRotateCameraWhileMoveLeftRightSpeed);
    // Takes effect inside the call: idle's flag and the camera controller are both off without
    // another tick.
    Idle->OnLookActionTrigger(FInputActionInstance());
    EXPECT_FALSE(Idle->IsCameraAutoRotating());
    EXPECT_FALSE(RotateBehind->IsActive());
}

TEST_F(FSMPlayerIdleStateTest, ActionModeChangeDisarmsOutOfCombat)
{
    ARecordingPlayer* Player = Spawn(EFSMPlayerStateType::Attacking);
    ASSERT_NE(Player, nullptr);
    Fire(Player, TEXT("Idle"));
    // Combat mode and the buff are switched on once idle is running, so it is the change to Calm
    // that has to end them.
    Player->ActivateCombatMode();
    Player->bIsBurningBuffActive = true;
    Fire(Player, TEXT("Calm"));
    EXPECT_EQ(Player->PlayerActionMode, EPlayerActionMode::Normal);
    EXPECT_FALSE(Player->IsBurningBuffActive());
}
