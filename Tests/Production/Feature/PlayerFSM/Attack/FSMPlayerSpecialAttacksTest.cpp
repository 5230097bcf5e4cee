/*
 * Tests the rush, counter, step and death blow attacks on one graph around Idle, with real
 * overlaps, montages and frame time. A test calls Spawn, prepares enemies or rush parameters, then
 * enters an attack by event or by triggering a jump transition, and lets time pass to see where
 * the player is and what plays. The jump attacks find their target among the components that
 * overlap the player's capsule, so enemies carry an oversized head box that reaches it. Cases in a
 * test share the player, so each ends by leaving to Idle and undoing what would reach the next
 * one.
 */
#include "../PlayerFSMTestSupport.h"
#include "Animation/AnimMontage.h"
#include "Components/ArrowComponent.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/Notify/NotifyDeathBlowWindow.h"
#include "Feature/Enemy/Notify/NotifyPreventStepEnemyAttack.h"
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"
#include "Feature/Player/Animation/DAPlayerFSM.h"
#include "Feature/Player/PlayerCharacterMovementComponent.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Feature/PlayerFSM/Attack/FSMPlayerRushCounterAttacks.h"
#include "Feature/PlayerFSM/Attack/FSMPlayerStepEnemyAttack.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "Feature/PlayerFSM/Locomotion/FSMPlayerIdleState.h"
#include "Feature/PlayerFSM/Reaction/FSMPlayerDefenceOutcomeStates.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// An enemy whose head box of a given type reaches out to the player; its other components take
// no part in overlaps.
class AStepTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(AStepTestEnemy, ACharacterAIBase)
public:
    UBoxComponent* HeadBox = nullptr;

    // The enemy's own components stop taking part in overlaps first, so the player's overlap list
    // holds just the head box for each enemy.
    void AddHeadBox(ECollisionChannel Type)
    {
        TArray<UPrimitiveComponent*> Others;
        GetComponents<UPrimitiveComponent>(Others);
        for (UPrimitiveComponent* Other : Others)
        {
            Other->SetGenerateOverlapEvents(false);
        }
        HeadBox = NewObject<UBoxComponent>(this);
        HeadBox->RegisterComponent();
        HeadBox->AttachToComponent(GetRootComponent(), FAttachmentTransformRules::KeepRelativeTransform);
        // At 400 ahead the box spans X from -50 to 850 relative to the player, and at -400 from
        // -850 to 50, so two enemies can reach the player at once.
        HeadBox->SetBoxExtent(FVector(450.0, 300.0, 300.0));
        HeadBox->SetCollisionProfileName(FName(TEXT("OverlapAll")));
        // A collision profile sets the object type too, so the wanted type has to be written after
        // it.
        HeadBox->SetCollisionObjectType(Type);
        HeadBox->SetGenerateOverlapEvents(true);
        HeadBox->UpdateOverlaps();
    }
};

namespace Events
{
constexpr const TCHAR* Rush = TEXT("Rush");
constexpr const TCHAR* QiCounter = TEXT("QiCounter");
constexpr const TCHAR* Counter = TEXT("Counter");
constexpr const TCHAR* FollowUp = TEXT("FollowUp");
constexpr const TCHAR* Leave = TEXT("Leave");
} // namespace Events

// The type that the jump searches accept. Boxes of type ECC_WorldDynamic serve as the mistyped
// ones in the cases.
constexpr ECollisionChannel HeadChannel = ECC_EngineTraceChannel1;

