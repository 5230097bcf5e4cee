// The gamepad panel: the stored preset and its picture on load, a picked preset's picture (none
// past the pictures), Apply storing and saving it without a player character, Revert and Reset.
#include "Feature/GameOptions/WidgetGameSettingsPanelJoyStick.h"

#include "../GameCore/GameCoreTestSupport.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/Image.h"
#include "Components/VerticalBox.h"
#include "Components/WidgetSwitcher.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/GameOptions/WidgetGameSettings.h"
#include "Feature/Settings/GameSettings.h"
#include "GameFramework/PlayerController.h"
#include "GamepadPanelTestSupport.h"
#include "UINavOptionBox.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// Runs the gamepad panel inside a settings screen built in code, so the test works it through the
// screen's Apply and Revert buttons. The fixture starts the game, spawns a player controller and
// takes the game instance's settings object. One test then follows a preset through load, pick,
// apply, revert and reset, comparing the selector, the applied index, the picture and the settings
// object. Its steps build on each other: every one starts from the values the one before left.
IMPLEMENT_CLASS(UTestJoyStickPanel, "/Script/ProductionTests") {}

// The settings screen with only the gamepad panel and the Apply and Revert buttons.
class UTestGamepadSettingsScreen : public UWidgetGameSettings
{
    DECLARE_CLASS(UTestGamepadSettingsScreen, UWidgetGameSettings)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UVerticalBox* Column = Tree.ConstructWidget<UVerticalBox>();
        Tree.RootWidget = Column;
        UWidgetSwitcher* Switcher =
            Tree.ConstructWidget<UWidgetSwitcher>(UWidgetSwitcher::StaticClass(), TEXT("WidgetSwitcher"));
        Column->AddChild(Switcher);
        // The widget carries the name of the screen's member through which the test reaches the
        // panel.
        Switcher->AddChild(Tree.ConstructWidget<UWidget>(UTestJoyStickPanel::StaticClass(),
                                                         TEXT("WidgetPanelJoyStickControls")));
        for (const TCHAR* Name : {TEXT("ButtonApply"), TEXT("ButtonRevert")})
        {
            Column->AddChild(Tree.ConstructWidget<UButton>(UButton::StaticClass(), Name));
        }
    }
};
IMPLEMENT_CLASS(UTestGamepadSettingsScreen, "/Script/ProductionTests") {}

namespace
{
class GamepadPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Runs.Start());
        Controller = Runs.World()->SpawnActor<APlayerController>();
        ASSERT_NE(Controller, nullptr);
        Settings = Runs.GameInstance()->GetGameSettingsInstance();
        ASSERT_NE(Settings, nullptr);
    }

    FGameRuns Runs;
    APlayerController* Controller = nullptr;
    UGameSettings* Settings = nullptr;
};

TEST_F(GamepadPanelTest, ShowsAppliesRevertsAndResetsThePreset)
{
    UTexture2D* Classic = NewObject<UTexture2D>(GetTransientPackage(), TEXT("T_PadClassic"));
    UTexture2D* Swapped = NewObject<UTexture2D>(GetTransientPackage(), TEXT("T_PadSwapped"));
    Settings->ControlsSettings.GamepadPreset = 1;
    UTestGamepadSettingsScreen* Screen = CreateWidget<UTestGamepadSettingsScreen>(Controller);
    UWidgetGameSettingsPanelJoyStick* Pad = Screen->WidgetPanelJoyStickControls;
    ASSERT_NE(Pad, nullptr);
    // The pictures go in between CreateWidget and AddToViewport: the panel exists by then, and the
    // first picture is checked after the screen is added. Preset 1 must show Swapped, the picture
    // at index 1.
    Pad->GamepadImages = {Classic, Swapped};
    Screen->AddToViewport();
    EXPECT_EQ(Pad->AppliedPresetIndex, 1);
    EXPECT_EQ(Pad->PresetSelectorWidget->GetOptionIndex(), 1);
    EXPECT_EQ(Pad->PresentImage->Brush.ResourceObject, Swapped);

    Pad->PresetSelectorWidget->ChangeOptionIndex(0);
    EXPECT_EQ(Pad->PresentImage->Brush.ResourceObject, Classic);
    // Two pictures give the indices 0 and 1, so 2 is the first one past them; the Classic picture
    // left by the pick of 0 has to stay.
    Pad->PresetSelectorWidget->ChangeOptionIndex(2);
    EXPECT_EQ(Pad->PresentImage->Brush.ResourceObject, Classic) << "an index past the pictures changes none";
    EXPECT_EQ(Settings->GetControlsSettings().GamepadPreset, 1) << "picking stores nothing";

    Screen->ButtonApply->Click();
    EXPECT_EQ(Settings->GetControlsSettings().GamepadPreset, 2) << "stored without a player character";
    EXPECT_EQ(Pad->AppliedPresetIndex, 2);
    // Loaded from the save, apart from the object in memory, so a preset that was stored but not
    // saved fails here.
    const UGameSettings* Saved = UGameSettings::LoadGameSettings();
    ASSERT_NE(Saved, nullptr);
    EXPECT_EQ(Saved->GetControlsSettings().GamepadPreset, 2) << "the screen's Apply saves it";

    // Preset 1 differs from the applied 2 and from the reset value 0, so a selector at 2 after
    // Revert can come only from the applied index.
    Pad->PresetSelectorWidget->ChangeOptionIndex(1);
    Screen->ButtonRevert->Click();
    EXPECT_EQ(Pad->PresetSelectorWidget->GetOptionIndex(), 2) << "back to the applied preset";

    // Called on the panel itself, as this screen has no Reset button.
    Pad->OnResetGameSettings();
    EXPECT_EQ(Pad->PresetSelectorWidget->GetOptionIndex(), 0);
    EXPECT_EQ(Pad->AppliedPresetIndex, 0);
    EXPECT_EQ(Settings->GetControlsSettings().GamepadPreset, 2) << "stored by the next Apply";
}
} // namespace
