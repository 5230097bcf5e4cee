// The ignite skills: the admission of the attack transition, the auto-combo's montage rules with and
// without landed hits, and the chain of plain ignite states on presses inside a skill-attack window.
#include "Feature/PlayerFSM/Skill/FSMPlayerIgniteSkillState.h"
#include "PlayerSkillStateTestSupport.h"

#include "Animation/AnimMontage.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/Player/Notify/NotifySkillAttackWindow.h"
#include "Feature/PlayerFSM/FSMConditionTransitions.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "Feature/PlayerFSM/Locomotion/FSMPlayerIdleState.h"
#include "Feature/Skill/IgniteSkillInfo.h"
#include "Feature/Skill/PlayerIgniteSkillComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "InputAction.h"

#include <gtest/gtest.h>

namespace
{
constexpr float Frame = 1.0f / 60.0f;

// A condition that holds for any character that is not null, used to make the skill choose its
// extra montage list.
class UAlwaysExtraCondition : public UIgniteSkillExtraConditionBase
{
    DECLARE_CLASS(UAlwaysExtraCondition, UIgniteSkillExtraConditionBase)
public:
    bool CheckCondition(ACharacterBase* Character) const override { return Character != nullptr; }
};

// Holds one graph for both kinds of ignite state: the plain one, which goes on by re-entering
// itself on a press, and the auto-combo, which walks its montages inside a single visit. Tests set
// up the skill in Game first, then spawn, then enter a state by its event.
class FSMPlayerIgniteSkillStateTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    // Idle -> Ignite on the attack transition (and the "Ignite" event), Ignite -> Ignite on the combo,
    // Ignite -> Idle at the animation's end; Idle -> Auto on "Auto", Auto -> Idle at its end.
    ASkilledPlayer* Spawn(TFunction<void(UFSMPlayerAutoComboIgniteSkillState&)> EditAuto = nullptr,
                          TFunction<void(UFSMIgniteAttackTransition&)> EditAttack = nullptr)
    {
        FSMGeneratedClassBuilder Builder(*FString::Printf(TEXT("BP_IgniteGraph%d"), ++Built),
                                         UFSMPlayerStateMachineBase::StaticClass());
        const FSMNodeHandle Idle =
            Builder.AddState(TEXT("Idle"), Builder.Root(), UFSMPlayerIdleState::StaticClass());
        const FSMNodeHandle Ignite =
            Builder.AddState(TEXT("Ignite"), Builder.Root(), UFSMPlayerIgniteSkillState::StaticClass());
        const FSMNodeHandle Auto = Builder.AddState(TEXT("Auto"), Builder.Root(),
                                                    UFSMPlayerAutoComboIgniteSkillState::StaticClass());
        Builder.Entry(Idle);
        Builder.EditTemplate(
            Builder.AddTransition(Idle, Ignite, 0, UFSMIgniteAttackTransition::StaticClass()),
            [EditAttack](USMNodeInstance& T)
            {
                auto& Attack = static_cast<UFSMIgniteAttackTransition&>(T);
                // Set before the caller's edit runs, so that an edit can still replace it.
                Attack.InputAction = EPlayerInputAction::HeavyAttack;
                if (EditAttack)
                {
                    EditAttack(Attack);
                }
            });
        // A second way into Ignite that does not pass the attack transition's check, so the chain
        // and recovery tests need no stacks or input.
        FPlayerFSMGame::AddEventTransition(Builder, Idle, Ignite, TEXT("Ignite"));
        FPlayerFSMGame::AddEventTransition(Builder, Idle, Auto, TEXT("Auto"));
        // A chained press leaves and re-enters the same state, so the active name stays "Ignite"
        // throughout; tests tell the steps apart by the montage index.
        Builder.AddTransition(Ignite, Ignite, 0, UFSMPlayerIgniteSkillComboTransition::StaticClass());
        Builder.AddTransition(Ignite, Idle, 1, UFSMPlayerAnimationEndTransition::StaticClass());
        Builder.AddTransition(Auto, Idle, 0, UFSMPlayerAnimationEndTransition::StaticClass());
        if (EditAuto)
        {
            Builder.EditTemplate(Auto, [EditAuto](USMNodeInstance& T)
                                 { EditAuto(static_cast<UFSMPlayerAutoComboIgniteSkillState&>(T)); });
        }
        return Game.SpawnPlayer(Builder);
    }

