/*
 * Checks that an asset read from JSON puts actor values and components onto a character while it
 * spawns, and that bad input ends in a readable reason. A test passes JSON through Read, which
 * refuses malformed shapes, then hands the asset to Spawn, which applies it in the pre-spawn hook.
 * Both write to the same error string, so a null result from Read is what tells a refused read
 * from a failed apply. The last test compares overlaps with a trigger box to see whether a
 * collision preset took effect.
 */
#include "Feature/GameCore/ActorDefaultsDataAsset.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/TriggerBox.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "Serialization/PropertyJson.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// GoogleTest builds a new fixture for each TEST_F, so a test starts with its own Game and an empty
// Garbage list. A fatal failure in SetUp skips the test body, while TearDown still runs.
class ActorDefaultsDataAssetTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }
    void TearDown() override
    {
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }
    // Gives the asset when the JSON is accepted and null when it is refused, with the reason in
    // OutError. The asset joins Garbage before parsing, so one that fails to parse is released
    // too.
    UActorDefaultsDataAsset* Read(const FString& Json, FString& OutError)
    {
        UActorDefaultsDataAsset* Asset = NewObject<UActorDefaultsDataAsset>();
        Garbage.Add(Asset);
        return FPropertyJson::JsonStringToObject(Json, Asset, &OutError) ? Asset : nullptr;
    }
    // A character spawned with the asset applied before its components register.
    ACharacter* Spawn(const UActorDefaultsDataAsset& Asset, FString& OutError)
    {
        FActorSpawnParameters Params;
        // The hook runs inside SpawnActor, so Asset and OutError outlive the references captured
        // here. The lambda does nothing about a failed apply except leave its reason in OutError,
        // so callers check the character and the error separately.
        Params.CustomPreSpawnInitalization = [&Asset, &OutError](AActor* Actor)
        { Asset.ApplyTo(*Actor, OutError); };
        const FVector Location(0.0, 0.0, 200.0);
        return Cast<ACharacter>(
            Game.World()->SpawnActor(ACharacter::StaticClass(), &Location, nullptr, Params));
    }

    FEngineTestFixture Game;
    TArray<UObject*> Garbage;
};

TEST_F(ActorDefaultsDataAssetTest, AddsComponentsEditsExistingOnesAndSetsTheActorsValues)
{
    FString Error;
    // The two component entries take different paths. Nothing is called Reach yet, so a sphere is
    // created; CharacterMesh0 is the mesh ACharacter already makes, so that entry changes it
    // instead of adding a second one.
    const UActorDefaultsDataAsset* Asset = Read(TEXT(R"({
        "ActorProperties": {"Tags": ["Arena"]},
        "Components": [
          {"Class": "/Script/Engine.SphereComponent", "Name": "Reach",
           "Properties": {"SphereRadius": 70, "RelativeLocation": {"X": 110, "Y": 0, "Z": 0}}},
          {"Class": "/Script/Engine.SkeletalMeshComponent", "Name": "CharacterMesh0",
           "Properties": {"RelativeLocation": {"X": 0, "Y": 0, "Z": -90}}}]})"),
                                                Error);
    ASSERT_NE(Asset, nullptr) << *Error;
    ACharacter* Character = Spawn(*Asset, Error);
    ASSERT_NE(Character, nullptr);
    EXPECT_TRUE(Error.IsEmpty()) << *Error;
    EXPECT_TRUE(Character->Tags.Contains(FName(TEXT("Arena"))));
    const USphereComponent* Reach = Character->FindComponentByName<USphereComponent>(FName(TEXT("Reach")));
    ASSERT_NE(Reach, nullptr);
    EXPECT_TRUE(Reach->IsRegistered());
    EXPECT_FLOAT_EQ(Reach->GetUnscaledSphereRadius(), 70.0f);
    EXPECT_EQ(Reach->GetAttachParent(), Character->GetRootComponent());
    // The character stands at X 0 and the sphere's relative X is 110, so its world X is 0 + 110 =
    // 110.
    EXPECT_NEAR(Reach->GetComponentLocation().X, 110.0, 1e-3) << "attached to the root at spawn";
    EXPECT_EQ(Character->GetMesh()->GetRelativeLocation(), FVector(0.0, 0.0, -90.0))
        << "an entry named like an existing component edits it";
    Character->Destroy();
}

