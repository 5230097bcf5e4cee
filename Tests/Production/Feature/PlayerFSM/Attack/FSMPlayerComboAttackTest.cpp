/*
 * Drives the light, charged and heavy attack states through a small graph built at run time, and
 * checks what each state plays, reports and leaves behind. A test gives the chooser its rows with
 * Answer, spawns a player that points at that table, then moves the graph with Fire and the attack
 * button with HoldAttack. Events move the graph, while the held button decides how far a light
 * attack charges. The first row has to exist before the spawn, because the player takes the table
 * pointer as it is at that moment.
 */
#include "../PlayerFSMTestSupport.h"
#include "Animation/AnimMontage.h"
#include "ChooserTable.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/CombatNotify/Event/NotifyEventName.h"
#include "Feature/GameCore/Types/AnimationChooserTypes.h"
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"
#include "Feature/Player/Component/PlayerAnimationChooserComponent.h"
#include "Feature/Player/Input/EnhancedInputObserverComponent.h"
#include "Feature/PlayerFSM/Attack/FSMPlayerHeavyAttackComboState.h"
#include "Feature/PlayerFSM/Attack/FSMPlayerLightAttack.h"
#include "Feature/PlayerFSM/FSMConditionTransitions.h"
#include "Feature/PlayerFSM/FSMInputTransition.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"
#include "Feature/PlayerFSM/Locomotion/FSMPlayerIdleState.h"
#include "InputAction.h"
#include "Instance/SMStateInstance_Base.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// A state that reports a pending repeat attack, as a dodge does after an interrupted charge.
class UCarryingRepeatAttackState : public UFSMPlayerStateNodeBase
{
    DECLARE_CLASS(UCarryingRepeatAttackState, UFSMPlayerStateNodeBase)
public:
    bool IsRepeatAttackPending() const override { return true; }
};

IMPLEMENT_CLASS(UCarryingRepeatAttackState, "/Script/ProductionTests") {}

namespace
{
// The combo graph: Idle -> LightAttack on the event "Attack", LightAttack -> LightAttack on
// "Combo", LightAttack -> Idle on "Leave" and at the animation's end; Idle -> HeavyAttack on
// "Heavy". The chooser answers a montage info per light-attack type (none for a type left out).
class FSMPlayerComboAttackTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    UAnimMontageInfo* Info(float Length)
    {
        UAnimMontageInfo* Out = NewObject<UAnimMontageInfo>();
        Garbage.Add(Out);
        Out->Montage = Game.MakeMontage(Length);
        return Out;
    }
    void Answer(ELightAttackType Type, UAnimMontageInfo* Result)
    {
        // The first answer makes the table and later ones add rows to it. Without any answer it
        // stays null, and so does the chooser table given to the player.
        if (!Table)
        {
            Table = NewObject<UChooserTable>();
            Garbage.Add(Table);
        }
        Table->AddRow(Result).Predicates.Add(
            [Type](const FChooserEvaluationContext& Context)
            {
                // A context without the light-attack parameter matches no row.
                const PlayerLightAttackChooserParam* Param =
                    Context.GetParam<PlayerLightAttackChooserParam>();
                return Param && Param->LightAttackType == Type;
            });
    }
    ARecordingPlayer* Spawn(bool bWithChooser = true)
    {
        // Each spawn builds a new class, so the counter keeps the names apart: BP_ComboGraph1,
        // then BP_ComboGraph2. The charge test depends on this, since it spawns once per case.
        FSMGeneratedClassBuilder Builder(*FString::Printf(TEXT("BP_ComboGraph%d"), ++Built),
                                         UFSMPlayerStateMachineBase::StaticClass());
        const FSMNodeHandle Idle =
            Builder.AddState(TEXT("Idle"), Builder.Root(), UFSMPlayerIdleState::StaticClass());
        const FSMNodeHandle Light =
            Builder.AddState(TEXT("LightAttack"), Builder.Root(), UFSMPlayerLightAttack::StaticClass());
        const FSMNodeHandle Heavy = Builder.AddState(TEXT("HeavyAttack"), Builder.Root(),
                                                     UFSMPlayerHeavyAttackComboState::StaticClass());
        // Dodge leads into Carry and Attack leads on from it, so the light attack can be entered
        // with a state before it that reports a pending repeat attack.
        const FSMNodeHandle Carry =
            Builder.AddState(TEXT("Carry"), Builder.Root(), UCarryingRepeatAttackState::StaticClass());
        Builder.Entry(Idle);
        const auto OnEvent = [&Builder](FSMNodeHandle From, FSMNodeHandle To, const TCHAR* Name)
        { FPlayerFSMGame::AddEventTransition(Builder, From, To, Name); };
        OnEvent(Idle, Light, TEXT("Attack"));
        OnEvent(Light, Light, TEXT("Combo"));
        OnEvent(Light, Idle, TEXT("Leave"));
        OnEvent(Idle, Heavy, TEXT("Heavy"));
        OnEvent(Idle, Carry, TEXT("Dodge"));
        OnEvent(Carry, Light, TEXT("Attack"));
        // The one transition here that needs no event. The heavy attack has no such way out, so it
        // stays active after its animation has ended and can still be inspected.
        Builder.AddTransition(Light, Idle, 1, UFSMPlayerAnimationEndTransition::StaticClass());
        ARecordingPlayer* Player = Game.SpawnPlayer(Builder);
        if (Player && bWithChooser)
        {
            Player->AnimationChooserComponent->LightAttackChooserTable = Table;
        }
        return Player;
    }
    void Fire(ACharacterBase* Player, const TCHAR* Name) { Game.FireEvent(Player, Name); }
    static void HoldAttack(ACharacterPlayerBase* Player, bool bHeld)
    {
        // Feeds the observer directly, with 1.0 for held and 0.0 for released. Entering the attack
        // still takes a separate Fire.
        FInputActionInstance Instance;
        Instance.Value =
            FInputActionValue(EInputActionValueType::Axis1D, FVector(bHeld ? 1.0 : 0.0, 0.0, 0.0));
        Player->InputObserverComp->ObserveInputAction(Instance, EPlayerInputAction::Attack);
    }
    // Null when another state is active, so a non-null result also proves which state the graph is
    // in.
    static UFSMPlayerLightAttack* LightOf(const ACharacterPlayerBase* Player)
    {
        return Cast<UFSMPlayerLightAttack>(FPlayerFSMGame::ActiveState(Player));
    }
    static FString ActiveName(const ACharacterPlayerBase* Player)
    {
        const USMStateInstance_Base* State = FPlayerFSMGame::ActiveState(Player);
        return State ? State->GetNodeName() : FString(TEXT("(none)"));
    }
    void TearDown() override
    {
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }

