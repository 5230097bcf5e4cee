/*
 * Checks how settings objects take their values from configuration, write them back, name their
 * place in the project settings and follow console variables. Two macros stamp out settings
 * classes with the same fields. A test writes ini text to an in-memory disk, loads it into the
 * global configuration and then asks for the class default object, in that order, because the
 * object reads its values when it is first made. The fixture's disk and the global configuration
 * are the state a test works on, and TearDown unloads the configuration so that the next test does
 * not see it.
 */
#include "Settings/DeveloperSettings.h"
#include "HAL/IConsoleManager.h"
#include "Settings/DeveloperSettingsBackedByCVars.h"

#include "Logging/LogCapture.h"
#include "Math/Vector.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// Settings of the game configuration. Each test class is used by one test only, because a class
// default object loads its configuration once, when it is first made.
#define DECLARE_TEST_SETTINGS(TClass)                                                                        \
    class TClass : public UDeveloperSettings                                                                 \
    {                                                                                                        \
        DECLARE_CLASS(TClass, UDeveloperSettings)                                                            \
    public:                                                                                                  \
        float FailsafeTime = 120.0f;                                                                         \
        int32 TokenAmount = 1;                                                                               \
        bool bEnableCheats = false;                                                                          \
        FString VersionLabel = TEXT("Quillfort");                                                            \
        TArray<FName> SlotNames;                                                                             \
        FVector MouseLocation = FVector(0.5, 0.5, 0.0);                                                      \
        int32 NotConfig = 7;                                                                                 \
    };

// The flags are optional: __VA_OPT__ puts in the comma only when flags are given, so
// IMPLEMENT_TEST_SETTINGS(UUnflaggedSettings) passes just the class and the package. NotConfig is
// reflected without CPF_Config, which lets a test give it an ini value and see that the value is
// not taken.
#define IMPLEMENT_TEST_SETTINGS(TClass, ...)                                                                 \
    IMPLEMENT_CLASS(TClass, "/Script/EngineTests" __VA_OPT__(, ) __VA_ARGS__)                                \
    {                                                                                                        \
        Class.ConfigName(TEXT("Game"));                                                                      \
        REFLECT_PROPERTY(Class, FailsafeTime, CPF_Config);                                                   \
        REFLECT_PROPERTY(Class, TokenAmount, CPF_Config);                                                    \
        REFLECT_PROPERTY(Class, bEnableCheats, CPF_Config);                                                  \
        REFLECT_PROPERTY(Class, VersionLabel, CPF_Config);                                                   \
        REFLECT_PROPERTY(Class, SlotNames, CPF_Config);                                                      \
        REFLECT_PROPERTY(Class, MouseLocation, CPF_Config);                                                  \
        REFLECT_PROPERTY(Class, NotConfig);                                                                  \
    }

// These classes have the same fields and differ in name and flags. The ini section drops the
// leading U: UOverriddenSettings reads [/Script/EngineTests.OverriddenSettings].
// UUnflaggedSettings is given no class flags at all.
DECLARE_TEST_SETTINGS(UOverriddenSettings)
IMPLEMENT_TEST_SETTINGS(UOverriddenSettings, CLASS_Config | CLASS_DefaultConfig)
DECLARE_TEST_SETTINGS(UUnflaggedSettings)
IMPLEMENT_TEST_SETTINGS(UUnflaggedSettings)
DECLARE_TEST_SETTINGS(USavedSettings)
IMPLEMENT_TEST_SETTINGS(USavedSettings, CLASS_Config | CLASS_DefaultConfig)
DECLARE_TEST_SETTINGS(UNamingSettings)
IMPLEMENT_TEST_SETTINGS(UNamingSettings, CLASS_Config | CLASS_DefaultConfig)

