// The deflect-or-parry stance on the content minion, whose deflect and parry states resolve the
// hits by the task's two tag sets: the sets, the caught hit and its reaction, the player's
// being-parried reaction, a blocked hit, a state change, the deferred mode and the loop key.
#include "ExternalMontageTaskTestSupport.h"
#include "Feature/EnemyBehavior/Task/BTTTryToDeflectOrParry.h"

#include "Animation/AnimMontage.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Bool.h"
#include "Engine/HitResult.h"
#include "Feature/Enemy/DeflectWindowComponent.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "NativeGameplayTags.h"
#include "UObject/Reflection.h"

using ExternalMontageTaskTest::Frame;

namespace
{
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_StanceTest_A, "StanceTest.A");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_StanceTest_B, "StanceTest.B");
// A child of B, used to show that an entry listing B also catches hits tagged more specifically.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_StanceTest_B_Child, "StanceTest.B.Child");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_StanceTest_C, "StanceTest.C");

// Counts the player's being-parried reactions.
class UStanceTestParriedRecorder : public UObject
{
    // Bound to the player's delegate in SetUp, it keeps the arguments of the latest call beside
    // the count. LastResolve starts as Miss, so reading Parried there shows that a call really
    // came in.
    DECLARE_CLASS(UStanceTestParriedRecorder, UObject)
public:
    void HandleParried(const DamageProperty& Prop, const DamageResult& Result, bool bDoTimeDilation)
    {
        ++Count;
        LastSpecial = Prop.SpecialMontageDamageData;
        LastResolve = Result.Resolve;
        bLastTimeDilation = bDoTimeDilation;
    }
    int32 Count = 0;
    SpecialMontageDamageData LastSpecial;
    EDamageResolve LastResolve = EDamageResolve::Miss;
    bool bLastTimeDilation = false;
};

FGameplayTagContainer Tags(std::initializer_list<FGameplayTag> List)
{
    FGameplayTagContainer Container;
    for (const FGameplayTag& Tag : List)
    {
        Container.AddTag(Tag);
    }
    return Container;
}

// Spawns the minion and a player to hit it, and prepares what a stance needs. RunStance starts the
// task, Hit sends a blow through the enemy's active state, and Recorder shows whether the player
// had to react.
class TryToDeflectOrParryTest : public FExternalMontageTaskTest
{
protected:
    void SetUp() override
    {
        FExternalMontageTaskTest::SetUp();
        ASSERT_NE(Spawn(MinionGraph), nullptr);
        Player = Game.Fixture().World()->SpawnActor<ACharacterPlayerBase>(FVector(200.0, 0.0, 0.0),
                                                                          FRotator::ZeroRotator);
        ASSERT_NE(Player, nullptr);
        Recorder = Game.Keep(NewObject<UStanceTestParriedRecorder>());
        Player->OnPlayerGetDeflectedOrGetParried.AddDynamic(Recorder, &UStanceTestParriedRecorder::HandleParried);
        Blackboard = Game.Keep(NewObject<UBlackboardData>());
        // The name has to agree with the one LoopKey reads. RunStance sets no key on the task, so
        // the task writes to this key by its own default.
        Blackboard->AddKey<UBlackboardKeyType_Bool>(FName(TEXT("LoopTaskBlackboardKey")));
        // The two reactions differ in length, so the time a stance takes to finish also tells
        // which of them played.
        Reaction = Game.MakeMontage(0.5f);
        Default = Game.MakeMontage(0.4f);
    }

    // The stance: Deflect catching A, with an entry {B, Parry, Reaction, bLoop}.
    UBTTTryToDeflectOrParry* RunStance(TFunction<void(UBTTTryToDeflectOrParry&)> Extra = {})
    {
        // The entry turns B into a parry inside a deflect stance, so a single run can be hit in
        // three ways: A is deflected, B is parried, and C belongs to neither set and is blocked.
        return Run<UBTTTryToDeflectOrParry>(
            [this, Extra](UBTTTryToDeflectOrParry& Task)
            {
                Task.EffectiveHitTags = Tags({TAG_StanceTest_A});
                Task.AnimMontage = Default;
                CustomReactionMontageData& Entry = Task.CustomReactionMontageDataArray.AddDefaulted_GetRef();
                Entry.HitTags = Tags({TAG_StanceTest_B});
                Entry.CustomReactionMontage = Reaction;
                Entry.CustomActionType = EDeflectParryActionType::Parry;
                Entry.bLoop = true;
                Entry.SpecialMontageDamageData.bOverrideParry = true;
                // Runs last so that a test can override whatever was set above, such as the stance
                // itself.
                if (Extra)
                {
                    Extra(Task);
                }
            },
            Blackboard);
    }

