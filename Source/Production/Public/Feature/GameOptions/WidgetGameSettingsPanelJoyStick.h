// UWidgetGameSettingsPanelJoyStick: the settings screen's gamepad panel, a navigable menu that
// picks one of the gamepad presets with an option box and shows the preset's picture. The screen
// drives it through operations named as the common panel's; it has no owner link.
//
// Rules a caller must know:
// - OnLoadGameSettings shows the stored preset (0 without a game instance or settings object).
// - An option index with no picture (at or past GamepadImages' count) changes no picture.
// - OnApplyGameSettings stores the preset in the settings object even without a player character;
//   the running game switches to it only through the first player's character.
// - Revert goes back to the preset last loaded or applied; Reset goes to preset 0, stored by the
//   next Apply.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/MenuBase/UINavWidgetBase.h"

class UImage;
class UWidgetTree;
class UTexture2D;
class UUINavOptionBox;

class PRODUCTION_API UWidgetGameSettingsPanelJoyStick : public UUINavWidgetBase
{
    DECLARE_CLASS(UWidgetGameSettingsPanelJoyStick, UUINavWidgetBase)
public:
    UUINavOptionBox* PresetSelectorWidget = nullptr;
    UImage* PresentImage = nullptr;
    TArray<UTexture2D*> GamepadImages;
    // The preset last loaded or applied.
    int32 AppliedPresetIndex = 0;

    virtual void OnLoadGameSettings();
    virtual void OnApplyGameSettings();
    virtual void OnRevertGameSettings();
    virtual void OnResetGameSettings();
    void OnPresetChanged();

    FString DescribeForDump() const override;

protected:
    // A default layout (the preset selector and the picture) when content gives none.
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;

private:
    void ShowPresetImage(int32 PresetIndex);
};
