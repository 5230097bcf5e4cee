// The graphics panel on the engine's user settings: the lists it shows, what Apply writes (and
// keeps when a list has no selection), the global-illumination command, the slider mirrors, and
// the applied values surviving a reload of the user settings file.
#include "Feature/GameOptions/WidgetGameSettingsPanelGraphics.h"

#include "../GameCore/GameCoreTestSupport.h"
#include "Blueprint/WidgetTree.h"
#include "Components/CheckBox.h"
#include "Components/ComboBoxString.h"
#include "Components/EditableTextBox.h"
#include "Components/Slider.h"
#include "Components/VerticalBox.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/GameOptions/WidgetGameSettings.h"
#include "Feature/Settings/GameSettings.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "Misc/ConfigCacheIni.h"
#include "UObject/Reflection.h"
#include "UpscalerGameUserSettings.h"
#include "UpscalerSwitcherSettings.h"

#include <gtest/gtest.h>
#include <initializer_list>

// A panel with its own labels and a plain one-column layout, which gives the tests fixed texts and
// indexes to compare with.
class UTestGraphicsPanel : public UWidgetGameSettingsPanelGraphics
{
    DECLARE_CLASS(UTestGraphicsPanel, UWidgetGameSettingsPanelGraphics)
public:
    // The labels are set in the constructor so that they are in place before the panel fills its
    // lists. Four quality labels give the indexes 0 to 3, the same range as the levels used in the
    // global illumination test.
    UTestGraphicsPanel()
    {
        for (const TCHAR* Label : {TEXT("Low"), TEXT("Medium"), TEXT("High"), TEXT("Epic")})
        {
            LanguagesQuality.Add(FText::FromString(Label));
            LanguagesViewDistance.Add(FText::FromString(Label));
        }
        // This text becomes the last entry of the frame rate list, after the five numeric limits,
        // at index 5.
        LanguagesFrameRateUnlimited = FText::FromString(TEXT("No limit"));
    }

protected:
    // Creates the controls under the names of the panel members the tests use. The sliders and
    // their text boxes are separate widgets, and it is the panel that keeps a pair in step.
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UVerticalBox* Column = Tree.ConstructWidget<UVerticalBox>();
        Tree.RootWidget = Column;
        for (const TCHAR* Name :
             {TEXT("ComboBoxDisplayMode"), TEXT("ComboBoxResolution"), TEXT("ComboBoxFrameRate"),
              TEXT("ComboBoxViewDistance"), TEXT("ComboBoxAntiAliasing"), TEXT("ComboBoxPostProcessing"),
              TEXT("ComboBoxShadows"), TEXT("ComboBoxGlobalIllumination"), TEXT("ComboBoxReflections"),
              TEXT("ComboBoxTextures"), TEXT("ComboBoxVisualEffects"), TEXT("ComboBoxFoliage"),
              TEXT("ComboBoxShading")})
        {
            Column->AddChild(Tree.ConstructWidget<UComboBoxString>(UComboBoxString::StaticClass(), Name));
        }
        Column->AddChild(
            Tree.ConstructWidget<UCheckBox>(UCheckBox::StaticClass(), TEXT("CheckBoxEnableVSync")));
        for (const TCHAR* Name : {TEXT("SliderResolutionScale"), TEXT("SliderBrightness")})
        {
            Column->AddChild(Tree.ConstructWidget<USlider>(USlider::StaticClass(), Name));
        }
        for (const TCHAR* Name : {TEXT("TextBlockResolutionScale"), TEXT("TextBlockBrightness")})
        {
            Column->AddChild(Tree.ConstructWidget<UEditableTextBox>(UEditableTextBox::StaticClass(), Name));
        }
    }
};
IMPLEMENT_CLASS(UTestGraphicsPanel, "/Script/ProductionTests") {}

