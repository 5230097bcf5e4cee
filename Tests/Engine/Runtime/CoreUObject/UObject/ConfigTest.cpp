/*
 * Checks how objects fill their properties from configuration text. Each class registers some
 * properties with CPF_Config and is tied to the "Game" configuration; its section is headed by its
 * class path without the U prefix. SetUp loads the text before a test makes objects, LoadConfig or
 * the making of a default object then reads the section, and TearDown unloads it again.
 */
#include "TestTypes.h"

#include "Logging/LogCapture.h"
#include "Misc/ConfigCacheIni.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
class UTestSettings : public UObject
{
    DECLARE_CLASS(UTestSettings, UObject)

    float Timeout = 120.0f;
    TArray<FName> SlotNames;
    FTestInner Layout;
    ETestMode StartMode = ETestMode::Idle;
    // Registered without CPF_Config, so the NotConfig=99 in the text must not reach it.
    int32 NotConfig = 1;
};

class UTestDerivedSettings : public UTestSettings
{
    DECLARE_CLASS(UTestDerivedSettings, UTestSettings)

    FString Title = TEXT("default");
};

// Its default object is first made inside a test, after the configuration is set.
class UTestLateSettings : public UObject
{
    DECLARE_CLASS(UTestLateSettings, UObject)

    int32 Level = 1;
};
} // namespace

IMPLEMENT_CLASS(UTestSettings, "/Script/CoreUObjectTests", CLASS_Config | CLASS_DefaultConfig)
{
    // Has to match the name the fixture loads its text under, or the section is not found.
    Class.ConfigName(TEXT("Game"));
    REFLECT_PROPERTY(Class, Timeout, CPF_Config);
    REFLECT_PROPERTY(Class, SlotNames, CPF_Config);
    REFLECT_PROPERTY(Class, Layout, CPF_Config);
    REFLECT_PROPERTY(Class, StartMode, CPF_Config);
    REFLECT_PROPERTY(Class, NotConfig);
}

// Sets neither the config flag nor a config name, yet LoadConfig works on it: both come from
// UTestSettings.
IMPLEMENT_CLASS(UTestDerivedSettings, "/Script/CoreUObjectTests")
{
    REFLECT_PROPERTY(Class, Title, CPF_Config);
}

IMPLEMENT_CLASS(UTestLateSettings, "/Script/CoreUObjectTests", CLASS_Config)
{
    Class.ConfigName(TEXT("Game"));
    REFLECT_PROPERTY(Class, Level, CPF_Config);
}

namespace
{
class ObjectConfig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A leading + adds one element to an array, so SlotNames gets Slot1 and then Slot2. The
        // struct is written as nested Name=Value pairs in parentheses.
        GConfig->LoadConfigFromString(TEXT("Game"), TEXT(R"([/Script/CoreUObjectTests.TestSettings]
Timeout=30.5
+SlotNames=Slot1
+SlotNames=Slot2
Layout=(Label="from ini",Position=(X=7,Y=8,Z=9))
StartMode=Running
NotConfig=99

[/Script/CoreUObjectTests.TestDerivedSettings]
Timeout=45
Title="Derived Title"
+SlotNames=Only

[/Script/CoreUObjectTests.TestLateSettings]
Level=12
)"));
    }
    void TearDown() override
    {
        GConfig->UnloadConfig(TEXT("Game"));
        CollectGarbage();
    }
};
} // namespace

TEST_F(ObjectConfig, LoadConfigReadsEveryConfigPropertyOfTheClassSection)
{
    UTestSettings* Settings = NewObject<UTestSettings>();
    // Called by hand so that the result does not depend on whether the class's default object was
    // made before or after SetUp.
    Settings->LoadConfig();
    EXPECT_FLOAT_EQ(Settings->Timeout, 30.5f);
    EXPECT_EQ(Settings->SlotNames, (TArray<FName>{TEXT("Slot1"), TEXT("Slot2")}));
    EXPECT_EQ(Settings->Layout.Label, FString(TEXT("from ini")));
    EXPECT_EQ(Settings->Layout.Position, FVector(7.0, 8.0, 9.0));
    EXPECT_EQ(Settings->StartMode, ETestMode::Running);
    EXPECT_EQ(Settings->NotConfig, 1); // not a config property
    Settings->MarkAsGarbage();
}

TEST_F(ObjectConfig, SubclassReadsItsBaseSectionThenItsOwn)
{
    UTestDerivedSettings* Settings = NewObject<UTestDerivedSettings>();
    Settings->LoadConfig();
    // The base section gives 30.5 first, then the class's own section overrides it with 45.
    EXPECT_FLOAT_EQ(Settings->Timeout, 45.0f);
    EXPECT_EQ(Settings->Title, FString(TEXT("Derived Title")));
    // The own section replaces the inherited array as a whole: the result is Only, not Slot1,
    // Slot2, Only. Layout is absent from that section, so the base section's value stays.
    EXPECT_EQ(Settings->SlotNames, TArray<FName>{TEXT("Only")});
    EXPECT_EQ(Settings->Layout.Label, FString(TEXT("from ini")));
    Settings->MarkAsGarbage();
}

TEST_F(ObjectConfig, DefaultObjectOfAConfigClassLoadsWhenMadeAndNewObjectsCopyIt)
{
    // Level is 1 in code and 12 in the text. This works only if no earlier code has made this
    // default object, as it reads the configuration while being made. The instance below gets 12
    // by copying, without calling LoadConfig.
    EXPECT_EQ(GetDefault<UTestLateSettings>()->Level, 12);
    UTestLateSettings* Instance = NewObject<UTestLateSettings>();
    EXPECT_EQ(Instance->Level, 12);
    Instance->MarkAsGarbage();
}

TEST_F(ObjectConfig, MalformedValuesKeepTheDefaultAndWarn)
{
    // Takes the place of the text from SetUp, so Slot1 and Slot2 are gone as well.
    GConfig->LoadConfigFromString(TEXT("Game"), TEXT(R"([/Script/CoreUObjectTests.TestSettings]
Timeout=soon
StartMode=Flying
Layout=(Label="x"
+SlotNames=Good
)"));
    FScopedLogCapture Capture;
    UTestSettings* Settings = NewObject<UTestSettings>();
    // Puts known values in place first, since the new object may have copied configured ones from
    // its default object.
    Settings->Timeout = 120.0f;
    Settings->StartMode = ETestMode::Idle;
    Settings->Layout = FTestInner();
    Settings->LoadConfig();
    EXPECT_FLOAT_EQ(Settings->Timeout, 120.0f);
    EXPECT_EQ(Settings->StartMode, ETestMode::Idle);
    // Label="x" can be read, but the closing parenthesis is missing, so the struct is refused
    // whole instead of being half filled.
    EXPECT_EQ(Settings->Layout.Label, FString(TEXT("inner")));
    // Bad values before it do not stop the remaining properties from loading.
    EXPECT_EQ(Settings->SlotNames, TArray<FName>{TEXT("Good")});
    // At least one warning each for Timeout, StartMode and Layout.
    EXPECT_GE(Capture.Count(TEXT("LogConfig: Warning")), 3);
    Settings->MarkAsGarbage();
}
