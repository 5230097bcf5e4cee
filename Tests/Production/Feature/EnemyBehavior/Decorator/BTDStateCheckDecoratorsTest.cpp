// The state-check decorators on a stub enemy and a stub player (no tree beyond the decorator base):
// one table per family, the raw condition through the engine's check (inverse flag off).
#include "Feature/EnemyBehavior/Decorator/BTDStateCheckDecorators.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "Engine/World.h"
#include "Feature/Bullet/BulletSplineManager.h"
#include "Feature/CombatNotify/MontageControl/NotifyHoldBackCrowd.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Has no floor, navigation mesh or blackboard: the decorators here read state from the enemy, its
// target, the player or the world's managers, and each test sets that state directly before it
// asks.
class StateCheckDecoratorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Enemy = Spawn<ACharacterAIBase>(FVector::ZeroVector);
        // With a range of 0 to 100, a point value is also its percentage, which keeps the tables
        // below readable.
        Enemy->HitPoint.MinValue = 0.0f;
        Enemy->HitPoint.MaxValue = Enemy->HitPoint.Value = 100.0f;
        Enemy->GuardPoint.MinValue = 0.0f;
        Enemy->GuardPoint.MaxValue = Enemy->GuardPoint.Value = 100.0f;
        AAIController* Controller = Game.World()->SpawnActor<AAIController>();
        Controller->Possess(Enemy);
        // The component is owned by the controller that possesses the enemy; decorators find the
        // enemy by way of that owner.
        Tree = NewObject<UBehaviorTreeComponent>(Controller);
        Tree->RegisterComponent();
    }
    // T must be a character class, because its movement component is used. Gravity is turned off
    // since nothing here would stop a fall, and the distance and bearing cases rely on exact
    // positions.
    template <class T> T* Spawn(const FVector& Location)
    {
        T* Actor = Game.World()->SpawnActor<T>(Location, FRotator::ZeroRotator);
        Actor->GetCharacterMovement()->GravityScale = 0.0f;
        return Actor;
    }
    // A player of the player class as player character 0.
    ACharacterPlayerBase* MakePlayer(const FVector& Location = FVector(500, 0, 0))
    {
        ACharacterPlayerBase* Player = Spawn<ACharacterPlayerBase>(Location);
        // Uses the world's first player controller if there is one and spawns one otherwise.
        // Possessing the pawn is what makes GetPlayerCharacter return it for index 0.
        APlayerController* PlayerController = UGameplayStatics::GetPlayerController(Game.World(), 0);
        if (!PlayerController)
        {
            PlayerController = Game.World()->SpawnActor<APlayerController>();
        }
        PlayerController->Possess(Player);
        return Player;
    }
    // Builds a new decorator for every question, so settings never carry over from one check to
    // the next. SetUp changes fields before the check; without it the defaults are tested. The
    // decorator is marked as garbage once the answer is taken, so a callback must not keep a
    // reference to it.
    template <class T> bool Check(TFunction<void(T&)> SetUp = {})
    {
        T* Decorator = NewObject<T>();
        if (SetUp)
        {
            SetUp(*Decorator);
        }
        const bool bAnswer = Decorator->WrappedCanExecute(*Tree, Memory);
        Decorator->MarkAsGarbage();
        return bAnswer;
    }

    FEngineTestFixture Game;
    ACharacterAIBase* Enemy = nullptr;
    UBehaviorTreeComponent* Tree = nullptr;
    // Zeroed once per test and handed to each check in turn, without InitializeMemory.
    alignas(16) uint8 Memory[64] = {};
};
} // namespace

TEST_F(StateCheckDecoratorsTest, HitPointsAndGuard)
{
    struct FCase
    {
        float HitPoints;
        float GuardPoints;
        bool bHpAtOrBelowHalf;
        bool bGuardLesser; // has guard and below 30 %
        bool bGuardAtLeast;
    };
    // The first two rows lie on either side of the 50 % limit: 50 of 100 passes because equality
    // counts, 50.01 does not. Guard 100 is at least 30 %, guard 20 is below it, and guard 0 fails
    // both comparisons although 0 is below 30.
    const FCase Cases[] = {
        {50.0f, 100.0f, true, false, true},
        {50.01f, 20.0f, false, true, false},
        {100.0f, 0.0f, false, false, false}, // no guard points: no guard, whatever the percentage
    };
    for (const FCase& Case : Cases)
    {
        Enemy->HitPoint.Value = Case.HitPoints;
        Enemy->GuardPoint.Value = Case.GuardPoints;
        EXPECT_EQ(Check<UBTDHpRemainingPercent>([](UBTDHpRemainingPercent& D) { D.HpPercent = 50.0f; }),
                  Case.bHpAtOrBelowHalf)
            << Case.HitPoints;
        // Sets neither threshold nor comparison, so this relies on the defaults, less than 0.3.
        EXPECT_EQ(Check<UBTDHasGuard>([](UBTDHasGuard& D) { D.bCheckPercentage = true; }), Case.bGuardLesser)
            << Case.GuardPoints;
        EXPECT_EQ(Check<UBTDHasGuard>(
                      [](UBTDHasGuard& D)
                      {
                          D.bCheckPercentage = true;
                          D.PercentageComparisonMode = EHasGuardPercentageComparisonMode::GreaterOrEqual;
                      }),
                  Case.bGuardAtLeast)
            << Case.GuardPoints;
    }
    Enemy->HitPoint.Value = 0.0f;
    EXPECT_TRUE(Check<UBTDDeath>());
}

