/*
 * Checks when a press, a buffered press or a named notify lets a player's state machine leave its
 * state, by spawning a player on a small generated graph and reading which node is active
 * afterwards. Most tests get their graph from Spawn, take the transition out of the active state
 * with InputOf, and call its handlers directly with values from Press. They then advance the
 * fixture's clock or read the transition's evaluation switch. The waits are measured against the
 * montage lengths in Spawn, 1.0 second for the source and 0.5 for the target, so changing a length
 * changes what the cases prove.
 */
#include "Feature/PlayerFSM/FSMInputTransition.h"
#include "Animation/AnimMontage.h"
#include "Component/SMStateMachineComponent.h"
#include "Feature/Character/NotifyIgnoreFullyCancel.h"
#include "Feature/Character/NotifyStateEventName.h"
#include "Feature/CombatNotify/Event/NotifyEventName.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/PlayerFSM/FSMConditionTransitions.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"
#include "InputAction.h"
#include "Instance/SMStateInstance_Base.h"
#include "PlayerFSMTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The player's test graph: Attack (a montage state, or a plain player state) goes to Target by
// one input transition on Attack; Target (a montage state) comes back by an animation-end
// transition. The montage-control notifies are played by raising the player's events they raise.
class FSMInputTransitionTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    // EditInput runs last on the input transition's template, so it can override what was set
    // before it, InputAction included. With bMontageSource false a press needs no buffer or cancel
    // window to count, which isolates the hold and new-press rules.
    ARecordingPlayer* Spawn(TFunction<void(UFSMInputTransition&)> EditInput, bool bMontageSource = true)
    {
        UAnimMontage* AttackMontage = Game.MakeMontage(1.0f);
        UAnimMontage* TargetMontage = Game.MakeMontage(0.5f);
        // The number gives each generated class its own name, since the table test builds many
        // graphs within one fixture.
        FSMGeneratedClassBuilder Builder(*FString::Printf(TEXT("BP_InputGraph%d"), ++Built),
                                         UFSMPlayerStateMachineBase::StaticClass());
        UClass* SourceClass = bMontageSource ? UFSMPlayerAnimMontageState::StaticClass()
                                             : UFSMPlayerStateNodeBase::StaticClass();
        const FSMNodeHandle Attack = Builder.AddState(TEXT("Attack"), Builder.Root(), SourceClass);
        const FSMNodeHandle Target =
            Builder.AddState(TEXT("Target"), Builder.Root(), UFSMPlayerAnimMontageState::StaticClass());
        Builder.Entry(Attack);
        // A plain player state is not a UFSMPlayerAnimMontageState, so running this cast on one
        // would be undefined behaviour.
        if (bMontageSource)
        {
            Builder.EditTemplate(Attack,
                                 [AttackMontage](USMNodeInstance& T) {
                                     static_cast<UFSMPlayerAnimMontageState&>(T).AnimMontage = AttackMontage;
                                 });
        }
        Builder.EditTemplate(Target, [TargetMontage](USMNodeInstance& T)
                             { static_cast<UFSMPlayerAnimMontageState&>(T).AnimMontage = TargetMontage; });
        const FSMNodeHandle Input =
            Builder.AddTransition(Attack, Target, 0, UFSMInputTransition::StaticClass());
        Builder.EditTemplate(Input,
                             [EditInput](USMNodeInstance& T)
                             {
                                 UFSMInputTransition& Transition = static_cast<UFSMInputTransition&>(T);
                                 Transition.InputAction = EPlayerInputAction::Attack;
                                 EditInput(Transition);
                             });
        // Target leaves by itself once its 0.5 second montage ends, so a case that expects Target
        // has to look within half a second of arriving there.
        Builder.AddTransition(Target, Attack, 0, UFSMPlayerAnimationEndTransition::StaticClass());
        return Game.SpawnPlayer(Builder);
    }

    static FString ActiveName(const ACharacterBase* Player)
    {
        const USMStateInstance_Base* State = FPlayerFSMGame::ActiveState(Player);
        return State ? State->GetNodeName() : FString(TEXT("(none)"));
    }

    // Looks only at the first outgoing transition, which is the sole one for either state in
    // Spawn's graph. The result is null when no state is active, there is no way out, or the
    // transition is of another class, so fetch it while Attack is active and check it before use.
    static UFSMInputTransition* InputOf(const ACharacterBase* Player)
    {
        const USMStateInstance_Base* State = FPlayerFSMGame::ActiveState(Player);
        TArray<USMTransitionInstance*> Outgoing;
        if (State)
        {
            State->GetOutgoingTransitions(Outgoing);
        }
        return Outgoing.Num() > 0 ? Cast<UFSMInputTransition>(Outgoing[0]) : nullptr;
    }

    // Elapsed is in seconds and is what the hold and new-press rules compare. TriggerEvent stays
    // Triggered even when the value is passed to OnStarted; the handler called is what tells a
    // start from a trigger here.
    static FInputActionInstance Press(float Elapsed)
    {
        FInputActionInstance Instance;
        Instance.TriggerEvent = ETriggerEvent::Triggered;
        Instance.ElapsedProcessedTime = Elapsed;
        return Instance;
    }

    FPlayerFSMGame Game;
    int32 Built = 0;
};