namespace
{
class WidgetGameSettingsPanelGraphicsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The user settings are reached through a static accessor and outlive a single fixture, so
        // they are reset before the game starts and a test does not begin with values set by an
        // earlier one.
        UGameUserSettings::ResetGameUserSettings();
        ASSERT_TRUE(Runs.Start());
        Controller = Runs.World()->SpawnActor<APlayerController>();
        Screen = CreateWidget<UWidgetGameSettings>(Controller);
        Screen->GameSettings = Runs.GameInstance()->GetGameSettingsInstance();
        ASSERT_NE(Screen->GameSettings, nullptr);
        Panel = CreateWidget<UTestGraphicsPanel>(Controller);
        ASSERT_NE(Panel, nullptr);
        Panel->OnPanelInitialize(Screen);
        Panel->OnLoadGameSettings();
        // Fetched after the reset at the top. A test that resets again has to fetch the object
        // anew instead of using this pointer.
        UserSettings = UGameUserSettings::GetGameUserSettings();
    }
    // gtest runs this even after a failed assertion, so changed limits and quality levels do not
    // carry over into the next test.
    void TearDown() override { UGameUserSettings::ResetGameUserSettings(); }

    // Returns the entries in list order, so one comparison checks the texts, their order and their
    // number.
    static TArray<FString> Options(const UComboBoxString* ComboBox)
    {
        TArray<FString> Shown;
        for (int32 Index = 0; Index < ComboBox->GetOptionCount(); ++Index)
        {
            Shown.Add(ComboBox->GetOptionAtIndex(Index));
        }
        return Shown;
    }
    static float SkylightMultiplier()
    {
        const IConsoleVariable* Variable =
            IConsoleManager::Get().FindConsoleVariable(TEXT("r.SkylightIntensityMultiplier"));
        // A missing variable yields -1, which matches neither 0.5 nor 1.0, so the comparison fails
        // with a message instead of reading through a null pointer.
        return Variable ? Variable->GetFloat() : -1.0f;
    }

    FGameRuns Runs;
    APlayerController* Controller = nullptr;
    UWidgetGameSettings* Screen = nullptr;
    UTestGraphicsPanel* Panel = nullptr;
    UGameUserSettings* UserSettings = nullptr;
};
} // namespace

TEST_F(WidgetGameSettingsPanelGraphicsTest, TheFrameRateListSelectsTheCurrentLimitAndApplyKeepsAnUnlistedOne)
{
    // Limit is put into the user settings, Selected is the list index the update must show for it,
    // and Applied is the limit that must remain after Apply.
    struct FCase
    {
        float Limit;
        int32 Selected;
        float Applied;
    };
    // Zero means no limit and selects the last entry, index 5; 60 and 144 are found at 1 and 3. 75
    // is not in the list, so nothing is selected and Apply must leave 75 alone. It follows 144 on
    // the same panel, which also shows that an update drops the earlier selection.
    for (const FCase& Case : {FCase{0.0f, 5, 0.0f}, FCase{60.0f, 1, 60.0f}, FCase{144.0f, 3, 144.0f},
                              FCase{75.0f, INDEX_NONE, 75.0f}})
    {
        SCOPED_TRACE(Case.Limit);
        UserSettings->SetFrameRateLimit(Case.Limit);
        Panel->OnUpdateGameSettings();
        EXPECT_EQ(Options(Panel->ComboBoxFrameRate),
                  TArray<FString>(
                      {TEXT("30"), TEXT("60"), TEXT("120"), TEXT("144"), TEXT("240"), TEXT("No limit")}));
        EXPECT_EQ(Panel->ComboBoxFrameRate->GetSelectedIndex(), Case.Selected);
        Panel->OnApplyGameSettings();
        EXPECT_EQ(UserSettings->GetFrameRateLimit(), Case.Applied);
    }
}

TEST_F(WidgetGameSettingsPanelGraphicsTest, GlobalIlluminationAboveLevelOneSetsTheFullSkylight)
{
    // Levels 0 and 1 give half the skylight, 2 and 3 the full one. Level 1 comes again at the end
    // to show that the multiplier also goes back down from 1.0 to 0.5.
    for (const auto& [Level, Multiplier] :
         {std::pair{0, 0.5f}, std::pair{1, 0.5f}, std::pair{2, 1.0f}, std::pair{3, 1.0f}, std::pair{1, 0.5f}})
    {
        SCOPED_TRACE(Level);
        UserSettings->SetGlobalIlluminationQuality(Level);
        Panel->OnUpdateGameSettings();
        EXPECT_EQ(Panel->ComboBoxGlobalIllumination->GetSelectedIndex(), Level);
        Panel->OnApplyGameSettings();
        // The console variable is read after Apply, since the command is part of what Apply does;
        // the quality level itself must pass through unchanged.
        EXPECT_FLOAT_EQ(SkylightMultiplier(), Multiplier);
        EXPECT_EQ(UserSettings->GetGlobalIlluminationQuality(), Level);
    }
}