TEST_F(StateCheckDecoratorsTest, WeaponsByHand)
{
    Enemy->WeaponTypeLeftHanded = EAIWeaponType::Sword;
    Enemy->WeaponTypeRightHanded = EAIWeaponType::Hand;
    struct FCase
    {
        EAIWeaponHanded Hand;
        bool bHasSword;
        bool bHandEmpty;
    };
    // The left hand holds a sword and the right counts as empty. For Both, one matching hand is
    // enough to have the weapon, but one filled hand is enough not to be empty, hence true and
    // false in the last row.
    const FCase Cases[] = {
        {EAIWeaponHanded::None, false, false},
        {EAIWeaponHanded::LeftHanded, true, false},
        {EAIWeaponHanded::RightHanded, false, true},
        {EAIWeaponHanded::Both, true, false},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Check<UBTDHasWeapon>(
                      [&](UBTDHasWeapon& D)
                      {
                          D.WeaponType = EAIWeaponType::Sword;
                          D.WeaponHanded = Case.Hand;
                      }),
                  Case.bHasSword)
            << static_cast<int>(Case.Hand);
        EXPECT_EQ(Check<UBTDCheckIsHandEmpty>([&](UBTDCheckIsHandEmpty& D) { D.WeaponHand = Case.Hand; }),
                  Case.bHandEmpty)
            << static_cast<int>(Case.Hand);
    }
    EXPECT_TRUE(Check<UBTDHasThrowWeapon>());
    // Enemy and target are exactly 300 apart, so a range of 300 fails and 300.5 passes.
    ACharacterBase* Target = Spawn<ACharacterBase>(FVector(300, 0, 0));
    Enemy->SetAttackingTarget(Target);
    EXPECT_FALSE(Check<UBTDShouldThrowWeapon>([](UBTDShouldThrowWeapon& D) { D.ThrowRange = 300.0f; }))
        << "strictly below the range";
    EXPECT_TRUE(Check<UBTDShouldThrowWeapon>([](UBTDShouldThrowWeapon& D) { D.ThrowRange = 300.5f; }));
}

TEST_F(StateCheckDecoratorsTest, MasksOverStatesKnockbackAndRank)
{
    // In these masks an enum value is the number of a bit. Heavy is bit 2, so 1 << 2 accepts it
    // and 1 << 1 asks for another level.
    Enemy->SetCurrentKnockbackLevel(EKnockbackLevel::Heavy);
    EXPECT_FALSE(Check<UBTDHasKnockbackLevel>()) << "an empty mask never passes";
    EXPECT_TRUE(
        Check<UBTDHasKnockbackLevel>([](UBTDHasKnockbackLevel& D) { D.KnockbackLevelFlags = 1 << 2; }));
    EXPECT_FALSE(
        Check<UBTDHasKnockbackLevel>([](UBTDHasKnockbackLevel& D) { D.KnockbackLevelFlags = 1 << 1; }));
    EXPECT_TRUE(Check<UBTDHasEnemyRank>([](UBTDHasEnemyRank& D) { D.EnemyRankFlags = 1 << 0; })) << "General";
    // The mask is made from the state the enemy is in now, so the check holds whichever state that
    // is. The shift is unsigned because the mask may use bit 31, as the next check does.
    EXPECT_TRUE(Check<UBTDHasState>(
        [this](UBTDHasState& D) { D.StateFlags = 1u << static_cast<uint32>(Enemy->GetCurrentStateType()); }));
    EXPECT_FALSE(Check<UBTDHasState>([](UBTDHasState& D) { D.StateFlags = 1u << 31; }));
    EXPECT_TRUE(Check<UBTDIsReadyToTakeAction>()) << "an enemy without a state is Idle";
    EXPECT_FALSE(Check<UBTDCheckCombatMembers>()) << "Equal 0 without a room never passes";
    // The enemy was given no destination, and bIsInverse does not turn that into a pass.
    // UBTDIsPlayerReviving differs: without a player it answers with its inverse flag.
    EXPECT_FALSE(Check<UBTDIsGoingToDestination>([](UBTDIsGoingToDestination& D) { D.bIsInverse = true; }));
    EXPECT_FALSE(Check<UBTDHasAIGroupController>());
    EXPECT_FALSE(Check<UBTDHasMiddleInGroup>());
}