    // The index of each montage the player played until it left State (at most Seconds).
    FString PlayedUntilLeft(ACharacterPlayerBase* Player, const TArray<UAnimMontage*>& Montages,
                            const TCHAR* State, float Seconds, TFunction<void(int32 Frame)> Each = nullptr)
    {
        // Samples the current montage once per frame and writes an index whenever it changes,
        // giving a string such as "0 1 3". A montage that is not in the list shows as -1.
        FString Out;
        const UAnimMontage* Last = nullptr;
        // Ends when the state is left or the time is used up. The cap keeps a state that never
        // ends from hanging the test; callers check the active name afterwards to tell the two
        // apart.
        for (int32 F = 0; F < int32(Seconds / Frame) && Game.ActiveName(Player) == State; ++F)
        {
            UAnimMontage* Current = Player->GetCurrentMontage();
            if (Current && Current != Last)
            {
                Out += FString::Printf(TEXT("%s%d"), Out.IsEmpty() ? TEXT("") : TEXT(" "),
                                       Montages.Find(Current));
            }
            // Also takes null while nothing plays, so the same montage started again after a gap
            // is listed a second time.
            Last = Current;
            if (Each)
            {
                // Runs before the frame's tick, so what it broadcasts at frame F meets a state
                // that has had F ticks.
                Each(F);
            }
            Game.Tick(Frame);
        }
        return Out;
    }

    static DamageResult Resolved(EDamageResolve Resolve)
    {
        DamageResult Result;
        Result.Resolve = Resolve;
        return Result;
    }

    FSkillStateGame Game;
    int32 Built = 0;
};
} // namespace

// Pairs with the DECLARE_CLASS inside the type and stands outside the unnamed namespace. NewObject
// needs the class object that the two provide.
IMPLEMENT_CLASS(UAlwaysExtraCondition, "/Script/ProductionTests") {}

TEST_F(FSMPlayerIgniteSkillStateTest, TheAttackTransitionNeedsAStackTheTagAndGroundUnlessTheSkillMayFly)
{
    struct FCase
    {
        const char* Name;
        int32 Stacks;
        bool bFalling;
        bool bCanPerformInAir;
        const TCHAR* QueryTag; // null: no query
        bool bExpected;
    };
    // The first case passes every check, and the others vary the stack count, the falling state or
    // the tag. The two falling cases differ just in the skill's air permission, the two tag cases
    // just in the queried tag.
    const FCase Cases[] = {
        {"OneStackOnTheGround", 1, false, false, nullptr, true},
        {"NoStack", 0, false, false, nullptr, false},
        {"FallingWithoutAirPerformance", 1, true, false, nullptr, false},
        {"FallingWithAirPerformance", 1, true, true, nullptr, true},
        {"TheTagMatchesTheQuery", 1, false, false, TEXT("Player.Skill.IgniteSkill"), true},
        {"TheTagMissesTheQuery", 1, false, false, TEXT("Player.Skill.Instant"), false},
    };
    for (const FCase& C : Cases)
    {
        // The skill data outlives each case's player, so the flag is written every time, false
        // included; otherwise a true would carry over into the tag cases.
        Game.Blaze()->IgniteSkillLevelInfos[0].bCanPerformInAir = C.bCanPerformInAir;
        ASkilledPlayer* Player = Spawn(nullptr,
                                       [&C](UFSMIgniteAttackTransition& T)
                                       {
                                           // Without a tag the query stays at its default, and the
                                           // first case shows that this does not turn the skill
                                           // away.
                                           if (C.QueryTag)
                                           {
                                               T.SkillTagQuery = FGameplayTagQuery::MakeQuery_MatchTag(
                                                   FGameplayTag::RequestGameplayTag(FName(C.QueryTag)));
                                           }
                                       });
        ASSERT_NE(Player, nullptr) << C.Name;
        Player->IgniteSkillComponent->StacksCount.SetValue(C.Stacks);
        if (C.bFalling)
        {
            // No tick follows before the check, so movement has no chance to land the player
            // again.
            Player->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
        }
        const UFSMIgniteAttackTransition* Attack =
            FSkillStateGame::Outgoing<UFSMIgniteAttackTransition>(Player);
        ASSERT_NE(Attack, nullptr) << C.Name;
        // Asks the condition directly, without a press, so the result depends on admission alone
        // and the graph stays in Idle.
        EXPECT_EQ(Attack->CheckAdditionalCondition(), C.bExpected) << C.Name;
        Player->Destroy();
    }
}