TEST_F(WidgetGameSettingsPanelGraphicsTest, SlidersAndTheirTextBoxesMirrorEachOtherWithinTheirRanges)
{
    Panel->SliderBrightness->SetValue(2.0f);
    // The box shows two decimals, so 2.0 reads as "2.00".
    EXPECT_EQ(Panel->TextBlockBrightness->GetText().ToString(), TEXT("2.00"));
    struct FCase
    {
        USlider* Slider;
        UEditableTextBox* TextBox;
        const TCHAR* Typed;
        float Value;
    };
    // The order of the cases matters. "5" is limited to the brightness maximum 3.0, and "abc" is
    // no number, so the slider keeps that 3.0. In the same way "0.1" is raised to the scale
    // minimum 0.5, and the empty text leaves 0.5 standing.
    for (const FCase& Case :
         {FCase{Panel->SliderBrightness, Panel->TextBlockBrightness, TEXT("5"), 3.0f},
          FCase{Panel->SliderBrightness, Panel->TextBlockBrightness, TEXT("abc"), 3.0f},
          FCase{Panel->SliderBrightness, Panel->TextBlockBrightness, TEXT("1.5"), 1.5f},
          FCase{Panel->SliderResolutionScale, Panel->TextBlockResolutionScale, TEXT("0.1"), 0.5f},
          FCase{Panel->SliderResolutionScale, Panel->TextBlockResolutionScale, TEXT(""), 0.5f}})
    {
        SCOPED_TRACE(Case.Typed);
        Case.TextBox->TypeText(FText::FromString(Case.Typed));
        EXPECT_FLOAT_EQ(Case.Slider->GetValue(), Case.Value);
    }
    // Now the other direction for the second pair: moving the slider rewrites the text box, which
    // was last left empty.
    Panel->SliderResolutionScale->SetValue(0.8f);
    EXPECT_EQ(Panel->TextBlockResolutionScale->GetText().ToString(), TEXT("0.80"));
}

TEST_F(WidgetGameSettingsPanelGraphicsTest, AppliedValuesAreWhatAFreshLoadOfTheUserSettingsFileHolds)
{
    // The update fills the lists, and a selection by index needs them filled. The check after it
    // stops the test if there is no resolution, because index 0 and Last() are used below.
    Panel->OnUpdateGameSettings();
    ASSERT_GT(Panel->SupportedResolutions.Num(), 0);
    // An entry is width, "x", height: a resolution of 1920 by 1080 would read "1920x1080".
    // Comparing the last entry also shows that the list ends with the same resolution as the
    // array.
    EXPECT_EQ(Options(Panel->ComboBoxResolution).Last(),
              FString::Printf(TEXT("%dx%d"), Panel->SupportedResolutions.Last().X,
                              Panel->SupportedResolutions.Last().Y));
    // Index 2 is the windowed mode here, and index 2 of the frame rate list is 120, the third of
    // its entries.
    Panel->ComboBoxDisplayMode->SetSelectedIndex(2);
    Panel->ComboBoxResolution->SetSelectedIndex(0);
    Panel->ComboBoxFrameRate->SetSelectedIndex(2);
    Panel->CheckBoxEnableVSync->SetIsChecked(true);
    Panel->SliderResolutionScale->SetValue(0.75f);
    Panel->ComboBoxShadows->SetSelectedIndex(1);
    Panel->ComboBoxTextures->SetSelectedIndex(2);
    // Copied before Apply, so the expected value does not depend on what happens to the panel's
    // array afterwards.
    const FIntPoint Resolution = Panel->SupportedResolutions[0];
    Panel->OnApplyGameSettings();

    // Drops the object that Apply changed, so the values below come from what was saved. Without
    // this step the test would just read back the same object in memory.
    UGameUserSettings::ResetGameUserSettings();
    const UGameUserSettings* Loaded = UGameUserSettings::GetGameUserSettings();
    EXPECT_EQ(Loaded->GetFullscreenMode(), EWindowMode::Windowed);
    EXPECT_EQ(Loaded->GetScreenResolution(), Resolution);
    EXPECT_EQ(Loaded->GetFrameRateLimit(), 120.0f);
    EXPECT_TRUE(Loaded->IsVSyncEnabled());
    EXPECT_FLOAT_EQ(Loaded->GetResolutionScaleNormalized(), 0.75f);
    EXPECT_EQ(Loaded->GetShadowQuality(), 1);
    EXPECT_EQ(Loaded->GetTextureQuality(), 2);
}