// Idle with the rush ("Rush"), the qi-counter stance ("QiCounter", then "Counter" to the
// counter; "Counter" from Idle too), the step attack and the death blow (their own transitions
// on the jump press, over HeadChannel), the follow-up ("FollowUp" from the step attack); each left
// to Idle on "Leave".
class FSMPlayerSpecialAttacksTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }
    // The player and its graph (the counter takes CounterMontages as they are now).
    void Spawn()
    {
        namespace E = Events;
        FSMGeneratedClassBuilder Builder(TEXT("BP_SpecialAttacksGraph"),
                                         UFSMPlayerStateMachineBase::StaticClass());
        const FSMNodeHandle Idle =
            Builder.AddState(TEXT("Idle"), Builder.Root(), UFSMPlayerIdleState::StaticClass());
        Builder.Entry(Idle);
        const FSMNodeHandle Rush =
            Builder.AddState(E::Rush, Builder.Root(), UFSMPlayerRushAttackState::StaticClass());
        const FSMNodeHandle Stance =
            Builder.AddState(E::QiCounter, Builder.Root(), UFSMPlayerQiCounterState::StaticClass());
        const FSMNodeHandle Counter =
            Builder.AddState(E::Counter, Builder.Root(), UFSMPlayerCounterAttackState::StaticClass());
        // The map is copied into the state's template while Spawn runs, so a test has to fill
        // CounterMontages before it calls Spawn.
        Builder.EditTemplate(
            Counter, [this](USMNodeInstance& Node)
            { static_cast<UFSMPlayerCounterAttackState&>(Node).CounterMontages = CounterMontages; });
        const FSMNodeHandle Step =
            Builder.AddState(TEXT("Step"), Builder.Root(), UFSMPlayerStepEnemyAttack::StaticClass());
        const FSMNodeHandle FollowUp =
            Builder.AddState(E::FollowUp, Builder.Root(), UFSMPlayerStepEnemyFollowUpAttack::StaticClass());
        const FSMNodeHandle DeathBlow =
            Builder.AddState(TEXT("DeathBlow"), Builder.Root(), UFSMPlayerDeathBlowAttack::StaticClass());
        // Both jump transitions are edited through the step attack's type. The cast relies on the
        // death blow's transition deriving from it.
        const auto Press = [&Builder, Idle](FSMNodeHandle To, UClass* Class)
        {
            Builder.EditTemplate(
                Builder.AddTransition(Idle, To, 1, Class), [](USMNodeInstance& T)
                { static_cast<UFSMPlayerToStepEnemyAttack&>(T).JumpOverHeadCollisionChannel = HeadChannel; });
        };
        Press(Step, UFSMPlayerToStepEnemyAttack::StaticClass());
        Press(DeathBlow, UFSMPlayerToDeathBlowAttack::StaticClass());
        FPlayerFSMGame::AddEventTransition(Builder, Idle, Rush, E::Rush);
        FPlayerFSMGame::AddEventTransition(Builder, Idle, Stance, E::QiCounter);
        FPlayerFSMGame::AddEventTransition(Builder, Stance, Counter, E::Counter);
        // The way straight from Idle enters the counter with no stance before it, so that no
        // stance value is at hand.
        FPlayerFSMGame::AddEventTransition(Builder, Idle, Counter, E::Counter);
        FPlayerFSMGame::AddEventTransition(Builder, Step, FollowUp, E::FollowUp);
        for (const FSMNodeHandle From : {Rush, Stance, Counter, Step, FollowUp, DeathBlow})
        {
            FPlayerFSMGame::AddEventTransition(Builder, From, Idle, E::Leave);
        }
        Player = Game.SpawnPlayer(Builder);
        // A failed assertion returns from Spawn alone, which is why the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE: that makes them stop too.
        ASSERT_NE(Player, nullptr);
        // The player's capsule meets the enemies' head boxes of both types.
        UCapsuleComponent* Capsule = Player->GetCapsuleComponent();
        Capsule->SetGenerateOverlapEvents(true);
        Capsule->SetCollisionResponseToChannel(HeadChannel, ECR_Overlap);
        // Mistyped boxes must show up among the overlaps as well. Otherwise those cases would pass
        // because the box was not found, and not because its type was refused.
        Capsule->SetCollisionResponseToChannel(ECC_WorldDynamic, ECR_Overlap);
        Player->AnimationDataAsset = NewObject<UDAPlayerFSM>();
        Garbage.Add(Player->AnimationDataAsset);
        // Keeps the order of the broadcasts, so a test can compare the whole sequence or look at
        // the last entry.
        Player->OnRelevantActionPerformed.AddLambda([this](EPlayerRelevantAction Action)
                                                    { Announced.Add(Action); });
    }
    void TearDown() override
    {
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }

    void Fire(const TCHAR* Event) { Game.FireEvent(Player, Event); }
    void Tick(double Seconds) { Game.Fixture().AdvanceSeconds(Seconds); }
    // Null when another state is active, so a null check in a test also proves that the expected
    // state was entered.
    template <class T> T* Active() const { return Cast<T>(FPlayerFSMGame::ActiveState(Player)); }
    FString ActiveName() const
    {
        const USMStateInstance_Base* State = FPlayerFSMGame::ActiveState(Player);
        return State ? State->GetNodeName() : FString(TEXT("(none)"));
    }
    bool IsPlaying(const UAnimMontage* Montage) const
    {
        return Montage && Player->GetAnimInstancePlayerBase()->Montage_IsPlaying(Montage);
    }
    // Searches the transitions that leave the active state, so the jump transitions can be had
    // while Idle is active; in another state the result is null.
    template <class T> T* OutgoingOf() const
    {
        TArray<USMTransitionInstance*> Outgoing;
        if (const USMStateInstance_Base* State = FPlayerFSMGame::ActiveState(Player))
        {
            State->GetOutgoingTransitions(Outgoing);
        }
        for (USMTransitionInstance* Transition : Outgoing)
        {
            // The exact class is compared because the death blow's transition derives from the
            // step attack's: a Cast to the step's type would accept either.
            if (Transition->GetClass() == T::StaticClass())
            {
                return static_cast<T*>(Transition);
            }
        }
        return nullptr;
    }
    // An enemy Distance ahead of the player, its head box of the type reaching the player.
    AStepTestEnemy* SpawnEnemy(ECollisionChannel Type, double Distance = 400.0)
    {
        // A negative Distance puts the enemy behind the player.
        AStepTestEnemy* Enemy = Game.Fixture().World()->SpawnActor<AStepTestEnemy>(
            Player->GetActorLocation() + FVector(Distance, 0.0, 0.0), FRotator::ZeroRotator);
        // Without gravity the enemy keeps its height while time passes, so its head box stays on
        // the player.
        Enemy->DisableGravity();
        Enemy->AddHeadBox(Type);
        // Gives the overlaps a frame to settle before a test searches them.
        Game.Fixture().TickFrames(1);
        return Enemy;
    }
    template <class T> T* NewWindow()
    {
        T* Window = NewObject<T>();
        Garbage.Add(Window);
        return Window;
    }
    struct FSection
    {
        const TCHAR* Name;
        float Start;
        const TCHAR* Next; // null: the montage ends after it
    };
    // A montage of the sections in time order, the last running to Length.
    UAnimMontage* SectionedMontage(float Length, std::initializer_list<FSection> Sections)
    {
        UAnimMontage* Montage = NewObject<UAnimMontage>();
        Garbage.Add(Montage);
        Montage->SequenceLength = Length;
        // No blending, so the section changes and the end are not blurred by a fade and can be
        // checked by time.
        Montage->BlendIn.SetBlendTime(0.0f);
        Montage->BlendOut.SetBlendTime(0.0f);
        for (const FSection& Section : Sections)
        {
            Montage->AddSection(FName(Section.Name), Section.Start,
                                Section.Next ? FName(Section.Next) : NAME_None);
        }
        return Montage;
    }
    // Has to come before the Rush event, since the broadcast hands over the target and the
    // parameters that the state starts with.
    void RequestRush(const FVector& Target, const TFunction<void(PlayerRushAttackParams&)>& Edit = nullptr)
    {
        PlayerRushAttackParams Params;
        // Start lasts 0.3 s and then Loop follows itself. Playing on does not lead to End at 9.5
        // s, so seeing that section means that the state jumped there.
        Params.RushMontage = SectionedMontage(10.0f, {{TEXT("Start"), 0.0f, TEXT("Loop")},
                                                      {TEXT("Loop"), 0.3f, TEXT("Loop")},
                                                      {TEXT("End"), 9.5f, nullptr}});
        // Runs once the default montage is in place, so an edit can replace it or set it to null.
        if (Edit)
        {
            Edit(Params);
        }
        Player->OnPlayerRushAttackEvent.Broadcast(Target, Params);
    }
    FName CurrentSection() const { return Player->GetAnimInstancePlayerBase()->Montage_GetCurrentSection(); }

    FPlayerFSMGame Game;
    ARecordingPlayer* Player = nullptr;
    TMap<float, UAnimMontage*> CounterMontages;
    TArray<EPlayerRelevantAction> Announced;
    TArray<UObject*> Garbage;
};
} // namespace