enum class EStep : uint8
{
    Start,        // a press begins (the Started event)
    Press,        // the Triggered event with the elapsed time
    InputBuffer,  // the montage's input-buffer notify
    OpenWindow,   // an animation-cancel window opens
    CloseWindow,  // and closes
    IgnoreNotify, // an ignore-full-cancel notify state begins
    IgnoreFlag,   // a state raises the ignore-full-cancel flag
    Wait,         // time passes (seconds)
};

// Value is the elapsed time for Press and the duration for Wait. The other kinds ignore it, so a
// bare {EStep::Press} is a press with zero elapsed time.
struct FStep
{
    EStep Kind;
    float Value = 0.0f;
};
} // namespace

// Each row gets its own player, plays its steps in order and compares the final state. Order
// matters: a buffer notify before the press keeps that press until the montage ends, while the
// same notify after the press does not bring it back.
TEST_F(FSMInputTransitionTest, APressLeavesTheSourceOnlyWhenTheTransitionMayBeEvaluated)
{
    struct FCase
    {
        const char* Name;
        TFunction<void(UFSMInputTransition&)> Edit;
        bool bMontageSource;
        TArray<FStep> Steps;
        // Where the machine is after the steps.
        const TCHAR* Expected;
    };
    const auto Defaults = [](UFSMInputTransition&) {};
    // In the buffered row 0.5 + 0.55 = 1.05 seconds passes the end of the source montage by 0.05,
    // enough to enter Target and too little for Target to leave again. Waits of 0.05 are far too
    // short for the source montage to end, so a change there comes from the press. With
    // bRequireNewPress an elapsed 0.05 counts without a start, 0.2 does not, and 0.2 after a start
    // does.
    const FCase Cases[] = {
        {"PressWithoutWindowIsLost",
         Defaults,
         true,
         {{EStep::Press}, {EStep::Wait, 0.5f}, {EStep::Wait, 0.6f}},
         TEXT("Attack")},
        {"PressAfterTheBufferNotifyIsKept",
         [](UFSMInputTransition& T) { T.bAllowInputBuffer = true; },
         true,
         {{EStep::InputBuffer}, {EStep::Press}, {EStep::Wait, 0.5f}, {EStep::Wait, 0.55f}},
         TEXT("Target")},
        {"PressBeforeTheBufferNotifyIsLost",
         [](UFSMInputTransition& T) { T.bAllowInputBuffer = true; },
         true,
         {{EStep::Press}, {EStep::InputBuffer}, {EStep::Wait, 1.05f}},
         TEXT("Attack")},
        {"PressInsideACancelWindow",
         Defaults,
         true,
         {{EStep::OpenWindow}, {EStep::Press}, {EStep::Wait, 0.05f}},
         TEXT("Target")},
        {"PressAfterTheWindowClosed",
         Defaults,
         true,
         {{EStep::OpenWindow}, {EStep::CloseWindow}, {EStep::Press}, {EStep::Wait, 0.05f}},
         TEXT("Attack")},
        {"WindowIgnoredWithoutNotifyCancel",
         [](UFSMInputTransition& T) { T.bAllowNotifyAnimationCancel = false; },
         true,
         {{EStep::OpenWindow}, {EStep::Press}, {EStep::Wait, 0.05f}},
         TEXT("Attack")},
        {"TakenOnTheAnimationEnd",
         [](UFSMInputTransition& T) { T.bTakeThisTransitionOnAnimationEnd = true; },
         true,
         {{EStep::Wait, 1.05f}},
         TEXT("Target")},
        {"HoldFromBeforeTheStateNeverFires",
         [](UFSMInputTransition& T)
         {
             // The trigger already reports 2.0 seconds, well over the hold, but no start reached
             // this state, so with bCheckStartHold it must not count.
             T.HoldDuration = 0.5f;
             T.bCheckStartHold = true;
         },
         false,
         {{EStep::Press, 2.0f}, {EStep::Wait, 0.05f}},
         TEXT("Attack")},
        {"NewHoldOfHalfASecondFires",
         [](UFSMInputTransition& T)
         {
             // Same settings as the row before, but the start is seen in this state: 0.3 is too
             // short and exactly 0.5 fires, so the limit is inclusive.
             T.HoldDuration = 0.5f;
             T.bCheckStartHold = true;
         },
         false,
         {{EStep::Start}, {EStep::Press, 0.3f}, {EStep::Press, 0.5f}, {EStep::Wait, 0.05f}},
         TEXT("Target")},
        {"ShortHoldDoesNotFire",
         [](UFSMInputTransition& T) { T.HoldDuration = 0.5f; },
         false,
         {{EStep::Start}, {EStep::Press, 0.3f}, {EStep::Wait, 0.05f}},
         TEXT("Attack")},
        {"OldPressWithinATenthCounts",
         [](UFSMInputTransition& T) { T.bRequireNewPress = true; },
         false,
         {{EStep::Press, 0.05f}, {EStep::Wait, 0.05f}},
         TEXT("Target")},
        {"OldPressPastATenthDoesNot",
         [](UFSMInputTransition& T) { T.bRequireNewPress = true; },
         false,
         {{EStep::Press, 0.2f}, {EStep::Wait, 0.05f}},
         TEXT("Attack")},
        {"NewPressCountsLate",
         [](UFSMInputTransition& T) { T.bRequireNewPress = true; },
         false,
         {{EStep::Start}, {EStep::Press, 0.2f}, {EStep::Wait, 0.05f}},
         TEXT("Target")},
        {"FullCancelLeavesAtOnce",
         [](UFSMInputTransition& T) { T.bAllowFullyCancel = true; },
         true,
         {{EStep::Press}, {EStep::Wait, 0.05f}},
         TEXT("Target")},
        {"FullCancelRefusedUnderTheIgnoreNotify",
         [](UFSMInputTransition& T) { T.bAllowFullyCancel = true; },
         true,
         {{EStep::IgnoreNotify}, {EStep::Press}, {EStep::Wait, 0.05f}},
         TEXT("Attack")},
        {"FullCancelRefusedUnderTheIgnoreFlag",
         [](UFSMInputTransition& T) { T.bAllowFullyCancel = true; },
         true,
         {{EStep::IgnoreFlag}, {EStep::Press}, {EStep::Wait, 0.05f}},
         TEXT("Attack")},
        {"PassiveRequirementNotMet",
         [](UFSMInputTransition& T)
         {
             // The spawned player does not meet this requirement, so the press is refused. The
             // next row's requirement is left at its defaults and must not block.
             PassiveSkillRequireData Requirement;
             Requirement.SkillTag = FGameplayTag::RequestGameplayTag(FName(TEXT("StatusEffect.Burn")));
             T.RequirePassiveSkill = {Requirement};
         },
         false,
         {{EStep::Press}, {EStep::Wait, 0.05f}},
         TEXT("Attack")},
        {"EmptyRequirementIsMet",
         [](UFSMInputTransition& T) { T.RequirePassiveSkill = {PassiveSkillRequireData()}; },
         false,
         {{EStep::Press}, {EStep::Wait, 0.05f}},
         TEXT("Target")},
    };
    for (const FCase& Case : Cases)
    {
        // Names the row in failure output. A failed ASSERT ends the whole test and skips the later
        // rows, while the EXPECT on the final state lets them run.
        SCOPED_TRACE(Case.Name);
        ARecordingPlayer* Player = Spawn(Case.Edit, Case.bMontageSource);
        ASSERT_NE(Player, nullptr);
        UNotifyIgnoreFullyCancel* Ignore = NewObject<UNotifyIgnoreFullyCancel>();
        for (const FStep& Step : Case.Steps)
        {
            // Looked up again for each step because a wait may have changed the active state. The
            // result can then be null, so the steps that use it assert it first.
            UFSMInputTransition* Input = InputOf(Player);
            switch (Step.Kind)
            {
            case EStep::Start:
                ASSERT_NE(Input, nullptr);
                Input->OnStarted(Press(0.0f));
                break;
            case EStep::Press:
                ASSERT_NE(Input, nullptr);
                Input->OnTriggered(Press(Step.Value));
                break;
            case EStep::InputBuffer:
                Player->OnInputBufferEvent.Broadcast();
                break;
            case EStep::OpenWindow:
                Player->OnAnimationCancelWindowChanged.Broadcast(true);
                break;
            case EStep::CloseWindow:
                Player->OnAnimationCancelWindowChanged.Broadcast(false);
                break;
            case EStep::IgnoreNotify:
                Player->AddNotifyState(Ignore);
                break;
            case EStep::IgnoreFlag:
                Player->RaiseNotifyCharacter(static_cast<int32>(EPlayerNotifyType::IgnoreFullyCancel));
                break;
            case EStep::Wait:
                Game.Fixture().AdvanceSeconds(Step.Value);
                break;
            }
        }
        EXPECT_EQ(ActiveName(Player), FString(Case.Expected));
        // The machine is stopped while its player still exists, so its states and transitions shut
        // down with their context in place. One frame then passes before the next row spawns.
        Player->FSMComponent->Stop();
        Player->Destroy();
        Ignore->MarkAsGarbage();
        Game.Fixture().TickFrames(1);
    }
}

