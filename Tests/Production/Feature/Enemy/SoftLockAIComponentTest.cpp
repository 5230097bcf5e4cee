/*
 * Checks how USoftLockAIComponent turns an enemy toward its attacking target and how it counts the
 * requests to do so. The fixture places the target a quarter turn to the side, so the yaw read
 * after a tick shows what share of the 90 degrees was covered. The turning tests enable the lock,
 * tick the world and compare the yaw; the counting test needs no ticks.
 */
#include "Feature/Enemy/SoftLockAIComponent.h"

#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "GameFramework/Actor.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Kismet/GameplayStatics.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
class ASoftLockTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(ASoftLockTestEnemy, ACharacterAIBase)
};

// An enemy at the origin facing +X with a soft-lock component, and a target on +Y (yaw 90).
class SoftLockAITest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Enemy = Game.World()->SpawnActor<ASoftLockTestEnemy>(FVector::ZeroVector, FRotator::ZeroRotator);
        ASSERT_NE(Enemy, nullptr);
        Enemy->GetCharacterMovement()->GravityScale = 0.0f;
        SoftLock = NewObject<USoftLockAIComponent>(Enemy);
        SoftLock->RegisterComponent();
        Target =
            Game.World()->SpawnActor<ASoftLockTestEnemy>(FVector(0.0, 500.0, 0.0), FRotator::ZeroRotator);
        Target->GetCharacterMovement()->GravityScale = 0.0f;
        Enemy->SetAttackingTarget(Target);
        ASSERT_EQ(Enemy->GetAttackingTarget(), Target);
    }
    double Yaw() const { return Enemy->GetActorRotation().Yaw; }

    FEngineTestFixture Game;
    ASoftLockTestEnemy* Enemy = nullptr;
    USoftLockAIComponent* SoftLock = nullptr;
    ASoftLockTestEnemy* Target = nullptr;
};
} // namespace

IMPLEMENT_CLASS(ASoftLockTestEnemy, "/Script/ProductionTests") {}

TEST_F(SoftLockAITest, RequestsAreCountedNeverBelowZeroAndSaturateAt255)
{
    // A disable without a request leaves the count at 0 instead of wrapping it round.
    SoftLock->DisableSoftLock();
    EXPECT_EQ(SoftLock->GetSoftLockCount(), 0);
    SoftLock->EnableSoftLock();
    SoftLock->EnableSoftLock();
    SoftLock->DisableSoftLock();
    EXPECT_TRUE(SoftLock->IsActiveSoftLock()) << "two enables need two disables";
    SoftLock->DisableSoftLock();
    EXPECT_FALSE(SoftLock->IsActiveSoftLock());

    for (int32 Index = 0; Index < 256; ++Index)
    {
        SoftLock->EnableSoftLock();
    }
    EXPECT_EQ(SoftLock->GetSoftLockCount(), 255) << "the 256th enable does not wrap the count to 0";
    EXPECT_TRUE(SoftLock->IsActiveSoftLock());
    EXPECT_TRUE(Game.Log().Contains("soft lock already holds 255 requests"));
    // After 256 enables, 255 disables are enough to end the lock, as the request over the limit
    // was not counted.
    for (int32 Index = 0; Index < 255; ++Index)
    {
        SoftLock->DisableSoftLock();
    }
    EXPECT_FALSE(SoftLock->IsActiveSoftLock());
}

TEST_F(SoftLockAITest, TheEnemyTurnsTowardItsTargetOnlyWhileEnabled)
{
    Game.TickFrames(2);
    EXPECT_NEAR(Yaw(), 0.0, 1e-6) << "no request, no turn";

    SoftLock->EnableSoftLock();
    Game.Tick(1.0 / 60.0);
    // One frame of 1/60 s at speed 30 covers half of the remaining turn, 45 of the 90 degrees.
    EXPECT_NEAR(Yaw(), 90.0 * (30.0 / 60.0), 1e-3) << "the remaining turn times delta x speed";
    // Each frame covers a share of what is left, so the yaw closes in on 90 step by step; hence
    // the many frames and the tolerance.
    Game.TickFrames(30);
    EXPECT_NEAR(Yaw(), 90.0, 1e-3);

    SoftLock->DisableSoftLock();
    // The target now lies at yaw -90, so a turn that was still running would move the yaw away
    // from 90.
    Target->SetActorLocation(FVector(0.0, -500.0, 0.0));
    Game.TickFrames(2);
    EXPECT_NEAR(Yaw(), 90.0, 1e-3);
}

TEST_F(SoftLockAITest, TheSpeedFollowsTheGlobalTimeDilationAndNoSpeedTurnsAtOnce)
{
    UGameplayStatics::SetGlobalTimeDilation(Game.World(), 0.5f);
    SoftLock->EnableSoftLock();
    Game.Tick(1.0 / 60.0);
    // Read after the tick, so that it is the delta of that tick. A delta of 1/120 s, for example,
    // would give 90 x 0.125 = 11.25 degrees.
    const double Delta = Game.World()->GetDeltaSeconds();
    EXPECT_NEAR(Yaw(), 90.0 * FMath::Min(1.0, Delta * 30.0 * 0.5), 1e-3);

    // With speed 0 the rest of the turn is made in a single tick, hence the tighter tolerance
    // below.
    SoftLock->SetSoftLockSpeed(0.0f);
    Game.Tick(1.0 / 60.0);
    EXPECT_NEAR(Yaw(), 90.0, 1e-6);
    UGameplayStatics::SetGlobalTimeDilation(Game.World(), 1.0f);
}

TEST_F(SoftLockAITest, NothingTurnsWithoutATarget)
{
    Enemy->SetAttackingTarget(nullptr);
    SoftLock->EnableSoftLock();
    Game.TickFrames(3);
    EXPECT_NEAR(Yaw(), 0.0, 1e-6);
}