IMPLEMENT_CLASS(AStepTestEnemy, "/Script/ProductionTests") {}

TEST_F(FSMPlayerSpecialAttacksTest, TheRushCarriesThePlayerToTheTargetThenPlaysItsEnd)
{
    ASSERT_NO_FATAL_FAILURE(Spawn());
    const FVector Start = Player->GetActorLocation();
    // The target lies along +Y while the player starts out facing elsewhere, so the yaw of 90
    // below shows a real turn.
    const FVector Target = Start + FVector(0.0, 1200.0, 0.0);
    RequestRush(Target);
    Fire(Events::Rush);
    UFSMPlayerRushAttackState* Rush = Active<UFSMPlayerRushAttackState>();
    ASSERT_NE(Rush, nullptr);
    EXPECT_EQ(Player->GetCurrentStateType(), EFSMPlayerStateType::RushAttack);
    EXPECT_NEAR(Player->GetActorRotation().Yaw, 90.0, 0.5) << "faces the target";
    Game.Fixture().Tick(0.0); // a frame without time is harmless
    // At 3000 per second 0.2 s covers about 600 of the 1000 to go (1200 less the 200 at which it
    // stops), so the rush is still under way. The 0.4 s that follow are more than enough to finish
    // it.
    Tick(0.2);
    EXPECT_TRUE(Rush->IsRushing());
    EXPECT_GT(Player->GetActorLocation().Y, Start.Y + 400.0);

    Tick(0.4);
    EXPECT_TRUE(Rush->IsRushEnded());
    // The bound is 251: a stop 200 short of the target, one frame of travel at 3000 per second
    // (50) and 1 of tolerance.
    EXPECT_LE(FVector::Dist(Player->GetActorLocation(), Target), 200.0 + 3000.0 / 60.0 + 1.0);
    EXPECT_EQ(CurrentSection(), FName(TEXT("End")));
    // Compares the whole list, so a start or an end announced twice would fail as well.
    EXPECT_EQ(Announced, (TArray<EPlayerRelevantAction>{EPlayerRelevantAction::RushAttackStart,
                                                        EPlayerRelevantAction::RushAttackEnd}));
    Fire(Events::Leave);
}

TEST_F(FSMPlayerSpecialAttacksTest, ARushWithoutAMontageStillEndsItsAnimation)
{
    ASSERT_NO_FATAL_FAILURE(Spawn());
    // The movement does not depend on the montage, so the rush still ends within the 0.5 s below.
    // With nothing to play, the animation has to count as ended too, or a graph that waits for it
    // would be stuck.
    RequestRush(Player->GetActorLocation() + FVector(600.0, 0.0, 0.0),
                [](PlayerRushAttackParams& Params) { Params.RushMontage = nullptr; });
    Fire(Events::Rush);
    UFSMPlayerRushAttackState* Rush = Active<UFSMPlayerRushAttackState>();
    ASSERT_NE(Rush, nullptr);
    EXPECT_TRUE(Game.Fixture().Log().Contains("has no RushMontage"));
    Tick(0.5);
    EXPECT_TRUE(Rush->IsRushEnded());
    EXPECT_TRUE(Rush->IsAnimationEnded()) << "the graph may leave";
    Fire(Events::Leave);
}

