/*
 * Checks how game settings are created, loaded, repaired and applied to the display, the languages
 * and the console variables. The plain tests build settings objects directly or read them from the
 * "GameSettings" slot, while the fixture tests use the settings of a running game. Applying splits
 * in two: languages and console variables take effect at once, but monitor and HDR changes wait
 * while a loading movie or loading screen is up and go through when it stops. Monitors, command
 * line, cultures and user settings are process-wide, so tests set the values they depend on and
 * compare apply counts with a count taken first.
 */
#include "Feature/Settings/GameSettings.h"

#include "../GameCore/GameCoreTestSupport.h"
#include "Display/DisplayGamma.h"
#include "Display/DisplayMetrics.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "Feature/Settings/SaveOptionSetting.h"
#include "GameUserSettings/GameUserSettings.h"
#include "HAL/IConsoleManager.h"
#include "Internationalization/Culture.h"
#include "Internationalization/Internationalization.h"
#include "Kismet/GameplayStatics.h"
#include "Media/LoadingScreen.h"
#include "Media/MoviePlayer.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace
{
// The ID is derived from the name, so "Right" gets "ID-Right", which the movie test expects as the
// preferred monitor's ID.
FMonitorInfo MakeMonitor(const TCHAR* Name, int32 Width, int32 Height, bool bPrimary)
{
    FMonitorInfo Monitor;
    Monitor.Name = Name;
    Monitor.ID = FString::Printf(TEXT("ID-%s"), Name);
    Monitor.NativeWidth = Width;
    Monitor.NativeHeight = Height;
    Monitor.bIsPrimary = bPrimary;
    return Monitor;
}

// Sets the process command line for one test.
class FScopedCommandLine
{
public:
    // Previous is a copy of the text, taken before Set replaces the command line, so the
    // destructor can restore it.
    explicit FScopedCommandLine(const char* CommandLine) : Previous(FCommandLine::Get())
    {
        FCommandLine::Set(CommandLine);
    }
    ~FScopedCommandLine() { FCommandLine::Set(Previous.c_str()); }

private:
    std::string Previous;
};

// An unknown variable gives INDEX_NONE, which is -1 and differs from the values the tests expect,
// so a missing variable fails the check instead of crashing.
int32 GetConsoleInt(const TCHAR* Name)
{
    const IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(Name);
    return Variable ? Variable->GetInt() : INDEX_NONE;
}

// A running game (so the settings apply as in a standalone game) with two monitors.
class GameSettingsApplyTest : public ::testing::Test
{
protected:
    // The monitors are set before the game starts because a new settings object picks its active
    // monitor from them. Left is primary at index 0 and Right is index 1. A failed ASSERT here
    // keeps the test body from running, so the tests use both pointers without checking them.
    void SetUp() override
    {
        FDisplayMetrics::SetMonitors(
            {MakeMonitor(TEXT("Left"), 1920, 1080, true), MakeMonitor(TEXT("Right"), 2560, 1440, false)});
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        Settings = Runs.GameInstance()->GetGameSettingsInstance();
        ASSERT_NE(Settings, nullptr);
        UserSettings = UGameUserSettings::GetGameUserSettings();
    }

    FGameRuns Runs;
    // Belongs to the running game instance, not to the fixture.
    UGameSettings* Settings = nullptr;
    UGameUserSettings* UserSettings = nullptr;
};
} // namespace

TEST(GameSettings, NewObjectTakesTheMonitorOfTheCommandLineOrThePrimary)
{
    struct FCase
    {
        const char* CommandLine;
        bool bWithPrimary;
        int32 ExpectedActive;
        int32 ExpectedPrimarySetting;
    };
    // The argument counts from one and the index from zero: -monitor=2 gives index 1. -monitor=0
    // names no monitor and falls back to the primary, C at index 2. Without a primary the active
    // index is 0, but the primary query answers -1, so callers of that one have to handle "none".
    const FCase Cases[] = {
        {"", true, 2, 2},           {"-monitor=2", true, 1, 1}, {"-monitor=1", true, 0, 0},
        {"-monitor=0", true, 2, 2}, {"", false, 0, -1},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << "'" << Case.CommandLine << "' primary " << Case.bWithPrimary);
        // Both the command line and the monitors must be in place before CreateGameSettings, which
        // reads them to choose the monitor.
        FScopedCommandLine CommandLine(Case.CommandLine);
        FDisplayMetrics::SetMonitors({MakeMonitor(TEXT("A"), 1280, 720, false),
                                      MakeMonitor(TEXT("B"), 1280, 720, false),
                                      MakeMonitor(TEXT("C"), 1920, 1080, Case.bWithPrimary)});
        UGameSettings* Settings = UGameSettings::CreateGameSettings();
        ASSERT_NE(Settings, nullptr);
        EXPECT_EQ(Settings->GraphicsSettings.ActiveMonitorIndex, Case.ExpectedActive);
        EXPECT_EQ(UGameSettings::GetPrimaryMonitorSettings(), Case.ExpectedPrimarySetting);
        // The object is finished with after each case and is released to the garbage collector.
        Settings->MarkAsGarbage();
    }
}

