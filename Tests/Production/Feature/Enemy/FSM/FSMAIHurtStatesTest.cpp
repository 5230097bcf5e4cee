/*
 * Checks how an enemy reacts to being hit, killed in the air, dropped from a height and stepped
 * on, by reading its active state, montages, facing and push direction. Spawn supplies a fresh
 * graph and enemy, the test then adds the special montages or notify windows it needs, and only
 * after that comes the hit or command, which reads them. Hits change the state within the call
 * that sends them, while commands need a frame or more. The event log records entries and exits in
 * order, so tests clear it just before the part they want to judge.
 */
#include "Feature/Enemy/FSM/FSMAIHurtStates.h"

#include "../../TimeEffect/TimeEffectTestSupport.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "EnemyFSMTestSupport.h"
#include "Engine/HitResult.h"
#include "Feature/Character/Component/CharacterSmoothPushComponent.h"
#include "Feature/Character/NotifyIgnoreFalling.h"
#include "Feature/CombatNotify/NotifyStateOpenForAttacked.h"
#include "Feature/Enemy/DACharacterFSM.h"
#include "Feature/Enemy/EnemyMontageRecords.h"
#include "Feature/Enemy/FSM/FSMAIActionStates.h"
#include "Feature/Enemy/FSM/FSMAIDamageResultTransition.h"
#include "Feature/Enemy/Notify/NotifyPreventStepEnemyAttack.h"
#include "Feature/EnemyAI/Command/CommandComponent.h"
#include "Feature/EnemyAI/Command/CommandFallingState.h"
#include "Feature/EnemyAI/Command/CommandGettingStepAttack.h"
#include "Feature/EnemyAI/Token/TokenComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "NativeGameplayTags.h"

#include <gtest/gtest.h>

