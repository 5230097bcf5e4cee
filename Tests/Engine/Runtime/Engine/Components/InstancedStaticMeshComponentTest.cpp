#include "Components/InstancedStaticMeshComponent.h"

#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

TEST(InstancedStaticMeshComponent, EachInstanceBodyStartsWithTheComponentsResponsesAndKeepsItsOwn)
{
    UInstancedStaticMeshComponent* Instanced = NewObject<UInstancedStaticMeshComponent>();
    Instanced->SetCollisionResponseToChannel(ECC_Visibility, ECR_Overlap);
    EXPECT_EQ(Instanced->AddInstance(FTransform(FVector(100.0, 0.0, 0.0))), 0);
    EXPECT_EQ(Instanced->AddInstance(FTransform(FVector(200.0, 0.0, 0.0))), 1);
    ASSERT_EQ(Instanced->GetInstanceCount(), 2);
    ASSERT_EQ(Instanced->InstanceBodies.Num(), 2);
    EXPECT_EQ(Instanced->InstanceBodies[1].GetResponseToChannel(ECC_Visibility), ECR_Overlap);
    EXPECT_EQ(Instanced->InstanceBodies[1].GetResponseToChannel(ECC_Camera), ECR_Block);

    Instanced->InstanceBodies[0].SetResponseToChannel(ECC_Camera, ECR_Ignore);
    EXPECT_EQ(Instanced->InstanceBodies[1].GetResponseToChannel(ECC_Camera), ECR_Block);
    EXPECT_EQ(Instanced->GetCollisionResponseToChannel(ECC_Camera), ECR_Block);
}