TEST_F(FSMPlayerIgniteSkillStateTest, TheAutoComboPlaysByHitsTheMinimumAndTheLastMontageRule)
{
    enum class EEvent : uint8
    {
        None,
        Hit,          // a landed hit during montage 0
        DodgePerfect, // a perfectly dodged hit during montage 0
        Interrupt,    // montage 0 is stopped
        Recovery,     // the recovery event during montage 1
    };
    struct FCase
    {
        const char* Name;
        bool bAlwaysPlayLast;
        EEvent Event;
        const TCHAR* Played;
        // Built from the last index and not from how many montages played: "0 1 3" plays three but
        // counts 3 + 1 = 4.
        int32 Counted; // the analytics count: the last index + 1
    };
    // With four montages and a minimum of two, no hit ends after index 1, and the last-montage
    // rule then skips 2 and plays 3. An interruption overrides even that rule. The recovery cases
    // list the same montages as the cases without an event, since the string records which
    // montages started and not how long they ran.
    const FCase Cases[] = {
        {"NoHitEndsAfterTheMinimum", false, EEvent::None, TEXT("0 1"), 2},
        {"NoHitStillPlaysTheLast", true, EEvent::None, TEXT("0 1 3"), 4},
        {"AHitPlaysEveryMontage", false, EEvent::Hit, TEXT("0 1 2 3"), 4},
        {"APerfectDodgeIsNoHit", false, EEvent::DodgePerfect, TEXT("0 1"), 2},
        {"AnInterruptedMontageEnds", true, EEvent::Interrupt, TEXT("0"), 1},
        {"RecoveryWithoutAHitStops", false, EEvent::Recovery, TEXT("0 1"), 2},
        {"RecoveryWithoutAHitJumpsToTheLast", true, EEvent::Recovery, TEXT("0 1 3"), 4},
    };
    for (const FCase& C : Cases)
    {
        const TArray<UAnimMontage*> Montages = Game.SetBlazeMontages({0.5f, 0.5f, 0.5f, 0.5f});
        ASkilledPlayer* Player = Spawn(
            [&C](UFSMPlayerAutoComboIgniteSkillState& S)
            {
                S.bEndIfNoHit = true;
                S.PlayMontageAtLeast = 2;
                S.bAlwaysPlayLastMontage = C.bAlwaysPlayLast;
            });
        ASSERT_NE(Player, nullptr) << C.Name;
        Game.Base().FireEvent(Player, TEXT("Auto"));
        ASSERT_EQ(Game.ActiveName(Player), TEXT("Auto")) << C.Name;
        // Four montages of 0.5 s need about 2 s, so the 4 s cap leaves room. A state still running
        // at the cap fails the check for Idle below.
        const FString Played = PlayedUntilLeft(
            Player, Montages, TEXT("Auto"), 4.0f,
            [&](int32 F)
            {
                // At 60 frames a second, frame 10 is about 0.17 s, inside montage 0, and frame 40
                // about 0.67 s, inside montage 1.
                if (F != 10 && F != 40)
                {
                    return;
                }
                const bool bFirst = F == 10;
                if (bFirst && C.Event == EEvent::Hit)
                {
                    Player->OnEventDamageResult.Broadcast(Resolved(EDamageResolve::Hit));
                }
                if (bFirst && C.Event == EEvent::DodgePerfect)
                {
                    Player->OnEventDamageResult.Broadcast(Resolved(EDamageResolve::DodgePerfect));
                }
                if (bFirst && C.Event == EEvent::Interrupt)
                {
                    // Null stops whichever montage is playing, which here is montage 0.
                    Player->StopAnimMontage(nullptr);
                }
                if (!bFirst && C.Event == EEvent::Recovery)
                {
                    Player->OnEventAnimationRecovery.Broadcast();
                }
            });
        EXPECT_EQ(Played, C.Played) << C.Name;
        EXPECT_EQ(Game.ActiveName(Player), TEXT("Idle")) << C.Name;
        EXPECT_TRUE(Game.Base().Fixture().Log().Contains(
            FString::Printf(TEXT("Player action IgniteSkill (%d)"), C.Counted)))
            << C.Name;
        // Several cases expect the same count, (2) or (4), so a line kept from an earlier case
        // would satisfy a later one.
        Game.Base().Fixture().Log().Clear();
        Player->Destroy();
    }
}

