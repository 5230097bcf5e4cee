// The gamepad panel as the settings tests lay it out: the preset box with three presets and the
// picture under it.
#pragma once

#include "Feature/GameOptions/WidgetGameSettingsPanelJoyStick.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Image.h"
#include "Components/VerticalBox.h"
#include "UINavOptionBox.h"
#include "UObject/Reflection.h"

class UTestJoyStickPanel : public UWidgetGameSettingsPanelJoyStick
{
    DECLARE_CLASS(UTestJoyStickPanel, UWidgetGameSettingsPanelJoyStick)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UVerticalBox* Column = Tree.ConstructWidget<UVerticalBox>();
        Tree.RootWidget = Column;
        UUINavOptionBox* Box = Tree.ConstructWidget<UUINavOptionBox>(UUINavOptionBox::StaticClass(),
                                                                     TEXT("PresetSelectorWidget"));
        Box->StringOptions = {FText::FromString(TEXT("Classic")), FText::FromString(TEXT("Swapped")),
                              FText::FromString(TEXT("Left-handed"))};
        Column->AddChild(Box);
        Column->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), TEXT("PresentImage")));
    }
};