    FPlayerFSMGame Game;
    UChooserTable* Table = nullptr;
    TArray<UObject*> Garbage;
    int32 Built = 0;
};

// Turns the cases' seconds into frames, which holds as long as one fixture frame lasts 1/60 s.
constexpr int32 FramesPerSecond = 60;
} // namespace

// Follows one press through the charge: Holding plays the light montage, Charging the loop and
// Leap the charge attack. Every montage is longer than its case runs, so one that is not playing
// points to a wrong phase and not to one that ran out.
TEST_F(FSMPlayerComboAttackTest, HoldingAttackChargesThroughItsPhases)
{
    UAnimMontageInfo* Light = Info(3.0f);
    UAnimMontageInfo* Loop = Info(5.0f);
    UAnimMontageInfo* Charge = Info(2.0f);
    Answer(ELightAttackType::LightAttack, Light);
    Answer(ELightAttackType::LightChargeLoop, Loop);
    Answer(ELightAttackType::ChargeAttack, Charge);
    struct Case
    {
        const char* Name;
        float HoldSeconds;  // Attack is released after this long (held to the end when larger)
        float TotalSeconds; // time spent in the light attack
        bool bSprinting;
        ELightAttackChargePhase Expected;
        UAnimMontageInfo* Playing;
    };
    // Charging begins at 0.5 s of holding. 0.4 s is 24 frames and still Holding, 0.55 s is 33
    // frames and Charging. A release at 0.3 s (frame 18) cancels the charge, but one at 0.7 s
    // (frame 42) comes after charging began, and the leap still follows by 1.25 s (frame 75). A
    // hold of 9 s would end at frame 540, which no case reaches.
    const Case Cases[] = {
        {"Held0.4IsStillHolding", 9.0f, 0.4f, false, ELightAttackChargePhase::Holding, Light},
        {"Held0.55Charges", 9.0f, 0.55f, false, ELightAttackChargePhase::Charging, Loop},
        {"Held1.25Leaps", 9.0f, 1.25f, false, ELightAttackChargePhase::Leap, Charge},
        {"ReleasedWhileHolding", 0.3f, 0.4f, false, ELightAttackChargePhase::None, Light},
        {"ReleasedWhileChargingStillLeaps", 0.7f, 1.25f, false, ELightAttackChargePhase::Leap, Charge},
        {"SprintingNeverCharges", 9.0f, 0.7f, true, ELightAttackChargePhase::None, Light},
    };
    for (const Case& C : Cases)
    {
        ARecordingPlayer* Player = Spawn();
        ASSERT_NE(Player, nullptr) << C.Name;
        Player->SetIsSprinting(C.bSprinting);
        HoldAttack(Player, true);
        Fire(Player, TEXT("Attack"));
        ASSERT_NE(LightOf(Player), nullptr) << C.Name;
        const int32 Frames = static_cast<int32>(C.TotalSeconds * FramesPerSecond);
        for (int32 Frame = 0; Frame < Frames; ++Frame)
        {
            // The release comes before the tick, so the frame with this number already runs with
            // the button up.
            if (Frame == static_cast<int32>(C.HoldSeconds * FramesPerSecond))
            {
                HoldAttack(Player, false);
            }
            Game.Fixture().TickFrames(1);
        }
        UFSMPlayerLightAttack* State = LightOf(Player);
        ASSERT_NE(State, nullptr) << C.Name;
        EXPECT_EQ(State->ChargePhase, C.Expected) << C.Name;
        EXPECT_TRUE(Player->GetAnimInstancePlayerBase()->Montage_IsPlaying(C.Playing->Montage)) << C.Name;
        // Both attack inputs are expected to be blocked while Charging and open in the other
        // phases listed above; dodge stays open in all of them.
        const bool bCharging = C.Expected == ELightAttackChargePhase::Charging;
        EXPECT_EQ(State->IsInputActionBlocked(EPlayerInputAction::Attack), bCharging) << C.Name;
        EXPECT_EQ(State->IsInputActionBlocked(EPlayerInputAction::HeavyAttack), bCharging) << C.Name;
        EXPECT_FALSE(State->IsInputActionBlocked(EPlayerInputAction::Dodge)) << C.Name;
        Player->Destroy();
    }
}

