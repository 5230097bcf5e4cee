/*
 * Checks how the user settings are loaded, changed, applied and saved. The settings object, the
 * config cache, the monitors and the performance indices are shared by the whole process, so the
 * fixture puts a memory file system and two monitors in place and undoes its changes afterwards. A
 * test changes the object that GetGameUserSettings returns, then applies or saves it, and looks
 * for the effect in the object itself, the display metrics or the scalability state.
 */
#include "GameUserSettings/GameUserSettings.h"

#include "Display/DisplayMetrics.h"
#include "Logging/LogCapture.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

namespace
{
FMonitorInfo MakeMonitor(const TCHAR* Id, bool bPrimary)
{
    FMonitorInfo Monitor;
    Monitor.Name = Id;
    Monitor.ID = Id;
    Monitor.NativeWidth = 1920;
    Monitor.NativeHeight = 1080;
    Monitor.bIsPrimary = bPrimary;
    return Monitor;
}

// The engine's user settings over a saved folder in memory, made anew for each test.
class GameUserSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PreviousSaved = FPaths::ProjectSavedDir();
        // Comes before Reset, so that the next load looks in the memory folder.
        FPaths::SetSavedDir(TEXT("/Saved/"));
        Reset();
        FDisplayMetrics::SetMonitors({MakeMonitor(TEXT("M0"), true), MakeMonitor(TEXT("M1"), false)});
    }
    void TearDown() override
    {
        Reset();
        FDisplayMetrics::ResetMonitors();
        Scalability::SetMachinePerfIndices(Scalability::FBenchmarkPerfIndices());
        // Drops the class name that a test may have written to the engine config; Reset unloads
        // only the user settings file.
        GConfig->UnloadConfig(GEngineIni);
        FPaths::SetSavedDir(PreviousSaved);
    }
    // Both the object and its cached config have to go: with either left, the next
    // GetGameUserSettings could answer from memory instead of the file.
    static void Reset()
    {
        UGameUserSettings::ResetGameUserSettings();
        GConfig->UnloadConfig(GGameUserSettingsIni);
    }

    FMemoryFileSystem FileSystem;
    // Declared after FileSystem and so destroyed before it; the memory files outlive their use.
    FScopedFileSystem Scoped{FileSystem};
    FString PreviousSaved;
};
} // namespace

TEST_F(GameUserSettingsTest, BenchmarkProposesAndApplyTakesTheProposal)
{
    // These indices lead to level 1, which differs from the initial level 3, so a proposal and an
    // applied level can be told apart.
    Scalability::SetMachinePerfIndices({300.0f, 300.0f});
    UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings();
    ASSERT_NE(Settings, nullptr);
    EXPECT_EQ(Settings->GetOverallScalabilityLevel(), 3);

    Settings->RunHardwareBenchmark(25, 0.1f, 0.1f);
    EXPECT_TRUE(Settings->HasBenchmarkResults());
    // The benchmark only stores its proposal; the level changes with the apply call, which also
    // saves once.
    EXPECT_EQ(Settings->GetOverallScalabilityLevel(), 3);
    Settings->ApplyHardwareBenchmarkResults();
    EXPECT_EQ(Settings->GetOverallScalabilityLevel(), 1);
    EXPECT_EQ(Scalability::GetAppliedQualityLevels().TextureQuality, 1);
    EXPECT_EQ(Settings->GetNumSaves(), 1);
}

TEST_F(GameUserSettingsTest, ApplyWithoutABenchmarkDoesNothing)
{
    UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings();
    // With no proposal stored, the call neither changes a level nor saves.
    Settings->ApplyHardwareBenchmarkResults();
    EXPECT_EQ(Settings->GetNumSaves(), 0);
    EXPECT_EQ(Settings->GetOverallScalabilityLevel(), 3);
}

TEST_F(GameUserSettingsTest, SavedSettingsComeBackInTheNextObject)
{
    UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings();
    Settings->SetTextureQuality(0);
    // 7 is above the highest level and comes back as 4.
    Settings->SetFoliageQuality(7);
    Settings->EnableHDRDisplayOutput(true, 800);
    Settings->SetPreferredMonitor(TEXT("M1"), 1);
    Settings->SaveSettings();
    UGameUserSettings::ResetGameUserSettings();
    GConfig->UnloadConfig(GGameUserSettingsIni);

    const UGameUserSettings* Loaded = UGameUserSettings::GetGameUserSettings();
    // A different address shows that a new object was loaded. Settings is only compared here, not
    // read.
    ASSERT_NE(Loaded, Settings);
    EXPECT_EQ(Loaded->GetTextureQuality(), 0);
    EXPECT_EQ(Loaded->GetFoliageQuality(), 4);
    EXPECT_TRUE(Loaded->IsHDREnabled());
    EXPECT_EQ(Loaded->GetCurrentHDRDisplayNits(), 800);
    EXPECT_EQ(Loaded->GetPreferredMonitorId(), FString(TEXT("M1")));
    EXPECT_EQ(Loaded->GetPreferredMonitorIndex(), 1);
}

TEST_F(GameUserSettingsTest, HDRAndMonitorTakeEffectOnlyWhenApplied)
{
    UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings();
    Settings->EnableHDRDisplayOutput(true, 10);
    Settings->SetPreferredMonitor(TEXT("M1"), 1);
    // The setters only note the request: the output is unchanged and the window is still on
    // monitor 0.
    EXPECT_FALSE(Settings->IsHDROutputApplied());
    EXPECT_EQ(FDisplayMetrics::GetGameWindowMonitorIndex(), 0);

    Settings->ApplySettings(false);
    EXPECT_TRUE(Settings->IsHDROutputApplied());
    EXPECT_EQ(Settings->GetRequestedMonitorIndex(), 1);
    EXPECT_EQ(FDisplayMetrics::GetGameWindowMonitorIndex(), 1);

    // The same request again does not move a window that was moved away.
    FDisplayMetrics::SetGameWindowMonitorIndex(0);
    Settings->ApplySettings(false);
    EXPECT_EQ(FDisplayMetrics::GetGameWindowMonitorIndex(), 0);
    // An explicit resolution change moves the window even though the requested monitor is the same
    // as before.
    Settings->RequestResolutionChange();
    EXPECT_EQ(FDisplayMetrics::GetGameWindowMonitorIndex(), 1);

    Settings->EnableHDRDisplayOutput(false, 0);
    Settings->ApplySettings(false);
    EXPECT_FALSE(Settings->IsHDROutputApplied());
    // Switching HDR off brings the reported nits to 0.
    EXPECT_EQ(Settings->GetCurrentHDRDisplayNits(), 0);
}

TEST_F(GameUserSettingsTest, UnknownConfiguredClassFallsBackToTheEngineClass)
{
    // Has to be set before the first GetGameUserSettings, which picks the class when it creates
    // the object.
    GConfig->SetString(TEXT("/Script/Engine.Engine"), TEXT("GameUserSettingsClassName"),
                       TEXT("/Script/Nowhere.NoSuchSettings"), GEngineIni);
    FScopedLogCapture Log;
    const UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings();
    ASSERT_NE(Settings, nullptr);
    EXPECT_EQ(Settings->GetClass(), UGameUserSettings::StaticClass());
    // The fallback is not silent: the log names the class that was not found.
    EXPECT_TRUE(Log.Contains(TEXT("NoSuchSettings")));
}
