/*
 * Runs real state machines to check when each transition class lets its source state go. Graph
 * builds a machine whose From and To states are joined by the transition under test; a character
 * is spawned on it, put into a condition and ticked, and the active state's name tells whether the
 * transition was taken. The fixture holds one builder at a time, so a reference from Graph is
 * valid until Graph is called again. Tests that loop over cases in one world stop and destroy the
 * player before the next case starts.
 */
#include "Feature/PlayerFSM/FSMConditionTransitions.h"
#include "Animation/AnimMontage.h"
#include "Blueprint/SMBlueprintGeneratedClass.h"
#include "Component/SMStateMachineComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/NotifyIgnoreFalling.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"
#include "Feature/StateMachine/FSMStateMachineBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Instance/SMStateInstance_Base.h"
#include "PlayerFSMTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Graphs of two states, From (the entry) and To, joined by the transition under test.
class FSMConditionTransitionsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    // Edit gets the transition's template, not a running instance, so a flag set there is in place
    // before a character starts the machine. FromClass matters when the transition asks its source
    // state something, as the animation-end test does.
    FSMGeneratedClassBuilder& Graph(UClass* TransitionClass, TFunction<void(USMNodeInstance&)> Edit,
                                    UClass* FromClass = UFSMPlayerStateNodeBase::StaticClass())
    {
        // Built goes up with each call, so graphs made in one test are named BP_Condition1,
        // BP_Condition2 and so on and don't share a name. The assignment also destroys the
        // previous builder.
        Builder = MakeUnique<FSMGeneratedClassBuilder>(*FString::Printf(TEXT("BP_Condition%d"), ++Built),
                                                       UFSMPlayerStateMachineBase::StaticClass());
        const FSMNodeHandle From = Builder->AddState(TEXT("From"), Builder->Root(), FromClass);
        const FSMNodeHandle To =
            Builder->AddState(TEXT("To"), Builder->Root(), UFSMPlayerStateNodeBase::StaticClass());
        // From is the entry and nothing leads out of To, so finding To active means the transition
        // fired, and extra frames cannot undo it.
        Builder->Entry(From);
        Builder->EditTemplate(Builder->AddTransition(From, To, 0, TransitionClass), MoveTemp(Edit));
        return *Builder;
    }

    static FString ActiveName(const ACharacterBase* Character)
    {
        // A character with no active state gives "(none)", which matches neither From nor To, so
        // the comparison fails with a readable name instead of a null access.
        const USMStateInstance_Base* State = FPlayerFSMGame::ActiveState(Character);
        return State ? State->GetNodeName() : FString(TEXT("(none)"));
    }

    // Holds the character at Height above the floor, falling without gravity.
    static void HoldInAir(ACharacterBase* Character, double Height)
    {
        // Without gravity the height stays as set while frames are ticked, which the landing cases
        // need because they depend on distance to the floor.
        Character->DisableGravity();
        Character->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
        // An actor's location is the centre of its capsule, so the half height is added to put the
        // capsule's bottom at Height. With a half height of 90, a Height of 50 puts the centre at
        // 140.
        const double HalfHeight = Character->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
        Character->SetActorLocation(FVector(0.0, 0.0, HalfHeight + Height));
    }

    // Declared before Builder because members are destroyed in reverse order: the builder goes
    // first, while the game still exists.
    FPlayerFSMGame Game;
    TUniquePtr<FSMGeneratedClassBuilder> Builder;
    int32 Built = 0;
};
} // namespace