namespace
{
// The macro registers the tag natively and keeps it local to this source file, so the test doesn't
// depend on a tag table in the project's configuration.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_HurtTest_Opened, "HurtStateTest.Opened");

// One enemy graph around Locomotion (the entry): Hurt on a Hit, DeadInAir on a killing hit, Falling
// and StepOn on their commands; all but DeadInAir leave by their animation end. The enemy (100 hit
// and guard points) stands at the origin facing +X; every hurt list of its montage data holds a
// one-second montage with a push-back of 100.
class FSMAIHurtStatesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    // Every call builds a new graph and a new enemy, which lets a loop give each case an untouched
    // one. Without montages the enemy gets no montage data from here, so tests that write into
    // ConfigAIAnimMontages use the default.
    AFSMTestEnemy* Spawn(bool bWithMontages = true)
    {
        FSMGeneratedClassBuilder& Graph = Game.NewGraph();
        const auto State = [&Graph](const TCHAR* Name, UClass* Class)
        { return Graph.AddState(Name, Graph.Root(), Class); };
        const FSMNodeHandle Locomotion = State(TEXT("Locomotion"), UFSMAILocomotionState::StaticClass());
        const FSMNodeHandle Hurt = State(TEXT("Hurt"), UFSMAIHitDirectionState::StaticClass());
        const FSMNodeHandle DeadInAir = State(TEXT("DeadInAir"), UFSMAIHurtInAir::StaticClass());
        const FSMNodeHandle Falling = State(TEXT("Falling"), UFSMAIFallingState::StaticClass());
        const FSMNodeHandle StepOn = State(TEXT("StepOn"), UFSMAIGetStepEnemyAttack::StaticClass());
        Graph.Entry(Locomotion);
        Graph.EditTemplate(Hurt, [](USMNodeInstance& Node)
                           { static_cast<UFSMAIStateNodeBase&>(Node).AIStateType = EFSMAIStateType::Hurt; });
        Graph.EditTemplate(DeadInAir, [](USMNodeInstance& Node)
                           { static_cast<UFSMAIHurtInAir&>(Node).bIsDeadInAirState = true; });
        // Adds an edge out of Locomotion that reacts to the outcome of a hit. A death edge leaves
        // its list of outcomes empty and goes by the flag alone, so the Resolve passed for
        // DeadInAir has no effect.
        const auto ResultEdge = [&](FSMNodeHandle To, EDamageResolve Resolve, bool bOnDeath, int32 Priority)
        {
            Graph.EditTemplate(
                Graph.AddTransition(Locomotion, To, Priority, UFSMAIDamageResultTransition::StaticClass()),
                [Resolve, bOnDeath](USMNodeInstance& Node)
                {
                    auto& Transition = static_cast<UFSMAIDamageResultTransition&>(Node);
                    if (!bOnDeath)
                    {
                        Transition.Resolves.Add(Resolve);
                    }
                    Transition.bOnDeath = bOnDeath;
                });
        };
        ResultEdge(Hurt, EDamageResolve::Hit, false, 0);
        // Built without the helper because that always starts at Locomotion. This edge from Hurt
        // to itself is what lets a second hit restart the reaction.
        Graph.EditTemplate(
            Graph.AddTransition(Hurt, Hurt, 0, UFSMAIDamageResultTransition::StaticClass()),
            [](USMNodeInstance& Node)
            { static_cast<UFSMAIDamageResultTransition&>(Node).Resolves.Add(EDamageResolve::Hit); });
        ResultEdge(DeadInAir, EDamageResolve::Hit, true, 1);
        Game.AddCommandTransition(Locomotion, Falling, UCommandFallingState::StaticClass(), false, 2);
        // This transition has a class of its own, so it is added directly and told which command
        // to wait for through the CommandClass of its base.
        Graph.EditTemplate(
            Graph.AddTransition(Locomotion, StepOn, 3, UFSMAIToGettingStepEnemyAttack::StaticClass()),
            [](USMNodeInstance& Node) {
                static_cast<UFSMAIReceiveCommand&>(Node).CommandClass =
                    UCommandGettingStepAttack::StaticClass();
            });
        for (const FSMNodeHandle From : {Hurt, Falling, StepOn})
        {
            Game.AddAnimationEndTransition(From, Locomotion, 9);
        }
        AFSMTestEnemy* Enemy = Game.SpawnEnemy();
        // With 100 hit points the default hit of 10 is survived, while the 150 used in the
        // air-death test kills.
        FEnemyFSMGame::FillGauges(*Enemy, 100.0f);
        if (bWithMontages)
        {
            Hurt1s = Game.MakeMontage(1.0f);
            UDACharacterFSM* Data = Game.MakeMontageData(*Enemy);
            AnimMontageWithPushBackVelocity Entry;
            Entry.AnimationMontage = Hurt1s;
            // All six lists share one entry, so Hurt1s plays whichever list is picked. Tests
            // therefore recognise the kind of hurt by facing and push direction, not by the
            // montage.
            for (UDACharacterFSM::FMontageList* List :
                 {&Data->HurtKnockBackNoneFront, &Data->HurtKnockBackNoneBack,
                  &Data->HurtKnockBackNormalFront, &Data->HurtKnockBackNormalBack,
                  &Data->HurtKnockBackHeavyFront, &Data->HurtKnockBackHeavyBack})
            {
                List->Add(Entry);
            }
            for (PushBackVelocity* PushBack :
                 {&Data->HurtKnockBackNonePushBackVelocity, &Data->HurtKnockBackNormalPushBackVelocity,
                  &Data->HurtKnockBackHeavyPushBackVelocity})
            {
                PushBack->PushBackDistance = 100.0f;
            }
        }
        Game.Fixture().TickFrames(1);
        return Enemy;
    }
    // Direction is stated by the caller and not worked out from where Attacker stands. A test that
    // wants a consistent hit has to make the two agree, and one that wants to separate their
    // effects can make them differ.
    DamageProperty Hit(AActor* Attacker, EKnockbackLevel Knockback, ESimpleDirection Direction,
                       float Damage = 10.0f) const
    {
        DamageProperty Prop;
        Prop.DamageOwner = Attacker;
        Prop.AttackDamage = Damage;
        Prop.DamageHPToGuardPointRatio = Prop.GuardDamageAmplifier = 1.0f;
        // Unblockable, so that the guard of Locomotion never takes it.
        Prop.AttackType = EAttackType::Unblock;
        Prop.KnockbackLevel = Knockback;
        Prop.DamageDirection = Direction;
        return Prop;
    }
    // The hit is resolved before this returns, and a state change it causes has happened too, so
    // callers check the active state without running a frame.
    static EDamageResolve Send(AFSMTestEnemy& Enemy, const DamageProperty& Prop)
    {
        return FEnemyFSMGame::SendHit(Enemy, Prop).Resolve;
    }
    // The enemy in the air (no floor under it, gravity off), then LandOn puts it on a floor.
    static void StartFalling(AFSMTestEnemy& Enemy)
    {
        // The movement mode is set by hand, so the enemy counts as falling at once and doesn't
        // have to step off a ledge first.
        Enemy.SetActorLocation(FVector(0, 0, 1000));
        Enemy.GetCharacterMovement()->SetMovementMode(MOVE_Falling);
    }
    void Land(AFSMTestEnemy& Enemy)
    {
        // The box reaches 10 units above and below its centre at -10, so its top lies at height 0.
        // The capsule's centre goes to half its height plus 1, which leaves the enemy 1 unit above
        // the floor. The floor stays in the world, so a second call adds another at the same
        // place.
        AActor* Floor = Game.Fixture().World()->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Floor);
        Floor->SetRootComponent(Box);
        Box->SetBoxExtent(FVector(500, 500, 10));
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        Box->SetWorldLocation(FVector(0, 0, -10));
        Enemy.SetActorLocation(
            FVector(0, 0, Enemy.GetCapsuleComponent()->GetScaledCapsuleHalfHeight() + 1.0));
        // Walking is set directly as well, so the landing counts from this call on and needs no
        // simulated drop.
        Enemy.GetCharacterMovement()->SetMovementMode(MOVE_Walking);
    }
    static FString Active(const AFSMTestEnemy& Enemy) { return FEnemyFSMGame::ActiveStateName(Enemy); }
    static bool IsPlaying(const AFSMTestEnemy& Enemy, UAnimMontage* Montage)
    {
        return Enemy.GetMesh()->GetAnimInstance()->Montage_IsPlaying(Montage);
    }
    static FVector PushDirection(const AFSMTestEnemy& Enemy)
    {
        return Enemy.SmoothPushComponent->GetPushDirection();
    }

    FEnemyFSMGame Game{TimeEffectTest::Options()};
    UAnimMontage* Hurt1s = nullptr;
};