    DamageResult Hit(const FGameplayTagContainer& HitTags)
    {
        DamageProperty Prop;
        // Naming the player as the owner of the damage lets a parry send its reaction back to the
        // right character.
        Prop.DamageOwner = Player;
        Prop.AttackDamage = 10.0f;
        Prop.DamageHPToGuardPointRatio = 1.0f;
        Prop.AttackType = EAttackType::Normal;
        Prop.DamageDirection = ESimpleDirection::Forward;
        Prop.HitTags = HitTags;
        return FEnemyFSMGame::SendHit(*Enemy, Prop);
    }

    bool LoopKey() const
    {
        return Controller->GetBlackboardComponent()->GetValueAsBool(FName(TEXT("LoopTaskBlackboardKey")));
    }

    ACharacterPlayerBase* Player = nullptr;
    UStanceTestParriedRecorder* Recorder = nullptr;
    UBlackboardData* Blackboard = nullptr;
    UAnimMontage* Reaction = nullptr;
    UAnimMontage* Default = nullptr;
};
} // namespace

IMPLEMENT_CLASS(UStanceTestParriedRecorder, "/Script/ProductionTests")
{
    // The recorder is bound with AddDynamic, which needs the handler registered with its parameter
    // names.
    REFLECT_FUNCTION(Class, HandleParried, {"Prop", "Result", "bDoTimeDilation"});
}

