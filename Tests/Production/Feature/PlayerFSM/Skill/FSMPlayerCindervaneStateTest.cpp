// The Cindervane strike: when a press during an attack leads to it (the two windows, easy mode, a
// press too early, the disabling passive, the ignite-skill source and its passive), and what the
// strike plays and announces.
#include "Feature/PlayerFSM/Skill/FSMPlayerCindervaneState.h"
#include "PlayerSkillStateTestSupport.h"

#include "ChooserTable.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/GameCore/Types/AnimationChooserTypes.h"
#include "Feature/Player/Component/PlayerAnimationChooserComponent.h"
#include "Feature/PlayerFSM/FSMConditionTransitions.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "Feature/PlayerFSM/Locomotion/FSMPlayerIdleState.h"
#include "Feature/PlayerFSM/Skill/FSMPlayerIgniteSkillState.h"
#include "InputAction.h"

#include <gtest/gtest.h>

namespace
{
constexpr float Frame = 1.0f / 60.0f;

// Which strike window PlayFrom opens at 0.2 s. None still opens the animation's cancel window.
enum class EWindow : uint8
{
    None,
    Cindervane, // the Cindervane-window notify
    Hit,        // the hit-driven window
};

// Each test gets its own game, strike montage and chooser table. Spawn builds the graph, and
// PlayFrom then runs one fixed timeline on it, so cases differ by their settings and not by their
// timing.
class FSMPlayerCindervaneStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Strike = NewObject<UAnimMontageInfo>();
        Strike->Montage = Game.Base().MakeMontage(1.0f);
        Table = NewObject<UChooserTable>();
        // The row matches solely for a light attack of the burning type. Seeing this montage play
        // therefore proves that the state asked the table with that type; a missing parameter
        // fails the row instead of being dereferenced.
        Table->AddRow(Strike).Predicates.Add(
            [](const FChooserEvaluationContext& Context)
            {
                const PlayerLightAttackChooserParam* Param =
                    Context.GetParam<PlayerLightAttackChooserParam>();
                return Param && Param->LightAttackType == ELightAttackType::BurningLightAttack;
            });
        // One ignite montage of 2 s, as long as the Attack montage, so neither source can end by
        // itself within PlayFrom's 0.4 s.
        Game.SetBlazeMontages({2.0f});
    }
    void TearDown() override
    {
        Strike->MarkAsGarbage();
        Table->MarkAsGarbage();
    }

    // Idle -> Attack ("Attack": a montage of 2 s) and Idle -> Ignite ("Ignite"), both -> Strike on
    // the Cindervane transition and -> Idle at their end; Strike -> Idle at its end.
    ASkilledPlayer* Spawn(TFunction<void(UFSMCindervaneTransition&)> Edit = nullptr)
    {
        UAnimMontage* AttackMontage = Game.Base().MakeMontage(2.0f);
        // A table test spawns once per case, so its ten cases use the names ending in 1 to 10.
        FSMGeneratedClassBuilder Builder(*FString::Printf(TEXT("BP_CindervaneGraph%d"), ++Built),
                                         UFSMPlayerStateMachineBase::StaticClass());
        const FSMNodeHandle Idle =
            Builder.AddState(TEXT("Idle"), Builder.Root(), UFSMPlayerIdleState::StaticClass());
        const FSMNodeHandle Attack =
            Builder.AddState(TEXT("Attack"), Builder.Root(), UFSMPlayerAnimMontageState::StaticClass());
        const FSMNodeHandle Ignite =
            Builder.AddState(TEXT("Ignite"), Builder.Root(), UFSMPlayerIgniteSkillState::StaticClass());
        // This local handle hides the fixture's montage member of the same name for the rest of
        // the method.
        const FSMNodeHandle Strike =
            Builder.AddState(TEXT("Strike"), Builder.Root(), UFSMPlayerCindervaneState::StaticClass());
        Builder.Entry(Idle);
        Builder.EditTemplate(Attack, [AttackMontage](USMNodeInstance& T)
                             { static_cast<UFSMPlayerAnimMontageState&>(T).AnimMontage = AttackMontage; });
        FPlayerFSMGame::AddEventTransition(Builder, Idle, Attack, TEXT("Attack"));
        FPlayerFSMGame::AddEventTransition(Builder, Idle, Ignite, TEXT("Ignite"));
        for (const FSMNodeHandle From : {Attack, Ignite})
        {
            Builder.EditTemplate(
                Builder.AddTransition(From, Strike, 0, UFSMCindervaneTransition::StaticClass()),
                [Edit](USMNodeInstance& T)
                {
                    // Edit is empty when the caller passes nothing, and calling an unset TFunction
                    // is an error.
                    if (Edit)
                    {
                        Edit(static_cast<UFSMCindervaneTransition&>(T));
                    }
                });
            Builder.AddTransition(From, Idle, 1, UFSMPlayerAnimationEndTransition::StaticClass());
        }
        Builder.AddTransition(Strike, Idle, 0, UFSMPlayerAnimationEndTransition::StaticClass());
        ASkilledPlayer* Player = Game.SpawnPlayer(Builder);
        if (Player)
        {
            // The component belongs to the spawned player, so the table can be set no earlier, and
            // it has to be there before the strike picks its montage.
            Player->AnimationChooserComponent->LightAttackChooserTable = Table;
        }
        return Player;
    }

    // From the source state: an optional press at 0.1 s, the window (with the animation's cancel
    // window) at 0.2 s, a press at 0.3 s; the active state at 0.4 s.
    FString PlayFrom(ASkilledPlayer* Player, const TCHAR* Source, bool bEarlyPress, EWindow Window)
    {
        // The source events leave from Idle, so the player must stand in Idle when this is called.
        Game.Base().FireEvent(Player, Source);
        // Looks the transition up at each press, since the active state may have changed. If an
        // early press has already led to Strike, which has no such transition going out, the
        // second press does nothing.
        const auto Press = [Player]
        {
            if (UFSMCindervaneTransition* T = FSkillStateGame::Outgoing<UFSMCindervaneTransition>(Player))
            {
                T->OnTriggerred(FInputActionInstance());
            }
        };
        Game.Tick(0.1f);
        if (bEarlyPress)
        {
            Press();
        }
        Game.Tick(0.1f);
        // Opened in each case, even for None, so a case that stays in its source does so for want
        // of a strike window and not of a cancel window.
        Player->OnAnimationCancelWindowChanged.Broadcast(true);
        if (Window == EWindow::Cindervane)
        {
            Player->OnCindervaneWindowChanged.Broadcast(true);
        }
        if (Window == EWindow::Hit)
        {
            Player->OnBurstStrikeWindowChanged.Broadcast(true);
        }
        Game.Tick(0.1f);
        Press();
        Game.Tick(0.1f);
        // Read at 0.4 s, before the 2 s source or a 1 s strike can run out, so the name shows the
        // effect of the presses and not of a montage's end.
        return Game.ActiveName(Player);
    }

    FSkillStateGame Game;
    UAnimMontageInfo* Strike = nullptr;
    UChooserTable* Table = nullptr;
    int32 Built = 0;
};
} // namespace

