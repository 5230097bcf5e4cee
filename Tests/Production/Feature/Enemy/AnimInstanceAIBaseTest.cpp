/*
 * Checks how the enemy's animation instance turns the state of its character into the values that
 * drive animation, and how the enemy decides that its guard is up. The fixture spawns an enemy
 * whose mesh runs that instance; a test then changes velocity, control, weapons, hit points or
 * state, calls Update, and reads the instance's fields. Those fields hold the values of the last
 * update, so a change on the enemy shows only after the next one. The enemy is shared by all cases
 * of a test, which is why each case sets every input it depends on.
 */
#include "Feature/Enemy/AnimInstanceAIBase.h"

#include "AIController.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Navigation/PathFollowingComponent.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// An enemy animated by the enemy anim instance, whose guard-up flag the test may raise.
class AAnimatedTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(AAnimatedTestEnemy, ACharacterAIBase)
public:
    // Chosen in the constructor so that the mesh already has its animation instance when SetUp
    // asks for it after the spawn.
    AAnimatedTestEnemy() { GetMesh()->SetAnimInstanceClass(UAnimInstanceAIBase::StaticClass()); }
    void SetGuardUpFlag(bool bUp) { bGuardUp = bUp; }
};

// An enemy walking in an empty world that does not tick, so only the test moves it; each update
// is one frame of its anim instance.
class AnimInstanceAIBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Enemy = Game.World()->SpawnActor<AAnimatedTestEnemy>();
        ASSERT_NE(Enemy, nullptr);
        AnimInstance = Cast<UAnimInstanceAIBase>(Enemy->GetMesh()->GetAnimInstance());
        ASSERT_NE(AnimInstance, nullptr);
        Movement = Enemy->GetCharacterMovement();
        // The mode is set before the speed is read, because the maximum speed depends on the
        // movement mode.
        Movement->SetMovementMode(MOVE_Walking);
        MaxSpeed = Movement->GetMaxSpeed();
        // The tests scale their velocities by this speed, so a value near zero would make moving
        // and standing cases look alike.
        ASSERT_GT(MaxSpeed, 1.0f);
    }

    // Runs the update directly, since nothing else does in a world that does not tick.
    void Update() { AnimInstance->NativeUpdateAnimation(1.0f / 60.0f); }

    FEngineTestFixture Game;
    AAnimatedTestEnemy* Enemy = nullptr;
    UAnimInstanceAIBase* AnimInstance = nullptr;
    UCharacterMovementComponent* Movement = nullptr;
    float MaxSpeed = 0.0f;
};

// Rotating a velocity into the enemy's frame leaves small rounding errors, so components are
// compared within 1e-4.
void ExpectNear(const FVector2D& Actual, const FVector2D& Expected)
{
    EXPECT_NEAR(Actual.X, Expected.X, 1e-4);
    EXPECT_NEAR(Actual.Y, Expected.Y, 1e-4);
}
} // namespace

IMPLEMENT_CLASS(AAnimatedTestEnemy, "/Script/ProductionTests") {}

// The control is the velocity turned into the enemy's frame, divided by the maximum speed, limited
// to length 1 and multiplied by the input scale. At yaw 90, a velocity along world Y is straight
// ahead, giving (1, 0). Moving backwards at twice full speed gives -1, not -2, and full speed with
// scale 0.5 gives 0.5.
TEST_F(AnimInstanceAIBaseTest, LocomotionControlIsTheVelocityInTheEnemysFrameRampedAndScaled)
{
    struct FCase
    {
        const char* Name;
        double Yaw;
        FVector Velocity;
        float InputScale;
        FVector2D Expected;
    };
    const FCase Cases[] = {
        {"Still", 0.0, FVector::ZeroVector, 1.0f, FVector2D(0.0, 0.0)},
        {"FullSpeedAheadHalfScale", 0.0, FVector(1.0, 0.0, 0.0), 0.5f, FVector2D(0.5, 0.0)},
        {"HalfSpeedToTheRight", 0.0, FVector(0.0, 0.5, 0.0), 1.0f, FVector2D(0.0, 0.5)},
        {"TurnedEnemyMovingAhead", 90.0, FVector(0.0, 1.0, 0.0), 1.0f, FVector2D(1.0, 0.0)},
        {"BackwardsBeyondFullSpeed", 0.0, FVector(-2.0, 0.0, 0.0), 1.0f, FVector2D(-1.0, 0.0)},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Enemy->SetActorRotation(FRotator(0.0, Case.Yaw, 0.0));
        Enemy->SetLocomotionInputScale(Case.InputScale);
        // Case velocities are fractions of the maximum speed, so the table does not depend on the
        // character's actual speed.
        Movement->Velocity = Case.Velocity * MaxSpeed;
        Update();
        ExpectNear(AnimInstance->LocomotionControl, Case.Expected);
        EXPECT_EQ(AnimInstance->bIsMoving, Case.Velocity.SizeSquared() > 0.0);
        // Velocity and speed are reported raw. In the backwards case the speed is twice the
        // maximum, although the control stops at -1.
        EXPECT_EQ(AnimInstance->CharacterLastUpdateRequestedVelocity, Case.Velocity * MaxSpeed);
        EXPECT_NEAR(AnimInstance->CharacterMovementSpeed, Case.Velocity.Size() * MaxSpeed, 1e-3);
        // GetSafeNormal returns a zero vector for a zero velocity, so the standing case expects no
        // direction.
        EXPECT_EQ(AnimInstance->CharacterMovementDirection, Case.Velocity.GetSafeNormal());
    }
}

