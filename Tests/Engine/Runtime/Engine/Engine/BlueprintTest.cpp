/*
 * Writes blueprint class files as JSON into the content folder, loads them through the asset
 * system and checks the classes and actors that result. The fixture gives each test its own folder
 * with a walker class and a runner class derived from it; the tests then load by class path, by
 * soft pointer, by asset registry or through a map. One shared helper checks the walker's values,
 * so spawned, deferred, derived and map-placed actors are held to the same defaults.
 */
#include "../EngineTestTypes.h"

#include "Animation/AnimInstance.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/Blueprint.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "UObject/AssetRegistry.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// A walker defined in content: tags, movement and capsule values, the mesh's anim class, and
// three values that do not fit.
constexpr const TCHAR* WalkerClassFile = TEXT(R"({"Class": "/Script/Engine.Blueprint", "Properties": {
    "ParentClass": "/Script/Engine.Character",
    "Defaults": {
        "Tags": ["Walker"],
        "Speeed": 3,
        "InitialLifeSpan": "long",
        "CharacterMovement": {"Properties": {"MaxWalkSpeed": 300, "GravityScale": "heavy", "bUseRVOAvoidance": true}},
        "CapsuleComponent": {"Properties": {"CapsuleRadius": 50}},
        "Mesh": {"Class": "/Script/Engine.SkeletalMeshComponent", "Name": "CharacterMesh0",
                 "Properties": {"AnimClass": "/Script/Engine.AnimInstance"}}}}})");

// A content class of the content class: a faster walker (%s: the walker's folder).
constexpr const TCHAR* RunnerClassFile = TEXT(R"({"Class": "/Script/Engine.Blueprint", "Properties": {
    "ParentClass": "/Game/%s/BP_Walker.BP_Walker_C",
    "Defaults": {"CharacterMovement": {"Properties": {"MaxWalkSpeed": 450}}}}})");

// Game is declared first, so the engine is up before a test writes or loads content and goes down
// after Folder is destroyed.
class FBlueprintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        // Classes stay made for the process: each test loads its own copies of the files.
        static int32 NumFolders = 0;
        // The counter is static and raised before use, giving ClassTest1, ClassTest2 and so on. A
        // reused folder name would find the class an earlier test had loaded under the same path.
        Folder = FString::Printf(TEXT("ClassTest%d"), ++NumFolders);
        WriteContent(Folder + TEXT("/BP_Walker.json"), WalkerClassFile);
        // The runner names its parent by full path, so the folder has to be formatted in; the
        // walker's text has no placeholder and is written as it is.
        WriteContent(Folder + TEXT("/BP_Runner.json"), *FString::Printf(RunnerClassFile, *Folder));
    }

    // Takes the part after the folder, object name included: in ClassTest1, BP_Walker.BP_Walker_C
    // becomes /Game/ClassTest1/BP_Walker.BP_Walker_C. The suffix _C picks the generated class, and
    // the name without it the blueprint asset.
    FString ContentPath(const TCHAR* Asset) const
    {
        return FString::Printf(TEXT("/Game/%s/%s"), *Folder, Asset);
    }

    // The path is relative to the project's content folder, which asset paths call /Game/. The
    // return type must be void because ASSERT_TRUE returns from the function it stands in.
    static void WriteContent(const FString& RelativePath, const TCHAR* Text)
    {
        ASSERT_TRUE(IFileSystem::Get().SaveStringToFile(Text, FPaths::ProjectContentDir() + RelativePath));
    }

    // Only the walking speed is a parameter, since it is the one value the runner overrides. The
    // other checks cover both the defaults that were applied and those that had to be skipped.
    static void ExpectWalkerValues(ACharacter* Character, float MaxWalkSpeed)
    {
        ASSERT_NE(Character, nullptr);
        EXPECT_TRUE(Character->Tags.Contains(FName(TEXT("Walker"))));
        EXPECT_FLOAT_EQ(Character->GetCharacterMovement()->MaxWalkSpeed, MaxWalkSpeed);
        EXPECT_TRUE(Character->GetCharacterMovement()->bUseRVOAvoidance);
        // The file gives the text "heavy" for this number, so the native 1.0 has to survive, while
        // MaxWalkSpeed and bUseRVOAvoidance from the same block still apply.
        EXPECT_FLOAT_EQ(Character->GetCharacterMovement()->GravityScale, 1.0f) << "the skipped value stays";
        EXPECT_FLOAT_EQ(Character->GetCapsuleComponent()->GetUnscaledCapsuleRadius(), 50.0f);
        EXPECT_EQ(Character->GetMesh()->AnimClass, UAnimInstance::StaticClass());
        // The text "long" is no number either, so the life span stays at 0.
        EXPECT_EQ(Character->InitialLifeSpan, 0.0f);
    }

    FEngineTestFixture Game;
    FString Folder;
};
} // namespace