// Settings shown under a section name of their own, in the engine configuration.
class UPluginSettings : public UDeveloperSettings
{
    DECLARE_CLASS(UPluginSettings, UDeveloperSettings)
public:
    // Names set here take the place of the ones a class gets by default. UNamingSettings sets none
    // and is found under "Game" and "NamingSettings".
    UPluginSettings()
    {
        CategoryName = TEXT("Plugins");
        SectionName = TEXT("UpscalerSwitcher_Settings");
    }
};
IMPLEMENT_CLASS(UPluginSettings, "/Script/EngineTests", CLASS_Config | CLASS_DefaultConfig)
{
    // No property is reflected, since this class is asked for its names and nothing else. The
    // configuration name differs from the category name, so a test can tell the two apart.
    Class.ConfigName(TEXT("Engine"));
}

namespace
{
// A project folder on an in-memory disk with the given game configuration.
class FDeveloperSettingsTest : public ::testing::Test
{
protected:
    // The root must be set before a configuration is loaded, because the paths the tests use lie
    // under /Project/. With the saved folder cleared, the save test finds its file in
    // /Project/Saved/Config.
    void SetUp() override
    {
        FPaths::SetRoot(TEXT("/Project/"));
        FPaths::SetSavedDir(FString());
    }
    // Runs before the members are destroyed, so the in-memory disk is still in place while the
    // configuration is unloaded.
    void TearDown() override
    {
        GConfig->UnloadConfig(GGameIni);
        FPaths::SetRoot(FString());
    }

    // Call this before the first GetDefault of the class under test, or its object is made without
    // these values. The assertions leave this helper and not the calling test, so a test goes on
    // after a failure here.
    void WriteDefaultGameIni(const FString& Text)
    {
        ASSERT_TRUE(FileSystem.SaveStringToFile(Text, TEXT("/Project/Config/DefaultGame.ini")));
        ASSERT_TRUE(GConfig->LoadConfig(GGameIni));
    }

    // Declared before Scope, which refers to it: members are destroyed in reverse order, so the
    // scope ends while the disk still exists.
    FMemoryFileSystem FileSystem;
    FScopedFileSystem Scope{FileSystem};
};

// Holds one line per kind of value, along with two that must have no effect: TokenAmount is not a
// number, and NotConfig is a field without the config flag. The two +SlotNames lines add one entry
// each to the array.
constexpr const char* OverrideIni = R"ini(
[/Script/EngineTests.OverriddenSettings]
FailsafeTime=30.5
bEnableCheats=True
VersionLabel="Test build"
+SlotNames=SaveSlot1
+SlotNames=SaveSlot2
MouseLocation=(X=0.25,Y=0.75,Z=0)
TokenAmount=many
NotConfig=99
)ini";

TEST_F(FDeveloperSettingsTest, IniValuesOverrideCodeDefaults)
{
    WriteDefaultGameIni(OverrideIni);
    // The capture has to start before the object is made, because the message about TokenAmount is
    // logged while the values are read.
    FScopedLogCapture Capture;

    const UOverriddenSettings* Settings = GetDefault<UOverriddenSettings>();

    EXPECT_FLOAT_EQ(Settings->FailsafeTime, 30.5f);
    EXPECT_TRUE(Settings->bEnableCheats);
    EXPECT_STREQ(*Settings->VersionLabel, "Test build");
    EXPECT_EQ(Settings->SlotNames, (TArray<FName>{FName("SaveSlot1"), FName("SaveSlot2")}));
    EXPECT_EQ(Settings->MouseLocation, FVector(0.25, 0.75, 0.0));
    EXPECT_EQ(Settings->TokenAmount, 1) << "a malformed value keeps the code default";
    EXPECT_TRUE(Capture.Contains("TokenAmount")) << *Capture.Text();
    EXPECT_EQ(Settings->NotConfig, 7) << "only config properties are read";
    // Both accessors hand out the same object, so a change made through the mutable one is seen by
    // readers of the other.
    EXPECT_EQ(GetMutableDefault<UOverriddenSettings>(), Settings);
}