TEST_F(FSMInputTransitionTest, TheTargetComesBackByItsAnimationEndAndTheSavedSwitchIsRestored)
{
    ARecordingPlayer* Player = Spawn([](UFSMInputTransition& T) { T.bAllowFullyCancel = true; });
    ASSERT_NE(Player, nullptr);
    // Kept from before the change because InputOf could not find it from Target. The instance is
    // still readable after Attack has ended, which the restore check below relies on.
    UFSMInputTransition* Input = InputOf(Player);
    ASSERT_NE(Input, nullptr);
    EXPECT_FALSE(Input->GetCanEvaluate()) << "out of a playing montage";
    Input->OnTriggered(Press(0.0f));
    Game.Fixture().AdvanceSeconds(0.05);
    ASSERT_EQ(ActiveName(Player), FString(TEXT("Target")));
    EXPECT_TRUE(Input->GetCanEvaluate()) << "shutdown restores what initialise saved";
    // Together with the 0.05 above this outlasts Target's 0.5 second montage, and the way back
    // needs no input.
    Game.Fixture().AdvanceSeconds(0.6);
    EXPECT_EQ(ActiveName(Player), FString(TEXT("Attack")));
}

TEST_F(FSMInputTransitionTest, ANamedCancelEventOpensEvaluationAndItsEndRestoresIt)
{
    ARecordingPlayer* Player =
        Spawn([](UFSMInputTransition& T) { T.CustomCancelAnimationNotifyEventName = FName(TEXT("Cancel")); });
    ASSERT_NE(Player, nullptr);
    UFSMInputTransition* Input = InputOf(Player);
    ASSERT_NE(Input, nullptr);
    UNotifyStateEventName* Window = NewObject<UNotifyStateEventName>();
    Window->EventName = FName(TEXT("Other"));
    Player->AddNotifyState(Window);
    EXPECT_FALSE(Input->GetCanEvaluate()) << "another name";
    // Removed before the rename, so each begin is paired with an end under the same name.
    Player->RemoveNotifyState(Window);
    Window->EventName = FName(TEXT("Cancel"));
    Player->AddNotifyState(Window);
    EXPECT_TRUE(Input->GetCanEvaluate());
    Player->RemoveNotifyState(Window);
    EXPECT_TRUE(Input->GetCanEvaluate()) << "back to the switch saved at initialise (on)";
    UNotifyEventName* Named = NewObject<UNotifyEventName>();
    Named->EventName = FName(TEXT("Cancel"));
    // The switch is already on at this point. Without forcing it off, the check after the single
    // notify would pass even if the notify did nothing.
    Input->SetCanEvaluate(false);
    Player->TriggerAnimNotify(Named);
    EXPECT_TRUE(Input->GetCanEvaluate());
    Window->MarkAsGarbage();
    Named->MarkAsGarbage();
}