TEST_F(FBlueprintTest, AClassFromContentSpawnsActorsThatCarryItsDefaults)
{
    const FString WalkerClassPath = ContentPath(TEXT("BP_Walker.BP_Walker_C"));
    UClass* Class = LoadClass<ACharacter>(nullptr, *WalkerClassPath);
    ASSERT_NE(Class, nullptr);
    EXPECT_TRUE(Class->IsChildOf(ACharacter::StaticClass()));
    // The class must report the very path it was loaded by, or a later lookup by that path would
    // miss it.
    EXPECT_EQ(Class->GetPathName(), WalkerClassPath);

    ACharacter* Spawned = Cast<ACharacter>(Game.World()->SpawnActor(Class, nullptr, FActorSpawnParameters()));
    ExpectWalkerValues(Spawned, 300.0f);
    // A UID other than 0 shows that bUseRVOAvoidance was already set when the movement component
    // registered for avoidance; a default applied after that would leave the flag true and the UID
    // at 0.
    EXPECT_NE(Spawned->GetCharacterMovement()->GetRVOAvoidanceUID(), 0)
        << "its movement avoids from the start";

    // Deferred spawning splits construction from FinishSpawning, so the defaults are checked on
    // this second route as well.
    ACharacter* Deferred =
        Game.World()->SpawnActorDeferred<ACharacter>(Class, FTransform(FVector(500, 0, 0)));
    ASSERT_NE(Deferred, nullptr);
    Deferred->FinishSpawning(FTransform(FVector(500, 0, 0)));
    ExpectWalkerValues(Deferred, 300.0f);
    EXPECT_NE(Deferred->GetCharacterMovement(), Spawned->GetCharacterMovement()) << "components of its own";

    // Loading the runner by soft path also has to resolve its parent, the walker class. It states
    // only the speed of 450; the tag, the capsule radius of 50 and the anim class must come down
    // from the walker.
    UClass* Runner = TSoftClassPtr<ACharacter>(FSoftObjectPath(ContentPath(TEXT("BP_Runner.BP_Runner_C"))))
                         .LoadSynchronous();
    ASSERT_NE(Runner, nullptr);
    EXPECT_TRUE(Runner->IsChildOf(Class));
    ExpectWalkerValues(Cast<ACharacter>(Game.World()->SpawnActor(Runner, nullptr, FActorSpawnParameters())),
                       450.0f);
}

// Loads the blueprint asset rather than its class, because the list of skipped defaults is kept on
// the asset. A bad default does not fail the load: GeneratedClass still exists.
TEST_F(FBlueprintTest, ADefaultThatDoesNotFitIsLoggedWithItsNameAndSkipped)
{
    UBlueprint* Blueprint = LoadObject<UBlueprint>(nullptr, *ContentPath(TEXT("BP_Walker.BP_Walker")));
    ASSERT_NE(Blueprint, nullptr);
    ASSERT_NE(Blueprint->GeneratedClass, nullptr);
    // The order is by name, not that of the file, where Speeed comes before the other two. A value
    // inside a component carries the component's name and a dot in front.
    const TArray<FString> Expected = {TEXT("CharacterMovement.GravityScale"), TEXT("InitialLifeSpan"),
                                      TEXT("Speeed")};
    ASSERT_EQ(Blueprint->SkippedDefaults.Num(), Expected.Num())
        << *FString::Join(Blueprint->SkippedDefaults, "; ");
    for (int32 Index = 0; Index < Expected.Num(); ++Index)
    {
        // An entry starts with the property's path and a colon, so the check is on the prefix and
        // leaves the wording of the reason open.
        EXPECT_TRUE(
            Blueprint->SkippedDefaults[Index].StartsWith((Expected[Index] + TEXT(": ")).ToStdString()))
            << *Blueprint->SkippedDefaults[Index];
        EXPECT_TRUE(Game.Log().Contains(
            FString::Printf(TEXT("BP_Walker: the default %s was skipped"), *Expected[Index])))
            << *Game.Log().Text();
    }
    EXPECT_TRUE(Game.Log().Contains(TEXT("Character has no such property"))) << *Game.Log().Text();
}