TEST_F(FDeveloperSettingsTest, ASettingsClassWithoutTheConfigFlagStillTakesItsOverrides)
{
    WriteDefaultGameIni(TEXT("[/Script/EngineTests.UnflaggedSettings]\nFailsafeTime=5\n"));

    // FailsafeTime comes from the section although the class has no CLASS_Config. TokenAmount is
    // not in the section and keeps the 1 from the code.
    const UUnflaggedSettings* Settings = GetDefault<UUnflaggedSettings>();

    EXPECT_FLOAT_EQ(Settings->FailsafeTime, 5.0f);
    EXPECT_EQ(Settings->TokenAmount, 1);
}

TEST_F(FDeveloperSettingsTest, TryUpdateDefaultConfigFileWritesTheSavedOverride)
{
    WriteDefaultGameIni(TEXT("[/Script/EngineTests.SavedSettings]\nTokenAmount=3\n"));
    USavedSettings* Settings = GetMutableDefault<USavedSettings>();
    // The 3 stands in the project file and the code default is 1, so this shows that the file was
    // read before anything is saved.
    ASSERT_EQ(Settings->TokenAmount, 3);
    Settings->FailsafeTime = 12.0f;
    Settings->SlotNames = {FName("A"), FName("B")};

    ASSERT_TRUE(Settings->TryUpdateDefaultConfigFile());

    FString Saved;
    // The override goes to the saved folder, while DefaultGame.ini must stay as the test wrote it.
    // Both files are read back from the disk to tell the two apart.
    ASSERT_TRUE(FileSystem.LoadFileToString(Saved, TEXT("/Project/Saved/Config/Game.ini")));
    EXPECT_TRUE(Saved.Contains(TEXT("[/Script/EngineTests.SavedSettings]"))) << *Saved;
    EXPECT_TRUE(Saved.Contains(TEXT("FailsafeTime=12"))) << *Saved;
    FString Defaults;
    ASSERT_TRUE(FileSystem.LoadFileToString(Defaults, TEXT("/Project/Config/DefaultGame.ini")));
    EXPECT_FALSE(Defaults.Contains(TEXT("FailsafeTime"))) << "the project defaults are never written";

    // A later start reads the override back over the defaults.
    ASSERT_TRUE(GConfig->LoadConfig(GGameIni));
    // The fields are first spoiled with values that are neither saved nor defaults. Finding 12 and
    // the two names afterwards then proves that ReloadConfig read them, and not that they were
    // still there.
    Settings->FailsafeTime = 0.0f;
    Settings->SlotNames.Empty();
    Settings->ReloadConfig();
    EXPECT_FLOAT_EQ(Settings->FailsafeTime, 12.0f);
    EXPECT_EQ(Settings->SlotNames, (TArray<FName>{FName("A"), FName("B")}));
    EXPECT_EQ(Settings->TokenAmount, 3);
}

TEST_F(FDeveloperSettingsTest, TryUpdateDefaultConfigFileReportsAFailedWrite)
{
    WriteDefaultGameIni(FString());
    // Set after WriteDefaultGameIni, which has to write to the same disk itself. From here on a
    // write fails, so the save must return false and log why.
    FileSystem.FailOperationsOfKind(EFileOp::Write);
    FScopedLogCapture Capture;
    EXPECT_FALSE(GetMutableDefault<USavedSettings>()->TryUpdateDefaultConfigFile());
    EXPECT_TRUE(Capture.Contains("Could not write the settings"));
}