TEST_F(FSMAIHurtStatesTest, TheHurtTurnsAndPushesByTheHitsKnockbackAndDirection)
{
    struct FCase
    {
        const char* Name;
        EKnockbackLevel Knockback;
        ESimpleDirection Direction;
        FVector Attacker;
        double Yaw;
        FVector Push;
    };
    // Yaw and Push are in world axes, with the enemy facing +X at first. In the second case the
    // attacker stands at +Y: the enemy turns to 90 degrees, and straight back from there is (0,
    // -1, 0). A normal knockback from the same side gives the same push but leaves the yaw at 0.
    const FCase Cases[] = {
        {"heavy from behind: pushed forward, not turned", EKnockbackLevel::Heavy, ESimpleDirection::Backward,
         FVector(-200, 0, 0), 0.0, FVector(1, 0, 0)},
        {"heavy from the front: turned to the attacker first", EKnockbackLevel::Heavy,
         ESimpleDirection::Forward, FVector(0, 200, 0), 90.0, FVector(0, -1, 0)},
        {"normal from the left: pushed to the right", EKnockbackLevel::Normal, ESimpleDirection::Left,
         FVector(0, -200, 0), 0.0, FVector(0, 1, 0)},
        {"normal from the right: pushed to the left", EKnockbackLevel::Normal, ESimpleDirection::Right,
         FVector(0, 200, 0), 0.0, FVector(0, -1, 0)},
        {"none from the left: turned, pushed straight back", EKnockbackLevel::None, ESimpleDirection::Left,
         FVector(0, -200, 0), -90.0, FVector(0, 1, 0)},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // A new enemy for each case, because the turn made in one case would spoil the yaw
        // expected in the next.
        AFSMTestEnemy* Enemy = Spawn();
        ACharacterBase* Attacker = Game.SpawnTarget(*Enemy, Case.Attacker);
        // Drops the events of spawning, so the full log compared below starts with leaving
        // Locomotion.
        Game.Events().Reset();
        EXPECT_EQ(Send(*Enemy, Hit(Attacker, Case.Knockback, Case.Direction)), EDamageResolve::Hit);
        EXPECT_EQ(Active(*Enemy), TEXT("Hurt")) << "taken at once";
        EXPECT_EQ(Enemy->GetCurrentStateType(), EFSMAIStateType::Hurt);
        EXPECT_TRUE(IsPlaying(*Enemy, Hurt1s));
        EXPECT_NEAR(Enemy->GetActorRotation().Yaw, Case.Yaw, 0.01);
        EXPECT_TRUE(PushDirection(*Enemy).Equals(Case.Push, 1e-3))
            << PushDirection(*Enemy).X << ", " << PushDirection(*Enemy).Y;
        // The hurt montage lasts 1 second, so 1.1 covers it and the return to Locomotion.
        Game.Fixture().AdvanceSeconds(1.1);
        EXPECT_EQ(Game.Events().Join(), TEXT("Leave Locomotion, Enter Hurt, Leave Hurt, Enter Locomotion"));
        EXPECT_EQ(Enemy->GetCurrentKnockbackLevel(), EKnockbackLevel::None) << "cleared on leaving";
        Enemy->Destroy();
    }
}