TEST(GameSettings, FreshObjectHasTheOptionDefaults)
{
    UGameSettings* Settings = UGameSettings::CreateGameSettings();
    ASSERT_NE(Settings, nullptr);
    EXPECT_TRUE(Settings->GameplaySettings.bEnableAutoSave);
    EXPECT_FALSE(Settings->GameplaySettings.bAimAssistToggle);
    EXPECT_EQ(Settings->AudioSettings.AudioOutput, EAudioOutputType::TV);
    EXPECT_FLOAT_EQ(Settings->PostProcessSetting.Brightness, 50.0f);
    // The same 4 is what loading puts in place of an out-of-range method, so the two have to
    // change together.
    EXPECT_EQ(Settings->AdditionalGraphicSettings.AntiAliasingMethod, 4);
    EXPECT_EQ(Settings->LanguageSettings.Languages, ESubtitleLanguageSelector::English);
    EXPECT_TRUE(Settings->LanguageSettings.bShowSubtitle);
    EXPECT_EQ(Settings->CameraSettings.AimHorizontalSensitivityMouse, 3);
    EXPECT_FLOAT_EQ(Settings->CameraSettings.CameraShake, 10.0f);
    EXPECT_FALSE(Settings->IsCompletedTheGame());
    Settings->MarkAsGarbage();
}

TEST(GameSettings, MonitorQueriesAnswerEmptyOutsideTheMonitors)
{
    FDisplayMetrics::SetMonitors(
        {MakeMonitor(TEXT("Left"), 1920, 1080, true), MakeMonitor(TEXT("Right"), 2560, 1440, false)});
    UGameSettings* Settings = UGameSettings::CreateGameSettings();
    const TArray<FString> Expected = {TEXT("Left"), TEXT("Right")};
    EXPECT_EQ(UGameSettings::GetAllMonitorsName(), Expected);

    Settings->GraphicsSettings.ActiveMonitorIndex = 1;
    EXPECT_EQ(Settings->GetActiveMonitorName(), FString(TEXT("Right")));
    EXPECT_EQ(Settings->GetActiveMonitorMaxResolutionX(), 2560);
    EXPECT_EQ(Settings->GetActiveMonitorMaxResolutionY(), 1440);

    // With two monitors, index 5 is past the end. The queries answer with an empty name and zero
    // sizes instead of clamping to the last monitor, so callers must be ready for a resolution of
    // 0.
    Settings->GraphicsSettings.ActiveMonitorIndex = 5;
    EXPECT_TRUE(Settings->GetActiveMonitorName().IsEmpty());
    EXPECT_EQ(Settings->GetActiveMonitorMaxResolutionX(), 0);
    EXPECT_EQ(Settings->GetActiveMonitorMaxResolutionY(), 0);
    Settings->MarkAsGarbage();
}