TEST_F(WidgetGameSettingsPanelGraphicsTest, ResetRestoresTheEngineDefaultsAndTheMonitorWithoutApplying)
{
    GameSettingsGraphics Graphics;
    // Monitor and HDR live in the game's own graphics group, while the shadow quality below lives
    // in the engine's user settings. The reset has to cover both places.
    Graphics.ActiveMonitorIndex = 1;
    Graphics.bEnableHDR = true;
    Screen->GameSettings->SetGraphicsSettings(Graphics);
    UserSettings->SetShadowQuality(0);
    // Taken before the reset, so an unchanged count afterwards shows that the reset set the values
    // without applying them.
    const int32 Applies = UserSettings->GetNumApplies();
    Panel->OnResetGameSettings();
    EXPECT_EQ(Screen->GameSettings->GetGraphicsSettings().ActiveMonitorIndex, 0);
    EXPECT_FALSE(Screen->GameSettings->GetGraphicsSettings().bEnableHDR);
    // A default-constructed FQualityLevels supplies the expected level, so the test holds no
    // number of its own for the engine default.
    EXPECT_EQ(UserSettings->GetShadowQuality(), Scalability::FQualityLevels().ShadowQuality);
    EXPECT_EQ(UserSettings->GetNumApplies(), Applies);
}

TEST_F(WidgetGameSettingsPanelGraphicsTest, ResetAlsoRestoresTheUpscalerDefaultsOfTheGamesUserSettings)
{
    // The game's user settings class, as its engine configuration names it.
    UGameUserSettings::ResetGameUserSettings();
    // Has to come after the reset and before the next GetGameUserSettings() call, because the
    // class is picked when the object is created. The two adjacent literals join into one path,
    // /Script/UpscalerSwitcher.UpscalerGameUserSettings.
    GConfig->LoadConfigFromString(GEngineIni, TEXT("[/Script/Engine.Engine]\nGameUserSettingsClassName=/"
                                                   "Script/UpscalerSwitcher.UpscalerGameUserSettings\n"));
    UUpscalerGameUserSettings* Upscaler =
        Cast<UUpscalerGameUserSettings>(UGameUserSettings::GetGameUserSettings());
    const UUpscalerSwitcherSettings* Defaults = UUpscalerSwitcherSettings::Get();
    // A plain condition takes the place of ASSERT here, because ASSERT returns from the test at
    // once and would skip the cleanup below.
    if (Upscaler && Defaults)
    {
        // Both settings are moved away from their defaults first: a default of FSR becomes DLSS,
        // any other default becomes FSR, and the frame generation flag is negated. The reset then
        // has something to restore whatever the defaults are.
        Upscaler->SetCurrentUpscaler(Defaults->DefaultUpscaler == EUpscaler::FSR ? EUpscaler::DLSS
                                                                                 : EUpscaler::FSR);
        Upscaler->SetFSRFrameGenEnabled(!Defaults->bDefaultFSRFrameGen);
        Panel->OnResetGameSettings();
        EXPECT_EQ(Upscaler->GetCurrentUpscaler(), Defaults->DefaultUpscaler);
        EXPECT_EQ(Upscaler->GetFSRFrameGenEnabled(), Defaults->bDefaultFSRFrameGen);
    }
    // The object of the configured class goes first, then the configuration that named it, so
    // later tests get the usual class again.
    UGameUserSettings::ResetGameUserSettings();
    GConfig->UnloadConfig(GEngineIni);
    // After the reset the pointer is compared with null and no longer read through.
    ASSERT_NE(Upscaler, nullptr);
    ASSERT_NE(Defaults, nullptr);
}