TEST(TryToDeflectOrParryTagSets, EntriesWithAMontageMoveTheirTagsToTheirActionsSet)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    UAnimMontage* Montage = NewObject<UAnimMontage>();
    // Each row gives a stance with its tags and one entry, then the two sets expected from them.
    // In the third row a parry stance holds A and C and a deflect entry claims C, so C leaves the
    // parry set and the result is Deflect {C}, Parry {A}.
    struct FCase
    {
        const TCHAR* Name;
        EDeflectParryActionType Stance;
        FGameplayTagContainer Effective;
        FGameplayTagContainer EntryTags;
        EDeflectParryActionType EntryAction;
        bool bEntryMontage;
        FGameplayTagContainer Deflect;
        FGameplayTagContainer Parry;
    };
    const FCase Cases[] = {
        {TEXT("deflect stance, parry entry"), EDeflectParryActionType::Deflect, Tags({TAG_StanceTest_A}),
         Tags({TAG_StanceTest_B}), EDeflectParryActionType::Parry, true, Tags({TAG_StanceTest_A}),
         Tags({TAG_StanceTest_B})},
        {TEXT("an entry takes a tag from the default set"), EDeflectParryActionType::Deflect,
         Tags({TAG_StanceTest_A, TAG_StanceTest_B}), Tags({TAG_StanceTest_B}), EDeflectParryActionType::Parry, true,
         Tags({TAG_StanceTest_A}), Tags({TAG_StanceTest_B})},
        {TEXT("parry stance, deflect entry"), EDeflectParryActionType::Parry,
         Tags({TAG_StanceTest_A, TAG_StanceTest_C}), Tags({TAG_StanceTest_C}), EDeflectParryActionType::Deflect,
         true, Tags({TAG_StanceTest_C}), Tags({TAG_StanceTest_A})},
        {TEXT("an entry without a montage is ignored"), EDeflectParryActionType::Deflect, Tags({TAG_StanceTest_A}),
         Tags({TAG_StanceTest_A}), EDeflectParryActionType::Parry, false, Tags({TAG_StanceTest_A}), Tags({})},
        {TEXT("UseTaskDefault moves nothing"), EDeflectParryActionType::UseTaskDefault, Tags({TAG_StanceTest_A}),
         Tags({TAG_StanceTest_B}), EDeflectParryActionType::UseTaskDefault, true, Tags({}), Tags({})},
    };
    for (const FCase& Case : Cases)
    {
        UBTTTryToDeflectOrParry* Task = NewObject<UBTTTryToDeflectOrParry>();
        Task->DefaultActionType = Case.Stance;
        Task->EffectiveHitTags = Case.Effective;
        CustomReactionMontageData& Entry = Task->CustomReactionMontageDataArray.AddDefaulted_GetRef();
        Entry.HitTags = Case.EntryTags;
        Entry.CustomActionType = Case.EntryAction;
        // Without a montage the entry has no reaction to play, so its tags must stay with the
        // stance: A remains in the deflect set although the entry asks for Parry.
        Entry.CustomReactionMontage = Case.bEntryMontage ? Montage : nullptr;
        FGameplayTagContainer Deflect;
        FGameplayTagContainer Parry;
        // Fills both sets from the task's settings alone, which is why no enemy or running tree is
        // needed here.
        Task->BuildTagSets(Deflect, Parry);
        EXPECT_EQ(Deflect.ToStringSimple(), Case.Deflect.ToStringSimple()) << Case.Name;
        EXPECT_EQ(Parry.ToStringSimple(), Case.Parry.ToStringSimple()) << Case.Name;
        Task->MarkAsGarbage();
    }
    // Descriptions.
    UBTTTryToDeflectOrParry* Task = NewObject<UBTTTryToDeflectOrParry>();
    // A fresh task is a deflect stance; the deferred mode adds a second line to the description.
    EXPECT_EQ(Task->GetStaticDescription(), TEXT("Try to Deflect"));
    Task->DefaultActionType = EDeflectParryActionType::Parry;
    Task->bDeferToCurrentAnimation = true;
    EXPECT_EQ(Task->GetStaticDescription(), TEXT("Try to Parry\nDeferred: rides the current animation"));
    EXPECT_TRUE(Task->bCustomDefendFlagWhilePlaying);
    EXPECT_EQ(Task->DefendFlagWhilePlaying, ECharacterDefendFlag::SuperArmor);
    Task->MarkAsGarbage();
    Montage->MarkAsGarbage();
}

TEST_F(TryToDeflectOrParryTest, AParriedHitOfAParryEntryPlaysItsReactionAndTheCatchSucceeds)
{
    UBTTTryToDeflectOrParry* Task = RunStance();
    ASSERT_NE(Task, nullptr);
    // The stance is entered by a command, so the state machine needs a few frames to reach
    // Deflect. A hit sent earlier would not meet the state that resolves it by the tag sets.
    Game.Fixture().TickFrames(3);
    EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Deflect"));
    EXPECT_TRUE(Task->IsStateConfirmed());
    EXPECT_FALSE(LoopKey()) << "false at the start";
    // The task lends the enemy super armor for as long as it runs; the end of this test checks
    // that it is taken back.
    EXPECT_EQ(Enemy->GetTemporaryDefendFlag().DefendFlag, ECharacterDefendFlag::SuperArmor);

    // A child of B matches the entry through its parent.
    EXPECT_EQ(Hit(Tags({TAG_StanceTest_B_Child})).Resolve, EDamageResolve::Parried);
    EXPECT_TRUE(Task->HasReacted());
    EXPECT_TRUE(Enemy->IsPlayingAnimMontage(Reaction));
    // The state is Deflect, yet the hit counts as a parry because the entry moved B into the parry
    // set. That is what makes the player react.
    EXPECT_EQ(Recorder->Count, 1) << "the player plays its being-parried reaction";
    EXPECT_TRUE(Recorder->LastSpecial.bOverrideParry) << "with the entry's montage overrides";
    EXPECT_EQ(Recorder->LastResolve, EDamageResolve::Parried);

    const double Seconds = TickUntilDone(2.0);
    EXPECT_EQ(Result(), TEXT("Succeeded"));
    // The length of Reaction, counted from the hit. Had the task played Default instead, it would
    // have ended after 0.4 s.
    EXPECT_NEAR(Seconds, 0.5, 3 * Frame);
    EXPECT_TRUE(LoopKey()) << "the reaction's bLoop at the end";
    EXPECT_EQ(Enemy->GetTemporaryDefendFlag().DefendFlag, ECharacterDefendFlag::None);
    // A listener left behind would let later hits reach a task that has already finished.
    EXPECT_FALSE(Enemy->OnEventCharacterTakeDamage.Contains(Task, FName(TEXT("OnTakeDamage"))));
}