TEST(GameSettings, GetInstanceMakesAFreshObjectForAMissingOrForeignSlot)
{
    FGameRuns Runs; // an empty saved folder in memory, no game running
    UGameSettings* Fresh = UGameSettings::GetInstance();
    ASSERT_NE(Fresh, nullptr);
    // Making a fresh object does not write it; the slot appears when something saves.
    EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("GameSettings"), 0));

    // A save of another class under the same slot name stands for a file that loads but can't be
    // used as settings.
    USaveOptionSetting* Foreign = NewObject<USaveOptionSetting>();
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Foreign, TEXT("GameSettings"), 0));
    // LoadGameSettings reports the wrong class as null, and GetInstance turns that null into a new
    // object, so its callers still get settings.
    EXPECT_EQ(UGameSettings::LoadGameSettings(), nullptr);
    UGameSettings* Replaced = UGameSettings::GetInstance();
    ASSERT_NE(Replaced, nullptr);
    EXPECT_NE(Replaced, Fresh);

    Replaced->SetCompletedTheGame(true);
    ASSERT_TRUE(Replaced->SaveOptionSettings());
    UGameSettings* Loaded = UGameSettings::GetInstance();
    ASSERT_NE(Loaded, nullptr);
    // With a valid slot, GetInstance gives an object read from it and not the one just saved.
    // Unsaved changes on one object are therefore not seen through the other.
    EXPECT_NE(Loaded, Replaced);
    EXPECT_TRUE(Loaded->IsCompletedTheGame());
}

TEST(GameSettings, LoadedValuesOutsideTheirRangesFallBackToDefaultsAndSayWhich)
{
    FGameRuns Runs;
    UGameSettings* Written = UGameSettings::CreateGameSettings();
    ASSERT_NE(Written, nullptr);
    // NaN compares false with every number, so a check written as "below minimum or above maximum"
    // would let it through.
    Written->AudioSettings.MasterVolume = std::numeric_limits<float>::quiet_NaN();
    Written->AudioSettings.MusicVolume = std::numeric_limits<float>::infinity();
    // The control value: it lies in range and must come through the load unchanged and unreported.
    Written->AudioSettings.SFXVolume = 0.25f;
    // The largest int32 would overflow if one were added to it, so it also tests the bounds check
    // itself.
    Written->GraphicsSettings.ActiveMonitorIndex = std::numeric_limits<int32>::max();
    Written->AdditionalGraphicSettings.AntiAliasingMethod = 99;
    Written->PostProcessSetting.Gamma = -3.0f;
    // Saving accepts the bad values as they are; the repair happens on loading, which also covers
    // files changed outside the game.
    ASSERT_TRUE(Written->SaveOptionSettings());

    const UGameSettings* Loaded = UGameSettings::LoadGameSettings();

    ASSERT_NE(Loaded, nullptr);
    EXPECT_EQ(Loaded->AudioSettings.MasterVolume, 1.0f);
    EXPECT_EQ(Loaded->AudioSettings.MusicVolume, 1.0f);
    EXPECT_EQ(Loaded->AudioSettings.SFXVolume, 0.25f) << "a value in range stays";
    EXPECT_EQ(Loaded->GraphicsSettings.ActiveMonitorIndex, 0);
    EXPECT_EQ(Loaded->AdditionalGraphicSettings.AntiAliasingMethod, 4);
    EXPECT_EQ(Loaded->PostProcessSetting.Gamma, 1.0f);
    // Each replaced value must be named in the log with what it held, since afterwards the object
    // shows just the default.
    for (const char* Field :
         {"[LoadGameSettings] AudioSettings.MasterVolume held nan", "AudioSettings.MusicVolume held inf",
          "GraphicsSettings.ActiveMonitorIndex held 2147483647",
          "AdditionalGraphicSettings.AntiAliasingMethod held 99", "PostProcessSetting.Gamma held -3"})
    {
        EXPECT_TRUE(Runs.Log().Contains(TEXT(Field))) << Field << "\n" << *Runs.Log().Text();
    }
    EXPECT_FALSE(Runs.Log().Contains(TEXT("SFXVolume")));
}

TEST_F(GameSettingsApplyTest, GammaMapsOntoTheGameInstanceRange)
{
    const float Gammas[] = {1.0f, 0.5f, 0.0f};
    // The setting from 0 to 1 maps linearly onto 2.0 to 2.4: 0.5 gives 2.0 + 0.5 * 0.4 = 2.2.
    const float Expected[] = {2.4f, 2.2f, 2.0f};
    for (int32 Index = 0; Index < 3; ++Index)
    {
        Settings->PostProcessSetting.Gamma = Gammas[Index];
        Settings->ApplyDisplaySettings(Runs.GameInstance());
        EXPECT_NEAR(FDisplayGamma::Get(), Expected[Index], 1e-5f) << "gamma " << Gammas[Index];
    }
}