TEST_F(StateCheckDecoratorsTest, TheBearingRunsClockwiseAndAWrappingRangePassesThroughZero)
{
    struct FCase
    {
        FVector Where;
        float Bearing;
        bool bInWrap; // 270..90
    };
    // The enemy stands at the origin facing +X, and +Y is to its right. An offset of (300, -300)
    // is -45 degrees, which counts as 315 because bearings run from 0 up to 360.
    const FCase Cases[] = {
        {FVector(300, 0, 0), 0.0f, true},
        {FVector(300, 300, 0), 45.0f, true},   // to the right
        {FVector(300, -300, 0), 315.0f, true}, // to the left
        {FVector(-300, 0, 0), 180.0f, false},
    };
    ACharacterBase* Target = Spawn<ACharacterBase>(FVector(300, 0, 0));
    for (const FCase& Case : Cases)
    {
        Target->SetActorLocation(Case.Where);
        Enemy->SetAttackingTarget(Target);
        EXPECT_NEAR(UBTDFoundAttackingTarget::GetBearing(*Enemy, *Target), Case.Bearing, 0.01f);
        EXPECT_EQ(Check<UBTDFoundAttackingTarget>(
                      [](UBTDFoundAttackingTarget& D)
                      {
                          // A minimum above the maximum makes the range wrap: a bearing passes if
                          // it is at least 270 or at most 90. So 315 passes by the first bound and
                          // 45 by the second, while 180 meets neither.
                          D.bCheckAngle = true;
                          D.AngleMin = 270.0f;
                          D.AngleMax = 90.0f;
                      }),
                  Case.bInWrap)
            << Case.Bearing;
    }
    Enemy->SetAttackingTarget(nullptr);
    EXPECT_FALSE(Check<UBTDFoundAttackingTarget>());
    EXPECT_FALSE(Check<UBTDTargetDeath>()) << "no target";
    // The blackboard route has neither a key nor a blackboard to read here, and has to answer
    // false as well.
    EXPECT_FALSE(Check<UBTDTargetDeath>([](UBTDTargetDeath& D) { D.bUseBlackboardKey = true; }))
        << "an empty key";
}

