/*
 * Checks an instanced mesh component built with NewObject and never registered here. The first
 * test follows collision responses from the component into the per-instance bodies. The second
 * sends one instance through world space and back while the component moves, then tries bad
 * indices and clearing.
 */
#include "Components/InstancedStaticMeshComponent.h"

#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

TEST(InstancedStaticMeshComponent, EachInstanceBodyStartsWithTheComponentsResponsesAndKeepsItsOwn)
{
    UInstancedStaticMeshComponent* Instanced = NewObject<UInstancedStaticMeshComponent>();
    // Set before any instance exists, so a body reports Overlap only if adding the instance hands
    // it the component's response.
    Instanced->SetCollisionResponseToChannel(ECC_Visibility, ECR_Overlap);
    EXPECT_EQ(Instanced->AddInstance(FTransform(FVector(100.0, 0.0, 0.0))), 0);
    EXPECT_EQ(Instanced->AddInstance(FTransform(FVector(200.0, 0.0, 0.0))), 1);
    ASSERT_EQ(Instanced->GetInstanceCount(), 2);
    ASSERT_EQ(Instanced->InstanceBodies.Num(), 2);
    EXPECT_EQ(Instanced->InstanceBodies[1].GetResponseToChannel(ECC_Visibility), ECR_Overlap);
    EXPECT_EQ(Instanced->InstanceBodies[1].GetResponseToChannel(ECC_Camera), ECR_Block);

    // Changing body 0 must reach neither its sibling nor the component, which both still block the
    // camera channel.
    Instanced->InstanceBodies[0].SetResponseToChannel(ECC_Camera, ECR_Ignore);
    EXPECT_EQ(Instanced->InstanceBodies[1].GetResponseToChannel(ECC_Camera), ECR_Block);
    EXPECT_EQ(Instanced->GetCollisionResponseToChannel(ECC_Camera), ECR_Block);
}

TEST(InstancedStaticMeshComponent, WorldSpaceTransformsGoThroughTheComponentsTransform)
{
    UInstancedStaticMeshComponent* Instanced = NewObject<UInstancedStaticMeshComponent>();
    Instanced->SetWorldTransform(
        FTransform(FRotator(0.0, 90.0, 0.0), FVector(100.0, 0.0, 0.0), FVector(2.0)));
    const FTransform World(FRotator(0.0, 0.0, 30.0), FVector(100.0, 50.0, 0.0), FVector(0.2));
    ASSERT_EQ(Instanced->AddInstance(World, true), 0);
    FTransform Relative;
    ASSERT_TRUE(Instanced->GetInstanceTransform(0, Relative));
    // The offset from the component is (0, 50, 0); undoing the 90 degree yaw gives (50, 0, 0), and
    // dividing by the scale of 2 gives 25.
    EXPECT_TRUE(Relative.GetLocation().Equals(FVector(25.0, 0.0, 0.0), 1e-9));
    EXPECT_TRUE(Relative.GetScale3D().Equals(FVector(0.1), 1e-9));
    FTransform Back;
    ASSERT_TRUE(Instanced->GetInstanceTransform(0, Back, true));
    EXPECT_TRUE(Back.Equals(World, 1e-9));

    // The instances move with the component.
    Instanced->SetWorldLocation(FVector(0.0, 0.0, 10.0));
    ASSERT_TRUE(Instanced->GetInstanceTransform(0, Back, true));
    EXPECT_TRUE(Back.GetLocation().Equals(FVector(0.0, 50.0, 10.0), 1e-9));

    EXPECT_TRUE(Instanced->UpdateInstanceTransform(0, FTransform(FVector(0.0, 0.0, 30.0)), true));
    ASSERT_TRUE(Instanced->GetInstanceTransform(0, Back, true));
    EXPECT_TRUE(Back.GetLocation().Equals(FVector(0.0, 0.0, 30.0), 1e-9));
    // With one instance, index 1 is just past the end and -1 is below the start; both are refused
    // by returning false.
    EXPECT_FALSE(Instanced->UpdateInstanceTransform(1, FTransform::Identity));
    EXPECT_FALSE(Instanced->GetInstanceTransform(-1, Back));

    Instanced->ClearInstances();
    EXPECT_EQ(Instanced->GetInstanceCount(), 0);
    EXPECT_TRUE(Instanced->InstanceBodies.IsEmpty());
    EXPECT_EQ(Instanced->InstancingRandomSeed, 0);
}
