/*
 * Checks that a damage redirector passes on the body it was given, can be soft-locked only while
 * that body can take damage and still exists, and switches its collision with the pool events.
 */
#include "Feature/Targeting/DamageRedirector.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Tests/EngineTestFixture.h"

#include <gtest/gtest.h>

TEST(DamageRedirector, NamesItsBodyAndIsSoftLockableOnlyWhileABodyLives)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    auto* Redirector = Game.World()->SpawnActor<ADamageRedirector>();
    auto* Body = Game.World()->SpawnActor<ACharacterAIBase>();
    AActor* Prop = Game.World()->SpawnActor<AActor>();
    ASSERT_TRUE(Redirector && Body && Prop);
    ASSERT_NE(Redirector->CapsuleComponent, nullptr);
    EXPECT_EQ(Redirector->CapsuleComponent->GetFName(), FName(TEXT("CapsuleComponent")));
    EXPECT_EQ(Redirector->GetRootComponent(), Redirector->CapsuleComponent);
    EXPECT_EQ(Redirector->CapsuleComponent->GetCollisionProfileName(), FName(TEXT("CharacterCollision")));

    EXPECT_EQ(Redirector->GetDamageRedirectActor(), nullptr);
    EXPECT_FALSE(Redirector->CanSoftLock()) << "no body";
    // A plain actor is accepted as the body but doesn't make the redirector lockable, so setting a
    // body isn't enough by itself.
    Redirector->SetDamageRedirectActor(Prop);
    EXPECT_FALSE(Redirector->CanSoftLock()) << "a body that takes no damage";
    Redirector->SetDamageRedirectActor(Body);
    EXPECT_EQ(Redirector->GetDamageRedirectActor(), Body);
    EXPECT_TRUE(Redirector->CanSoftLock());
    EXPECT_EQ(IDamageRedirectorInterface::ResolveDamageTarget(Redirector), Body);
    // Nobody clears the reference here; the getter must return null by itself once the body is
    // destroyed.
    Body->Destroy();
    EXPECT_EQ(Redirector->GetDamageRedirectActor(), nullptr) << "held weakly";

    // The pool events are called directly, end before begin, so collision is seen going off and
    // coming back.
    Redirector->EVENT_OnPoolEndPlay();
    EXPECT_FALSE(Redirector->GetActorEnableCollision()) << "an idle redirector does not collide";
    Redirector->EVENT_OnPoolBeginPlay();
    EXPECT_TRUE(Redirector->GetActorEnableCollision());
}
