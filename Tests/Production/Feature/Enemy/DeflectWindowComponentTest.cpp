/*
 * Checks that an open deflect window takes one matching hit, reports it as deflected or parried,
 * and forgets its tags when it closes. The fixture brings up a world, spawns an enemy and
 * registers the window on it; a test then opens the window and passes hits to TryResolveHit,
 * reading the outcome from the return value, the resolve output and the used flag.
 */
#include "Feature/Enemy/DeflectWindowComponent.h"

#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
class ADeflectTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(ADeflectTestEnemy, ACharacterAIBase)
};

DamageProperty Hit(const FGameplayTag& Tag, EAttackType AttackType = EAttackType::Normal)
{
    DamageProperty Damage;
    Damage.HitTags.AddTag(Tag);
    Damage.AttackType = AttackType;
    return Damage;
}

FGameplayTagContainer Tags(const FGameplayTag& Tag)
{
    FGameplayTagContainer Container;
    Container.AddTag(Tag);
    return Container;
}

// A window accepting "Player.Move" hits (light attacks among them) and parrying qi-drain moves.
class DeflectWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Enemy = Game.World()->SpawnActor<ADeflectTestEnemy>();
        ASSERT_NE(Enemy, nullptr);
        // The enemy is the outer, which makes it the component's owner; the pool test relies on
        // that link to reach the window through the enemy's event.
        Window = NewObject<UDeflectWindowComponent>(Enemy);
        Window->RegisterComponent();
    }
    // Only the parent tag is accepted here, so a light attack hit gets in by tag hierarchy, not by
    // an exact match.
    void OpenWindow() { Window->Open(Tags(TAG_Player_Move), Tags(TAG_Player_Move_QiDrain)); }

    FEngineTestFixture Game;
    ADeflectTestEnemy* Enemy = nullptr;
    UDeflectWindowComponent* Window = nullptr;
};
} // namespace

IMPLEMENT_CLASS(ADeflectTestEnemy, "/Script/ProductionTests") {}

TEST_F(DeflectWindowTest, TheFirstAcceptedNormalOrHeavyHitIsDeflectedOrParried)
{
    struct Case
    {
        const char* Name;
        DamageProperty Damage;
        bool bTaken;
        EDamageResolve Resolve;
    };
    const Case Cases[] = {
        {"child of an accepted tag", Hit(TAG_Player_Move_LATK), true, EDamageResolve::Deflected},
        {"parry tag", Hit(TAG_Player_Move_QiDrain, EAttackType::Heavy), true, EDamageResolve::Parried},
        {"unblockable", Hit(TAG_Player_Move_LATK, EAttackType::Unblock), false, EDamageResolve::Hit},
        {"grab", Hit(TAG_Player_Move_QiDrain, EAttackType::Grab), false, EDamageResolve::Hit},
        {"not accepted", Hit(TAG_Developer_Attack_Cmd), false, EDamageResolve::Hit},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Opening again clears the used mark. Without it the parry case would be refused, because
        // the deflect case before it has already used the window.
        OpenWindow();
        EDamageResolve Resolve = EDamageResolve::Hit;
        EXPECT_EQ(Window->TryResolveHit(C.Damage, Resolve), C.bTaken);
        EXPECT_EQ(Resolve, C.Resolve);
        EXPECT_EQ(Window->IsWindowUsed(), C.bTaken);
        if (C.bTaken)
        {
            // The same damage was taken a moment ago, so the refusal can only come from the window
            // being used up.
            EDamageResolve Second = EDamageResolve::Hit;
            EXPECT_FALSE(Window->TryResolveHit(C.Damage, Second)) << "a window takes one hit";
            EXPECT_EQ(Second, EDamageResolve::Hit);
        }
    }
}

TEST_F(DeflectWindowTest, OpeningAcceptsTheParryTagsAndClosingOrThePoolForgetsThem)
{
    // The qi-drain tag is passed as a parry tag only, so finding it among the accepted tags shows
    // that Open adds it there. The exact match keeps a parent tag from passing the check.
    Window->Open(Tags(TAG_Player_Move_LATK), Tags(TAG_Player_Move_QiDrain));
    EXPECT_TRUE(Window->GetAcceptedTags().HasTagExact(TAG_Player_Move_QiDrain));
    EXPECT_TRUE(Window->GetParryTags().HasTagExact(TAG_Player_Move_QiDrain));
    // The merge goes one way: an accepted tag does not become a parry tag.
    EXPECT_FALSE(Window->GetParryTags().HasTagExact(TAG_Player_Move_LATK));

    Window->Close();
    EDamageResolve Resolve = EDamageResolve::Hit;
    EXPECT_FALSE(Window->IsWindowOpen());
    EXPECT_TRUE(Window->GetAcceptedTags().IsEmpty());
    EXPECT_FALSE(Window->TryResolveHit(Hit(TAG_Player_Move_LATK), Resolve));

    OpenWindow();
    // The window is opened again first, since Close has already emptied it and the pool event
    // would otherwise have nothing to clear.
    Enemy->OnPoolEndEventDelegate.Broadcast();
    EXPECT_FALSE(Window->IsWindowOpen());
    EXPECT_TRUE(Window->GetParryTags().IsEmpty());
}