// Start ends at 0.3 s. At 0.2 s neither case has moved. At 0.5 s the first has been in Loop for
// 0.2 s and is rushing, while the second has no Loop, repeats Start and is still waiting.
TEST_F(FSMPlayerSpecialAttacksTest, ARushThatWaitsForTheLoopMovesOnlyOnceTheLoopPlays)
{
    ASSERT_NO_FATAL_FAILURE(Spawn());
    struct FCase
    {
        const char* Name;
        bool bHasLoop;
    };
    for (const FCase& Case : {FCase{"LoopAfterTheStart", true}, FCase{"NoLoopSection", false}})
    {
        const FVector Start = Player->GetActorLocation();
        RequestRush(Start + FVector(1500.0, 0.0, 0.0),
                    [this, &Case](PlayerRushAttackParams& Params)
                    {
                        Params.bRushOnStart = false;
                        if (!Case.bHasLoop)
                        {
                            // Start follows itself here, so the montage keeps playing without
                            // reaching a section that would let the rush begin.
                            Params.RushMontage = SectionedMontage(
                                10.0f, {{TEXT("Start"), 0.0f, TEXT("Start")}, {TEXT("End"), 9.5f, nullptr}});
                        }
                    });
        Fire(Events::Rush);
        UFSMPlayerRushAttackState* Rush = Active<UFSMPlayerRushAttackState>();
        ASSERT_NE(Rush, nullptr) << Case.Name;
        Tick(0.2);
        EXPECT_FALSE(Rush->IsRushing()) << Case.Name << ": still in the start section";
        EXPECT_NEAR(Player->GetActorLocation().X, Start.X, 1.0) << Case.Name;
        Tick(0.3);
        EXPECT_EQ(Rush->IsRushing(), Case.bHasLoop) << Case.Name;
        EXPECT_EQ(Player->GetActorLocation().X > Start.X + 100.0, Case.bHasLoop) << Case.Name;
        Fire(Events::Leave);
        Player->SetActorLocation(Start);
    }
}

TEST_F(FSMPlayerSpecialAttacksTest, AWallEndsTheRushOnceThePlayerIsStuckPastTheCheckStart)
{
    ASSERT_NO_FATAL_FAILURE(Spawn());
    AActor* Wall = Game.Fixture().World()->SpawnActor<AActor>();
    UBoxComponent* Box = NewObject<UBoxComponent>(Wall);
    Wall->SetRootComponent(Box);
    Box->SetBoxExtent(FVector(10.0, 500.0, 500.0));
    Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
    Box->RegisterComponent();
    const FVector Start = Player->GetActorLocation();
    // The near face is at 45 - 10 = 35 from the player's centre, so a player that got through
    // would be well past the 40 checked below.
    Box->SetWorldLocation(Start + FVector(45.0, 0.0, 0.0)); // just before the capsule
    struct FCase
    {
        const char* Name;
        float CheckStart;
        double NotYet;
        double EndedBy;
    };
    // The wall holds the player from the beginning in both cases, and what differs is when the
    // check may start. With 1.0 the rush is still pushing at 0.9 s and has ended by 1.2 s.
    const FCase Cases[] = {
        {"DefaultCheckStart", 0.05f, 0.05, 0.2},
        {"LateCheckStart", 1.0f, 0.9, 1.2},
    };
    for (const FCase& Case : Cases)
    {
        // The target lies behind the wall, so the rush cannot end by arriving.
        RequestRush(Start + FVector(1500.0, 0.0, 0.0), [&Case](PlayerRushAttackParams& Params)
                    { Params.StuckCheckStartTime = Case.CheckStart; });
        Fire(Events::Rush);
        UFSMPlayerRushAttackState* Rush = Active<UFSMPlayerRushAttackState>();
        ASSERT_NE(Rush, nullptr) << Case.Name;
        Tick(Case.NotYet);
        // A frame of zero length must not end the rush either.
        Game.Fixture().Tick(0.0);
        EXPECT_TRUE(Rush->IsRushing()) << Case.Name << ": not stuck before the check";
        Tick(Case.EndedBy - Case.NotYet);
        EXPECT_TRUE(Rush->IsRushEnded()) << Case.Name;
        EXPECT_LT(Player->GetActorLocation().X, Start.X + 40.0) << Case.Name;
        Fire(Events::Leave);
        Player->SetActorLocation(Start);
    }
}

TEST_F(FSMPlayerSpecialAttacksTest, TheRushTimeoutCountsThePlayersDilatedTime)
{
    ASSERT_NO_FATAL_FAILURE(Spawn());
    struct FCase
    {
        const char* Name;
        float Dilation;
        // World seconds: still rushing at the first, ended by the second.
        double Rushing;
        double Ended;
    };
    // The state's frame time is already the player's (world time x dilation), and the timeout
    // counts that time dilated once more.
    const FCase Cases[] = {
        {"NormalTime", 1.0f, 0.45, 0.55},
        {"HalfSpeed", 0.5f, 1.9, 2.1},
    };
    for (const FCase& Case : Cases)
    {
        const FVector Start = Player->GetActorLocation();
        RequestRush(Start + FVector(1900.0, 0.0, 0.0),
                    [](PlayerRushAttackParams& Params)
                    {
                        // These values leave the timeout as what ends the rush. At 300 per second
                        // at most 630 of the 1900 are covered in 2.1 s, so the player does not
                        // arrive, and a threshold of 0 keeps the low speed from counting as stuck.
                        Params.RushTimeout = 0.5f;
                        Params.RushSpeed = 300.0f;
                        Params.StuckVelocityThreshold = 0.0f;
                    });
        // Set before the entry so that the whole rush is counted at this rate, and put back before
        // the next case.
        Player->CustomTimeDilation = Case.Dilation;
        Fire(Events::Rush);
        UFSMPlayerRushAttackState* Rush = Active<UFSMPlayerRushAttackState>();
        ASSERT_NE(Rush, nullptr) << Case.Name;
        Tick(Case.Rushing);
        EXPECT_TRUE(Rush->IsRushing()) << Case.Name;
        Tick(Case.Ended - Case.Rushing);
        EXPECT_TRUE(Rush->IsRushEnded()) << Case.Name;
        Player->CustomTimeDilation = 1.0f;
        Fire(Events::Leave);
        Player->SetActorLocation(Start);
    }
}