TEST_F(FSMAIHurtStatesTest, AHitDuringTheHurtStartsItAgain)
{
    AFSMTestEnemy* Enemy = Spawn();
    ACharacterBase* Attacker = Game.SpawnTarget(*Enemy, FVector(-200, 0, 0));
    Send(*Enemy, Hit(Attacker, EKnockbackLevel::Normal, ESimpleDirection::Backward));
    // The second hit lands at 0.6 seconds. At 1.2 the first montage would be over, since it would
    // end at 1.0, so still being in Hurt shows that the hit restarted it. The second one ends at
    // 1.6, and the last check is at about 1.7.
    Game.Fixture().AdvanceSeconds(0.6);
    Game.Events().Reset();
    EXPECT_EQ(Send(*Enemy, Hit(Attacker, EKnockbackLevel::Normal, ESimpleDirection::Backward)),
              EDamageResolve::Hit);
    EXPECT_EQ(Game.Events().Join(), TEXT("Leave Hurt, Enter Hurt"));
    Game.Fixture().AdvanceSeconds(0.6);
    EXPECT_EQ(Active(*Enemy), TEXT("Hurt")) << "the second montage plays its whole length";
    Game.Fixture().AdvanceSeconds(0.5);
    EXPECT_EQ(Active(*Enemy), TEXT("Locomotion"));
}

TEST_F(FSMAIHurtStatesTest, AHitInAnOpenForAttackedWindowPlaysTheSpecialHurtFacingTheAttacker)
{
    AFSMTestEnemy* Enemy = Spawn();
    UAnimMontage* Special = Game.MakeMontage(1.0f);
    TaggedAnimMontageWithPushBackVelocity Entry;
    Entry.Tag = TAG_HurtTest_Opened;
    Entry.AnimationMontage = Special;
    // The ordinary lists still hold Hurt1s, so playing Special shows that the window's tag takes
    // precedence over the choice by knockback and direction. Entry and window must carry the same
    // tag, and both must be in place before the hit.
    Enemy->ConfigAIAnimMontages->SpecialMontages.Add(Entry);
    UNotifyStateOpenForAttacked* Window = NewObject<UNotifyStateOpenForAttacked>(Enemy);
    Window->GamePlayTagReceiveAttackEvent = TAG_HurtTest_Opened;
    Window->bIsCallReceiveAttackEvent = true;
    Enemy->AddNotifyState(Window);
    // The attacker stands at +Y while the hit below claims to come from behind. A yaw of 90 can
    // therefore only come from the attacker's position, not from the stated direction.
    ACharacterBase* Attacker = Game.SpawnTarget(*Enemy, FVector(0, 200, 0));

    // From behind, a plain hurt would push forward without turning.
    EXPECT_EQ(Send(*Enemy, Hit(Attacker, EKnockbackLevel::Heavy, ESimpleDirection::Backward)),
              EDamageResolve::Hit);
    ASSERT_EQ(Active(*Enemy), TEXT("Hurt"));
    EXPECT_TRUE(IsPlaying(*Enemy, Special));
    EXPECT_NEAR(Enemy->GetActorRotation().Yaw, 90.0, 0.01);
    EXPECT_TRUE(PushDirection(*Enemy).Equals(FVector(0, -1, 0), 1e-3)) << "straight away from the attacker";
    const auto* State = Cast<UFSMAIHitDirectionState>(FEnemyFSMGame::ActiveState(*Enemy));
    ASSERT_NE(State, nullptr);
    EXPECT_EQ(State->GetReceiveAttackTag(), TAG_HurtTest_Opened);
    Enemy->RemoveNotifyState(Window);
    Game.Fixture().AdvanceSeconds(1.1);
    EXPECT_EQ(Active(*Enemy), TEXT("Locomotion"));
    // The state object is still there after the state was left, so the pointer taken during the
    // hurt can show that the tag was cleared.
    EXPECT_FALSE(State->GetReceiveAttackTag().IsValid()) << "cleared when the hurt ends";
}