TEST_F(FSMInputTransitionTest, ANotifyEventTransitionFollowsTheLastNamedNotify)
{
    FSMGeneratedClassBuilder Builder(TEXT("BP_NotifyEventGraph"), UFSMPlayerStateMachineBase::StaticClass());
    const FSMNodeHandle From =
        Builder.AddState(TEXT("From"), Builder.Root(), UFSMPlayerStateNodeBase::StaticClass());
    const FSMNodeHandle To =
        Builder.AddState(TEXT("To"), Builder.Root(), UFSMPlayerStateNodeBase::StaticClass());
    Builder.Entry(From);
    Builder.EditTemplate(Builder.AddTransition(From, To, 0, UFSMNotifyEventTransition::StaticClass()),
                         [](USMNodeInstance& T)
                         { static_cast<UFSMNotifyEventTransition&>(T).EventName = FName(TEXT("A")); });
    ARecordingPlayer* Player = Game.SpawnPlayer(Builder);
    ASSERT_NE(Player, nullptr);
    UNotifyEventName* A = NewObject<UNotifyEventName>();
    A->EventName = FName(TEXT("A"));
    UNotifyEventName* B = NewObject<UNotifyEventName>();
    B->EventName = FName(TEXT("B"));
    // Both notifies are raised before a frame runs, so the transition is judged with B as the last
    // name and is not taken. A match does not stick once another name follows it, which is why A
    // has to be raised again below.
    Player->TriggerAnimNotify(A);
    Player->TriggerAnimNotify(B);
    Game.Fixture().TickFrames(1);
    EXPECT_EQ(ActiveName(Player), FString(TEXT("From"))) << "A then B: not taken";
    Player->TriggerAnimNotify(A);
    Game.Fixture().TickFrames(1);
    EXPECT_EQ(ActiveName(Player), FString(TEXT("To")));
    A->MarkAsGarbage();
    B->MarkAsGarbage();
}
