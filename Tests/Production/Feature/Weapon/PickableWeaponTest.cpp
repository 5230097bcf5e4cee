/*
 * Launches a dropped weapon with scripted random draws in place of chance, so that its rotation,
 * velocity and component set can be checked against exact values.
 */
#include "Feature/Weapon/PickableWeapon.h"

#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Tests/EngineTestFixture.h"
#include "Tests/ScriptedRandom.h"

#include <gtest/gtest.h>

TEST(PickableWeapon, ADroppedWeaponFliesBladeDownWithinItsSpread)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    APickableWeapon* Weapon = Game.World()->SpawnActor<APickableWeapon>();
    ASSERT_NE(Weapon, nullptr);
    Weapon->LinearMaxRandomSpeed = 80.0f;
    Weapon->FloatSpeed = 400.0f;

    // Yaw, roll, then the X and Y speeds, each at one end of its range.
    FScriptedRandom Random(
        {FScriptedRandom::Zero, FScriptedRandom::One, FScriptedRandom::One, FScriptedRandom::Zero});
    Weapon->LaunchDroppedWeapon();

    EXPECT_TRUE(Weapon->IsDropped());
    // A Zero draw gives the low end and a One draw the high end: yaw -25, roll 25, X speed 80 and
    // Y speed -80. The pitch of 180 and the upward 400 take no draw.
    EXPECT_TRUE(Weapon->GetActorQuat().Equals(FRotator(180.0, -25.0, 25.0).Quaternion(), 1e-6));
    ASSERT_EQ(Weapon->GetRootComponent(), Weapon->CapsuleComponent);
    EXPECT_EQ(Weapon->GetComponents().Num(), 4)
        << "the capsule, the mesh, the interaction capsule and the prompt, no other scene root";
    EXPECT_TRUE(Weapon->CapsuleComponent->IsSimulatingPhysics());
    EXPECT_TRUE(
        Weapon->CapsuleComponent->GetPhysicsLinearVelocity().Equals(FVector(80.0, -80.0, 400.0), 1e-3));
    EXPECT_EQ(Random.GetDraws(), 4u);
}