TEST_F(FSMAIHurtStatesTest, OnlyAHurtThatPlaysReactsAtNormalSpeedInsideWitchTime)
{
    PlayerDataTable Tuning;
    // Time in the world runs at half speed, so an enemy exempt from it needs a dilation of its own
    // of 2: 0.5 * 2 = 1, normal speed.
    Tuning.WitchTimeGlobalDilation = 0.5f;
    UWitchTimeSubsystem* WitchTime = UWitchTimeSubsystem::Get(Game.Fixture().World());
    ASSERT_NE(WitchTime, nullptr);
    // The tuning carries the dilation, so it is applied before witch time starts.
    WitchTime->ApplyPlayerTuning(Tuning);
    ACharacterPlayerBase* Player = Game.Fixture().World()->SpawnActor<ACharacterPlayerBase>();
    Game.Fixture().World()->GetFirstPlayerController()->Possess(Player);
    USlowTimeSubsystem::Get(Game.Fixture().World())->SetPlayer(Player);
    WitchTime->StartWitchTime(5.0f);
    Game.Fixture().TickFrames(1);
    ASSERT_TRUE(WitchTime->IsWitchTimeActive());
    ASSERT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(Game.Fixture().World()), 0.5f);

    for (const bool bWithMontages : {true, false})
    {
        SCOPED_TRACE(bWithMontages ? "a hurt montage plays" : "nothing to play");
        AFSMTestEnemy* Enemy = Spawn(bWithMontages);
        ACharacterBase* Attacker = Game.SpawnTarget(*Enemy, FVector(200, 0, 0));
        Game.Events().Reset();
        Send(*Enemy, Hit(Attacker, EKnockbackLevel::Normal, ESimpleDirection::Forward));
        // The exemption depends on a montage really playing. An enemy with nothing to play enters
        // Hurt but stays slowed like the rest of the world.
        EXPECT_EQ(Enemy->IsIgnoringSlowTime(), bWithMontages);
        EXPECT_FLOAT_EQ(Enemy->CustomTimeDilation, bWithMontages ? 2.0f : 1.0f) << "1 / 0.5 while exempt";
        if (!bWithMontages)
        {
            Game.Fixture().TickFrames(2);
            EXPECT_EQ(Game.Events().Join(),
                      TEXT("Leave Locomotion, Enter Hurt, Leave Hurt, Enter Locomotion"))
                << "leaves at once";
        }
        Enemy->Destroy();
    }
    // Ends the slowdown, which would otherwise still have time left on its 5 seconds when the test
    // finishes.
    WitchTime->EndWitchTime();
    Game.Fixture().TickFrames(1);
}

