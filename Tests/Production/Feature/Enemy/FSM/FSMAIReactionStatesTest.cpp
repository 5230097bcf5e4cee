/*
 * Runs an enemy through a small state machine of reaction states and checks how a hit resolves,
 * which state follows, which montage plays and where the enemy ends up facing. Spawn comes first
 * in each fixture test: it builds the graph, creates the enemy and sets the Attacker that Hit
 * writes into its damage. A reaction is then started by damage through Send, by a command or by
 * broadcasting one of the enemy's events, and simulated time is advanced past the montage to see
 * the return to Locomotion. Tests that loop over cases spawn a new enemy for each pass and destroy
 * it at the end. The last test needs no enemy, as it calls a static function.
 */
#include "Feature/Enemy/FSM/FSMAIBlockStates.h"
#include "Feature/Enemy/FSM/FSMAIDeflectParryStates.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "EnemyFSMTestSupport.h"
#include "Engine/HitResult.h"
#include "Feature/Enemy/DACharacterFSM.h"
#include "Feature/Enemy/FSM/FSMAIActionStates.h"
#include "Feature/Enemy/FSM/FSMAITransitions.h"
#include "Feature/Enemy/Notify/NotifyAIParryWindow.h"
#include "Feature/Enemy/Notify/NotifyAITemporarySpecialShield.h"
#include "Feature/EnemyAI/Command/CommandDeflectParry.h"
#include "NativeGameplayTags.h"
#include "Tests/TestScope.h"

#include <gtest/gtest.h>

namespace
{
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_ReactionTest_Slash, "ReactionStateTest.Slash");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_ReactionTest_Thrust, "ReactionStateTest.Thrust");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_ReactionTest_Other, "ReactionStateTest.Other");
// Left out of both lists of a command, so a hit with this tag gets no answer from Deflect or Parry
// and falls to the default resolution.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_ReactionTest_Neither, "ReactionStateTest.Neither");