// Each case breaks one rule: no parent, a parent that does not exist, defaults that are a list,
// and a class that names itself as parent, which must end in an error instead of loading itself
// without end.
TEST_F(FBlueprintTest, BadClassFilesLoadNothingAndSayWhy)
{
    struct FCase
    {
        const TCHAR* Name;
        const TCHAR* Text;
        const TCHAR* Reason;
    };
    const FCase Cases[] = {
        {TEXT("BP_NoParent"),
         TEXT(R"({"Class": "/Script/Engine.Blueprint", "Properties": {"Defaults": {}}})"),
         TEXT("needs a \"ParentClass\"")},
        {TEXT("BP_UnknownParent"),
         TEXT(
             R"({"Class": "/Script/Engine.Blueprint", "Properties": {"ParentClass": "/Script/Engine.Nothing"}})"),
         TEXT("no class /Script/Engine.Nothing")},
        {TEXT("BP_ListDefaults"),
         TEXT(
             R"({"Class": "/Script/Engine.Blueprint", "Properties": {"ParentClass": "/Script/Engine.Actor", "Defaults": [1]}})"),
         TEXT("\"Defaults\" must be an object")},
        {TEXT("BP_OwnParent"),
         TEXT(
             R"({"Class": "/Script/Engine.Blueprint", "Properties": {"ParentClass": "/Game/{Folder}/BP_OwnParent.BP_OwnParent_C"}})"),
         TEXT("BP_OwnParent_C")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Only the last case contains {Folder}; the replacement leaves the other texts unchanged.
        // A marker is used in place of a format specifier because the texts are table entries
        // shared by one loop.
        WriteContent(FString::Printf(TEXT("%s/%s.json"), *Folder, Case.Name),
                     *FString(Case.Text).Replace(TEXT("{Folder}"), *Folder));
        const FString ClassPath = ContentPath(*FString::Printf(TEXT("%s.%s_C"), Case.Name, Case.Name));
        FString Error;
        EXPECT_EQ(FAssetRegistry::Get().LoadAsset(FSoftObjectPath(ClassPath), &Error), nullptr);
        EXPECT_TRUE(Error.Contains(Case.Reason)) << *Error;
        // A failed load must not leave a half-made class behind that a later lookup by path would
        // find.
        EXPECT_EQ(FindObject<UClass>(nullptr, *ClassPath), nullptr);
    }
}

// Covers the route from map text to actor: the description is parsed, registered under its package
// name and then travelled to.
TEST_F(FBlueprintTest, MapsPlaceActorsOfContentClasses)
{
    FMapDescription Map;
    FString Error;
    ASSERT_TRUE(FMapDescriptionLoader::LoadFromString(FString::Printf(TEXT(R"({"Actors": [
            {"Class": "/Game/%s/BP_Walker.BP_Walker_C", "Name": "PlacedWalker", "Location": [0, 0, 100],
             "Properties": {"Tags": ["Walker", "Placed"]}}]})"),
                                                                      *Folder),
                                                      TEXT("/Game/Maps/WalkerMap"), Map, Error))
        << *Error;
    // The map has to be registered before TravelTo can find it by name, and stays so for the scope
    // of this object. Map has been moved from and is not used again.
    FScopedTestMap Registered(MoveTemp(Map));
    ASSERT_TRUE(Game.TravelTo(TEXT("/Game/Maps/WalkerMap")));
    ACharacter* Placed = nullptr;
    for (TActorIterator<ACharacter> It(Game.World()); It; ++It)
    {
        // Picks the actor by name and keeps the last match, so other characters in the world do
        // not disturb the result.
        Placed = It->GetName() == TEXT("PlacedWalker") ? *It : Placed;
    }
    ExpectWalkerValues(Placed, 300.0f);
    EXPECT_TRUE(Placed->Tags.Contains(FName(TEXT("Placed")))) << "the map's values come after the class's";
}