TEST_F(FSMPlayerIgniteSkillStateTest, AnEmptyMontageListEndsTheSkillWithALogLine)
{
    // Set before the spawn, so the auto-combo finds nothing to play on entry. One frame later it
    // must be back in Idle and have logged why, instead of staying in a state with no montage to
    // end it.
    Game.SetBlazeMontages({});
    ASkilledPlayer* Player = Spawn();
    ASSERT_NE(Player, nullptr);
    Game.Base().FireEvent(Player, TEXT("Auto"));
    Game.Tick(Frame);
    EXPECT_EQ(Game.ActiveName(Player), TEXT("Idle"));
    EXPECT_TRUE(Game.Base().Fixture().Log().Contains(TEXT("its level has no montage")));
}

TEST_F(FSMPlayerIgniteSkillStateTest, PressesInsideTheWindowWalkTheListAndAnEarlyPressWastesTheChance)
{
    const TArray<UAnimMontage*> Montages = Game.SetBlazeMontages({1.0f, 1.0f, 1.0f});
    ASkilledPlayer* Player = Spawn();
    ASSERT_NE(Player, nullptr);
    // The window is added to and removed from the player by hand, so the test decides exactly
    // which presses fall inside it.
    UNotifySkillAttackWindow* Window = NewObject<UNotifySkillAttackWindow>();
    // Finds the transition anew at each press, since chaining enters the state again. A failed
    // assertion leaves just this lambda, not the whole test.
    const auto Press = [Player]
    {
        UFSMPlayerIgniteSkillComboTransition* Combo =
            FSkillStateGame::Outgoing<UFSMPlayerIgniteSkillComboTransition>(Player);
        ASSERT_NE(Combo, nullptr);
        Combo->OnTriggerred(FInputActionInstance());
    };
    // Gives -2 when the active state is no plain ignite state, so leaving the skill cannot pass
    // for index 0 or 1.
    const auto Index = [Player]
    {
        const auto* State = Cast<UFSMPlayerIgniteSkillState>(FPlayerFSMGame::ActiveState(Player));
        return State ? State->GetMontageIndex() : -2;
    };

    Game.Base().FireEvent(Player, TEXT("Ignite"));
    ASSERT_EQ(Index(), 0);
    EXPECT_EQ(Player->GetCurrentMontage(), Montages[0]);
    Game.Tick(0.3f);
    Player->AddNotifyState(Window);
    Press();
    Game.Tick(Frame);
    EXPECT_EQ(Index(), 1) << "a press inside the window chains";
    EXPECT_EQ(Player->GetCurrentMontage(), Montages[1]);
    // Closed before the next press, which has to fall outside the window.
    Player->RemoveNotifyState(Window);

    // This press comes too early and uses up montage 1's chance, so the one made inside the window
    // 0.3 s later no longer chains. The index stays at 1 although montage 2 is still to come.
    Press();
    Game.Tick(0.3f);
    Player->AddNotifyState(Window);
    Press();
    Game.Tick(0.3f);
    EXPECT_EQ(Index(), 1) << "the press before the window used up the chance";
    Player->RemoveNotifyState(Window);
    // Montage 1 has had 0.3 + 0.3 s, so 0.5 s more makes 1.1 s and passes its 1 s end.
    Game.Tick(0.5f);
    EXPECT_EQ(Game.ActiveName(Player), TEXT("Idle"));
    FLogCapture& Log = Game.Base().Fixture().Log();
    // The whole chain logs a single line although the state was entered twice, and its number is
    // the last index plus one: 1 + 1 = 2.
    EXPECT_EQ(Log.Count(TEXT("Player action IgniteSkill")), 1);
    EXPECT_TRUE(Log.Contains(TEXT("Player action IgniteSkill (2)")));
    Player->RemoveNotifyState(Window);
    Window->MarkAsGarbage();
}