TEST_F(FSMConditionTransitionsTest, EachConditionIsTakenExactlyWhenItsCharacterMeetsIt)
{
    // Edit changes the transition before the spawn, Arrange changes the spawned player before the
    // first ticks, and bTaken says whether To is expected.
    struct FCase
    {
        const char* Name;
        UClass* Transition;
        TFunction<void(USMNodeInstance&)> Edit;
        TFunction<void(ARecordingPlayer&)> Arrange;
        bool bTaken;
    };
    UNotifyIgnoreFalling* IgnoreFalling = NewObject<UNotifyIgnoreFalling>();
    const auto None = [](USMNodeInstance&) {};
    const auto InAir = [](ARecordingPlayer& P) { HoldInAir(&P, 300.0); };
    const auto InAirIgnoringFalling = [IgnoreFalling](ARecordingPlayer& P)
    {
        HoldInAir(&P, 300.0);
        P.AddNotifyState(IgnoreFalling);
    };
    // The cast is unchecked, so an Edit like this may be paired only with the transition class it
    // names.
    const auto Inverse = [](USMNodeInstance& T)
    { static_cast<UFSMIsFallingTransition&>(T).bIsInverse = true; };
    // Several rows come in pairs that differ in one thing. Ignoring falls makes the falling test
    // false, so the inverse flag turns the same situation into true. The landing rows at 50 and
    // 150 place the limit somewhere between those heights.
    const FCase Cases[] = {
        {"FallingInMidAir", UFSMIsFallingTransition::StaticClass(), None, InAir, true},
        {"FallingOnTheGround", UFSMIsFallingTransition::StaticClass(), None, [](ARecordingPlayer&) {}, false},
        {"FallingUnderIgnoreFalling", UFSMIsFallingTransition::StaticClass(), None, InAirIgnoringFalling,
         false},
        {"InverseUnderIgnoreFalling", UFSMIsFallingTransition::StaticClass(), Inverse, InAirIgnoringFalling,
         true},
        {"LandingFiftyAboveTheFloor", UFSMIsLandingTransition::StaticClass(), None,
         [](ARecordingPlayer& P) { HoldInAir(&P, 50.0); }, true},
        {"LandingHundredFiftyAboveTheFloor", UFSMIsLandingTransition::StaticClass(), None,
         [](ARecordingPlayer& P) { HoldInAir(&P, 150.0); }, false},
        {"NoSmokeMatchesNone", UFSMOnSmokedEffectTransition::StaticClass(), None, [](ARecordingPlayer&) {},
         true},
        {"NoSmokeInverted", UFSMOnSmokedEffectTransition::StaticClass(),
         [](USMNodeInstance& T) { static_cast<UFSMOnSmokedEffectTransition&>(T).bInverseCondition = true; },
         [](ARecordingPlayer&) {}, false},
        {"StunSmokeMatchesStun", UFSMOnSmokedEffectTransition::StaticClass(),
         [](USMNodeInstance& T)
         { static_cast<UFSMOnSmokedEffectTransition&>(T).SmokeType = ESmokeType::Stun; },
         [](ARecordingPlayer& P)
         {
             SmokedEffect Smoke;
             Smoke.SmokeType = ESmokeType::Stun;
             P.ApplySmokedEffect(Smoke);
         },
         true},
        {"Dead", UFSMOnDeadTransition::StaticClass(), None, [](ARecordingPlayer& P) { P.SetHitPoint(0.0f); },
         true},
        {"Alive", UFSMOnDeadTransition::StaticClass(), None, [](ARecordingPlayer&) {}, false},
        {"Revived", UFSMOnReviveTransition::StaticClass(), None, [](ARecordingPlayer&) {}, true},
        {"PlayerNotFalling", UFSMPlayerIsNotFallingTransition::StaticClass(), None, [](ARecordingPlayer&) {},
         true},
        {"PlayerFalling", UFSMPlayerIsNotFallingTransition::StaticClass(), None, InAir, false},
        {"QueryWithoutQuery", UFSMTransitionConditionQuery::StaticClass(), None, [](ARecordingPlayer&) {},
         true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        ARecordingPlayer* Player = Game.SpawnPlayer(Graph(Case.Transition, Case.Edit));
        // The assert ends the whole test because the lines below use the pointer, while a wrong
        // state further down fails just its own case and the loop goes on.
        ASSERT_NE(Player, nullptr);
        Case.Arrange(*Player);
        Game.Fixture().TickFrames(2);
        EXPECT_EQ(ActiveName(Player), FString(Case.bTaken ? TEXT("To") : TEXT("From")));
        // IgnoreFalling is one object shared by the cases, so it is taken off each player,
        // including those that never received it.
        Player->RemoveNotifyState(IgnoreFalling);
        Player->FSMComponent->Stop();
        Player->Destroy();
        Game.Fixture().TickFrames(1);
    }
    IgnoreFalling->MarkAsGarbage();
}

// The enemy is walking, so it is not falling either; staying in From shows that the answer depends
// on the character being a player.
TEST_F(FSMConditionTransitionsTest, ThePlayerOnlyFallingTestAnswersFalseWithoutAPlayer)
{
    UClass* Machine = Graph(UFSMPlayerIsNotFallingTransition::StaticClass(), [](USMNodeInstance&) {}).Build();
    FActorSpawnParameters Params;
    // The hook runs on the constructed actor before it begins play, so the component already has
    // its machine class when play starts.
    Params.CustomPreSpawnInitalization = [Machine](AActor* Actor)
    { static_cast<ACharacterBase*>(Actor)->FSMComponent->StateMachineClass = Machine; };
    ACharacterBase* Enemy = Game.Fixture().World()->SpawnActor<ACharacterBase>(
        ACharacterBase::StaticClass(), FTransform(FVector(0.0, 0.0, 100.0)), Params);
    ASSERT_NE(Enemy, nullptr);
    Enemy->GetCharacterMovement()->SetMovementMode(MOVE_Walking);
    Game.Fixture().TickFrames(2);
    EXPECT_EQ(ActiveName(Enemy), FString(TEXT("From")));
}

TEST_F(FSMConditionTransitionsTest, TheAnimationEndTransitionFollowsTheSourcesEndAlsoWhenInterrupted)
{
    UAnimMontage* Montage = Game.MakeMontage(1.0f);
    FSMGeneratedClassBuilder& Machine = Graph(
        UFSMPlayerAnimationEndTransition::StaticClass(), [](USMNodeInstance&) {},
        UFSMPlayerAnimMontageState::StaticClass());
    ARecordingPlayer* Player = Game.SpawnPlayer(Machine);
    ASSERT_NE(Player, nullptr);
    // The source state is fetched while From is active and kept, since after the transition
    // ActiveState would return To.
    UFSMPlayerAnimMontageState* Source =
        Cast<UFSMPlayerAnimMontageState>(FPlayerFSMGame::ActiveState(Player));
    ASSERT_NE(Source, nullptr);
    Source->PlayAnimMontage(Montage);
    Game.Fixture().TickFrames(2);
    EXPECT_EQ(ActiveName(Player), FString(TEXT("From"))) << "still playing";
    // Stopping the montage from the player, not through the state, is the interruption; the state
    // must still report its animation as ended.
    Player->StopAnimMontage(Montage);
    Game.Fixture().TickFrames(2);
    EXPECT_TRUE(Source->IsAnimationEnded());
    EXPECT_EQ(ActiveName(Player), FString(TEXT("To")));
}

TEST_F(FSMConditionTransitionsTest, TheAnimationEndTransitionTakesACancelWindowOnlyWhenAsked)
{
    // The source is a plain state in both rounds, so the cancel broadcast is the one thing that
    // can move the machine, and the flag decides whether it does.
    for (const bool bTakeOnCancel : {false, true})
    {
        SCOPED_TRACE(bTakeOnCancel);
        FSMGeneratedClassBuilder& Machine = Graph(
            UFSMPlayerAnimationEndTransition::StaticClass(), [bTakeOnCancel](USMNodeInstance& T)
            { static_cast<UFSMPlayerAnimationEndTransition&>(T).bTakeOnAnimationCancel = bTakeOnCancel; });
        ARecordingPlayer* Player = Game.SpawnPlayer(Machine);
        ASSERT_NE(Player, nullptr);
        Game.Fixture().TickFrames(2);
        EXPECT_EQ(ActiveName(Player), FString(TEXT("From"))) << "a plain source has no animation end";
        Player->OnAnimationCancelWindowChanged.Broadcast(true);
        Game.Fixture().TickFrames(2);
        EXPECT_EQ(ActiveName(Player), FString(bTakeOnCancel ? TEXT("To") : TEXT("From")));
        Player->FSMComponent->Stop();
        Player->Destroy();
        Game.Fixture().TickFrames(1);
    }
}