// The velocity is zero throughout, so the movement seen by the animation comes from the path
// alone. The enemy faces along X and the goal lies 500 units along Y, so the control must point
// fully to the right, (0, 1), at maximum speed.
TEST_F(AnimInstanceAIBaseTest, StandingEnemyFollowingAPathStillAnimatesAsMoving)
{
    AAIController* Brain = Game.World()->SpawnActor<AAIController>();
    ASSERT_NE(Brain, nullptr);
    Brain->Possess(Enemy);
    const FVector Start = Enemy->GetActorLocation();
    const FVector Goal = Start + FVector(0.0, 500.0, 0.0);
    Brain->GetPathFollowingComponent()->RequestMove(FAIMoveRequest(Goal), {Start, Goal});
    // Without an active move the checks below would fail for a different reason, so the test stops
    // here if the request was not accepted.
    ASSERT_EQ(Brain->GetPathFollowingComponent()->GetStatus(), EPathFollowingStatus::Moving);
    Movement->Velocity = FVector::ZeroVector;

    Update();
    EXPECT_TRUE(AnimInstance->bIsMoving);
    ExpectNear(AnimInstance->LocomotionControl, FVector2D(0.0, 1.0));
    EXPECT_NEAR(AnimInstance->CharacterMovementSpeed, MaxSpeed, 1e-3);

    // The path still exists but its status is no longer Moving, and that status is what counts.
    Brain->GetPathFollowingComponent()->PauseMove();
    Update();
    EXPECT_FALSE(AnimInstance->bIsMoving) << "a paused path does not move the enemy";
}

// While direct control is on, the given vector replaces the one worked out from the velocity.
// Velocity and scale are set to values that would give (0.25, 0), so a mix of the two sources
// would be noticed.
TEST_F(AnimInstanceAIBaseTest, DirectControlIsTakenAsGivenAndTheGaitFollowsTheEnemy)
{
    Movement->Velocity = FVector(MaxSpeed, 0.0, 0.0);
    Enemy->SetLocomotionInputScale(0.25f);
    Enemy->SetDirectControl(true, FVector2D(-0.3, 0.7));
    Enemy->CharacterMovementType = ECharacterMovementType::Run;
    Update();
    // Compared exactly, because the vector is passed on without any arithmetic.
    EXPECT_EQ(AnimInstance->LocomotionControl, FVector2D(-0.3, 0.7)) << "neither ramped nor scaled";
    EXPECT_TRUE(AnimInstance->bIsMoving);
    EXPECT_EQ(AnimInstance->MovementType, ECharacterMovementType::Run);
    EXPECT_EQ(AnimInstance->GetCharacterAI(), Enemy);

    // Switching direct control off brings back the computed value at the next update: full speed
    // ahead times 0.25.
    Enemy->SetDirectControl(false, FVector2D::ZeroVector);
    Update();
    ExpectNear(AnimInstance->LocomotionControl, FVector2D(0.25, 0.0));
    Enemy->SetLocomotionInputScale(3.0f);
    EXPECT_EQ(Enemy->LocomotionInputScale, 1.0f) << "the scale stays within 0..1";
}