TEST_F(FSMPlayerIgniteSkillStateTest, TheLastMontageHasNoNextAndTheExtraConditionPicksTheExtraList)
{
    Game.SetBlazeMontages({1.0f});
    // A reference, so the writes below change the skill itself, which the player spawned
    // afterwards uses.
    IgniteSkillLevelInfo& Level = Game.Blaze()->IgniteSkillLevelInfos[0];
    UAnimMontage* Extra = Game.Base().MakeMontage(1.0f);
    // Both the normal and the extra list hold one montage, so index 0 is the last whichever is
    // chosen; the current montage tells which list it was.
    Level.ExtraMontages.FinisherMontages = {Extra};
    Level.bHasExtraConditionMontage = true;
    Level.ExtraConditionChecker = NewObject<UAlwaysExtraCondition>();
    ASkilledPlayer* Player = Spawn();
    ASSERT_NE(Player, nullptr);
    Game.Base().FireEvent(Player, TEXT("Ignite"));
    EXPECT_EQ(Player->GetCurrentMontage(), Extra);
    const auto* State = Cast<UFSMPlayerIgniteSkillState>(FPlayerFSMGame::ActiveState(Player));
    ASSERT_NE(State, nullptr);
    EXPECT_FALSE(State->HasNextMontage());
    FSkillStateGame::Outgoing<UFSMPlayerIgniteSkillComboTransition>(Player)->OnTriggerred(
        FInputActionInstance());
    EXPECT_FALSE(FSkillStateGame::Outgoing<UFSMPlayerIgniteSkillComboTransition>(Player)->IsTriggered());
    // The checker is reached through Level, so it is given up before the reset below drops the
    // pointer to it.
    Level.ExtraConditionChecker->MarkAsGarbage();
    Level = IgniteSkillLevelInfo();
}

TEST_F(FSMPlayerIgniteSkillStateTest, RecoveryWithoutAHitEndsThePlainStateWhenTheSkillAsks)
{
    struct FCase
    {
        const char* Name;
        bool bEndOnRecovery;
        EDamageResolve Hit; // Miss: no hit
        bool bEndsAtRecovery;
    };
    // The first two cases differ just in the hit and show that a landed one keeps the skill going.
    // A perfect dodge counts like a miss, and with the flag off even a miss does not end the
    // state.
    const FCase Cases[] = {
        {"NoHitEnds", true, EDamageResolve::Miss, true},
        {"ALandedHitGoesOn", true, EDamageResolve::Hit, false},
        {"APerfectDodgeIsNoHit", true, EDamageResolve::DodgePerfect, true},
        {"TheSkillDoesNotAsk", false, EDamageResolve::Miss, false},
    };
    for (const FCase& C : Cases)
    {
        Game.SetBlazeMontages({1.0f, 1.0f});
        Game.Blaze()->bEndOnRecoveryIfNoHit = C.bEndOnRecovery;
        ASkilledPlayer* Player = Spawn();
        ASSERT_NE(Player, nullptr) << C.Name;
        Game.Base().FireEvent(Player, TEXT("Ignite"));
        // Sent in every case, Miss included, and after the event has entered Ignite, so that the
        // state is there to receive it.
        Player->OnEventDamageResult.Broadcast(Resolved(C.Hit));
        Game.Tick(0.3f);
        // Comes 0.3 s into a 1 s montage, so a return to Idle one frame later is due to the
        // recovery and not to the montage's end.
        Player->OnEventAnimationRecovery.Broadcast();
        Game.Tick(Frame);
        EXPECT_EQ(Game.ActiveName(Player), C.bEndsAtRecovery ? TEXT("Idle") : TEXT("Ignite")) << C.Name;
        // Checks both ways: an ended skill must also have stopped its montage, and one that goes
        // on must still be playing.
        EXPECT_EQ(Player->GetCurrentMontage() == nullptr, C.bEndsAtRecovery) << C.Name;
        Player->Destroy();
        Game.Tick(Frame);
    }
    // The flag belongs to the skill and not to the player, so it is put back whichever case ran
    // last.
    Game.Blaze()->bEndOnRecoveryIfNoHit = false;
}
