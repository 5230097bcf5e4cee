/*
 * Spawns a soft-lock actor in a test world and checks its first state, then the values its setters
 * store, and last that its reference to the owner does not outlive the owner.
 */
#include "Feature/Character/AdditionalSoftLockActor.h"

#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Tests/EngineTestFixture.h"

#include <gtest/gtest.h>

TEST(AdditionalSoftLockActor, ItHoldsItsOwnerWeaklyAndStartsLockable)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    auto* Owner = Game.World()->SpawnActor<ACharacterBase>();
    auto* SoftLock = Game.World()->SpawnActor<AAdditionalSoftLockActor>();
    ASSERT_NE(SoftLock, nullptr);
    EXPECT_TRUE(SoftLock->CanSoftLock());
    EXPECT_FALSE(SoftLock->IsActive());

    SoftLock->SetOwnerCharacter(Owner);
    SoftLock->SetIsActive(true);
    SoftLock->SetShowDebug(true);
    EXPECT_EQ(SoftLock->GetOwnerCharacter(), Owner);
    EXPECT_TRUE(SoftLock->IsActive());
    EXPECT_TRUE(SoftLock->IsShowDebug());

    // The owner leaving does not keep it alive through the soft-lock actor.
    Owner->Destroy();
    // One frame runs between Destroy and the read; a raw pointer would still hold the old address
    // here.
    Game.TickFrames(1);
    EXPECT_EQ(SoftLock->GetOwnerCharacter(), nullptr);
}