TEST_F(StateCheckDecoratorsTest, ThePlayersStateKnockbackRevivingAndExecution)
{
    // The checks without a player must come before MakePlayer, which gives the world its player
    // character for the rest of the test.
    EXPECT_TRUE(Check<UBTDIsPlayerReviving>([](UBTDIsPlayerReviving& D) { D.bIsInverse = true; }))
        << "without a player: the inverse";
    EXPECT_FALSE(Check<UBTDCheckPlayerState>()) << "without a player: the inverse";
    // The mask is not empty, so it is the lack of a player that makes this fail.
    EXPECT_FALSE(Check<UBTDHasPlayerKnockbackLevel>([](UBTDHasPlayerKnockbackLevel& D)
                                                    { D.KnockbackLevelFlags = 1; }));

    ACharacterPlayerBase* Player = MakePlayer();
    ASSERT_EQ(UGameplayStatics::GetPlayerCharacter(Game.World(), 0), Player);
    EXPECT_TRUE(Check<UBTDCheckPlayerState>([](UBTDCheckPlayerState& D) { D.bIsInverse = true; }))
        << "empty states answer the inverse";
    // This damage stays the last one taken through all the cases, so the differing answers below
    // come from the states alone.
    DamageProperty Heavy;
    Heavy.KnockbackLevel = EKnockbackLevel::Heavy;
    Player->SetLastTakenDamage(Heavy);
    struct FCase
    {
        EFSMPlayerStateType Before;
        EFSMPlayerStateType Now;
        EKnockbackLevel Expected;
    };
    // Hurt straight after GuardBreak counts as KnockDown, whatever the damage says. Other hurt
    // states give the damage's own level, on the ground or in the air. Outside them the level is
    // None, although the Heavy damage is still recorded.
    const FCase Cases[] = {
        {EFSMPlayerStateType::GuardBreak, EFSMPlayerStateType::Hurt, EKnockbackLevel::KnockDown},
        {EFSMPlayerStateType::Idle, EFSMPlayerStateType::Hurt, EKnockbackLevel::Heavy},
        {EFSMPlayerStateType::Idle, EFSMPlayerStateType::HurtInAir, EKnockbackLevel::Heavy},
        {EFSMPlayerStateType::Hurt, EFSMPlayerStateType::Idle, EKnockbackLevel::None},
    };
    for (const FCase& Case : Cases)
    {
        // Two calls in this order make Before the previous state and Now the current one; the
        // first row depends on both.
        Player->SetCurrentStateType(Case.Before);
        Player->SetCurrentStateType(Case.Now);
        EXPECT_TRUE(Check<UBTDHasPlayerKnockbackLevel>(
            [&](UBTDHasPlayerKnockbackLevel& D)
            { D.KnockbackLevelFlags = 1 << static_cast<int>(Case.Expected); }))
            << static_cast<int>(Case.Now) << " after " << static_cast<int>(Case.Before);
        EXPECT_TRUE(
            Check<UBTDCheckPlayerState>([&](UBTDCheckPlayerState& D) { D.CheckStates = {Case.Now}; }));
    }

    // The hold-back window: every enemy but the executed one.
    UNotifyHoldBackCrowd* Window = NewObject<UNotifyHoldBackCrowd>();
    EXPECT_FALSE(Check<UBTDIsPlayerExecuting>()) << "no window";
    Player->Notifies.Add(Window);
    EXPECT_TRUE(Check<UBTDIsPlayerExecuting>()) << "another enemy";
    // The same window is still open; only the enemy's own state changes the answer.
    Enemy->CurrentStateType = EFSMAIStateType::WaitForExecution;
    EXPECT_FALSE(Check<UBTDIsPlayerExecuting>()) << "the executed enemy";
    Enemy->CurrentStateType = EFSMAIStateType::Idle;
    // The window is taken out of the player's list before it is marked, so the list never holds an
    // object marked as garbage.
    Player->Notifies.Remove(Window);
    Window->MarkAsGarbage();
}

TEST_F(StateCheckDecoratorsTest, ACutsceneStopsTreesUnlessItLetsThemRunAndPracticeNeedsATutorialMap)
{
    UCutSceneManager* Cutscenes = UCutSceneManager::Get(Game.World());
    ASSERT_NE(Cutscenes, nullptr);
    struct FCase
    {
        bool bPlaying;
        bool bKeepsTrees;
        bool bExpected;
    };
    // Only a playing cutscene that does not keep the trees running gives true.
    for (const FCase Case : {FCase{false, false, false}, FCase{true, false, true}, FCase{true, true, false}})
    {
        Cutscenes->bIsPlaying = Case.bPlaying;
        Cutscenes->CutsceneSettings.bIgnoreStopBehaviorTree = Case.bKeepsTrees;
        EXPECT_EQ(Check<UBTDIsPlayingCutscene>(), Case.bExpected) << Case.bPlaying << Case.bKeepsTrees;
    }
    // Puts the manager back to no cutscene, so that the practice check is not made during one.
    Cutscenes->bIsPlaying = false;
    Cutscenes->CutsceneSettings.bIgnoreStopBehaviorTree = false;
    EXPECT_FALSE(Check<UBTDIsInPracticeState>()) << "no tutorial level manager on this map";
}

