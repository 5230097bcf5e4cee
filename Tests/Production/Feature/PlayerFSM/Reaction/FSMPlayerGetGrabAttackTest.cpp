/*
 * Checks what the grab state does with damage taken while a grab lasts. The fixture builds a
 * two-state graph, Idle and Grab, and drives it by broadcasting delegates: the grab event enters
 * the state, and the end of the pair animation or of a cutscene finishes it. Hits go through the
 * player's GetHit, so the results show whether the state's interceptor took them. A hit that would
 * not kill passes through; the first lethal one is held back and applied at the end.
 */
#include "../PlayerFSMTestSupport.h"
#include "Engine/HitResult.h"
#include "Feature/Character/Component/PairAnimationComponent.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/PlayerFSM/FSMConditionTransitions.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "Feature/PlayerFSM/Locomotion/FSMPlayerIdleState.h"
#include "Feature/PlayerFSM/Reaction/FSMPlayerGetGrabAttackState.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"

#include <gtest/gtest.h>

namespace
{
// Idle and the grab state: entered by the grab transition, left at its animation's end.
class FSMPlayerGetGrabAttackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        FSMGeneratedClassBuilder Builder(TEXT("BP_GrabGraph"), UFSMPlayerStateMachineBase::StaticClass());
        const FSMNodeHandle Idle =
            Builder.AddState(TEXT("Idle"), Builder.Root(), UFSMPlayerIdleState::StaticClass());
        Builder.Entry(Idle);
        const FSMNodeHandle Grab =
            Builder.AddState(TEXT("Grab"), Builder.Root(), UFSMPlayerGetGrabAttackState::StaticClass());
        Builder.AddTransition(Idle, Grab, 0, UFSMPlayerGetGrabAttackTransition::StaticClass());
        Builder.AddTransition(Grab, Idle, 0, UFSMPlayerAnimationEndTransition::StaticClass());
        Player = Game.SpawnPlayer(Builder);
        ASSERT_NE(Player, nullptr);
        // The hits below count on this value: 10 leaves 40, while 80 would kill.
        Player->SetHitPoint(50.0f);
    }

    FString ActiveName() const
    {
        const USMStateInstance_Base* State = FPlayerFSMGame::ActiveState(Player);
        return State ? State->GetNodeName() : FString(TEXT("(none)"));
    }
    DamageResult Hit(float Damage)
    {
        DamageProperty Property;
        Property.AttackDamage = Damage;
        DamageResult Result;
        Player->GetHit(FHitResult(), Property, Result);
        return Result;
    }
    // Needs the graph in Idle. The ASSERT leaves just this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void Grab()
    {
        Player->OnGetGrabAttack.Broadcast();
        ASSERT_EQ(ActiveName(), FString(TEXT("Grab"))) << "taken at once";
    }
    void FinishPair() { Player->GetPairAnimationComponent()->OnFinishPairAnimation.Broadcast(nullptr); }

    FPlayerFSMGame Game;
    ARecordingPlayer* Player = nullptr;
};
} // namespace

TEST_F(FSMPlayerGetGrabAttackTest, AHitThatDoesNotKillTakesItsCourse)
{
    ASSERT_NO_FATAL_FAILURE(Grab());
    const UFSMPlayerGetGrabAttackState* State =
        Cast<UFSMPlayerGetGrabAttackState>(FPlayerFSMGame::ActiveState(Player));
    ASSERT_NE(State, nullptr);
    EXPECT_TRUE(State->GetExcludeFromAnyState());
    EXPECT_EQ(Player->GetCurrentStateType(), EFSMPlayerStateType::Idle);
    const DamageResult Result = Hit(10.0f);
    EXPECT_FALSE(Result.bIsIntercepted);
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 40.0f);
    FinishPair();
    // The end transition is given one frame to be taken before the active state is read.
    Game.Fixture().TickFrames(1);
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 40.0f);
    EXPECT_FALSE(Player->bIsDeadInCombat);
    EXPECT_EQ(ActiveName(), FString(TEXT("Idle"))) << "the grab ended with its pair";
}

TEST_F(FSMPlayerGetGrabAttackTest, TheFirstLethalHitIsHeldAtOneHitPointAndAppliedOnceWhenTheGrabEnds)
{
    struct FCase
    {
        const char* Name;
        bool bByCutscene;
        bool bRunActive;
    };
    const FCase Cases[] = {
        {"PairEnds", false, false},
        {"CutsceneEnds", true, false},
        {"DuringARunTheStateStays", false, true}, // last: nothing leaves the state then
    };
    URoguelikeSubsystem* Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(Player);
    ASSERT_NE(Roguelike, nullptr);
    UCutSceneManager* CutScenes = UCutSceneManager::Get(Player);
    ASSERT_NE(CutScenes, nullptr);
    for (const FCase& Case : Cases)
    {
        // A finished case leaves the player dead, so the hit points and the death flag are set
        // back before the next grab.
        Player->SetHitPoint(50.0f);
        Player->bIsDeadInCombat = false;
        Roguelike->bTutorialContext = Case.bRunActive;
        ASSERT_NO_FATAL_FAILURE(Grab()) << Case.Name;
        // From 50, a hit of 80 is lethal: it is intercepted and the player stays at 1. Once it is
        // held, even a hit of 5 is intercepted.
        EXPECT_TRUE(Hit(80.0f).bIsIntercepted) << Case.Name;
        EXPECT_FLOAT_EQ(Player->GetHitPoint(), 1.0f) << Case.Name;
        EXPECT_TRUE(Hit(80.0f).bIsIntercepted) << Case.Name << ": a second hit is swallowed";
        EXPECT_TRUE(Hit(5.0f).bIsIntercepted) << Case.Name << ": so is any later one";
        EXPECT_FLOAT_EQ(Player->GetHitPoint(), 1.0f) << Case.Name;
        EXPECT_FALSE(Player->bIsDeadInCombat) << Case.Name;

        if (Case.bByCutscene)
        {
            CutScenes->OnCutsceneFinished.Broadcast();
        }
        else
        {
            FinishPair();
        }
        EXPECT_TRUE(Player->IsDead()) << Case.Name;
        EXPECT_TRUE(Player->bIsDeadInCombat) << Case.Name;
        // The other end of the grab comes too: nothing is applied twice.
        Player->SetHitPoint(30.0f);
        // Both end signals are sent after the death was applied. The 30 hit points set above would
        // change if either applied it again.
        CutScenes->OnCutsceneFinished.Broadcast();
        FinishPair();
        EXPECT_FLOAT_EQ(Player->GetHitPoint(), 30.0f) << Case.Name;
        Game.Fixture().TickFrames(1);
        // During a run the player stays in Grab, from where the graph has no grab transition, so a
        // case placed after this one could not start.
        EXPECT_EQ(ActiveName(), Case.bRunActive ? FString(TEXT("Grab")) : FString(TEXT("Idle"))) << Case.Name;
        EXPECT_FALSE(Hit(5.0f).bIsIntercepted) << Case.Name << ": the interceptor is gone";
        Roguelike->bTutorialContext = false;
    }
}