// An attack left while Holding hands on the rest of the hold: RepeatAttackDelay is the time still
// missing to 0.5 s. The state object outlives its activity, so the same pointer is read after
// leaving and after the second entry.
TEST_F(FSMPlayerComboAttackTest, LeavingWhileHoldingRecordsThePendingRepeatAttack)
{
    Answer(ELightAttackType::LightAttack, Info(3.0f));
    ARecordingPlayer* Player = Spawn();
    ASSERT_NE(Player, nullptr);
    HoldAttack(Player, true);
    Fire(Player, TEXT("Attack"));
    UFSMPlayerLightAttack* State = LightOf(Player);
    ASSERT_NE(State, nullptr);
    Game.Fixture().TickFrames(11); // with the frame that entered it: 0.2 s of holding
    ASSERT_EQ(State->ChargePhase, ELightAttackChargePhase::Holding);
    // Read before the leave, which resets the phase.
    const float Held = State->ChargeTime;
    Fire(Player, TEXT("Leave"));
    EXPECT_EQ(ActiveName(Player), FString(TEXT("Idle")));
    EXPECT_TRUE(State->bRepeatAttackPending);
    EXPECT_NEAR(State->RepeatAttackDelay, 0.5f - Held, 1e-5f);
    // 12 frames of 1/60 s make 0.2 s, so 0.3 s remain. The tolerance of 0.02 allows for about one
    // frame.
    EXPECT_NEAR(State->RepeatAttackDelay, 0.3f, 0.02f);
    EXPECT_EQ(State->ChargePhase, ELightAttackChargePhase::None);

    // The second attack is entered with the button up, and it must also clear the flag left by the
    // first.
    HoldAttack(Player, false);
    Fire(Player, TEXT("Attack"));
    Fire(Player, TEXT("Leave"));
    EXPECT_FALSE(State->bRepeatAttackPending) << "released: nothing pending";
}

TEST_F(FSMPlayerComboAttackTest, ComboReentersAndAnAttackWithoutMontageEndsAtOnce)
{
    UAnimMontageInfo* Light = Info(3.0f);
    Answer(ELightAttackType::LightAttack, Light);
    ARecordingPlayer* Player = Spawn();
    ASSERT_NE(Player, nullptr);
    Fire(Player, TEXT("Attack"));
    EXPECT_EQ(ActiveName(Player), FString(TEXT("LightAttack")));
    EXPECT_EQ(Player->GetCurrentStateType(), EFSMPlayerStateType::Attacking);
    EXPECT_EQ(Player->PlayerActionMode, EPlayerActionMode::Combat);
    Fire(Player, TEXT("Combo"));
    EXPECT_EQ(ActiveName(Player), FString(TEXT("LightAttack"))) << "the combo enters the state again";
    // Counted from the combo, this is past the 3.0 s montage that the second entry started.
    Game.Fixture().AdvanceSeconds(3.2);
    EXPECT_EQ(ActiveName(Player), FString(TEXT("Idle"))) << "back to idle at the montage's end";

    // The heavy attack has no chooser row: the state says so and its animation ends at once.
    Fire(Player, TEXT("Heavy"));
    EXPECT_EQ(Player->GetCurrentStateType(), EFSMPlayerStateType::HeavyAttack);
    UFSMPlayerHeavyAttackComboState* Heavy =
        Cast<UFSMPlayerHeavyAttackComboState>(FPlayerFSMGame::ActiveState(Player));
    ASSERT_NE(Heavy, nullptr);
    EXPECT_TRUE(Heavy->IsAnimationEnded());
    EXPECT_TRUE(Game.Fixture().Log().Contains(TEXT("HeavyAttack: the animation chooser gave no montage")));
}