// One enemy graph with its reaction states around Locomotion (the entry): Block on a blocked hit
// (also from Deflect and Parry), Deflect, Parry, Wait and ShieldBlock on their commands, GetParry
// on the enemy's get-parry event; each leaves by its animation end. The enemy (100 hit points,
// 100 guard points) faces +X; the attacker stands 200 units before it.
class FSMAIReactionStatesTest : public ::testing::Test
{
protected:
    // A fatal assertion in SetUp makes gtest skip the test body, so no test runs on a game that is
    // not ready.
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    // Builds a new graph on each call, so a test can spawn again with another setting of the flag.
    // It also replaces Attacker; damage built with Hit before a second call still names the former
    // one.
    AFSMTestEnemy* Spawn(bool bBlockWhileTrying = false)
    {
        FSMGeneratedClassBuilder& Graph = Game.NewGraph();
        const auto State = [&Graph](const TCHAR* Name, UClass* Class)
        { return Graph.AddState(Name, Graph.Root(), Class); };
        const FSMNodeHandle Locomotion = State(TEXT("Locomotion"), UFSMAILocomotionState::StaticClass());
        const FSMNodeHandle Block = State(TEXT("Block"), UFSMAIBlockState::StaticClass());
        const FSMNodeHandle Deflect = State(TEXT("Deflect"), UFSMAIDeflectState::StaticClass());
        const FSMNodeHandle Parry = State(TEXT("Parry"), UFSMAIParryState::StaticClass());
        const FSMNodeHandle Wait = State(TEXT("Wait"), UFSMAIWaitForParryCounterState::StaticClass());
        const FSMNodeHandle ShieldBlock = State(TEXT("ShieldBlock"), UFSMAIShieldBlockState::StaticClass());
        const FSMNodeHandle GetParry = State(TEXT("GetParry"), UFSMAIGetParry::StaticClass());
        const FSMNodeHandle GetDeflect = State(TEXT("GetDeflect"), UFSMAIGetDeflect::StaticClass());
        Graph.Entry(Locomotion);
        // The cancel that ends a wait without time limit arrives as a command, so this state has
        // to listen to commands while it is active.
        Graph.EditTemplate(Wait, [](USMNodeInstance& Node)
                           { static_cast<UFSMAIStateNodeBase&>(Node).bShouldReceiveCommands = true; });
        // The flag is set on all three transitions but matters for those leaving Deflect and
        // Parry: with it false, a blocked hit still leads from Locomotion to Block.
        for (const FSMNodeHandle From : {Locomotion, Deflect, Parry})
        {
            Graph.EditTemplate(
                Graph.AddTransition(From, Block, 0, UFSMAIBlockTransition::StaticClass()),
                [bBlockWhileTrying](USMNodeInstance& Node) {
                    static_cast<UFSMAIBlockTransition&>(Node).bBlockWhileTryingToDeflectOrParry =
                        bBlockWhileTrying;
                });
        }
        // Each transition out of Locomotion has a number of its own, from 0 for Block to 6 for
        // GetDeflect. Keep them distinct when adding another.
        Game.AddCommandTransition(Locomotion, Deflect, UCommandDeflect::StaticClass(), false, 1);
        Game.AddCommandTransition(Locomotion, Parry, UCommandParry::StaticClass(), false, 2);
        Game.AddCommandTransition(Locomotion, Wait, UCommandWaitForParryCounter::StaticClass(), false, 3);
        Game.AddCommandTransition(Locomotion, ShieldBlock, UCommandPlayExternalMontage::StaticClass(), false,
                                  4);
        // The event is given by its name as text and has to match the enemy's OnGetParryEvent
        // member. The compiler can't check that, so a renamed member would show up only when the
        // tests run.
        Graph.EditTemplate(
            Graph.AddTransition(Locomotion, GetParry, 5, UFSMAIEnemyEventTransition::StaticClass()),
            [](USMNodeInstance& Node)
            { static_cast<UFSMAIEnemyEventTransition&>(Node).EventName = FName(TEXT("OnGetParryEvent")); });
        Graph.EditTemplate(
            Graph.AddTransition(Locomotion, GetDeflect, 6, UFSMAIEnemyEventTransition::StaticClass()),
            [](USMNodeInstance& Node)
            { static_cast<UFSMAIEnemyEventTransition&>(Node).EventName = FName(TEXT("OnGetDeflectEvent")); });
        // Locomotion is the one state missing here, since it is where the others return to. A new
        // reaction state has to join this list, or it has no way back when its animation ends.
        for (const FSMNodeHandle From : {Block, Deflect, Parry, Wait, ShieldBlock, GetParry, GetDeflect})
        {
            Game.AddAnimationEndTransition(From, Locomotion, 9);
        }
        AFSMTestEnemy* Enemy = Game.SpawnEnemy();
        // Both gauges start full, which leaves ample room for the up to three hits of 10 attack
        // damage that a test sends to one enemy.
        for (FloatVariable* Gauge : {&Enemy->HitPoint, &Enemy->GuardPoint})
        {
            Gauge->MinValue = 0.0f;
            Gauge->MaxValue = 100.0f;
            Gauge->Value = 100.0f;
        }
        Attacker = Game.SpawnTarget(*Enemy, FVector(200.0, 0.0, 0.0));
        Game.Fixture().TickFrames(1);
        return Enemy;
    }
    // Needs a prior Spawn, as DamageOwner would otherwise be null. Ratio and amplifier are 1, so
    // neither scales the damage. No knockback level is set, which matters for the montage list a
    // block chooses from.
    DamageProperty Hit(const FGameplayTag& Tag, EAttackType Type = EAttackType::Normal) const
    {
        DamageProperty Prop;
        Prop.DamageOwner = Attacker;
        Prop.AttackDamage = 10.0f;
        Prop.DamageHPToGuardPointRatio = 1.0f;
        Prop.GuardDamageAmplifier = 1.0f;
        Prop.DamageDirection = ESimpleDirection::Forward;
        Prop.AttackType = Type;
        Prop.HitTags.AddTag(Tag);
        return Prop;
    }
    // Through the enemy's damage entry, which records the last taken damage the reactions read.
    static EDamageResolve Send(AFSMTestEnemy& Enemy, DamageProperty Prop)
    {
        // The outcome is read from Out, which the enemy fills in; In only carries the incoming
        // damage. Prop was taken by value, so the caller's struct stays as it was built whatever
        // happens to it here.
        const DamageResult In(&Enemy, Prop);
        DamageResult Out;
        Enemy.OnReceiveDamage(FHitResult(), Prop, In, Out);
        return Out.Resolve;
    }
    // Works for command classes that have both DeflectHitTags and ParryHitTags. An empty list is
    // allowed and adds no tag.
    template <class T>
    T* Tags(std::initializer_list<FGameplayTag> Deflect, std::initializer_list<FGameplayTag> Parry)
    {
        T* Command = Game.NewCommand<T>();
        for (const FGameplayTag& Tag : Deflect)
        {
            Command->DeflectHitTags.AddTag(Tag);
        }
        for (const FGameplayTag& Tag : Parry)
        {
            Command->ParryHitTags.AddTag(Tag);
        }
        return Command;
    }
    FString Active(const AFSMTestEnemy& Enemy) const { return FEnemyFSMGame::ActiveStateName(Enemy); }