TEST_F(WidgetGameSettingsPanelGraphicsTest, APanelWhoseScreenIsGoneDoesNothing)
{
    // OnPanelInitialize is never called on this panel, so it has no screen and no way to reach the
    // settings.
    UWidgetGameSettingsPanelGraphics* Orphan = CreateWidget<UTestGraphicsPanel>(Controller);
    Orphan->OnUpdateGameSettings();
    // The list stays empty because the update stops before filling it, where an initialised panel
    // would show six entries.
    EXPECT_EQ(Orphan->ComboBoxFrameRate->GetOptionCount(), 0);
    // The orphan would work on the same shared user settings, so an unchanged count shows that its
    // Apply did not get through.
    const int32 Applies = UserSettings->GetNumApplies();
    Orphan->OnApplyGameSettings();
    EXPECT_EQ(UserSettings->GetNumApplies(), Applies);
}

// A panel whose defaults name the "no limit" entry, with the basic layout.
class UGraphicsPanelWithLabel : public UWidgetGameSettingsPanelGraphics
{
    DECLARE_CLASS(UGraphicsPanelWithLabel, UWidgetGameSettingsPanelGraphics)
public:
    // Sets this one label and leaves the others empty, so the panel has to keep this text while
    // supplying the rest itself.
    UGraphicsPanelWithLabel() { LanguagesFrameRateUnlimited = FText::FromString(TEXT("Unlimited")); }
};
IMPLEMENT_CLASS(UGraphicsPanelWithLabel, "/Script/ProductionTests") {}

TEST_F(WidgetGameSettingsPanelGraphicsTest,
       TheBasicLayoutHasEveryControlAndLabelsOnlyWhatTheDefaultsLeaveEmpty)
{
    UserSettings->SetFrameRateLimit(60.0f);
    UserSettings->SetVSyncEnabled(true);
    UserSettings->SetShadowQuality(2);
    // Neither class overrides NativeBuildWidgetTree, so both get the panel's own layout. The list
    // type is spelled out because the two pointers differ in type and the compiler could not
    // deduce a common one.
    for (UWidgetGameSettingsPanelGraphics* Basic : std::initializer_list<UWidgetGameSettingsPanelGraphics*>{
             CreateWidget<UWidgetGameSettingsPanelGraphics>(Controller),
             CreateWidget<UGraphicsPanelWithLabel>(Controller)})
    {
        ASSERT_NE(Basic, nullptr);
        SCOPED_TRACE(*Basic->GetClass()->GetName());
        for (const UWidget* Control : std::initializer_list<const UWidget*>{
                 Basic->ComboBoxDisplayMode, Basic->ComboBoxResolution, Basic->ComboBoxFrameRate,
                 Basic->ComboBoxViewDistance, Basic->ComboBoxAntiAliasing, Basic->ComboBoxPostProcessing,
                 Basic->ComboBoxShadows, Basic->ComboBoxGlobalIllumination, Basic->ComboBoxReflections,
                 Basic->ComboBoxTextures, Basic->ComboBoxVisualEffects, Basic->ComboBoxFoliage,
                 Basic->ComboBoxShading, Basic->CheckBoxEnableVSync, Basic->SliderResolutionScale,
                 Basic->SliderBrightness, Basic->TextBlockResolutionScale, Basic->TextBlockBrightness})
        {
            // EXPECT lets the loop go on, so a single run reports all the controls that are
            // missing.
            EXPECT_NE(Control, nullptr);
        }
        Basic->OnPanelInitialize(Screen);
        Basic->OnLoadGameSettings();
        Basic->OnUpdateGameSettings();
        // The two panels differ in one expected text: the labelled one keeps "Unlimited", the
        // other falls back to "No limit".
        const bool bLabelled = Basic->IsA<UGraphicsPanelWithLabel>();
        EXPECT_EQ(Options(Basic->ComboBoxFrameRate),
                  TArray<FString>({TEXT("30"), TEXT("60"), TEXT("120"), TEXT("144"), TEXT("240"),
                                   bLabelled ? TEXT("Unlimited") : TEXT("No limit")}));
        EXPECT_EQ(Basic->ComboBoxFrameRate->GetSelectedOption(), TEXT("60"));
        EXPECT_TRUE(Basic->CheckBoxEnableVSync->IsChecked());
        // Quality level 2 maps to the third label, "High". Neither class here sets quality labels,
        // so the text comes from the panel's fallback.
        EXPECT_EQ(Basic->ComboBoxShadows->GetSelectedOption(), TEXT("High"));
        EXPECT_EQ(Options(Basic->ComboBoxDisplayMode),
                  TArray<FString>({TEXT("Fullscreen"), TEXT("Windowed fullscreen"), TEXT("Windowed")}));
    }
}
