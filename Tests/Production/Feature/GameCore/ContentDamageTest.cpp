// Damaged content is refused, or warned about, when it loads, and the message names the file and
// the field: numbers that are not finite (each would go on to break play without a word) and input
// contexts that give the player no keys.
#include "Logging/LogCapture.h"
#include "Misc/FileSystem.h"
#include "UObject/AssetRegistry.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
class ContentDamage : public ::testing::Test
{
protected:
    // Marks what the test loaded as garbage before collecting, so the test's assets do not stay
    // behind for the next one.
    void TearDown() override
    {
        for (UObject* Object : Loaded)
        {
            Object->MarkAsGarbage();
        }
        CollectGarbage();
    }

    // Writes Content/Test/Damage/<Name>.json and loads it: null (and OutError) when refused.
    UObject* Load(const TCHAR* Name, const TCHAR* Json, FString& OutError)
    {
        // The name serves twice. For "SK_Sword" the text is saved as Test/Damage/SK_Sword.json
        // under the content directory and then asked for as /Game/Test/Damage/SK_Sword.SK_Sword.
        // Both paths must go on naming the same file, or the load finds nothing.
        const FString File = FileOf(Name);
        EXPECT_TRUE(Files.SaveStringToFile(Json, File));
        UObject* Object = FAssetRegistry::Get().LoadAsset(
            FSoftObjectPath(FString::Printf(TEXT("/Game/Test/Damage/%s.%s"), Name, Name)), &OutError);
        // A refused asset is null and is not kept, because TearDown calls MarkAsGarbage on each
        // entry.
        if (Object)
        {
            Loaded.Add(Object);
        }
        return Object;
    }
    static FString FileOf(const TCHAR* Name)
    {
        return FAssetRegistry::Get().GetContentDir() / FString::Printf(TEXT("Test/Damage/%s.json"), Name);
    }

    // Must stay above Installed, which is built from it: members are constructed in this order and
    // destroyed in reverse, so the files outlive their installation.
    FMemoryFileSystem Files;
    FScopedFileSystem Installed{Files};
    FScopedLogCapture Log;
    TArray<UObject*> Loaded;
};
} // namespace

TEST_F(ContentDamage, NumbersThatAreNotFiniteAreRefusedWithTheFileAndTheField)
{
    struct FCase
    {
        const TCHAR* Name;
        const TCHAR* Json;
        const TCHAR* Field;
        const TCHAR* Why;
    };
    // JSON has no literal for infinity, so the bad numbers are written as strings. The two cases
    // also cover two ways to name a place: a table row by its name, an array element by its index.
    const FCase Cases[] = {
        {TEXT("DT_Damage"), TEXT(R"({"Class": "/Script/Engine.DataTable", "Properties": {
                   "RowStruct": "/Script/Production.PresetDamageDataTable",
                   "Rows": [{"Name": "LightAttack", "DamageTag": "DamageCalculation.Player.LATK",
                             "DamageCalculation": {"bOverrideAttackDamage": true,
                                                   "AttackDamageOverrideAmount": "-Infinity"}}]}})"),
         TEXT("row \"LightAttack\": DamageCalculation.AttackDamageOverrideAmount"),
         TEXT("\"-Infinity\" is not a finite number")},
        {TEXT("SK_Sword"), TEXT(R"({"Class": "/Script/Engine.SkeletalMesh", "Properties": {
                   "Sockets": [{"SocketName": "SwordTip", "BoneName": "Root",
                                "RelativeTransform": {"Translation": {"X": "Infinity", "Y": 0, "Z": 0}}}]}})"),
         TEXT("Sockets.[0].RelativeTransform.Translation.X"), TEXT("\"Infinity\" is not a finite number")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FString Error;
        EXPECT_EQ(Load(Case.Name, Case.Json, Error), nullptr);
        // The file must open the message, while the field and the reason may follow at any point
        // but must stand together, joined by ": ". For SK_Sword that part reads
        // Sockets.[0].RelativeTransform.Translation.X: "Infinity" is not a finite number.
        EXPECT_TRUE(Error.StartsWith((FileOf(Case.Name) + TEXT(": ")).View())) << *Error;
        EXPECT_TRUE(Error.Contains((FString(Case.Field) + TEXT(": ") + Case.Why).View())) << *Error;
    }
}

TEST_F(ContentDamage, AnInputContextThatGivesNoKeysLoadsWithAWarning)
{
    struct FCase
    {
        const TCHAR* Name;
        const TCHAR* Json;
        const TCHAR* Warning;
    };
    const FCase Cases[] = {
        {TEXT("IMC_Empty"), TEXT(R"({"Class": "/Script/EnhancedInput.InputMappingContext"})"),
         TEXT("/Game/Test/Damage/IMC_Empty.IMC_Empty has no key mappings: none of its keys do anything")},
        {TEXT("DA_InputContext_Empty"), TEXT(R"({"Class": "/Script/Production.InputContextDataAsset"})"),
         TEXT("Input context /Game/Test/Damage/DA_InputContext_Empty.DA_InputContext_Empty names no mapping "
              "context")},
    };
    // The log is not cleared between the cases. Each expected warning holds its own asset's path,
    // so a line from the first case cannot satisfy the second.
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FString Error;
        // Unlike a number that is not finite, a missing mapping does not refuse the asset: the
        // object must come back, and only the log tells of the problem.
        EXPECT_NE(Load(Case.Name, Case.Json, Error), nullptr) << *Error;
        EXPECT_TRUE(Log.Contains(Case.Warning)) << *Log.Text();
    }
}