    FEnemyFSMGame Game;
    // Null until the first Spawn, then the target made by the latest one.
    ACharacterBase* Attacker = nullptr;
};
} // namespace

TEST_F(FSMAIReactionStatesTest, ABlockableHitBlocksAndTheBlockEndsWithItsMontage)
{
    AFSMTestEnemy* Enemy = Spawn();
    UDACharacterFSM* Data = Game.MakeMontageData(*Enemy);
    AnimMontageWithPushBackVelocity Entry;
    Entry.AnimationMontage = Game.MakeMontage(0.5f);
    // A hit without a knockback level takes its block montage from this list.
    Data->BlockKnockBackNone.Add(Entry);
    // Turned away by 30 degrees first; at yaw 0 the enemy would already face the attacker on +X
    // and the check on the yaw would prove nothing.
    Enemy->SetActorRotation(FRotator(0.0, 30.0, 0.0));
    // Drops the events recorded while spawning, so that the joined text below holds just the round
    // trip through Block.
    Game.Events().Reset();

    EXPECT_EQ(Send(*Enemy, Hit(TAG_ReactionTest_Slash)), EDamageResolve::Blocked);
    EXPECT_EQ(Active(*Enemy), TEXT("Block")) << "taken at once";
    EXPECT_NEAR(Enemy->GetActorRotation().Yaw, 0.0, 0.01) << "faces the attacker";
    EXPECT_TRUE(Enemy->GetMesh()->GetAnimInstance()->Montage_IsPlaying(Entry.AnimationMontage));
    // 0.7 s outlasts the 0.5 s montage, so its end has already led back to Locomotion.
    Game.Fixture().AdvanceSeconds(0.7);
    EXPECT_EQ(Game.Events().Join(), TEXT("Leave Locomotion, Enter Block, Leave Block, Enter Locomotion"));

    // With the list emptied, the same hit finds no montage to play. Block must then still report
    // its animation end, or the enemy would be stuck in it.
    Data->BlockKnockBackNone.Reset();
    Send(*Enemy, Hit(TAG_ReactionTest_Slash));
    Game.Fixture().TickFrames(2);
    EXPECT_EQ(Active(*Enemy), TEXT("Locomotion")) << "a block without montage ends at once";
}