TEST_F(FSMPlayerSpecialAttacksTest, TheCounterPlaysTheFirstKeyAboveTheStanceValueOnce)
{
    UAnimMontage* A = Game.MakeMontage(1.0f);
    UAnimMontage* B = Game.MakeMontage(1.0f);
    UAnimMontage* C = Game.MakeMontage(1.0f);
    // Given out of order on purpose of the check: choosing by position in the map instead of by
    // sorted key would pick the wrong montage.
    CounterMontages = {{2.0f, C}, {0.5f, A}, {1.0f, B}}; // sorted by the state
    ASSERT_NO_FATAL_FAILURE(Spawn());
    struct FCase
    {
        const char* Name;
        float Value;
        UAnimMontage* Expected;
    };
    // The key must be strictly above the value. 0.2 takes 0.5 (A), 0.7 takes 1.0 (B), and 1.0
    // passes its own key and takes 2.0 (C). For 2.5 there is no key left, so nothing plays.
    const FCase Cases[] = {
        {"BelowTheFirstKey", 0.2f, A},
        {"OnAKeyTakesTheNext", 1.0f, C},
        {"BetweenKeys", 0.7f, B},
        {"AboveEveryKey", 2.5f, nullptr},
    };
    for (const FCase& Case : Cases)
    {
        Fire(Events::QiCounter);
        UFSMPlayerQiCounterState* Stance = Active<UFSMPlayerQiCounterState>();
        ASSERT_NE(Stance, nullptr) << Case.Name;
        // Written while the stance is active, because the counter takes the value over from the
        // stance when it is entered.
        Stance->CounterValue = Case.Value;
        Fire(Events::Counter);
        UFSMPlayerCounterAttackState* Counter = Active<UFSMPlayerCounterAttackState>();
        ASSERT_NE(Counter, nullptr) << Case.Name;
        EXPECT_EQ(Player->GetCurrentStateType(), EFSMPlayerStateType::CounterAttack);
        EXPECT_FLOAT_EQ(Counter->GetCounterValue(), Case.Value) << Case.Name;
        int32 Ended = 0;
        // Counts ends from here on. The counter variable lives for one pass of the loop while the
        // state object is used again, so the listener is cleared before the pass is over.
        Counter->GetAnimationEndedEvent().AddLambda([&Ended] { ++Ended; });
        for (UAnimMontage* Montage : {A, B, C})
        {
            EXPECT_EQ(IsPlaying(Montage), Montage == Case.Expected) << Case.Name;
        }
        if (Case.Expected)
        {
            EXPECT_FALSE(Counter->IsAnimationEnded()) << Case.Name << ": the replaced first play is dropped";
            // The montage lasts 1.0 s, so there must be no end at 0.5 s and exactly one at 1.2 s.
            // A second one would mean that the replaced play had reported its end too.
            Tick(0.5);
            EXPECT_EQ(Ended, 0) << Case.Name;
            Tick(0.7);
            EXPECT_EQ(Ended, 1) << Case.Name;
        }
        else
        {
            EXPECT_TRUE(Counter->IsAnimationEnded()) << Case.Name << ": nothing to play";
        }
        Counter->GetAnimationEndedEvent().Clear();
        Fire(Events::Leave);
    }
    // Entered without the stance, the last counter montage does not play again.
    Fire(Events::Counter);
    // Coming from Idle there is no stance to take a value from, so the counter has nothing to play
    // and counts as ended at once.
    ASSERT_NE(Active<UFSMPlayerCounterAttackState>(), nullptr);
    EXPECT_FALSE(IsPlaying(A));
    EXPECT_TRUE(Active<UFSMPlayerCounterAttackState>()->IsAnimationEnded());
    Fire(Events::Leave);
}