TEST_F(GameSettingsApplyTest, MonitorAndHDRWaitForTheLoadingMovieLanguagesDoNot)
{
    // Starting the game may already have applied settings, so the test counts from here and not
    // from zero.
    const int32 AppliesBefore = UserSettings->GetNumApplies();
    // The movie has to be playing before the apply, or the monitor change would go through at
    // once.
    ASSERT_TRUE(GetMoviePlayer()->PlayMovie());
    Settings->GraphicsSettings.bEnableHDR = true;
    Settings->GraphicsSettings.ActiveMonitorIndex = 1;
    Settings->LanguageSettings.Languages = ESubtitleLanguageSelector::Thai;
    Settings->LanguageSettings.VoiceLanguages = EVoiceLanguageSelector::Thai;
    Settings->AdditionalGraphicSettings.AntiAliasingMethod = 2;
    Settings->AdditionalGraphicSettings.bEnableRaytracing = false;

    Settings->ApplyGameSettings(Runs.GameInstance());
    // Everything for the monitor is held back, HDR included, while the language, voice and console
    // checks below already see the new values.
    EXPECT_TRUE(Settings->IsMonitorApplyPending());
    EXPECT_EQ(UserSettings->GetNumApplies(), AppliesBefore);
    EXPECT_FALSE(UserSettings->IsHDROutputApplied());
    EXPECT_EQ(FInternationalization::Get().GetCurrentLanguage()->GetName(), FString(TEXT("th")));
    EXPECT_EQ(FInternationalization::Get().GetCurrentAssetGroupCulture(FName(TEXT("Audio")))->GetName(),
              FString(TEXT("th")));
    EXPECT_EQ(Runs.GameInstance()->GetInstanceLocalize()->GetCurrentSubtitleLanguage(),
              ESubtitleLanguageSelector::Thai);
    EXPECT_EQ(Runs.GameInstance()->GetInstanceLocalize()->GetCurrentVoiceLanguage(),
              EVoiceLanguageSelector::Thai);
    EXPECT_EQ(GetConsoleInt(TEXT("r.AntiAliasingMethod")), 2);
    EXPECT_EQ(GetConsoleInt(TEXT("r.Lumen.TraceMeshSDFs")), 0);

    // Stopping the movie runs the held-back change before the call returns, so the checks can
    // follow directly.
    GetMoviePlayer()->StopMovie();
    EXPECT_FALSE(Settings->IsMonitorApplyPending());
    EXPECT_EQ(UserSettings->GetNumApplies(), AppliesBefore + 1);
    EXPECT_TRUE(UserSettings->IsHDROutputApplied());
    EXPECT_EQ(UserSettings->GetCurrentHDRDisplayNits(), 10);
    EXPECT_EQ(UserSettings->GetPreferredMonitorIndex(), 1);
    // Index 1 is Right, and the user settings get both its index and its ID.
    EXPECT_EQ(UserSettings->GetPreferredMonitorId(), FString(TEXT("ID-Right")));
    // The window itself has moved as well, not just the stored preference.
    EXPECT_EQ(FDisplayMetrics::GetGameWindowMonitorIndex(), 1);
}

TEST_F(GameSettingsApplyTest, TwoAppliesDuringOneMovieApplyOnce)
{
    const int32 AppliesBefore = UserSettings->GetNumApplies();
    ASSERT_TRUE(GetMoviePlayer()->PlayMovie());
    Settings->ApplyActiveMonitorSettings();
    // The second request joins the one already waiting. A second subscription would apply twice
    // when the movie stops.
    Settings->ApplyActiveMonitorSettings();
    GetMoviePlayer()->StopMovie();
    EXPECT_EQ(UserSettings->GetNumApplies(), AppliesBefore + 1);
    // The subscription is gone: the next movie applies nothing.
    ASSERT_TRUE(GetMoviePlayer()->PlayMovie());
    GetMoviePlayer()->StopMovie();
    EXPECT_EQ(UserSettings->GetNumApplies(), AppliesBefore + 1);
}