TEST_F(TryToDeflectOrParryTest, ADeflectedHitPlaysTheTasksOwnMontageAndABlockedHitKeepsTheStance)
{
    UBTTTryToDeflectOrParry* Task = RunStance();
    ASSERT_NE(Task, nullptr);
    Game.Fixture().TickFrames(3);
    ASSERT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Deflect"));

    // C is in neither tag set, so the enemy blocks it. The task hears of the hit but must not take
    // it for a catch, and the stance goes on.
    EXPECT_EQ(Hit(Tags({TAG_StanceTest_C})).Resolve, EDamageResolve::Blocked);
    Game.Fixture().TickFrames(3);
    EXPECT_EQ(Result(), TEXT("Running")) << "a blocked hit does not end the stance";
    EXPECT_FALSE(Task->HasReacted());

    // A comes from EffectiveHitTags and matches no entry, so there is no custom reaction and the
    // task falls back to its AnimMontage.
    EXPECT_EQ(Hit(Tags({TAG_StanceTest_A})).Resolve, EDamageResolve::Deflected);
    EXPECT_TRUE(Enemy->IsPlayingAnimMontage(Default)) << "the base's selection answers a default catch";
    EXPECT_EQ(Recorder->Count, 0) << "a deflect makes the player play nothing";
    // The stance has already reacted, so this blow, which would have been parried a moment
    // earlier, must not trigger a second reaction.
    Hit(Tags({TAG_StanceTest_B}));
    EXPECT_EQ(Recorder->Count, 0) << "a later hit of the parry entry is not caught";

    TickUntilDone(2.0);
    EXPECT_EQ(Result(), TEXT("Succeeded"));
    // The entry has bLoop set, but the key follows the reaction that played, and that was the
    // default one.
    EXPECT_FALSE(LoopKey()) << "the default reaction does not loop";
}

TEST_F(TryToDeflectOrParryTest, WithoutACatchTheStanceFails)
{
    for (const bool bStateChanges : {true, false})
    {
        SCOPED_TRACE(bStateChanges ? "the state changes" : "the guard-up montage ends");
        UAnimMontage* GuardUp = Game.MakeMontage(0.6f);
        UBTTTryToDeflectOrParry* Task = RunStance(
            [&](UBTTTryToDeflectOrParry& Each)
            {
                Each.DefaultActionType = EDeflectParryActionType::Parry;
                // Only the second pass has a guard-up montage to run out, so in the first pass the
                // failure can come only from the state change.
                Each.CustomGuardUpMontage = bStateChanges ? nullptr : GuardUp;
            });
        ASSERT_NE(Task, nullptr);
        Game.Fixture().TickFrames(3);
        ASSERT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Parry"));
        double Seconds = 0.0;
        if (bStateChanges)
        {
            // The cancel command takes the enemy out of Parry from outside. The task has to notice
            // this within a few frames instead of waiting for a montage.
            Game.Send(*Enemy, Game.NewCommand<UCommandAnimationCancel>());
            Seconds = TickUntilDone(1.0);
            EXPECT_LE(Seconds, 3 * Frame);
        }
        else
        {
            Seconds = TickUntilDone(2.0);
            // Counting starts after the three frames ticked above, so they are added back before
            // comparing with the 0.6 s of the guard-up montage.
            EXPECT_NEAR(Seconds + 3 * Frame, 0.6, 3 * Frame);
        }
        EXPECT_EQ(Result(), TEXT("Failed"));
        // The task's failure is seen first; the enemy gets two more frames to be back in
        // Locomotion.
        Game.Fixture().TickFrames(2);
        EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Locomotion"));
    }
}