// A shield of either size in either hand sets the shield flag and keeps the guard flag down. Death
// needs both the dead state and zero hit points: zero in the hurt state is not dead yet, and the
// dead state with 10 points left is not dead either.
TEST_F(AnimInstanceAIBaseTest, ShieldGuardAndDeathFlagsFollowTheEnemy)
{
    struct FCase
    {
        const char* Name;
        EAIWeaponType Left, Right;
        float HitPoint;
        EFSMAIStateType State;
        bool bShield, bGuarding, bDead;
    };
    const FCase Cases[] = {
        {"IdleWithSword", EAIWeaponType::Sword, EAIWeaponType::Hand, 100.0f, EFSMAIStateType::Idle, false,
         true, false},
        {"ShieldLeft", EAIWeaponType::Shield, EAIWeaponType::Hand, 100.0f, EFSMAIStateType::Idle, true, false,
         false},
        {"SmallShieldRight", EAIWeaponType::Hand, EAIWeaponType::SmallShield, 100.0f, EFSMAIStateType::Idle,
         true, false, false},
        {"DeadState", EAIWeaponType::Hand, EAIWeaponType::Hand, 0.0f, EFSMAIStateType::Dead, false, false,
         true},
        {"NoHitPointsNotYetDead", EAIWeaponType::Hand, EAIWeaponType::Hand, 0.0f, EFSMAIStateType::Hurt,
         false, true, false},
        {"DeadStateWithHitPoints", EAIWeaponType::Hand, EAIWeaponType::Hand, 10.0f, EFSMAIStateType::Dead,
         false, false, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Enemy->WeaponTypeLeftHanded = Case.Left;
        Enemy->WeaponTypeRightHanded = Case.Right;
        Enemy->SetHitPoint(Case.HitPoint);
        // Assigned after the hit points, so the state seen by the update is the one the case
        // names.
        Enemy->CurrentStateType = Case.State;
        Update();
        EXPECT_EQ(AnimInstance->bIsHoldingShield, Case.bShield);
        EXPECT_EQ(AnimInstance->bIsGuarding, Case.bGuarding);
        EXPECT_EQ(AnimInstance->bIsDead, Case.bDead);
    }
}

// A shield in hand or bCanNeverBlock keeps the guard down even with the flag raised. Otherwise the
// flag alone raises it. Without the flag it is up only in the idle, hurt, block and guard-up
// states, provided the enemy can normally block and has no temporary defend flag. So idle with a
// temporary flag is false, but true once the guard flag is raised as well.
TEST_F(AnimInstanceAIBaseTest, GuardIsUpAutomaticallyInCalmStatesElseByTheFlag)
{
    struct FCase
    {
        const char* Name;
        EFSMAIStateType State;
        bool bFlag;
        EAIWeaponType Left;
        bool bCanNeverBlock, bCanNormallyBlock, bTemporaryDefend;
        bool bExpected;
    };
    constexpr EAIWeaponType Hand = EAIWeaponType::Hand;
    const FCase Cases[] = {
        {"Idle", EFSMAIStateType::Idle, false, Hand, false, true, false, true},
        {"Hurt", EFSMAIStateType::Hurt, false, Hand, false, true, false, true},
        {"Block", EFSMAIStateType::Block, false, Hand, false, true, false, true},
        {"GuardUpState", EFSMAIStateType::GuardUp, false, Hand, false, true, false, true},
        {"ActionWithoutFlag", EFSMAIStateType::Action, false, Hand, false, true, false, false},
        {"ActionWithFlag", EFSMAIStateType::Action, true, Hand, false, true, false, true},
        {"ShieldInHand", EFSMAIStateType::Idle, true, EAIWeaponType::Shield, false, true, false, false},
        {"CanNeverBlock", EFSMAIStateType::Idle, true, Hand, true, true, false, false},
        {"NotNormallyBlocking", EFSMAIStateType::Idle, false, Hand, false, false, false, false},
        {"NotNormallyBlockingWithFlag", EFSMAIStateType::Idle, true, Hand, false, false, false, true},
        {"TemporaryDefendFlag", EFSMAIStateType::Idle, false, Hand, false, true, true, false},
        {"TemporaryDefendFlagWithFlag", EFSMAIStateType::Idle, true, Hand, false, true, true, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Enemy->CurrentStateType = Case.State;
        Enemy->SetGuardUpFlag(Case.bFlag);
        Enemy->WeaponTypeLeftHanded = Case.Left;
        Enemy->bCanNeverBlock = Case.bCanNeverBlock;
        Enemy->bCanNormallyBlock = Case.bCanNormallyBlock;
        // The temporary flag is set or cleared in every case, since one left on the shared enemy
        // would change the next result.
        if (Case.bTemporaryDefend)
        {
            Enemy->SetTemporaryDefendFlag(ECharacterDefendFlag::SuperArmor, 0.0f, 0.0f,
                                          FGameplayTagContainer());
        }
        else
        {
            Enemy->ResetTemporaryDefendFlag();
        }
        // Asked of the enemy itself, so no animation update is needed first.
        EXPECT_EQ(Enemy->IsGuardUp(), Case.bExpected);
    }
}