TEST_F(FDeveloperSettingsTest, SettingsNameTheirProjectSettingsPlace)
{
    // This class sets no names of its own. The category equals the configuration name, the section
    // is the class name without its U, and the ini section adds the package in front.
    const UNamingSettings* Game = GetDefault<UNamingSettings>();
    EXPECT_EQ(Game->GetContainerName(), FName("Project"));
    EXPECT_EQ(Game->GetCategoryName(), FName("Game"));
    EXPECT_EQ(Game->GetSectionName(), FName("NamingSettings"));
    EXPECT_EQ(Game->GetConfigName(), FName("Game"));
    EXPECT_STREQ(*Game->GetConfigSectionName(), "/Script/EngineTests.NamingSettings");

    const UPluginSettings* Plugin = GetDefault<UPluginSettings>();
    EXPECT_EQ(Plugin->GetCategoryName(), FName("Plugins"));
    EXPECT_EQ(Plugin->GetSectionName(), FName("UpscalerSwitcher_Settings"));
    EXPECT_EQ(Plugin->GetConfigName(), FName("Engine"));
}
} // namespace

// Settings whose field follows a console variable.
class UBackedSettings : public UDeveloperSettingsBackedByCVars
{
    DECLARE_CLASS(UBackedSettings, UDeveloperSettingsBackedByCVars)
public:
    // Runs when the default object is made. The third call names a field that the class does not
    // have, and the test expects the two real pairs to work in spite of it. The field names must
    // match the reflected properties below.
    UBackedSettings()
    {
        BackPropertyWithConsoleVariable(TEXT("bDrawShapes"), TEXT("test.Backed.DrawShapes"));
        BackPropertyWithConsoleVariable(TEXT("Spacing"), TEXT("test.Backed.Spacing"));
        BackPropertyWithConsoleVariable(TEXT("NoSuchField"), TEXT("test.Backed.Spacing"));
    }
    bool bDrawShapes = false;
    float Spacing = 2.0f;
};
IMPLEMENT_CLASS(UBackedSettings, "/Script/EngineTests", CLASS_Config | CLASS_DefaultConfig)
{
    Class.ConfigName(TEXT("Game"));
    REFLECT_PROPERTY(Class, bDrawShapes, CPF_Config);
    REFLECT_PROPERTY(Class, Spacing, CPF_Config);
}

TEST_F(FDeveloperSettingsTest, BackedFieldsSetTheirVariablesAndFollowThem)
{
    // The default object is made once per process: the variables live as long, and the test puts
    // them back to the configured values, so that it holds when repeated.
    static TAutoConsoleVariable<bool> DrawShapes(TEXT("test.Backed.DrawShapes"), false, TEXT("Test"));
    // The variable starts at 1, the field at 2 and the ini says 4.5. Since the three differ,
    // reading 4.5 from the variable shows that the configured value reached it.
    static TAutoConsoleVariable<float> Spacing(TEXT("test.Backed.Spacing"), 1.0f, TEXT("Test"));
    WriteDefaultGameIni(TEXT("[/Script/EngineTests.BackedSettings]\nbDrawShapes=True\nSpacing=4.5\n"));
    // Making the object runs the constructor, which ties fields to variables by name. The
    // variables are therefore registered above, before this first request.
    const UBackedSettings* Settings = GetDefault<UBackedSettings>();
    ASSERT_TRUE(Settings->bDrawShapes);
    EXPECT_TRUE(DrawShapes.GetValueOnGameThread()) << "the configured value is set on the variable";
    EXPECT_FLOAT_EQ(Spacing.GetValueOnGameThread(), 4.5f);

    // Nothing touches the settings object here: the text "0" is set on the variable alone, and the
    // field has to change with it.
    DrawShapes->Set(TEXT("0"), ECVF_SetByConsole);
    Spacing->Set(TEXT("7.25"), ECVF_SetByConsole);
    EXPECT_FALSE(Settings->bDrawShapes) << "the field follows its variable";
    EXPECT_FLOAT_EQ(Settings->Spacing, 7.25f);
    DrawShapes->Set(TEXT("1"), ECVF_SetByConsole);
    Spacing->Set(TEXT("4.5"), ECVF_SetByConsole);
    EXPECT_TRUE(Settings->bDrawShapes);
}