TEST_F(FSMPlayerCindervaneStateTest, APressLeadsToTheStrikeOnlyInsideAWindowUnlessEasy)
{
    struct FCase
    {
        const char* Name;
        const TCHAR* Source;
        bool bEasy;
        bool bCheckDisable;
        TArray<const TCHAR*> Equipped;
        bool bEarlyPress;
        EWindow Window;
        const TCHAR* Expected;
    };
    const TCHAR* Disable = UFSMCindervaneTransition::DisableBurstStrikePassive;
    const TCHAR* FromIgnite = UFSMCindervaneTransition::FromIgniteSkillPassive;
    // The cases work by contrast. The first and fourth differ just in the early press, the sixth
    // and seventh just in whether the disabling passive is checked, the eighth and ninth just in
    // the equipped ignite passive. The last equips both passives and shows that the disabling one
    // wins.
    const FCase Cases[] = {
        {"InsideTheWindow", TEXT("Attack"), false, false, {}, false, EWindow::Cindervane, TEXT("Strike")},
        {"InsideTheHitWindow", TEXT("Attack"), false, false, {}, false, EWindow::Hit, TEXT("Strike")},
        {"OutsideEveryWindow", TEXT("Attack"), false, false, {}, false, EWindow::None, TEXT("Attack")},
        {"APressJustBeforeTheWindowBlocksThisAttack",
         TEXT("Attack"),
         false,
         false,
         {},
         true,
         EWindow::Cindervane,
         TEXT("Attack")},
        {"EasyModeTakesAnyPress", TEXT("Attack"), true, false, {}, true, EWindow::None, TEXT("Strike")},
        {"TheDisablingPassiveBlocksWhenChecked",
         TEXT("Attack"),
         false,
         true,
         {Disable},
         false,
         EWindow::Cindervane,
         TEXT("Attack")},
        {"TheDisablingPassiveIsIgnoredUnchecked",
         TEXT("Attack"),
         false,
         false,
         {Disable},
         false,
         EWindow::Cindervane,
         TEXT("Strike")},
        {"FromAnIgniteSkillWithoutItsPassive",
         TEXT("Ignite"),
         false,
         false,
         {},
         false,
         EWindow::Cindervane,
         TEXT("Ignite")},
        {"FromAnIgniteSkillWithItsPassive",
         TEXT("Ignite"),
         false,
         false,
         {FromIgnite},
         false,
         EWindow::Cindervane,
         TEXT("Strike")},
        {"FromAnIgniteSkillTheDisablingPassiveStillBlocks",
         TEXT("Ignite"),
         false,
         true,
         {FromIgnite, Disable},
         false,
         EWindow::Cindervane,
         TEXT("Ignite")},
    };
    for (const FCase& C : Cases)
    {
        ASkilledPlayer* Player = Spawn(
            [&C](UFSMCindervaneTransition& T)
            {
                T.bIsEasyMode = C.bEasy;
                T.bCheckDisableBurstStrike = C.bCheckDisable;
            });
        ASSERT_NE(Player, nullptr) << C.Name;
        // The passives must be in place before the timeline starts, as the presses are judged
        // during it.
        for (const TCHAR* Row : C.Equipped)
        {
            Player->Equip(Row);
        }
        EXPECT_EQ(PlayFrom(Player, C.Source, C.bEarlyPress, C.Window), C.Expected) << C.Name;
        // A new player per case keeps equipped passives and a missed press from reaching the next
        // one.
        Player->Destroy();
        Game.Tick(Frame);
    }
}

