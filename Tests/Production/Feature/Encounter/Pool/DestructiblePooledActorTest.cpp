#include "Feature/Encounter/Pool/DestructiblePooledActor.h"

#include "Engine/World.h"
#include "GeometryCollection/GeometryCollectionComponent.h"
#include "PoolFunctionLibrary.h"
#include "SharedObjectPool.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// A breakable prop as content makes one: its body blocks pawns only as an overlap, on its own
// object type, with a weaker break propagation than the engine's default.
class ATestDestructible : public ADestructiblePooledActor
{
    DECLARE_CLASS(ATestDestructible, ADestructiblePooledActor)
public:
    ATestDestructible()
    {
        GeometryCollectionComponent->SetCollisionObjectType(ECC_Destructible);
        GeometryCollectionComponent->SetCollisionResponseToChannel(ECC_Pawn, ECR_Overlap);
        GeometryCollectionComponent->ObjectType = EObjectStateTypeEnum::Chaos_Object_Kinematic;
        GeometryCollectionComponent->DamagePropagationData.BreakDamagePropagationFactor = 0.25f;
    }
};

class DestructiblePooledActorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        AActor* PoolOwner = Game.World()->SpawnActor<AActor>();
        Pool = NewObject<USharedObjectPool>(PoolOwner);
        Pool->RegisterComponent();
        Original = NewObject<UGeometryCollection>();
        Original->NumPieces = 8;
        // The asset's own defaults differ from the body's: the reset writes the body's back.
        Original->ObjectStateType = EObjectStateTypeEnum::Chaos_Object_Dynamic;
    }

    ATestDestructible* Draw()
    {
        bool bSuccess = false;
        const FTransform Transform(FVector(100.0, 0.0, 0.0));
        AActor* Actor = UPoolFunctionLibrary::BeginDeferredSpawnFromPool(
            Game.World(), Pool, ATestDestructible::StaticClass(), FPoolSpawnOptions(), Transform,
            ESpawnActorCollisionHandlingMethod::AlwaysSpawn, nullptr, false, bSuccess);
        return Cast<ATestDestructible>(UPoolFunctionLibrary::FinishDeferredSpawnFromPool(Actor, Transform));
    }

    // Breaks the body as a hit does: pieces fly, physics on, its responses changed.
    static void Break(UGeometryCollectionComponent& Body)
    {
        Body.CrumbleActiveClusters();
        Body.SetCollisionEnabled(ECollisionEnabled::PhysicsOnly);
        Body.SetCollisionResponseToChannel(ECC_Camera, ECR_Ignore);
    }

    FEngineTestFixture Game;
    USharedObjectPool* Pool = nullptr;
    UGeometryCollection* Original = nullptr;
};
} // namespace

IMPLEMENT_CLASS(ATestDestructible, "/Script/ProductionTests") {}

TEST_F(DestructiblePooledActorTest, ABrokenActorGoesBackToItsPoolWhole)
{
    ATestDestructible* Actor = Draw();
    ASSERT_NE(Actor, nullptr);
    Actor->OriginalGeometryCollection = Original;
    UGeometryCollectionComponent* Broken = Actor->GeometryCollectionComponent;
    ASSERT_EQ(Actor->GetRootComponent(), Broken);
    EXPECT_EQ(Broken->GetName(), TEXT("UGeometryCollectionComp"));
    Broken->SetRestCollection(Original, false);
    const FCollisionResponseContainer BeginPlayResponses = Broken->GetCollisionResponseToChannels();
    Break(*Broken);
    ASSERT_TRUE(Broken->IsBroken());
    ASSERT_TRUE(Broken->IsSimulatingPhysics());

    Actor->ReturnToPool();
    UGeometryCollectionComponent* Body = Actor->GeometryCollectionComponent;
    ASSERT_NE(Body, nullptr);
    EXPECT_NE(Body, Broken) << "a fresh body";
    EXPECT_TRUE(Broken->IsBeingDestroyed());
    EXPECT_EQ(Actor->GetRootComponent(), Body);
    EXPECT_TRUE(Actor->GetActorLocation().Equals(FVector(100.0, 0.0, 0.0))) << "the body stays where it was";
    EXPECT_EQ(Body->GetRestCollection(), Original);
    EXPECT_FALSE(Body->IsBroken());
    EXPECT_FALSE(Body->IsSimulatingPhysics());
    EXPECT_EQ(Body->GetCollisionObjectType(), ECC_Destructible);
    EXPECT_EQ(Body->GetCollisionResponseToChannel(ECC_Pawn), ECR_Overlap);
    EXPECT_EQ(Body->GetCollisionResponseToChannel(ECC_Camera), BeginPlayResponses.GetResponse(ECC_Camera));
    EXPECT_EQ(Body->ObjectType, EObjectStateTypeEnum::Chaos_Object_Kinematic) << "the copy, not the asset's";
    EXPECT_FLOAT_EQ(Body->DamagePropagationData.BreakDamagePropagationFactor, 0.25f);
    EXPECT_TRUE(Body->DamagePropagationData.bEnabled);
    EXPECT_EQ(Body->GetNumPhysicsStateCreations(), 1);

    // Drawn again (the pool switches its collision back on), it is the same actor, whole.
    EXPECT_EQ(Draw(), Actor);
    EXPECT_EQ(Actor->GeometryCollectionComponent, Body);
    EXPECT_FALSE(Body->IsBroken());
    EXPECT_EQ(Body->GetCollisionEnabled(), ECollisionEnabled::QueryAndPhysics);
}

TEST_F(DestructiblePooledActorTest, WithoutAnOriginalTheBrokenBodyStaysAsItIs)
{
    ATestDestructible* Actor = Draw();
    ASSERT_NE(Actor, nullptr);
    UGeometryCollectionComponent* Body = Actor->GeometryCollectionComponent;
    Body->SetRestCollection(Original, false);
    Break(*Body);
    Actor->ResetDestruction();
    Actor->ReturnToPool();
    EXPECT_EQ(Actor->GeometryCollectionComponent, Body);
    EXPECT_TRUE(Body->IsBroken());
    EXPECT_EQ(Body->GetNumPhysicsStateCreations(), 0);
    EXPECT_EQ(Draw(), Actor);
    EXPECT_EQ(Body->GetCollisionEnabled(), ECollisionEnabled::PhysicsOnly);

    // Without a body, a reset does nothing either.
    Actor->OriginalGeometryCollection = Original;
    Actor->GeometryCollectionComponent = nullptr;
    Actor->ResetDestruction();
    EXPECT_EQ(Actor->GeometryCollectionComponent, nullptr);
}