TEST_F(GameSettingsApplyTest, LoadingScreenHoldsTheMonitorBackUntilItStops)
{
    const int32 AppliesBefore = UserSettings->GetNumApplies();
    Settings->GraphicsSettings.bEnableHDR = true;
    // The loading screen is a reason to wait of its own, apart from the movie player, which plays
    // nothing in this test.
    FLoadingScreen::ShowLoadingScreen();
    Settings->ApplyActiveMonitorSettings();
    EXPECT_TRUE(Settings->IsMonitorApplyPending());
    EXPECT_EQ(UserSettings->GetNumApplies(), AppliesBefore);

    // No loading movie plays: stopping the screen alone must let the held-back change through.
    FLoadingScreen::StopLoadingScreen();
    EXPECT_FALSE(Settings->IsMonitorApplyPending());
    EXPECT_EQ(UserSettings->GetNumApplies(), AppliesBefore + 1);
    EXPECT_TRUE(UserSettings->IsHDROutputApplied());
    FLoadingScreen::StopLoadingScreen();
    EXPECT_EQ(UserSettings->GetNumApplies(), AppliesBefore + 1) << "a screen that is down reports nothing";
}

TEST_F(GameSettingsApplyTest, MonitorOutsideTheMonitorsIsNotHandedToTheEngine)
{
    // The index is written straight into the settings, past the repair done on loading, so the
    // apply has to check it against the monitors itself.
    Settings->GraphicsSettings.ActiveMonitorIndex = 5;
    Settings->ApplyActiveMonitorSettings();
    // No preference is stored for the bad index, and the window stays on monitor 0 instead of
    // moving to a nearby one.
    EXPECT_EQ(UserSettings->GetPreferredMonitorIndex(), INDEX_NONE);
    EXPECT_EQ(FDisplayMetrics::GetGameWindowMonitorIndex(), 0);
}

TEST_F(GameSettingsApplyTest, WindowOnAnotherMonitorIsMovedBackToTheChosenOne)
{
    Settings->GraphicsSettings.ActiveMonitorIndex = 1;
    Settings->ApplyActiveMonitorSettings();
    ASSERT_EQ(FDisplayMetrics::GetGameWindowMonitorIndex(), 1);

    // The player dragged the window away; the request still names the chosen monitor.
    FDisplayMetrics::SetGameWindowMonitorIndex(0);
    // The stored preference is already 1, so an apply that skipped unchanged requests would leave
    // the window on 0. It has to look at where the window really is.
    Settings->ApplyActiveMonitorSettings();
    EXPECT_EQ(FDisplayMetrics::GetGameWindowMonitorIndex(), 1);
}

TEST_F(GameSettingsApplyTest, LanguagesThatCannotBeChosenBecomeEnglish)
{
    // Starts from Thai so that the change to English can be seen; with English already active the
    // check would pass without any work done.
    FInternationalization::Get().SetCurrentLanguageAndLocale(TEXT("th"));
    // French and Chinese exist in the enums but can't be chosen, unlike Thai, which the movie test
    // applies for both text and voice.
    Settings->LanguageSettings.Languages = ESubtitleLanguageSelector::French;
    Settings->LanguageSettings.VoiceLanguages = EVoiceLanguageSelector::Chinese;
    Settings->ApplyGameSettings(Runs.GameInstance());

    // The fallback is written back into the settings object too, so it agrees with the language in
    // use.
    EXPECT_EQ(Settings->LanguageSettings.Languages, ESubtitleLanguageSelector::English);
    EXPECT_EQ(Settings->LanguageSettings.VoiceLanguages, EVoiceLanguageSelector::English);
    EXPECT_EQ(FInternationalization::Get().GetCurrentLanguage()->GetName(), FString(TEXT("en")));
    FString SavedLanguage;
    // The chosen language is also stored in the user settings configuration, and it must be the
    // fallback, not the rejected choice.
    EXPECT_TRUE(GConfig->GetString(TEXT("Internationalization"), TEXT("Language"), SavedLanguage,
                                   GGameUserSettingsIni));
    EXPECT_EQ(SavedLanguage, FString(TEXT("en")));
    FString SavedVoice;
    // The voice language is kept apart from the text language, as the culture of the "Audio" asset
    // group, so each needs its own check.
    EXPECT_TRUE(GConfig->GetString(TEXT("Internationalization.AssetGroupCultures"), TEXT("Audio"), SavedVoice,
                                   GGameUserSettingsIni));
    EXPECT_EQ(SavedVoice, FString(TEXT("en")));
}
