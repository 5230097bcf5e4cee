/*
 * Checks how a component reference resolves: which actor it looks in, and whether it returns a
 * named component or the root. One reference is changed step by step, so each expectation builds
 * on the fields set before it.
 */
#include "Engine/ComponentReference.h"
#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// An actor with a root and a second, named component; the fallback actor has a root of its own.
class FComponentReferenceTest : public ::testing::Test
{
protected:
    // Hook belongs to Other but is not its root, so a lookup by name and a lookup of the root give
    // different results. Fallback has no component of that name.
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Other = SpawnWithRoot();
        Hook = NewObject<USceneComponent>(Other, USceneComponent::StaticClass(), FName(TEXT("Hook")));
        Fallback = SpawnWithRoot();
    }

    AActor* SpawnWithRoot()
    {
        AActor* Actor = Game.World()->SpawnActor<AActor>();
        USceneComponent* Root = NewObject<USceneComponent>(Actor);
        Actor->SetRootComponent(Root);
        return Actor;
    }

    FEngineTestFixture Game;
    AActor* Other = nullptr;
    USceneComponent* Hook = nullptr;
    AActor* Fallback = nullptr;
};

TEST_F(FComponentReferenceTest, FindsTheNamedComponentElseTheRootOfItsActorElseOfTheFallback)
{
    FComponentReference Reference;
    EXPECT_EQ(Reference.GetComponent(nullptr), nullptr);
    EXPECT_EQ(Reference.GetComponent(Fallback), Fallback->GetRootComponent())
        << "no actor: the fallback's root";
    Reference.OtherActor = Other;
    EXPECT_EQ(Reference.GetComponent(Fallback), Other->GetRootComponent());
    Reference.ComponentProperty = FName(TEXT("Hook"));
    EXPECT_EQ(Reference.GetComponent(Fallback), Hook);
    // A name that matches nothing gives null, not the actor's root; the root is used only while no
    // name is set.
    Reference.ComponentProperty = FName(TEXT("Nothing"));
    EXPECT_EQ(Reference.GetComponent(Fallback), nullptr);
    // The valid name is put back first, so that the null below comes from destroying the actor.
    // The lookup then moves to Fallback, which has no Hook.
    Reference.ComponentProperty = FName(TEXT("Hook"));
    Other->Destroy();
    EXPECT_EQ(Reference.GetComponent(Fallback), nullptr) << "a destroyed actor gives way to the fallback";
}
} // namespace