TEST_F(FSMAIReactionStatesTest, AGuardedHitWhileTryingToDeflectOrParryBlocksOnlyWhenTheTransitionAllows)
{
    for (const bool bBlockWhileTrying : {false, true})
    {
        for (const bool bParry : {false, true})
        {
            SCOPED_TRACE(testing::Message()
                         << "block while trying " << bBlockWhileTrying << ", parry " << bParry);
            AFSMTestEnemy* Enemy = Spawn(bBlockWhileTrying);
            // The cast makes UCommandBase the type of the whole conditional; the other branch
            // converts to it implicitly.
            UCommandBase* Command =
                bParry ? static_cast<UCommandBase*>(Tags<UCommandParry>({TAG_ReactionTest_Thrust}, {}))
                       : Tags<UCommandDeflect>({TAG_ReactionTest_Thrust}, {});
            Game.Send(*Enemy, Command);
            Game.Fixture().TickFrames(1);
            ASSERT_EQ(Active(*Enemy), FString(bParry ? TEXT("Parry") : TEXT("Deflect")));
            // The guard is raised once the enemy is in Deflect or Parry, so that a hit its command
            // does not answer is blocked rather than taken.
            Enemy->GuardUp();
            EXPECT_EQ(Send(*Enemy, Hit(TAG_ReactionTest_Slash)), EDamageResolve::Blocked)
                << "not a tag it answers";
            // The flag decides about the state alone: the hit resolves as Blocked in all four
            // passes, but with the flag false the enemy stays in Deflect or Parry.
            EXPECT_EQ(Active(*Enemy), FString(bBlockWhileTrying ? TEXT("Block")
                                              : bParry          ? TEXT("Parry")
                                                                : TEXT("Deflect")));
            Enemy->Destroy();
        }
    }
}

TEST_F(FSMAIReactionStatesTest, DeflectAndParryAnswerOncePerCommandByTheirLists)
{
    // One command and its first hit: First is the expected answer to HitTag. bWindowRequired makes
    // the parry depend on the window, bInWindow opens that window before the hit.
    struct FCase
    {
        const char* Name;
        bool bParryState;
        bool bWindowRequired;
        bool bInWindow;
        FGameplayTag HitTag;
        EDamageResolve First;
    };
    // For a tag in both lists the expected answer comes from the list that does not carry the
    // state's name: Deflect answers Slash with Parried, Parry answers it with Deflected. A tag in
    // one list gets that list's answer, so Parry resolves Other as Parried.
    const FCase Cases[] = {
        {"deflect, tags of both lists", false, false, false, TAG_ReactionTest_Slash, EDamageResolve::Parried},
        {"parry, tags of both lists", true, false, false, TAG_ReactionTest_Slash, EDamageResolve::Deflected},
        {"deflect, a deflect tag", false, false, false, TAG_ReactionTest_Thrust, EDamageResolve::Deflected},
        {"parry, a parry tag only", true, false, false, TAG_ReactionTest_Other, EDamageResolve::Parried},
        {"parry outside its window", true, true, false, TAG_ReactionTest_Other, EDamageResolve::Hit},
        {"parry inside its window", true, true, true, TAG_ReactionTest_Other, EDamageResolve::Parried},
        {"deflect, a tag of neither", false, false, false, TAG_ReactionTest_Neither, EDamageResolve::Hit},
    };
    // One notify object serves all the cases; a pass that opens the window adds it to its enemy,
    // and each pass removes it at the end.
    UNotifyAIParryWindow* Window = Game.Keep(NewObject<UNotifyAIParryWindow>());
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        AFSMTestEnemy* Enemy = Spawn();
        Enemy->bCanNeverBlock = true; // unanswered hits land
        // Slash is in both lists; Thrust deflects, Other parries.
        if (Case.bParryState)
        {
            UCommandParry* Parry = Tags<UCommandParry>({TAG_ReactionTest_Slash, TAG_ReactionTest_Thrust},
                                                       {TAG_ReactionTest_Slash, TAG_ReactionTest_Other});
            // Set before the command is sent, since the state works from the command it receives.
            Parry->bUseParryWindow = Case.bWindowRequired;
            Game.Send(*Enemy, Parry);
        }
        else
        {
            Game.Send(*Enemy, Tags<UCommandDeflect>({TAG_ReactionTest_Slash, TAG_ReactionTest_Thrust},
                                                    {TAG_ReactionTest_Slash, TAG_ReactionTest_Other}));
        }
        Game.Fixture().TickFrames(1);
        if (Case.bInWindow)
        {
            // Stands in for a montage notify that opens the window; it has to be active before the
            // hit arrives.
            Enemy->AddNotifyState(Window);
        }
        EXPECT_EQ(Send(*Enemy, Hit(Case.HitTag)), Case.First);
        // The same tag again, so only the used-up answer can explain the change: Thrust in Deflect
        // gives Deflected first and Hit second.
        EXPECT_EQ(Send(*Enemy, Hit(Case.HitTag)), EDamageResolve::Hit)
            << "the second hit takes the default resolution";
        EXPECT_EQ(Send(*Enemy, Hit(TAG_ReactionTest_Thrust, EAttackType::Unblock)), EDamageResolve::Hit);
        Enemy->RemoveNotifyState(Window);
        Enemy->Destroy();
    }
}

