/*
 * Checks where a material parameter gets its value: from an override in a dynamic instance, from
 * the parent's default, or from the instance of a parameter collection that belongs to a world.
 * The fixture makes one base material, on which the dynamic instances, mesh slots and post-process
 * blendables of the tests are built. Their objects are created under the test's game or its
 * actors, so they belong to the game that TearDown ends.
 */
#include "Components/PostProcessComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Materials/MaterialParameterCollection.h"
#include "Materials/MaterialParameterCollectionInstance.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
class FMaterialsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Game = MakeUnique<FEngineTestFixture>();
        ASSERT_TRUE(Game->IsReady());
        Base = NewObject<UMaterial>(Game->GameInstance(), FName(TEXT("M_Enemy")));
        // These two values are the defaults an instance falls back to when it has no override.
        Base->ScalarParameters.Add(TEXT("Dissolve"), 0.0f);
        Base->VectorParameters.Add(TEXT("Tint"), FLinearColor::White);
    }
    // Ends the game before the fixture object itself goes. Base was created under that game and
    // must not be used after this.
    void TearDown() override { Game.Reset(); }

    TUniquePtr<FEngineTestFixture> Game;
    UMaterial* Base = nullptr;
};

TEST_F(FMaterialsTest, DynamicInstancesOverrideTheirParentsAndFallBackToDefaults)
{
    UMaterialInstanceDynamic* Flash = UMaterialInstanceDynamic::Create(Base, Game->GameInstance());
    ASSERT_NE(Flash, nullptr);
    EXPECT_EQ(Flash->GetMaterial(), Base);
    Flash->SetScalarParameterValue(TEXT("Dissolve"), 0.7f);
    UTexture2D* Icon = NewObject<UTexture2D>(Game->GameInstance());
    // The base material declares no Icon, yet the instance stores the texture and returns it: an
    // override does not need a default behind it.
    Flash->SetTextureParameterValue(TEXT("Icon"), Icon);
    EXPECT_FLOAT_EQ(Flash->K2_GetScalarParameterValue(TEXT("Dissolve")), 0.7f);
    EXPECT_EQ(Flash->K2_GetVectorParameterValue(TEXT("Tint")), FLinearColor::White);
    EXPECT_EQ(Flash->K2_GetTextureParameterValue(TEXT("Icon")), Icon);
    // The 5 is a marker: a failed lookup must return false and leave the caller's value untouched.
    float Unknown = 5.0f;
    EXPECT_FALSE(Flash->GetScalarParameterValue(TEXT("Missing"), Unknown));
    EXPECT_FLOAT_EQ(Unknown, 5.0f);
    // Only the overrides go, so Dissolve falls from 0.7 back to the base material's 0.
    Flash->ClearParameterValues();
    EXPECT_FLOAT_EQ(Flash->K2_GetScalarParameterValue(TEXT("Dissolve")), 0.0f);
    EXPECT_EQ(UMaterialInstanceDynamic::Create(nullptr, Game->GameInstance()), nullptr);
}

