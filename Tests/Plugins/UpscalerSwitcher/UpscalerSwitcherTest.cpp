/*
 * Switches between DLSS, FSR and no upscaler, then checks the outcome in two places: the live
 * console variables and the choice recorded in the game user settings. Console variables, the
 * config cache and the DLSS test switches are global, so the fixture resets them around every
 * test. The settings class is chosen through the engine ini, which has to be loaded before the
 * engine fixture is made. Several tests first set the screen percentage to 50, so that a later 100
 * proves that a choice was applied and a remaining 50 proves that none was.
 */
#include "DLSSLibrary.h"
#include "HAL/IConsoleManager.h"
#include "Misc/ConfigCacheIni.h"
#include "Settings/SettingsRegistry.h"
#include "Tests/EngineTestFixture.h"
#include "UpscalerGameInstance.h"
#include "UpscalerGameUserSettings.h"
#include "UpscalerSwitcherUtils.h"

#include <gtest/gtest.h>

namespace
{
// Name must be a registered variable. Switches read as 0.0 or 1.0.
float Variable(const TCHAR* Name)
{
    return IConsoleManager::Get().FindConsoleVariable(Name)->GetFloat();
}

// Back to the defaults, each at the priority the switch itself sets it with.
void ResetVariables()
{
    // A console variable ignores a value set at a lower priority than its last one, so a reset by
    // code could not undo what the switch had set by console.
    for (const TCHAR* Name : {TEXT("r.FidelityFX.FSR.Enabled"), TEXT("r.FidelityFX.FI.Enabled")})
    {
        IConsoleManager::Get().FindConsoleVariable(Name)->Set(0, ECVF_SetByConsole);
    }
    IConsoleManager::Get().FindConsoleVariable(TEXT("r.NGX.DLSS.Enable"))->Set(0, ECVF_SetByCode);
    IConsoleManager::Get().FindConsoleVariable(TEXT("r.FidelityFX.FSR.QualityMode"))->Set(1, ECVF_SetByCode);
    IConsoleManager::Get().FindConsoleVariable(TEXT("r.ScreenPercentage"))->Set(100.0f, ECVF_SetByCode);
}

// The engine's game user settings of a chosen class, on a memory file system.
class FUpscalerTest : public ::testing::Test
{
protected:
    void SetUp() override { UseSettingsClass(TEXT("/Script/UpscalerSwitcher.UpscalerGameUserSettings")); }
    void TearDown() override
    {
        // The engine fixture goes first, while the settings and config it was started with still
        // exist.
        Game.Reset();
        UGameUserSettings::ResetGameUserSettings();
        GConfig->UnloadConfig(GEngineIni);
        GConfig->UnloadConfig(GGameUserSettingsIni);
        // Both switches are global; left on, they would change the result of the next test.
        UDLSSLibrary::SetStuckOnForTesting(false);
        UDLSSLibrary::SetSupportedForTesting(false);
        ResetVariables();
    }

    void UseSettingsClass(const TCHAR* ClassPath)
    {
        // A test may call this again after SetUp, so the running engine and the cached settings
        // object are dropped before the new class name is loaded.
        Game.Reset();
        UGameUserSettings::ResetGameUserSettings();
        GConfig->LoadConfigFromString(
            GEngineIni,
            FString::Printf(TEXT("[/Script/Engine.Engine]\nGameUserSettingsClassName=%s\n"), ClassPath));
        // An empty file makes the settings start from their defaults.
        GConfig->LoadConfigFromString(GGameUserSettingsIni, FString());
        ResetVariables();
        Game = MakeUnique<FEngineTestFixture>();
    }

    // Looked up on each call, because UseSettingsClass replaces the object. Null when the
    // configured class is a different one.
    UUpscalerGameUserSettings* Settings() const
    {
        return UUpscalerGameUserSettings::GetUpscalerGameUserSettings();
    }