TEST_F(FSMAIHurtStatesTest, DyingInTheAirCleansUpAtOnceAndMakesTheCorpseOnceTheLoopEnds)
{
    AFSMTestEnemy* Enemy = Spawn();
    UAnimMontage* Start = Game.Keep(NewObject<UAnimMontage>());
    Start->SequenceLength = 0.5f;
    // The section names itself as the next one, so the montage repeats without end. That is why it
    // still plays after 1 second although it is only 0.5 long, and why only the landing can end
    // it.
    Start->AddSection(FName(TEXT("Loop")), 0.0f, FName(TEXT("Loop")));
    UAnimMontage* End = Game.MakeMontage(0.5f);
    HurtInAirAnimWithPushBackVelocity InAir;
    // The middle slot is left null because Start already loops by itself; End is the half-second
    // montage for the landing.
    InAir.HurtInAirAnimMontage.Add({Start, nullptr, End});
    Enemy->ConfigAIAnimMontages->HurtInAirAnimMontage.Add(InAir);
    ACharacterBase* Attacker = Game.SpawnTarget(*Enemy, FVector(200, 0, 0));
    // The freeze, the command, the combat room and the token below are put there so that death has
    // something to clean up. Without them the later checks would pass on an enemy that never had
    // any.
    Enemy->bFreezing = true;
    CommandData Order;
    Order.CommandName = FName(TEXT("Go"));
    Enemy->CommandComponent->ReceiveCommand(Order);
    Enemy->CombatRoomReference = Attacker;

    StartFalling(*Enemy);
    Game.Events().Reset();
    // A guid counts as valid as soon as one of its parts isn't zero, so these values are enough to
    // stand for a held token and an open request.
    Enemy->TokenComponent->ActiveToken.TokenID = FGuid(1, 2, 3, 4);
    Enemy->TokenComponent->PendingRequest.RequestID = FGuid(5, 6, 7, 8);
    Send(*Enemy, Hit(Attacker, EKnockbackLevel::Normal, ESimpleDirection::Forward, 150.0f));
    ASSERT_EQ(Active(*Enemy), TEXT("DeadInAir"));
    EXPECT_FALSE(Enemy->IsFreezing()) << "the freeze ended";
    EXPECT_FALSE(Enemy->TokenComponent->HasActiveToken()) << "the token given back";
    EXPECT_FALSE(Enemy->TokenComponent->IsRequestingToken()) << "the request cancelled";
    EXPECT_FALSE(Enemy->CommandComponent->HasCommand()) << "commands dropped";
    // Death works in two steps: the capsule changes its collision profile with the killing hit,
    // but bDeadBodyApplied stays false until the enemy has landed and the end montage is over.
    EXPECT_EQ(Enemy->GetCapsuleComponent()->GetCollisionProfileName(), FName(TEXT("DeadBody")));
    EXPECT_TRUE(IsPlaying(*Enemy, Start));
    Game.Fixture().AdvanceSeconds(1.0);
    EXPECT_TRUE(IsPlaying(*Enemy, Start)) << "loops until it lands";
    EXPECT_FALSE(Enemy->bDeadBodyApplied) << "the corpse waits for the landing";

    Land(*Enemy);
    // One second is more than the 0.5 of the end montage, so the corpse has been made by the time
    // it is checked.
    Game.Fixture().AdvanceSeconds(1.0);
    EXPECT_TRUE(Enemy->bDeadBodyApplied);
    EXPECT_EQ(Enemy->GetCombatRoomReference(), nullptr) << "out of its combat room";
    EXPECT_EQ(Game.Events().Join(), TEXT("Leave Locomotion, Enter DeadInAir")) << "a death state stays";
}

TEST_F(FSMAIHurtStatesTest, AFallWaitsOutItsIgnoreWindowThenEndsOnLanding)
{
    for (const bool bEndSection : {true, false})
    {
        SCOPED_TRACE(bEndSection ? "jumps to the end section" : "no end section: leaves on landing");
        AFSMTestEnemy* Enemy = Spawn();
        // The Land section starts at 2.5 of 3 seconds. After the jump 0.5 seconds remain, which
        // the 0.6 further down covers. Without an end section the enemy leaves within two frames
        // of the window closing, long before the montage would run out.
        UAnimMontage* Fall =
            Game.MakeMontage(3.0f, {{FName(TEXT("Loop")), 0.0f}, {FName(TEXT("Land")), 2.5f}});
        UCommandFallingState* Command = Game.NewCommand<UCommandFallingState>();
        Command->Initialize(Fall, bEndSection ? FName(TEXT("Land")) : NAME_None);
        int32 Ended = 0;
        // The lambda holds a reference to the local counter. That works because the state ends,
        // and the callback runs, within the same pass of the loop.
        Command->OnFallingStateEnd.BindLambda([&Ended] { ++Ended; });
        UNotifyIgnoreFalling* Window = NewObject<UNotifyIgnoreFalling>(Enemy);
        // The window opens before the fall begins, so it is already holding the state when the
        // enemy lands.
        Enemy->AddNotifyState(Window);
        // The enemy is in the air before the command arrives, so the state doesn't start on one
        // that is already standing.
        StartFalling(*Enemy);
        Game.Send(*Enemy, Command);
        Game.Fixture().TickFrames(3);
        EXPECT_EQ(Active(*Enemy), TEXT("Falling"));
        EXPECT_TRUE(IsPlaying(*Enemy, Fall));
        Land(*Enemy);
        Game.Fixture().TickFrames(3);
        EXPECT_EQ(Active(*Enemy), TEXT("Falling")) << "landed, but held by the ignore-falling window";
        // A landing alone mustn't run the callback; the count goes to 1 only after the window
        // closes and the state is left.
        EXPECT_EQ(Ended, 0);

        Enemy->RemoveNotifyState(Window);
        Game.Fixture().TickFrames(2);
        if (bEndSection)
        {
            EXPECT_EQ(Active(*Enemy), TEXT("Falling"));
            EXPECT_EQ(Enemy->GetMesh()->GetAnimInstance()->Montage_GetCurrentSection(Fall),
                      FName(TEXT("Land")));
            Game.Fixture().AdvanceSeconds(0.6);
        }
        EXPECT_EQ(Active(*Enemy), TEXT("Locomotion"));
        EXPECT_EQ(Ended, 1) << "the command's callback runs when the state ends";
        Enemy->Destroy();
    }
}

