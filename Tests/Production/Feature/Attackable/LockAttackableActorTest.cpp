/*
 * Spawns one lockable prop and takes it from full health to death, checking its lock symbol, both
 * kinds of locking and its hit points. The steps build on each other: later hits use up the health
 * set early on, and death ends both kinds of locking.
 */
#include "Feature/Attackable/LockAttackableActor.h"

#include "Engine/World.h"
#include "Feature/Combat/LockSymbolComponent.h"
#include "Tests/EngineTestFixture.h"

#include <gtest/gtest.h>

TEST(LockAttackableActor, TakesHitsAsAPropAndIsLockableAndSoftLockableOnlyAlive)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    ALockAttackableActor* Prop = Game.World()->SpawnActor<ALockAttackableActor>();
    ASSERT_NE(Prop, nullptr);
    ASSERT_NE(Prop->LockSymbolComp, nullptr);
    EXPECT_EQ(Prop->LockSymbolComp->GetName(), TEXT("LockSymbolComp"));
    EXPECT_EQ(Prop->LockSymbolComp->GetAttachParent(), Prop->StaticMeshComponent);
    EXPECT_EQ(Prop->GetRootComponent(), Prop->StaticMeshComponent);
    EXPECT_FALSE(Prop->LockSymbolComp->IsVisible()) << "hidden until locked";

    // The maximum comes first, so that 100 lies within the range when it is set.
    Prop->HitPoint.MaxValue = 100.0f;
    Prop->SetHitPoint(100.0f);
    Prop->OnLockTargeted(nullptr);
    EXPECT_TRUE(Prop->LockSymbolComp->IsVisible());
    Prop->OnLockUntargeted(nullptr);
    EXPECT_FALSE(Prop->LockSymbolComp->IsVisible());
    EXPECT_TRUE(Prop->CanBeLocked(nullptr));
    EXPECT_FALSE(Prop->CanSoftLock()) << "soft lock only when allowed";
    Prop->SetCanSoftLock(true);
    EXPECT_TRUE(Prop->CanSoftLock());

    DamageProperty Damage;
    Damage.AttackDamage = 30.0f;
    DamageResult Result;
    // One result object serves as input and output. 100 - 30 leaves 70.
    Prop->OnReceiveDamage(FHitResult(), Damage, Result, Result);
    EXPECT_FLOAT_EQ(Prop->GetHitPoint(), 70.0f);
    EXPECT_EQ(Result.Resolve, EDamageResolve::AttackableHit);
    Damage.AttackDamage = 500.0f;
    // 70 - 500 would be -430, and the value stops at 0.
    Prop->OnReceiveDamage(FHitResult(), Damage, Result, Result);
    EXPECT_FLOAT_EQ(Prop->GetHitPoint(), 0.0f) << "never below the minimum";
    EXPECT_TRUE(Prop->IsDeadInterface());
    EXPECT_FALSE(Prop->CanBeLocked(nullptr));
    EXPECT_FALSE(Prop->CanSoftLock());
}