    TUniquePtr<FEngineTestFixture> Game;
};

TEST_F(FUpscalerTest, SavedNoneTurnsUpscalingOffAndRecordsNone)
{
    ASSERT_NE(Settings(), nullptr);
    Settings()->SetCurrentUpscaler(EUpscaler::None);
    // Differs from the expected 100, so the check below fails if applying "None" does nothing.
    IConsoleManager::Get().FindConsoleVariable(TEXT("r.ScreenPercentage"))->Set(50.0f, ECVF_SetByCode);
    UUpscalerSwitcherUtils::ApplySavedUpscaler();
    EXPECT_FLOAT_EQ(Variable(TEXT("r.ScreenPercentage")), 100.0f);
    EXPECT_EQ(UUpscalerSwitcherUtils::GetSavedUpscaler(), EUpscaler::None);
}

TEST_F(FUpscalerTest, DLSSOnSupportedHardwareTurnsFSROffAndRecordsTheMode)
{
    UDLSSLibrary::SetSupportedForTesting(true);
    // FSR with frame generation is on first, so the later checks show that DLSS switches both off.
    UUpscalerSwitcherUtils::ApplyFSR({EFFXFSR3QualityMode_Custom::Balanced, true}, true);
    ASSERT_TRUE(UUpscalerSwitcherUtils::GetFSREnabled());
    UUpscalerSwitcherUtils::ApplyDLSS({UDLSSMode_Custom::Performance, 50.0f, true}, true);
    EXPECT_TRUE(UUpscalerSwitcherUtils::GetDLSSEnabled());
    EXPECT_FALSE(UUpscalerSwitcherUtils::GetFSREnabled());
    EXPECT_FLOAT_EQ(Variable(TEXT("r.FidelityFX.FI.Enabled")), 0.0f);
    EXPECT_FLOAT_EQ(Variable(TEXT("r.ScreenPercentage")), 50.0f);
    EXPECT_EQ(Settings()->GetCurrentUpscaler(), EUpscaler::DLSS);
    EXPECT_EQ(Settings()->GetDLSSQualityMode(), UDLSSMode_Custom::Performance);
    EXPECT_TRUE(Settings()->GetDLSSFrameGenEnabled());
}

// Hardware support is off unless a test turns it on. The request for 66.7 percent is then dropped:
// the percentage stays at 100 and None is recorded instead of DLSS.
TEST_F(FUpscalerTest, DLSSWithoutHardwareSupportRecordsNoneAndLeavesFSROff)
{
    UUpscalerSwitcherUtils::ApplyDLSS({UDLSSMode_Custom::Quality, 66.7f, false}, true);
    EXPECT_FALSE(UUpscalerSwitcherUtils::GetDLSSEnabled());
    EXPECT_FALSE(UUpscalerSwitcherUtils::GetFSREnabled());
    EXPECT_EQ(Settings()->GetCurrentUpscaler(), EUpscaler::None);
    EXPECT_FLOAT_EQ(Variable(TEXT("r.ScreenPercentage")), 100.0f);
}

TEST_F(FUpscalerTest, FSRWhileDLSSCannotBeSwitchedOffChangesNothing)
{
    UDLSSLibrary::SetSupportedForTesting(true);
    UDLSSLibrary::SetStuckOnForTesting(true); // the driver keeps DLSS on
    Settings()->SetCurrentUpscaler(EUpscaler::DLSS);
    UUpscalerSwitcherUtils::ApplyFSR({EFFXFSR3QualityMode_Custom::Performance, true}, true);
    EXPECT_FALSE(UUpscalerSwitcherUtils::GetFSREnabled());
    // 1 is the value from ResetVariables, so the refused call did not touch the quality either.
    EXPECT_FLOAT_EQ(Variable(TEXT("r.FidelityFX.FSR.QualityMode")), 1.0f);
    EXPECT_EQ(Settings()->GetCurrentUpscaler(), EUpscaler::DLSS);
}

TEST_F(FUpscalerTest, FrameGenerationSwitchReappliesEvenWithFSROffButQualityDoesNot)
{
    Settings()->SetCurrentUpscaler(EUpscaler::None);
    // Marks the state before the two calls: it stays at 50 if nothing is applied and becomes 100
    // when the saved None is.
    IConsoleManager::Get().FindConsoleVariable(TEXT("r.ScreenPercentage"))->Set(50.0f, ECVF_SetByCode);
    UUpscalerSwitcherUtils::SetFSRQuality(EFFXFSR3QualityMode_Custom::Balanced, false, true);
    EXPECT_FLOAT_EQ(Variable(TEXT("r.ScreenPercentage")), 50.0f);
    // The quality is saved although it was not applied.
    EXPECT_EQ(Settings()->GetFSRQualityMode(), EFFXFSR3QualityMode_Custom::Balanced);
    UUpscalerSwitcherUtils::SetFSRFramegen(true, false, true);
    EXPECT_FLOAT_EQ(Variable(TEXT("r.ScreenPercentage")), 100.0f)
        << "the saved choice (none) was applied again";
    EXPECT_TRUE(Settings()->GetFSRFrameGenEnabled());
}

TEST_F(FUpscalerTest, StoredScreenPercentageAboveOneHundredReadsBackAsOneHundred)
{
    // Written straight into the config, so the limit must be enforced while loading: 150 is read
    // back as 100.
    GConfig->SetFloat(UUpscalerGameUserSettings::UpscalerSection, TEXT("DLSSOptimalScreenPercentage"), 150.0f,
                      GGameUserSettingsIni);
    // 7 lies outside the range of the enum.
    GConfig->SetInt(UUpscalerGameUserSettings::UpscalerSection, TEXT("CurrentUpscaler"), 7,
                    GGameUserSettingsIni);
    // Forces a reload, so that the values written above replace those already in memory.
    Settings()->LoadSettings(true);
    EXPECT_FLOAT_EQ(Settings()->GetDLSSOptimalScreenPercentage(), 100.0f);
    EXPECT_EQ(Settings()->GetCurrentUpscaler(), EUpscaler::None)
        << "an out-of-range choice keeps the default";
}

TEST_F(FUpscalerTest, SettingsOfAnotherClassAreLeftAlone)
{
    UseSettingsClass(TEXT("/Script/Engine.GameUserSettings"));
    EXPECT_EQ(Settings(), nullptr);
    EXPECT_EQ(UUpscalerSwitcherUtils::GetSavedUpscaler(), EUpscaler::None);
    IConsoleManager::Get().FindConsoleVariable(TEXT("r.ScreenPercentage"))->Set(50.0f, ECVF_SetByCode);
    UUpscalerSwitcherUtils::SetFSRFramegen(true, true, true);
    UUpscalerSwitcherUtils::ApplySavedUpscaler();
    // Without the plugin's own settings class there is no saved choice to act on. Applying None
    // would have set 100, so the remaining 50 shows that both calls did nothing.
    EXPECT_FLOAT_EQ(Variable(TEXT("r.ScreenPercentage")), 50.0f);
}

TEST_F(FUpscalerTest, ModuleRegistersItsSettingsSectionAndTheGameInstanceAppliesOnTheFirstTick)
{
    const FSettingsSection* Section = FSettingsRegistry::Get().FindSection(
        FName("Project"), FName("Plugins"), FName("UpscalerSwitcher_Settings"));
    ASSERT_NE(Section, nullptr);
    EXPECT_EQ(Section->DisplayName.ToString(), TEXT("Upscaler Switcher"));
    EXPECT_EQ(Section->Description.ToString(), TEXT("Configure upscaler switcher setting"));

    // The fixture from SetUp runs without the plugin's game instance class, so it is shut down
    // before one with that class is started.
    Game.Reset();
    FEngineTestOptions Options;
    Options.GameInstanceClass = UUpscalerGameInstance::StaticClass();
    Game = MakeUnique<FEngineTestFixture>(Options);
    // Saves are compared with this count, as starting the engine may already have saved.
    const int32 SavesBefore = Settings()->GetNumSaves();
    Game->TickFrames(1);
    const int32 SavesAfterFirstTick = Settings()->GetNumSaves();
    EXPECT_GT(SavesAfterFirstTick, SavesBefore) << "applied (and saved) on the first tick";
    Game->TickFrames(2);
    // Two more ticks must add no save; otherwise the choice would be applied again on every frame.
    EXPECT_EQ(Settings()->GetNumSaves(), SavesAfterFirstTick) << "once";
}
} // namespace