TEST_F(FMaterialsTest, MeshSlotsHoldMaterialsAndOneDynamicInstanceEach)
{
    AActor* Actor = Game->World()->SpawnActor<AActor>();
    UStaticMeshComponent* Mesh = NewObject<UStaticMeshComponent>(Actor, FName(TEXT("Mesh")));
    // The names alone give the mesh two slots, and a name's position is its index: "Blade"
    // addresses slot 1 while slot 0 stays empty.
    Mesh->MaterialSlotNames = {TEXT("Body"), TEXT("Blade")};
    Mesh->SetMaterialByName(TEXT("Blade"), Base);
    EXPECT_EQ(Mesh->GetNumMaterials(), 2);
    EXPECT_EQ(Mesh->GetMaterial(0), nullptr);
    EXPECT_EQ(Mesh->GetMaterial(1), Base);
    // An empty slot has no material that could serve as parent, so no instance is made.
    EXPECT_EQ(Mesh->CreateDynamicMaterialInstance(0), nullptr);
    UMaterialInstanceDynamic* Blade = Mesh->CreateDynamicMaterialInstance(1);
    ASSERT_NE(Blade, nullptr);
    // The slot already holds a dynamic instance, which is handed back. Wrapping it in a new one
    // would leave callers setting values on different objects.
    EXPECT_EQ(Mesh->CreateDynamicMaterialInstance(1), Blade);
    EXPECT_EQ(Mesh->GetMaterial(1), Blade);
    // Reaches the instance in slot 1 and passes over the empty slot 0.
    Mesh->SetScalarParameterValueOnMaterials(TEXT("Dissolve"), 0.4f);
    EXPECT_FLOAT_EQ(Blade->K2_GetScalarParameterValue(TEXT("Dissolve")), 0.4f);
    // A negative index is ignored, whereas index 3 lies beyond the named slots and grows the list
    // to 3 + 1 = 4.
    Mesh->SetMaterial(-1, Base);
    Mesh->SetMaterial(3, Base);
    EXPECT_EQ(Mesh->GetNumMaterials(), 4);
}

TEST_F(FMaterialsTest, ParameterCollectionsHaveOneInstancePerWorldAndOnlyDeclaredParameters)
{
    UMaterialParameterCollection* Wind = NewObject<UMaterialParameterCollection>(Game->GameInstance());
    // Only names declared in the collection can be set or read on its instance, so "Gust" is
    // refused below in both directions.
    Wind->ScalarParameters.Add(TEXT("Strength"), 1.0f);
    UMaterialParameterCollectionInstance* Instance =
        UMaterialParameterCollectionInstance::GetForWorld(Game->World(), Wind);
    ASSERT_NE(Instance, nullptr);
    // Asking again must give the same object, because everything in a world has to see the same
    // values.
    EXPECT_EQ(UMaterialParameterCollectionInstance::GetForWorld(Game->World(), Wind), Instance);
    float Value = 0.0f;
    EXPECT_TRUE(Instance->GetScalarParameterValue(TEXT("Strength"), Value));
    EXPECT_FLOAT_EQ(Value, 1.0f);
    EXPECT_TRUE(Instance->SetScalarParameterValue(TEXT("Strength"), 3.0f));
    EXPECT_FALSE(Instance->SetScalarParameterValue(TEXT("Gust"), 3.0f));
    EXPECT_TRUE(Instance->GetScalarParameterValue(TEXT("Strength"), Value));
    EXPECT_FLOAT_EQ(Value, 3.0f);
    EXPECT_FALSE(Instance->GetScalarParameterValue(TEXT("Gust"), Value));
}

TEST_F(FMaterialsTest, PostProcessBlendablesAreAddedUpdatedAndRemoved)
{
    AActor* Actor = Game->World()->SpawnActor<AActor>();
    UPostProcessComponent* PostProcess = NewObject<UPostProcessComponent>(Actor);
    UMaterialInstanceDynamic* Vignette = UMaterialInstanceDynamic::Create(Base, Actor);
    PostProcess->AddOrUpdateBlendable(Vignette, 0.25f);
    // Adding the same material again replaces its weight: one entry at 0.75, neither two entries
    // nor a sum of 1.0.
    PostProcess->AddOrUpdateBlendable(Vignette, 0.75f);
    EXPECT_EQ(PostProcess->Settings.WeightedBlendables.Array.Num(), 1);
    EXPECT_FLOAT_EQ(PostProcess->Settings.GetBlendableWeight(Vignette), 0.75f);
    PostProcess->Settings.RemoveBlendable(Vignette);
    // -1 means not in the list, which a weight of 0 could not express, since a listed material may
    // have that weight.
    EXPECT_FLOAT_EQ(PostProcess->Settings.GetBlendableWeight(Vignette), -1.0f);
}
} // namespace