// The counter aims at the last attacker. A lock on that same enemy stays as it is; a lock on
// another one is cleared while the montage runs and then put back.
TEST_F(FSMPlayerSpecialAttacksTest, TheCounterSetsAnotherLockAsideUntilItsMontageEnds)
{
    UAnimMontage* Montage = Game.MakeMontage(1.0f);
    CounterMontages = {{1.0f, Montage}};
    ASSERT_NO_FATAL_FAILURE(Spawn());
    ACharacterAIBase* Attacker = SpawnEnemy(ECC_WorldDynamic, 300.0);
    ACharacterAIBase* Other = SpawnEnemy(ECC_WorldDynamic, -300.0);
    ULockTargetComponent* Lock = Player->GetLockTargetComponent();
    ASSERT_NE(Lock, nullptr);
    struct FCase
    {
        const char* Name;
        AActor* Locked;
    };
    for (const FCase& Case : {FCase{"LockedOnTheAttacker", Attacker}, FCase{"LockedOnAnother", Other}})
    {
        Player->SetLastAttacker(Attacker);
        Lock->SetLockingTarget(Case.Locked);
        Fire(Events::QiCounter);
        Fire(Events::Counter);
        ASSERT_NE(Active<UFSMPlayerCounterAttackState>(), nullptr) << Case.Name;
        EXPECT_EQ(Active<UFSMPlayerCounterAttackState>()->GetCounterTarget(), Attacker) << Case.Name;
        // The lock expected while the montage runs: the attacker if it was locked, otherwise null.
        const AActor* During = Case.Locked == Attacker ? Attacker : nullptr;
        EXPECT_EQ(Lock->GetLockingTarget(), During) << Case.Name << ": at the start";
        Tick(0.5);
        EXPECT_EQ(Lock->GetLockingTarget(), During) << Case.Name << ": during the counter";
        // 1.2 s in all, past the 1.0 s montage. The graph has not left the counter yet, so it is
        // the end of the montage that brings the lock back, not the leave.
        Tick(0.7);
        EXPECT_EQ(Lock->GetLockingTarget(), Case.Locked) << Case.Name << ": after the counter montage";
        Fire(Events::Leave);
        Lock->DeactivateTarget();
    }
}

TEST_F(FSMPlayerSpecialAttacksTest, TheJumpPressStepsOnTheFirstEnemyThatAllowsIt)
{
    ASSERT_NO_FATAL_FAILURE(Spawn());
    struct FCase
    {
        const char* Name;
        ECollisionChannel FirstType;
        bool bFirstPrevented;
        bool bFirstDead;
        ECollisionChannel SecondType;
        int32 Expected; // 0 first, 1 second, -1 none
    };
    // An enemy is passed over when its head box has the wrong type, when the preventing notify
    // state is active or when it has no hit points left. The search then goes on to the next
    // overlap, and with none left the transition stays shut.
    const FCase Cases[] = {
        {"BothAllowTheFirstIsTaken", HeadChannel, false, false, HeadChannel, 0},
        {"FirstPreventedTakesTheSecond", HeadChannel, true, false, HeadChannel, 1},
        {"FirstMistypedTakesTheSecond", ECC_WorldDynamic, false, false, HeadChannel, 1},
        {"FirstDeadTakesTheSecond", HeadChannel, false, true, HeadChannel, 1},
        {"NoneAllows", ECC_WorldDynamic, true, false, ECC_WorldDynamic, -1},
    };
    for (const FCase& Case : Cases)
    {
        AStepTestEnemy* First = SpawnEnemy(Case.FirstType, 400.0);
        AStepTestEnemy* Second = SpawnEnemy(Case.SecondType, -400.0);
        if (Case.bFirstPrevented)
        {
            First->AddNotifyState(NewWindow<UNotifyPreventStepEnemyAttack>());
        }
        if (Case.bFirstDead)
        {
            First->SetHitPoint(0.0f);
        }
        TArray<UPrimitiveComponent*> Overlaps;
        Player->GetOverlappingComponents(Overlaps);
        // The cases need both boxes in the list and First ahead of Second. Without that order,
        // taking the second would not show that the first had been refused.
        ASSERT_TRUE(Overlaps.Contains(First->HeadBox) && Overlaps.Contains(Second->HeadBox)) << Case.Name;
        ASSERT_LT(Overlaps.Find(First->HeadBox), Overlaps.Find(Second->HeadBox)) << Case.Name;

        UFSMPlayerToStepEnemyAttack* Transition = OutgoingOf<UFSMPlayerToStepEnemyAttack>();
        ASSERT_NE(Transition, nullptr) << Case.Name;
        // Cleared so that a target kept from an earlier case cannot pass for a new find.
        Player->SetStepEnemyAttackCharacter(nullptr);
        // Called directly in place of a jump press. It stores the target and opens the transition,
        // and the graph changes state in the frame that follows.
        Transition->OnTriggerred(FInputActionInstance());
        EXPECT_EQ(Transition->GetCanEvaluate(), Case.Expected >= 0) << Case.Name;
        ACharacterBase* Expected = Case.Expected == 0 ? First : Case.Expected == 1 ? Second : nullptr;
        EXPECT_EQ(Player->GetStepEnemyAttackCharacter(), Expected) << Case.Name;
        Game.Fixture().TickFrames(1);
        EXPECT_EQ(ActiveName(), Case.Expected >= 0 ? FString(TEXT("Step")) : FString(TEXT("Idle")))
            << Case.Name;
        if (Case.Expected >= 0)
        {
            Fire(Events::Leave);
        }
        First->Destroy();
        Second->Destroy();
        // A frame after the enemies are destroyed, so the next case starts without their overlaps.
        Game.Fixture().TickFrames(1);
    }
}