TEST_F(StateCheckDecoratorsTest, BulletsStuckAlongTheSplineManagerOfTheEnemyOrItsTarget)
{
    // Has to be asked before the manager below is spawned and attached to the enemy.
    EXPECT_FALSE(Check<UBTDHasAttachedBulletInSpline>()) << "no manager";
    ABulletSplineManager* Own = Game.World()->SpawnActor<ABulletSplineManager>();
    // Attachment is what ties a manager to its character; spawning it alone would not make it the
    // enemy's.
    Own->AttachToActor(Enemy, FAttachmentTransformRules::KeepWorldTransform);
    // Two containers stand for two stuck bullets, the count that the Self rows compare with.
    Own->AttachingBulletContainers.SetNum(2);
    ACharacterBase* Target = Spawn<ACharacterBase>(FVector(300, 0, 0));
    Enemy->SetAttackingTarget(Target);
    // The last argument allows a manager to be made when the target has none. The second call must
    // return the same one, or a character would collect managers with every lookup.
    ABulletSplineManager* TargetsManager =
        UGameLibrarySystem::GetSplineManager(Target, ABulletSplineManager::StaticClass(), true);
    ASSERT_NE(TargetsManager, nullptr);
    EXPECT_EQ(UGameLibrarySystem::GetSplineManager(Target, ABulletSplineManager::StaticClass(), true),
              TargetsManager)
        << "found, not made twice";
    struct FCase
    {
        ETargetCharacterType Whose;
        bool bClass;
        int32 Amount;
        bool bExpected;
    };
    // The count must exceed the amount: 2 is more than 1 but not more than 2. Self without a class
    // takes the first attached manager. The target's new manager has no containers, and 0 is not
    // more than 0.
    const FCase Cases[] = {
        {ETargetCharacterType::Self, false, 1, true},  // the first attached, 2 > 1
        {ETargetCharacterType::Self, false, 2, false}, // strictly below the count
        {ETargetCharacterType::Self, true, 1, true},
        {ETargetCharacterType::AttackingTarget, true, 0, false},  // the target's has none stuck
        {ETargetCharacterType::AttackingTarget, false, 0, false}, // needs a class
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Check<UBTDHasAttachedBulletInSpline>(
                      [&](UBTDHasAttachedBulletInSpline& D)
                      {
                          D.TargetCharacterType = Case.Whose;
                          D.CheckBulletAmount = Case.Amount;
                          D.BulletSplineManagerClass =
                              Case.bClass ? ABulletSplineManager::StaticClass() : nullptr;
                      }),
                  Case.bExpected)
            << static_cast<int>(Case.Whose) << " " << Case.bClass << " " << Case.Amount;
    }
}

TEST_F(StateCheckDecoratorsTest, Descriptions)
{
    // Reads the text first and marks the decorator afterwards, so each one can be described only
    // once.
    auto Describe = [](UBTDecoratorBase* Decorator)
    {
        const FString Text = Decorator->GetStaticDescription();
        Decorator->MarkAsGarbage();
        return Text;
    };
    UBTDHpRemainingPercent* Hp = NewObject<UBTDHpRemainingPercent>();
    Hp->HpPercent = 12.5f;
    UBTDHasState* State = NewObject<UBTDHasState>();
    // One bit for each state, set at the position of its enum value; the text joins the names with
    // a bar.
    State->StateFlags = (1u << static_cast<uint32>(EFSMAIStateType::Hurt)) |
                        (1u << static_cast<uint32>(EFSMAIStateType::Block));
    UBTDHasGuard* Guard = NewObject<UBTDHasGuard>();
    Guard->bCheckPercentage = true;
    UBTDHasEnemyRank* Rank = NewObject<UBTDHasEnemyRank>();
    // Bits 1 and 3 are Captain and Boss; bit 0, General, is left out.
    Rank->EnemyRankFlags = 0b1010;
    UBTDCheckCombatMembers* Members = NewObject<UBTDCheckCombatMembers>();
    Members->Operation = ECompositeOperation::GreaterEqual;
    Members->CheckCombatMembersAmount = 3;
    // Entries made in place show the default text. The two knockback masks are empty by default,
    // and their text says so, in line with the check above where an empty mask fails.
    const TPair<UBTDecoratorBase*, FString> Cases[] = {
        {Hp, TEXT("HP at or below 12.5%")},
        {State, TEXT("Waiting State: Hurt | Block")},
        {NewObject<UBTDHasKnockbackLevel>(), TEXT("Knockback Level is: - (never passes)")},
        {NewObject<UBTDHasPlayerKnockbackLevel>(), TEXT("Player Knockback Level is: - (never passes)")},
        {Rank, TEXT("Rank is: Captain, Boss")},
        {Guard, TEXT("Has Guard: < 0.300000")},
        {NewObject<UBTDHasAiModeTag>(), TEXT("Has Ai Mode Tag\n-")},
        {NewObject<UBTDHasStatusEffect>(), TEXT("Has Status Effect")},
        {NewObject<UBTDTargetDeath>(), TEXT("Target Dead?")},
        {NewObject<UBTDHasShield>(), TEXT("Has shield")},
        {NewObject<UBTDIsPoiseActive>(), TEXT("Enemy poise is active")},
        {Members, TEXT("Check if number of members in combat is GreaterEqual 3")},
        {NewObject<UBTDHasWeapon>(), TEXT("Weapon Type: Hand\nWeapon Handed: None")},
        {NewObject<UBTDHasFilter>(), TEXT("Has Filter: Damage")},
    };
    for (const auto& [Decorator, Expected] : Cases)
    {
        EXPECT_EQ(Describe(Decorator), Expected);
    }
}