TEST_F(FSMPlayerCindervaneStateTest, AMissedPressBlocksUntilTheSourceIsEnteredAgain)
{
    ASkilledPlayer* Player = Spawn();
    ASSERT_NE(Player, nullptr);
    EXPECT_EQ(PlayFrom(Player, TEXT("Attack"), true, EWindow::Cindervane), TEXT("Attack"));
    // Closes the window that the first run left open, so that the second run opens it anew at its
    // own 0.2 s.
    Player->OnCindervaneWindowChanged.Broadcast(false);
    // The first run used 0.4 s of the 2 s attack, so 2 s more carries it past its end and back to
    // Idle, where the next event can start it again.
    Game.Tick(2.0f);
    ASSERT_EQ(Game.ActiveName(Player), TEXT("Idle"));
    EXPECT_EQ(PlayFrom(Player, TEXT("Attack"), false, EWindow::Cindervane), TEXT("Strike"))
        << "a new attack clears the miss";
}

TEST_F(FSMPlayerCindervaneStateTest, TheStrikePlaysTheBurningLightAttackAndAnnouncesATakenEffect)
{
    ASkilledPlayer* Player = Spawn();
    ASSERT_NE(Player, nullptr);
    // Subscribed before the strike starts, so the later check for an empty list also shows that
    // entering the strike announces nothing.
    TArray<EPlayerRelevantAction> Actions;
    Player->OnRelevantActionPerformed.AddLambda([&Actions](EPlayerRelevantAction A) { Actions.Add(A); });
    ASSERT_EQ(PlayFrom(Player, TEXT("Attack"), false, EWindow::Cindervane), TEXT("Strike"));
    EXPECT_EQ(Player->GetCurrentMontage(), Strike->Montage);
    EXPECT_EQ(Player->GetCurrentStateType(), EFSMPlayerStateType::BurstStrike);
    // The log line is already there before any effect is reported, so it comes with the strike
    // itself, unlike the action announced below.
    EXPECT_TRUE(Game.Base().Fixture().Log().Contains(TEXT("Player action Cindervane")));
    // False stands for an effect that did not take, and it must leave the list empty; the
    // broadcast of true then adds exactly one entry.
    Player->OnCindervaneActivated.Broadcast(false);
    EXPECT_TRUE(Actions.IsEmpty());
    Player->OnCindervaneActivated.Broadcast(true);
    EXPECT_EQ(Actions, TArray<EPlayerRelevantAction>({EPlayerRelevantAction::Cindervane}));
    // The strike began during PlayFrom, so less than its 1 s montage is left and this tick ends
    // it.
    Game.Tick(1.0f);
    EXPECT_EQ(Game.ActiveName(Player), TEXT("Idle"));
}