TEST_F(TryToDeflectOrParryTest, UseTaskDefaultSendsNothingAndFailsAtTheStateCheckLoggedOnce)
{
    // UseTaskDefault makes sense for an entry, which can refer to the task, but as the task's own
    // stance it names no state. No command goes out, and the enemy stays in Locomotion.
    UBTTTryToDeflectOrParry* Task = RunStance(
        [](UBTTTryToDeflectOrParry& Each) { Each.DefaultActionType = EDeflectParryActionType::UseTaskDefault; });
    ASSERT_NE(Task, nullptr);
    FailedMarker->WaitTime = 0.2f; // the tree runs the task again
    const double Seconds = TickUntilDone(2.0);
    EXPECT_EQ(Result(), TEXT("Failed"));
    // The task does not fail at once: the check that the stance was reached comes about one second
    // after the start.
    EXPECT_NEAR(Seconds, 1.0, 3 * Frame);
    EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Locomotion"));
    // With the marker's wait cut to 0.2 s the task starts and fails again in this time, yet the
    // message must stand in the log a single time.
    Game.Fixture().AdvanceSeconds(1.5);
    EXPECT_EQ(Game.Fixture().Log().Count(TEXT("UseTaskDefault is no stance")), 1);
}

TEST_F(TryToDeflectOrParryTest, TheDeferredStanceRidesTheCurrentAnimation)
{
    UAnimMontage* Ridden = Game.MakeMontage(1.0f);
    for (const bool bCatch : {false, true})
    {
        SCOPED_TRACE(bCatch ? "a hit is caught" : "nothing is caught");
        // The montage has to play before the task starts, since the deferred stance rides whatever
        // is playing then. A result above zero confirms that it started.
        ASSERT_GT(Enemy->PlayAnimMontage(Ridden), 0.0f);
        UBTTTryToDeflectOrParry* Task =
            RunStance([](UBTTTryToDeflectOrParry& Each) { Each.bDeferToCurrentAnimation = true; });
        ASSERT_NE(Task, nullptr);
        Game.Fixture().TickFrames(2);
        // In this mode the catch comes from the deflect window instead of a stance state, so the
        // window is open while the enemy stays in Locomotion.
        EXPECT_TRUE(Enemy->DeflectWindowComp->IsWindowOpen());
        EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Locomotion")) << "no stance command";
        if (!bCatch)
        {
            const double Seconds = TickUntilDone(2.0);
            EXPECT_EQ(Result(), TEXT("Failed")) << "the ridden animation ended first";
            // Two frames of the 1 s montage were ticked before the count began.
            EXPECT_NEAR(Seconds, 1.0 - 2 * Frame, 3 * Frame);
            EXPECT_FALSE(Enemy->DeflectWindowComp->IsWindowOpen());
            Game.Fixture().TickFrames(2);
            continue;
        }
        // The window's catch reaches the task as a deflected hit.
        DamageProperty Prop;
        Prop.DamageOwner = Player;
        Prop.HitTags = Tags({TAG_StanceTest_A});
        DamageResult Deflected(Enemy, Prop);
        Deflected.Resolve = EDamageResolve::Deflected;
        // Broadcasts the finished result directly instead of sending a hit through the state
        // machine, which is in Locomotion and not in a stance.
        Enemy->OnEventCharacterTakeDamage.Broadcast(FHitResult(), Prop, Deflected);
        // Playing Default cuts the ridden montage short. Its end would normally fail the stance,
        // as in the first pass, so after a catch the task must no longer take it as its own end.
        EXPECT_TRUE(Enemy->IsPlayingAnimMontage(Default)) << "the interrupted ridden animation does not end it";
        Game.Fixture().TickFrames(3);
        EXPECT_EQ(Result(), TEXT("Running"));
        TickUntilDone(2.0);
        EXPECT_EQ(Result(), TEXT("Succeeded"));
        // The window has to close after a catch just as it does after a failure, or the enemy
        // would go on deflecting without a stance.
        EXPECT_FALSE(Enemy->DeflectWindowComp->IsWindowOpen());
    }
}
