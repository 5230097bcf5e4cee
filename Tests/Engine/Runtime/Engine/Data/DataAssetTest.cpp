/*
 * Checks how primary data assets get their identity and how the id's text form is parsed. A small
 * native asset class with one reflected number serves both as an object made in code and as the
 * target of a JSON content file. The ids take their type from the native class and their name from
 * the object, and the last test covers the text form without any asset.
 */
#include "Data/DataAsset.h"

#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "UObject/AssetRegistry.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/Package.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// The id's type is this class name without its leading U, so renaming the class changes the
// strings expected below.
class UTestChaptersDataAsset : public UPrimaryDataAsset
{
    DECLARE_CLASS(UTestChaptersDataAsset, UPrimaryDataAsset)
public:
    int32 NumChapters = 0;
};
IMPLEMENT_CLASS(UTestChaptersDataAsset, "/Script/EngineTests")
{
    // Reflection is what lets the content file set NumChapters by name.
    REFLECT_PROPERTY(Class, NumChapters);
}

namespace
{
TEST(PrimaryDataAsset, IdIsTheNativeClassAndTheAssetName)
{
    UPackage* Package = CreatePackage(TEXT("/Game/Data/DA_Chapters"));
    UTestChaptersDataAsset* Asset = NewObject<UTestChaptersDataAsset>(Package, FName("DA_Chapters"));

    const FPrimaryAssetId Id = Asset->GetPrimaryAssetId();
    EXPECT_TRUE(Id.IsValid());
    EXPECT_EQ(Id.PrimaryAssetType, FPrimaryAssetType(TEXT("TestChaptersDataAsset")));
    EXPECT_EQ(Id.PrimaryAssetName, FName("DA_Chapters"));
    EXPECT_STREQ(*Id.ToString(), "TestChaptersDataAsset:DA_Chapters");

    // Content subclasses keep the type of their native parent.
    FGeneratedClassBuilder Builder(UTestChaptersDataAsset::StaticClass(), TEXT("DA_ChaptersBase_C"));
    UClass* ContentClass = Builder.Finish();
    ASSERT_NE(ContentClass, nullptr);
    // Made from the generated class, yet the id must not take DA_ChaptersBase_C as its type.
    UPrimaryDataAsset* FromContent =
        NewObject<UPrimaryDataAsset>(Package, ContentClass, FName("DA_Chapters_2"));
    EXPECT_EQ(FromContent->GetPrimaryAssetId().PrimaryAssetType,
              FPrimaryAssetType(TEXT("TestChaptersDataAsset")));

    EXPECT_FALSE(GetDefault<UTestChaptersDataAsset>()->GetPrimaryAssetId().IsValid())
        << "default objects have no id";
}

TEST(PrimaryDataAsset, ContentDataAssetsLoadWithTheirValuesAndId)
{
    FMemoryFileSystem FileSystem;
    // Must come after the file system, which has to outlive it.
    FScopedFileSystem Scope(FileSystem);
    FPaths::SetRoot(TEXT("/Project/"));
    ASSERT_TRUE(FileSystem.SaveStringToFile(
        TEXT(
            R"json({"Class": "/Script/EngineTests.TestChaptersDataAsset", "Properties": {"NumChapters": 4}})json"),
        TEXT("/Project/Content/Data/DA_Story.json")));

    const auto* Asset = LoadObject<UTestChaptersDataAsset>(nullptr, TEXT("/Game/Data/DA_Story.DA_Story"));

    ASSERT_NE(Asset, nullptr);
    EXPECT_EQ(Asset->NumChapters, 4);
    EXPECT_STREQ(*Asset->GetPrimaryAssetId().ToString(), "TestChaptersDataAsset:DA_Story");
    // Clears the registry and root, which other tests share.
    FAssetRegistry::Get().Reset();
    FPaths::SetRoot(FString());
}

TEST(PrimaryAssetId, TextFormIsTypeColonName)
{
    struct FCase
    {
        const char* Text;
        bool bValid;
    };
    // Both sides of the colon must be present for a valid id.
    const FCase Cases[] = {
        {"Map:Prologue", true}, {"Map:", false}, {":Prologue", false}, {"Prologue", false}, {"", false},
    };
    for (const FCase& Case : Cases)
    {
        const FPrimaryAssetId Id = FPrimaryAssetId::FromString(Case.Text);
        EXPECT_EQ(Id.IsValid(), Case.bValid) << Case.Text;
        // An invalid id prints as empty text, not as the input it was parsed from.
        EXPECT_STREQ(*Id.ToString(), Case.bValid ? Case.Text : "") << Case.Text;
    }
    // Constructing from text and from the two parts must give equal ids.
    EXPECT_EQ(FPrimaryAssetId(TEXT("Map:Prologue")),
              FPrimaryAssetId(FPrimaryAssetType(TEXT("Map")), FName("Prologue")));
}
} // namespace