TEST_F(ActorDefaultsDataAssetTest, RefusesMalformedDefaultsWithTheReason)
{
    struct Case
    {
        const TCHAR* Json;
        const TCHAR* Reason;
    };
    // Each entry breaks a rule that can be judged without an actor, so the read itself must refuse
    // it. They run from the top-level value types inward to names, classes and single properties.
    const Case Cases[] = {
        {TEXT(R"({"ActorProperties": [1]})"), TEXT("\"ActorProperties\" must be an object")},
        {TEXT(R"({"Components": {}})"), TEXT("\"Components\" must be an array")},
        {TEXT(R"({"Components": [{"Name": "A"}]})"), TEXT("needs a \"Class\" and a \"Name\"")},
        {TEXT(R"({"Components": [{"Class": "/Script/Engine.Actor", "Name": "A"}]})"),
         TEXT("not a concrete component class")},
        {TEXT(R"({"Components": [{"Class": "/Script/Engine.SphereComponent", "Name": "A"},
                                 {"Class": "/Script/Engine.SphereComponent", "Name": "A"}]})"),
         TEXT("two components are called A")},
        {TEXT(
             R"({"Components": [{"Class": "/Script/Engine.SphereComponent", "Name": "A", "Properties": 3}]})"),
         TEXT("must be an object")},
        {TEXT(R"({"Components": [{"Class": "/Script/Engine.SphereComponent", "Name": "A",
                                  "Properties": {"CollisionProfileName": 5}}]})"),
         TEXT("the collision preset of A must be a name")},
    };
    for (const Case& C : Cases)
    {
        // A new string per case keeps a reason left by an earlier case from satisfying this one.
        FString Error;
        EXPECT_EQ(Read(C.Json, Error), nullptr) << C.Json;
        EXPECT_TRUE(Error.Contains(C.Reason)) << C.Json << " -> " << *Error;
    }
}

TEST_F(ActorDefaultsDataAssetTest, ValuesThatDoNotFitFailTheApplyWithTheReason)
{
    struct Case
    {
        const TCHAR* Json;
        const TCHAR* Reason;
    };
    // These assets are well formed and must be read; the conflict appears once there is an actor
    // to apply them to. The first asks for a sphere under the name of the character's skeletal
    // mesh, the others give a property a value it cannot take. Infinity is written as a string
    // because JSON has no literal for it.
    const Case Cases[] = {
        {TEXT(R"({"Components": [{"Class": "/Script/Engine.SphereComponent", "Name": "CharacterMesh0"}]})"),
         TEXT("is a SkeletalMeshComponent, not a SphereComponent")},
        {TEXT(R"({"Components": [{"Class": "/Script/Engine.SphereComponent", "Name": "A",
                                  "Properties": {"SphereRadius": "wide"}}]})"),
         TEXT("component A")},
        {TEXT(R"({"Components": [{"Class": "/Script/Engine.SphereComponent", "Name": "Reach",
                                  "Properties": {"RelativeLocation": {"X": "Infinity", "Y": 0, "Z": 0}}}]})"),
         TEXT("component Reach: RelativeLocation.X: \"Infinity\" is not a finite number")},
        {TEXT(R"({"ActorProperties": {"Tags": 5}})"), TEXT("actor values")},
        {TEXT(R"({"ActorProperties": {"CustomTimeDilation": "-Infinity"}})"),
         TEXT("actor values: CustomTimeDilation: \"-Infinity\" is not a finite number")},
    };
    for (const Case& C : Cases)
    {
        FString Error;
        const UActorDefaultsDataAsset* Asset = Read(C.Json, Error);
        ASSERT_NE(Asset, nullptr) << C.Json << " -> " << *Error;
        // The spawn must succeed although the apply fails, so there is still a character to
        // destroy after the check.
        ACharacter* Character = Spawn(*Asset, Error);
        ASSERT_NE(Character, nullptr) << C.Json;
        EXPECT_TRUE(Error.Contains(C.Reason)) << C.Json << " -> " << *Error;
        Character->Destroy();
    }
}