TEST_F(FSMAIReactionStatesTest, TheWaitForTheCounterEndsAfterItsTimeOrOnlyOnACancel)
{
    // With 1.0 the state is still waiting after 0.9 s and gone after 1.2 s. With 0.0 there is no
    // limit, so the wait goes on until the cancel.
    for (const float WaitTime : {1.0f, 0.0f})
    {
        SCOPED_TRACE(WaitTime);
        AFSMTestEnemy* Enemy = Spawn();
        UCommandWaitForParryCounter* Wait = Game.NewCommand<UCommandWaitForParryCounter>();
        Wait->WaitTime = WaitTime;
        Game.Send(*Enemy, Wait);
        Game.Fixture().AdvanceSeconds(0.9);
        EXPECT_EQ(Active(*Enemy), TEXT("Wait"));
        Game.Fixture().AdvanceSeconds(0.3);
        EXPECT_EQ(Active(*Enemy), FString(WaitTime > 0.0f ? TEXT("Locomotion") : TEXT("Wait")));
        // Ends the unlimited wait; in the timed pass the enemy is already in Locomotion and stays
        // there. No frame is ticked before the check, so the cancel must act within the send.
        Game.Send(*Enemy, Game.NewCommand<UCommandAnimationCancel>());
        EXPECT_EQ(Active(*Enemy), TEXT("Locomotion")) << "a cancel leaves at once";
        Enemy->Destroy();
    }
}

TEST_F(FSMAIReactionStatesTest, ShieldBlocksEndAtOnceWithoutMontageAndKeepFacingInASpecialShield)
{
    UNotifyAITemporarySpecialShield* Special = Game.Keep(NewObject<UNotifyAITemporarySpecialShield>());
    for (const bool bSpecialShield : {false, true})
    {
        SCOPED_TRACE(bSpecialShield);
        AFSMTestEnemy* Enemy = Spawn();
        // Moves the attacker from +X to +Y, so facing it means yaw 90 while an enemy that keeps
        // its facing stays at 0.
        Attacker->SetActorLocation(FVector(0.0, 200.0, 0.0));
        // The damage is recorded directly instead of through Send, because a blocked hit would
        // take the enemy to Block before the command could lead to ShieldBlock.
        Enemy->SetLastTakenDamage(Hit(TAG_ReactionTest_Slash));
        if (bSpecialShield)
        {
            Enemy->AddNotifyState(Special);
        }
        Game.Send(*Enemy, Game.NewCommand<UCommandPlayExternalMontage>());
        Game.Fixture().TickFrames(2);
        EXPECT_EQ(Active(*Enemy), TEXT("Locomotion")) << "no shield-block montage in either asset";
        // In the plain pass the yaw of 90 also shows that ShieldBlock was entered, as the enemy is
        // back in Locomotion by now.
        EXPECT_NEAR(Enemy->GetActorRotation().Yaw, bSpecialShield ? 0.0 : 90.0, 0.01);
        Enemy->RemoveNotifyState(Special);
        Enemy->Destroy();
    }
}