// This search differs from the step attack's. An enemy without an open window is passed over, but
// the first one with a window decides the result: if its head box has the wrong type, the search
// ends with no target even though a fitting enemy comes next.
TEST_F(FSMPlayerSpecialAttacksTest, TheDeathBlowSearchStopsAtTheFirstEnemyWithAnOpenWindow)
{
    ASSERT_NO_FATAL_FAILURE(Spawn());
    struct FCase
    {
        const char* Name;
        ECollisionChannel FirstType;
        bool bFirstWindow;
        bool bSecondWindow;
        int32 Expected; // 0 first, 1 second, -1 none
    };
    const FCase Cases[] = {
        {"OpenWindowOfTheRightType", HeadChannel, true, true, 0},
        {"FirstWithoutWindowIsPassed", HeadChannel, false, true, 1},
        {"MistypedFirstWindowEndsTheSearch", ECC_WorldDynamic, true, true, -1},
        {"NoWindowNoTarget", HeadChannel, false, false, -1},
    };
    for (const FCase& Case : Cases)
    {
        AStepTestEnemy* First = SpawnEnemy(Case.FirstType, 400.0);
        AStepTestEnemy* Second = SpawnEnemy(HeadChannel, -400.0);
        if (Case.bFirstWindow)
        {
            First->AddNotifyState(NewWindow<UNotifyDeathBlowWindow>());
        }
        if (Case.bSecondWindow)
        {
            Second->AddNotifyState(NewWindow<UNotifyDeathBlowWindow>());
        }
        UFSMPlayerToDeathBlowAttack* Transition = OutgoingOf<UFSMPlayerToDeathBlowAttack>();
        ASSERT_NE(Transition, nullptr) << Case.Name;
        ACharacterBase* Found = nullptr;
        // Asking the transition directly leaves the graph in Idle, so there is nothing to leave
        // between cases. Found starts as null and must still be null when the search fails.
        EXPECT_EQ(Transition->FindStepTarget(Found), Case.Expected >= 0) << Case.Name;
        ACharacterBase* Expected = Case.Expected == 0 ? First : Case.Expected == 1 ? Second : nullptr;
        EXPECT_EQ(Found, Expected) << Case.Name;
        First->Destroy();
        Second->Destroy();
        Game.Fixture().TickFrames(1);
    }
}

TEST_F(FSMPlayerSpecialAttacksTest, TheStepAttackLaunchesStraightUpAndRestoresTheWalkSetAfter)
{
    ASSERT_NO_FATAL_FAILURE(Spawn());
    AStepTestEnemy* Enemy = SpawnEnemy(HeadChannel, 400.0);
    UAnimMontage* StepMontage = Game.MakeMontage(2.0f);
    UAnimMontage* FollowUpMontage = Game.MakeMontage(2.0f);
    // The states play what the data asset holds when they are entered, so both montages go in
    // before the jump press.
    Player->AnimationDataAsset->AnimationAssets.StepEnemyAttack = StepMontage;
    Player->AnimationDataAsset->AnimationAssets.StepEnemyFollowUpAttack = FollowUpMontage;
    UPlayerCharacterMovementComponent* Movement =
        Cast<UPlayerCharacterMovementComponent>(Player->GetPlayerCharacterMovementComponent());
    ASSERT_NE(Movement, nullptr);
    Movement->StepOnEnemyHeadMovementProperties.JumpZVelocity = 1200.0f;
    // Gives the launch a horizontal speed to override; from a standstill the check on X below
    // would prove nothing.
    Movement->Velocity = FVector(600.0, 0.0, 0.0);

    OutgoingOf<UFSMPlayerToStepEnemyAttack>()->OnTriggerred(FInputActionInstance());
    Game.Fixture().TickFrames(1);
    ASSERT_EQ(ActiveName(), FString(TEXT("Step")));
    EXPECT_EQ(Player->GetCurrentStateType(), EFSMPlayerStateType::StepEnemyAttack);
    EXPECT_TRUE(IsPlaying(StepMontage));
    EXPECT_EQ(Movement->GetCurrentPlayerMovementMode(), EPlayerMovementMode::StepOnEnemy);
    // Root motion is ignored during the step, so the montage cannot disturb the launch.
    EXPECT_EQ(Player->GetAnimInstancePlayerBase()->RootMotionMode, ERootMotionMode::IgnoreRootMotion);
    EXPECT_EQ(Announced.Last(), EPlayerRelevantAction::StepOnEnemy);
    Game.Fixture().TickFrames(1);
    EXPECT_NEAR(Movement->Velocity.X, 0.0, 1.0) << "the launch overrides the horizontal speed";
    // The launch starts at 1200, and the margin of 100 covers what gravity takes off in the frames
    // since.
    EXPECT_GT(Movement->Velocity.Z, 1100.0);

    // The enemy is at +X, so the player is turned away from it. A yaw of 0 afterwards shows that
    // the follow-up turned it back.
    Player->SetActorRotation(FRotator(0.0, 180.0, 0.0));
    Fire(Events::FollowUp);
    EXPECT_TRUE(IsPlaying(FollowUpMontage));
    EXPECT_NEAR(Player->GetActorRotation().Yaw, 0.0, 1.0) << "the follow-up faces the enemy stepped on";
    // The graph is in the follow-up here, so the movement mode and the root motion mode are put
    // back on leaving the step attack and do not wait for the return to Idle.
    EXPECT_EQ(Movement->GetCurrentPlayerMovementMode(), EPlayerMovementMode::Walk);
    EXPECT_EQ(Player->GetAnimInstancePlayerBase()->RootMotionMode,
              ERootMotionMode::RootMotionFromMontagesOnly);
    Fire(Events::Leave);
    (void)Enemy;
}