// A preset named by content is applied, not only recorded: the component gets the preset's object
// type, responses and enabled state (a sword's reach sphere with "IgnoreAllCollision" overlaps
// nothing), on a component the asset makes and on one the actor already has.
TEST_F(ActorDefaultsDataAssetTest, ANamedCollisionPresetGivesTheComponentThePresetsSettings)
{
    // The box is centred where the reach sphere will be: the character at (0, 0, 200) plus the
    // relative offset (110, 0, 0) gives (110, 0, 200).
    const FVector Location(110.0, 0.0, 200.0);
    ATriggerBox* Box = Cast<ATriggerBox>(Game.World()->SpawnActor(ATriggerBox::StaticClass(), &Location));
    ASSERT_NE(Box, nullptr);
    FString Error;
    const UActorDefaultsDataAsset* Asset = Read(TEXT(R"({"Components": [
          {"Class": "/Script/Engine.SphereComponent", "Name": "Reach",
           "Properties": {"SphereRadius": 70, "RelativeLocation": {"X": 110, "Y": 0, "Z": 0},
                          "CollisionProfileName": "IgnoreAllCollision"}},
          {"Class": "/Script/Engine.SphereComponent", "Name": "Plain",
           "Properties": {"SphereRadius": 70, "RelativeLocation": {"X": 110, "Y": 0, "Z": 0}}},
          {"Class": "/Script/Engine.SphereComponent", "Name": "Tweaked",
           "Properties": {"CollisionProfileName": "Custom"}},
          {"Class": "/Script/Engine.CapsuleComponent", "Name": "CollisionCylinder",
           "Properties": {"CollisionProfileName": "CharacterCollision"}}]})"),
                                                Error);
    ASSERT_NE(Asset, nullptr) << *Error;
    ACharacter* Character = Spawn(*Asset, Error);
    ASSERT_NE(Character, nullptr);
    EXPECT_TRUE(Error.IsEmpty()) << *Error;
    const ECollisionChannel CharacterType = ECC_GameTraceChannel5;

    const USphereComponent* Reach = Character->FindComponentByName<USphereComponent>(FName(TEXT("Reach")));
    ASSERT_NE(Reach, nullptr);
    EXPECT_EQ(Reach->GetCollisionProfileName(), FName(TEXT("IgnoreAllCollision")));
    EXPECT_EQ(Reach->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
    EXPECT_EQ(Reach->GetCollisionResponseToChannel(ECC_Pawn), ECR_Ignore);
    EXPECT_EQ(Reach->GetCollisionResponseToChannel(CharacterType), ECR_Ignore);
    EXPECT_FALSE(Reach->IsOverlappingActor(Box)) << "the reach sphere sits inside the box but collides with nothing";

    const USphereComponent* Plain = Character->FindComponentByName<USphereComponent>(FName(TEXT("Plain")));
    ASSERT_NE(Plain, nullptr);
    EXPECT_EQ(Plain->GetCollisionProfileName(), UCollisionProfile::BlockAllDynamic_ProfileName)
        << "without a name the class's own preset stays";
    // This is the control for Reach: radius and position are equal and only the authored preset
    // differs, so the missing overlap above cannot come from the box or the placement.
    EXPECT_TRUE(Plain->IsOverlappingActor(Box)) << "the same sphere with the class's preset overlaps the box";

    const USphereComponent* Tweaked = Character->FindComponentByName<USphereComponent>(FName(TEXT("Tweaked")));
    ASSERT_NE(Tweaked, nullptr);
    // The engine uses the name Custom for collision settings that follow no preset, so it must
    // neither raise an error nor change the enabled state or object type.
    EXPECT_EQ(Tweaked->GetCollisionEnabled(), ECollisionEnabled::QueryAndPhysics)
        << "\"Custom\" names no preset: the settings stay as the class made them";
    EXPECT_EQ(Tweaked->GetCollisionObjectType(), ECC_WorldDynamic);

    const UCapsuleComponent* Capsule = Character->GetCapsuleComponent();
    EXPECT_EQ(Capsule->GetCollisionProfileName(), FName(TEXT("CharacterCollision")));
    EXPECT_EQ(Capsule->GetCollisionObjectType(), CharacterType) << "an existing component takes the preset too";
    EXPECT_EQ(Capsule->GetCollisionResponseToChannel(ECC_GameTraceChannel1), ECR_Block);
    EXPECT_EQ(Capsule->GetCollisionResponseToChannel(ECC_Camera), ECR_Ignore);
    Character->Destroy();
    Box->Destroy();
}
} // namespace