TEST_F(FSMAIReactionStatesTest, AGetParryStartsOnTheEnemysEventAndLeavesAtOnceWithNothingToPlay)
{
    AFSMTestEnemy* Enemy = Spawn();
    UDACharacterFSM* Data = Game.MakeMontageData(*Enemy);
    UAnimMontage* Right = Game.MakeMontage(0.5f);
    // Only the right side is given a montage here, so it plays only if the back-left hit is turned
    // into Right.
    Data->DirectionalGetParryAnimMontages.Add(ESimpleDirection::Right, Right);
    DamageProperty Parried = Hit(TAG_ReactionTest_Slash);
    Parried.HitDirection = EHitDirection::BackLeft;
    // The direction is recorded on the attacker; the enemy itself has taken no damage in this
    // test.
    Attacker->SetLastTakenDamage(Parried);

    // The state is checked straight after the broadcast without a tick, so the transition has to
    // be taken within the event.
    Enemy->OnGetParryEvent.Broadcast();
    EXPECT_EQ(Active(*Enemy), TEXT("GetParry"));
    EXPECT_TRUE(Enemy->GetMesh()->GetAnimInstance()->Montage_IsPlaying(Right))
        << "back-left plays the right one";
    Game.Fixture().AdvanceSeconds(0.7);
    EXPECT_EQ(Active(*Enemy), TEXT("Locomotion"));

    Data->DirectionalGetParryAnimMontages.Reset();
    Enemy->OnGetParryEvent.Broadcast();
    Game.Fixture().TickFrames(2);
    EXPECT_EQ(Active(*Enemy), TEXT("Locomotion"));
    // The active state alone could not tell a skipped second reaction from one that ended at once;
    // the second recorded entry does.
    EXPECT_EQ(Game.Events().Filter(TEXT("Enter GetParry")).Num(), 2);
}

TEST_F(FSMAIReactionStatesTest, AGetDeflectPlaysAHandedOverMontageOnceAndClearsTheDeflectMark)
{
    AFSMTestEnemy* Enemy = Spawn();
    UDACharacterFSM* Data = Game.MakeMontageData(*Enemy);
    UAnimMontage* ByTag = Game.MakeMontage(0.5f);
    Data->GetDeflectAnimMontages.Add(TAG_ReactionTest_Slash, ByTag);
    Attacker->SetLastTakenDamage(Hit(TAG_ReactionTest_Slash));
    UAnimMontage* HandedOver = Game.MakeMontage(0.5f);
    // Set before the montage is handed over, so that there is a mark to clear.
    Enemy->bGetDeflectAlways = true;
    Enemy->OnGetDeflectMontageOverrideEvent.Broadcast(HandedOver);

    // The order matters: the handed-over montage wins once, then the one for the Slash tag of the
    // attacker's last damage plays. The second pass would fail if the first montage were kept.
    for (UAnimMontage* Expected : {HandedOver, ByTag})
    {
        Enemy->OnGetDeflectEvent.Broadcast();
        ASSERT_EQ(Active(*Enemy), TEXT("GetDeflect"));
        EXPECT_TRUE(Enemy->GetMesh()->GetAnimInstance()->Montage_IsPlaying(Expected));
        EXPECT_FALSE(Enemy->bGetDeflectAlways) << "the handed-over montage clears the mark";
        Game.Fixture().AdvanceSeconds(0.7);
        EXPECT_EQ(Active(*Enemy), TEXT("Locomotion"));
    }
}

TEST(FSMAIGetParryDirectionTest, DiagonalHitsTurnIntoSides)
{
    // Opposite corners share a side: front-right and back-left give Right, front-left and
    // back-right give Left.
    EXPECT_EQ(UFSMAIGetParry::ParryDirection(EHitDirection::FrontRight), ESimpleDirection::Right);
    EXPECT_EQ(UFSMAIGetParry::ParryDirection(EHitDirection::BackLeft), ESimpleDirection::Right);
    EXPECT_EQ(UFSMAIGetParry::ParryDirection(EHitDirection::FrontLeft), ESimpleDirection::Left);
    EXPECT_EQ(UFSMAIGetParry::ParryDirection(EHitDirection::BackRight), ESimpleDirection::Left);
    // A hit straight from the right is no diagonal and gives None rather than Right.
    EXPECT_EQ(UFSMAIGetParry::ParryDirection(EHitDirection::Right), ESimpleDirection::None);
}