TEST_F(FSMAIHurtStatesTest, ASteppedOnEnemyReactsUnlessPreventedArmouredOrInvulnerable)
{
    struct FCase
    {
        const char* Name;
        // A plain function pointer is enough, since none of the lambdas captures anything; each
        // gets the enemy as its argument.
        void (*Arrange)(AFSMTestEnemy&);
        bool bReacts;
    };
    const FCase Cases[] = {
        {"free", [](AFSMTestEnemy&) {}, true},
        {"prevent window",
         [](AFSMTestEnemy& Enemy) { Enemy.AddNotifyState(NewObject<UNotifyPreventStepEnemyAttack>(&Enemy)); },
         false},
        {"super armour",
         [](AFSMTestEnemy& Enemy) {
             Enemy.SetTemporaryDefendFlag(ECharacterDefendFlag::SuperArmor, 0.0f, 0.0f,
                                          FGameplayTagContainer());
         },
         false},
        {"invulnerable",
         [](AFSMTestEnemy& Enemy) {
             Enemy.SetTemporaryDefendFlag(ECharacterDefendFlag::Invulnerable, 0.0f, 0.0f,
                                          FGameplayTagContainer());
         },
         false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        AFSMTestEnemy* Enemy = Spawn();
        UAnimMontage* Stomped = Game.MakeMontage(1.0f);
        Enemy->ConfigAIAnimMontages->StepEnemyAttackAnimMontage = Stomped;
        ACharacterBase* Attacker = Game.SpawnTarget(*Enemy, FVector(0, -200, 0));
        // Runs on the finished enemy but before the command is sent, because the window or defence
        // has to be active when the transition decides.
        Case.Arrange(*Enemy);
        UCommandGettingStepAttack* Command = Game.NewCommand<UCommandGettingStepAttack>();
        Command->Instigator = Attacker;
        // Makes the stomp count as a hit as well, which is what the check of the last damage's
        // owner relies on.
        Command->bHasDamageCalculation = true;
        Game.Send(*Enemy, Command);
        Game.Fixture().TickFrames(1);
        // A refused stomp shows as an enemy that stays in Locomotion after the frame; the other
        // checks make sense only for one that reacts.
        EXPECT_EQ(Active(*Enemy), Case.bReacts ? TEXT("StepOn") : TEXT("Locomotion"));
        if (Case.bReacts)
        {
            // Spawn gives a state type to Hurt but none to StepOn, so Idle is what this node
            // reports here.
            EXPECT_EQ(Enemy->GetCurrentStateType(), EFSMAIStateType::Idle) << "content names the type";
            EXPECT_TRUE(IsPlaying(*Enemy, Stomped));
            // The attacker stands at -Y, which is a yaw of -90 from the enemy's place at the
            // origin.
            EXPECT_NEAR(Enemy->GetActorRotation().Yaw, -90.0, 0.01) << "faces the one who stepped on it";
            EXPECT_EQ(Enemy->GetLastTakenDamage().DamageOwner.Get(), Attacker) << "took the stomp's hit";
        }
        Enemy->Destroy();
    }
}
} // namespace