TEST_F(FSMPlayerSpecialAttacksTest, TheDeathBlowGlidesOntoTheInterpolationPointInItsTime)
{
    ASSERT_NO_FATAL_FAILURE(Spawn());
    struct FCase
    {
        const char* Name;
        float InterpTime;
        // World seconds after entering: not there yet at the first (negative: skip), there by the second.
        double NotYet;
        double There;
    };
    const FCase Cases[] = {
        {"DefaultHalfSecond", 0.5f, 0.45, 0.55},
        {"ZeroTimeLandsAtOnce", 0.0f, -1.0, 0.0},
    };
    // Taken before the first attack, as the value that each leave has to bring back.
    const float Gravity = Player->GetCharacterMovement()->GravityScale;
    for (const FCase& Case : Cases)
    {
        const FVector Start = Player->GetActorLocation();
        AStepTestEnemy* Enemy = SpawnEnemy(HeadChannel, 400.0);
        // With the enemy 400 ahead, this point is 400 - 60 = 340 in front of the player and 120
        // higher.
        Enemy->ArrowInterpComp->SetRelativeLocation(FVector(-60.0, 0.0, 120.0));
        Enemy->AddNotifyState(NewWindow<UNotifyDeathBlowWindow>());
        OutgoingOf<UFSMPlayerToDeathBlowAttack>()->OnTriggerred(FInputActionInstance());
        Game.Fixture().TickFrames(1);
        // The first entry serves to get the state object, whose time is then edited. The second
        // entry uses the same object, as the comparison below confirms.
        UFSMPlayerDeathBlowAttack* DeathBlow = Active<UFSMPlayerDeathBlowAttack>();
        ASSERT_NE(DeathBlow, nullptr) << Case.Name;
        DeathBlow->InterpTimePlayerLocation = Case.InterpTime;
        // Entered again with the edited time (the transition sets the target once more).
        Fire(Events::Leave);
        // Undoes the movement of the first entry. The yaw of 90 makes the later turn to 0 visible.
        Player->SetActorLocation(Start);
        Player->SetActorRotation(FRotator(0.0, 90.0, 0.0));
        OutgoingOf<UFSMPlayerToDeathBlowAttack>()->OnTriggerred(FInputActionInstance());
        // Takes the transition without letting time pass, so the seconds below count from the
        // start of the glide.
        Game.Fixture().Tick(0.0);
        ASSERT_EQ(Active<UFSMPlayerDeathBlowAttack>(), DeathBlow) << Case.Name;
        EXPECT_EQ(Player->GetCurrentStateType(), EFSMPlayerStateType::DeathBlow);
        EXPECT_EQ(Player->GetCharacterMovement()->GravityScale, 0.0f) << Case.Name;
        EXPECT_EQ(Player->PlungeAttackEnableCount, 1) << Case.Name;
        // The feet are to land on the point, not the centre, so the distance from centre to feet
        // is added. Start.Z gives the centre's height because the player has not moved yet in this
        // frame of zero length.
        const FVector End = Enemy->ArrowInterpComp->GetComponentLocation() +
                            FVector(0.0, 0.0, Start.Z - Player->GetCharacterFeetLocation().Z);
        EXPECT_TRUE(DeathBlow->GetEndLocation().Equals(End, 1.0)) << Case.Name;
        // With an interpolation time of 0 there is no moment before the arrival to look at, so the
        // early check is skipped and one frame has to be enough.
        if (Case.NotYet >= 0.0)
        {
            Tick(Case.NotYet);
            EXPECT_GT(FVector::Dist(Player->GetActorLocation(), End), 1.0) << Case.Name;
            Tick(Case.There - Case.NotYet);
        }
        else
        {
            Game.Fixture().TickFrames(1);
        }
        EXPECT_TRUE(Player->GetActorLocation().Equals(End, 1.0)) << Case.Name;
        EXPECT_NEAR(Player->GetActorRotation().Yaw, 0.0, 1.0) << Case.Name << ": turned toward the enemy";

        Fire(Events::Leave);
        // Leaving undoes both changes of the entry. A count that did not return to 0 would grow
        // with each death blow.
        EXPECT_EQ(Player->GetCharacterMovement()->GravityScale, Gravity) << Case.Name;
        EXPECT_EQ(Player->PlungeAttackEnableCount, 0) << Case.Name;
        Enemy->Destroy();
        Player->SetActorLocation(Start);
        Player->SetActorRotation(FRotator::ZeroRotator);
        Game.Fixture().TickFrames(1);
    }
}

TEST_F(FSMPlayerSpecialAttacksTest, TheDeathBlowStopsWhereItIsWhenTheEnemyGoes)
{
    ASSERT_NO_FATAL_FAILURE(Spawn());
    AStepTestEnemy* Enemy = SpawnEnemy(HeadChannel, 400.0);
    Enemy->AddNotifyState(NewWindow<UNotifyDeathBlowWindow>());
    OutgoingOf<UFSMPlayerToDeathBlowAttack>()->OnTriggerred(FInputActionInstance());
    Game.Fixture().TickFrames(1);
    ASSERT_NE(Active<UFSMPlayerDeathBlowAttack>(), nullptr);
    // Long enough to get under way and short enough that the player has not arrived when the enemy
    // goes.
    Tick(0.2);
    Enemy->Destroy();
    Game.Fixture().TickFrames(1);
    // Taken one frame after the enemy is gone, so the state has had a chance to notice. The 0.5 s
    // that follow would have finished the glide if it had gone on.
    const FVector Stopped = Player->GetActorLocation();
    Tick(0.5);
    EXPECT_TRUE(Player->GetActorLocation().Equals(Stopped, 1.0));
    EXPECT_GT(Stopped.X, 50.0) << "it had glided part of the way";
    Fire(Events::Leave);
}