TEST_F(FSMPlayerComboAttackTest, AChosenAttackWhoseMontageIsMissingEndsAtOnce)
{
    UAnimMontageInfo* Broken = Info(1.0f);
    Broken->Montage = nullptr; // as content whose montage file is gone loads it
    Answer(ELightAttackType::LightAttack, Broken);
    ARecordingPlayer* Player = Spawn();
    ASSERT_NE(Player, nullptr);
    Fire(Player, TEXT("Attack"));
    UFSMPlayerLightAttack* State = LightOf(Player);
    ASSERT_NE(State, nullptr);
    // The end is reported on entry, yet the graph is still in the light attack; the frames below
    // let the end transition take it to Idle.
    EXPECT_TRUE(State->IsAnimationEnded());
    EXPECT_TRUE(Game.Fixture().Log().Contains(
        *FString::Printf(TEXT("LightAttack: %s has no montage to play"), *Broken->GetPathName())));
    Game.Fixture().TickFrames(2);
    EXPECT_EQ(ActiveName(Player), FString(TEXT("Idle"))) << "the game goes on";
}

TEST_F(FSMPlayerComboAttackTest, BurstStrikeEventAnnouncesTheLightAttack)
{
    Answer(ELightAttackType::LightAttack, Info(3.0f));
    ARecordingPlayer* Player = Spawn();
    ASSERT_NE(Player, nullptr);
    TArray<EPlayerRelevantAction> Announced;
    // The listener holds a reference to a local array. The player outlives that array, so the
    // listener is cleared before the test returns.
    Player->OnRelevantActionPerformed.AddLambda([&Announced](EPlayerRelevantAction Action)
                                                { Announced.Add(Action); });
    Fire(Player, TEXT("Attack"));
    Fire(Player, LightAttackBurstStrikeEventName);
    // The count of one below shows that neither this event nor the entry itself announces
    // anything.
    Fire(Player, TEXT("SomethingElse"));
    ASSERT_EQ(Announced.Num(), 1);
    EXPECT_EQ(Announced[0], EPlayerRelevantAction::LightAttack);
    Player->OnRelevantActionPerformed.Clear();
}

TEST_F(FSMPlayerComboAttackTest, HeavyChargeTransitionOpensOnlyWhileTheChargeProgresses)
{
    // Made outside a graph, so its Player is null for the first check and is then set by hand.
    UFSMPlayerHeavyChargeTransition* Transition = NewObject<UFSMPlayerHeavyChargeTransition>();
    Garbage.Add(Transition);
    EXPECT_FALSE(Transition->CheckAdditionalCondition()) << "no player";
    ARecordingPlayer* Player = Spawn();
    ASSERT_NE(Player, nullptr);
    Transition->Player = Player;
    const EPlayerChargeState States[] = {EPlayerChargeState::None, EPlayerChargeState::Progressing,
                                         EPlayerChargeState::Completed, EPlayerChargeState::Released};
    for (const EPlayerChargeState State : States)
    {
        Player->HeavyChargeState = State;
        // The condition is open for every state in the list but None, so Completed and Released
        // pass as well as Progressing.
        EXPECT_EQ(Transition->CheckAdditionalCondition(), State != EPlayerChargeState::None);
    }
}

// No button is held and the charge loop has no row. The light attack learns of the pending repeat
// from the state before it and starts in Leap, past Holding and Charging.
TEST_F(FSMPlayerComboAttackTest, AfterADodgeCarryingARepeatAttackTheChargeAttackComesAtOnce)
{
    UAnimMontageInfo* Charge = Info(2.0f);
    Answer(ELightAttackType::LightAttack, Info(3.0f));
    Answer(ELightAttackType::ChargeAttack, Charge);
    ARecordingPlayer* Player = Spawn();
    ASSERT_NE(Player, nullptr);
    Fire(Player, TEXT("Dodge"));
    Fire(Player, TEXT("Attack"));
    UFSMPlayerLightAttack* State = LightOf(Player);
    ASSERT_NE(State, nullptr);
    EXPECT_EQ(State->ChargePhase, ELightAttackChargePhase::Leap);
    EXPECT_TRUE(Player->GetAnimInstancePlayerBase()->Montage_IsPlaying(Charge->Montage));
}
