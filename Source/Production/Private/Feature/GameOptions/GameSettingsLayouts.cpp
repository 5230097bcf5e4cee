// The settings screen's own layouts: what the screen, its boxes, the graphics panel, the keyboard
// panel with its key rows and the gamepad panel show when content gives them none. Each builds
// only into an empty tree, so a content layout stands as it is. The gameplay and audio panels have
// none: their controls are content.
#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/CheckBox.h"
#include "Components/ComboBoxString.h"
#include "Components/EditableTextBox.h"
#include "Components/HorizontalBox.h"
#include "Components/Image.h"
#include "Components/InputKeySelector.h"
#include "Components/ScrollBox.h"
#include "Components/Slider.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Components/WidgetSwitcher.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameOptions/WidgetControlMessageBoxes.h"
#include "Feature/GameOptions/WidgetGameSettings.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelAudio.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelGameplay.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelGraphics.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelJoyStick.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelKeyboard.h"
#include "Feature/GameOptions/WidgetKeyboardInput.h"
#include "UINavOptionBox.h"

namespace
{
// Constructs a widget under a fixed name and appends it to the panel, so call order is child
// order. Class lets a caller build a derived class while T stays the returned type; without it T
// itself is built. The name becomes the object's name, so keep names distinct within one tree.
template <typename T>
T* AddNamed(UWidgetTree& Tree, UPanelWidget& Panel, const TCHAR* Name, UClass* Class = nullptr)
{
    T* Widget = Tree.ConstructWidget<T>(Class ? Class : T::StaticClass(), FName(Name));
    if (Widget)
    {
        Panel.AddChild(Widget);
    }
    return Widget;
}

// A null result tells the caller that the tree already has a root and that it must add nothing.
// Otherwise the new vertical box is already installed as root when it is returned.
UVerticalBox* MakeRoot(UWidgetTree& Tree)
{
    if (Tree.RootWidget)
    {
        return nullptr;
    }
    UVerticalBox* Root = Tree.ConstructWidget<UVerticalBox>();
    Tree.RootWidget = Root;
    return Root;
}
} // namespace

void UWidgetGameSettings::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    // The base class runs first, so a root it sets counts as an existing layout and stops the
    // default one below.
    Super::NativeBuildWidgetTree(Tree);
    UVerticalBox* Root = MakeRoot(Tree);
    if (!Root)
    {
        return;
    }
    UHorizontalBox* Menu = AddNamed<UHorizontalBox>(Tree, *Root, TEXT("MenuButtons"));
    for (const TCHAR* Name :
         {TEXT("ButtonMenuGameplay"), TEXT("ButtonMenuKeyboardControls"), TEXT("ButtonMenuJoyStickControls"),
          TEXT("ButtonMenuGraphics"), TEXT("ButtonMenuAudio")})
    {
        AddNamed<UButton>(Tree, *Menu, Name);
    }
    // The pages follow the same order as the menu buttons above: gameplay 0, keyboard 1, gamepad
    // 2, graphics 3, audio 4. Keep both lists in step when adding a page.
    UWidgetSwitcher* Switcher = AddNamed<UWidgetSwitcher>(Tree, *Root, TEXT("WidgetSwitcher"));
    // UWidget serves only as the common static type here; the class argument decides what is
    // really constructed.
    AddNamed<UWidget>(Tree, *Switcher, TEXT("WidgetPanelGameplay"),
                      UWidgetGameSettingsPanelGameplay::StaticClass());
    AddNamed<UWidget>(Tree, *Switcher, TEXT("WidgetPanelKeyboardControls"),
                      UWidgetGameSettingsPanelKeyboard::StaticClass());
    AddNamed<UWidget>(Tree, *Switcher, TEXT("WidgetPanelJoyStickControls"),
                      UWidgetGameSettingsPanelJoyStick::StaticClass());
    AddNamed<UWidget>(Tree, *Switcher, TEXT("WidgetPanelGraphics"),
                      UWidgetGameSettingsPanelGraphics::StaticClass());
    AddNamed<UWidget>(Tree, *Switcher, TEXT("WidgetPanelAudio"),
                      UWidgetGameSettingsPanelAudio::StaticClass());
    UHorizontalBox* Actions = AddNamed<UHorizontalBox>(Tree, *Root, TEXT("ActionButtons"));
    for (const TCHAR* Name :
         {TEXT("ButtonApply"), TEXT("ButtonRevert"), TEXT("ButtonReset"), TEXT("ButtonCancel")})
    {
        AddNamed<UButton>(Tree, *Actions, Name);
    }
    // The message boxes are children of the root and not of the switcher, so they do not depend on
    // which page is active.
    AddNamed<UWidget>(Tree, *Root, TEXT("WidgetDiscardControlMessageBox"),
                      UWidgetDiscardControlMessageBox::StaticClass());
    AddNamed<UWidget>(Tree, *Root, TEXT("WidgetWarningControlMessageBox"),
                      UWidgetWarningControlMessageBox::StaticClass());
}

namespace
{
// Works on the whole list or not at all: a list that already holds two labels keeps exactly those
// two and is not topped up to the default count.
void SetLabelsWhenEmpty(TArray<FText>& Labels, std::initializer_list<const TCHAR*> Defaults)
{
    if (Labels.IsEmpty())
    {
        for (const TCHAR* Label : Defaults)
        {
            Labels.Add(FText::FromString(Label));
        }
    }
}
} // namespace

void UWidgetGameSettingsPanelGraphics::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    UVerticalBox* Root = MakeRoot(Tree);
    // Leaving here also skips the label defaults below, so with a content layout even an empty
    // label list stays empty.
    if (!Root)
    {
        return;
    }
    // The labels the lists show, where the panel's defaults give none: one per quality level.
    SetLabelsWhenEmpty(LanguagesQuality,
                       {TEXT("Low"), TEXT("Medium"), TEXT("High"), TEXT("Epic"), TEXT("Cinematic")});
    SetLabelsWhenEmpty(LanguagesViewDistance,
                       {TEXT("Near"), TEXT("Medium"), TEXT("Far"), TEXT("Epic"), TEXT("Cinematic")});
    const TPair<EWindowMode::Type, const TCHAR*> ModeLabels[] = {
        {EWindowMode::Fullscreen, TEXT("Fullscreen")},
        {EWindowMode::WindowedFullscreen, TEXT("Windowed fullscreen")},
        {EWindowMode::Windowed, TEXT("Windowed")}};
    for (const TPair<EWindowMode::Type, const TCHAR*>& Mode : ModeLabels)
    {
        // Find never adds an entry: a window mode missing from the map stays missing, and only a
        // mode that is present with an empty text gets its default label.
        FText* Label = LanguagesDisplayMode.Find(Mode.Key);
        if (Label && Label->IsEmpty())
        {
            *Label = FText::FromString(Mode.Value);
        }
    }
    // Unlike the labels above, which are plain strings, this one carries a namespace and key, so
    // it can be localized.
    if (LanguagesFrameRateUnlimited.IsEmpty())
    {
        LanguagesFrameRateUnlimited = NSLOCTEXT("GameSettings", "FrameRateUnlimited", "No limit");
    }
    // The controls stack from top to bottom in the order of these calls: display choices, sync and
    // scale, the ten quality lists, then brightness.
    for (const TCHAR* Name :
         {TEXT("ComboBoxDisplayMode"), TEXT("ComboBoxResolution"), TEXT("ComboBoxFrameRate")})
    {
        AddNamed<UComboBoxString>(Tree, *Root, Name);
    }
    AddNamed<UCheckBox>(Tree, *Root, TEXT("CheckBoxEnableVSync"));
    // The resolution scale gets a slider and a text box as two separate widgets, and so does
    // brightness at the end.
    AddNamed<USlider>(Tree, *Root, TEXT("SliderResolutionScale"));
    AddNamed<UEditableTextBox>(Tree, *Root, TEXT("TextBlockResolutionScale"));
    for (const TCHAR* Name :
         {TEXT("ComboBoxViewDistance"), TEXT("ComboBoxAntiAliasing"), TEXT("ComboBoxPostProcessing"),
          TEXT("ComboBoxShadows"), TEXT("ComboBoxGlobalIllumination"), TEXT("ComboBoxReflections"),
          TEXT("ComboBoxTextures"), TEXT("ComboBoxVisualEffects"), TEXT("ComboBoxFoliage"),
          TEXT("ComboBoxShading")})
    {
        AddNamed<UComboBoxString>(Tree, *Root, Name);
    }
    AddNamed<USlider>(Tree, *Root, TEXT("SliderBrightness"));
    AddNamed<UEditableTextBox>(Tree, *Root, TEXT("TextBlockBrightness"));
}

void UWidgetDiscardControlMessageBox::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (UVerticalBox* Root = MakeRoot(Tree))
    {
        AddNamed<UButton>(Tree, *Root, TEXT("OKButton"));
        AddNamed<UButton>(Tree, *Root, TEXT("CancelButton"));
    }
}

// This box offers a single button, where the discard box above has both an OK and a Cancel answer.
void UWidgetWarningControlMessageBox::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (UVerticalBox* Root = MakeRoot(Tree))
    {
        AddNamed<UButton>(Tree, *Root, TEXT("OKButton"));
    }
}

void UWidgetGameSettingsPanelKeyboard::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (!Tree.RootWidget)
    {
        // The root is a scroll box, so MakeRoot, which builds a vertical box, does not fit. It
        // starts out empty: no key rows are made here.
        Tree.RootWidget =
            Tree.ConstructWidget<UScrollBox>(UScrollBox::StaticClass(), TEXT("ControlScrollBox"));
    }
}

void UWidgetKeyboardInput::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (Tree.RootWidget)
    {
        return;
    }
    // A row needs its parts side by side, so the root is built by hand as a horizontal box, after
    // the same check for an existing root that MakeRoot does.
    UHorizontalBox* Root = Tree.ConstructWidget<UHorizontalBox>();
    Tree.RootWidget = Root;
    AddNamed<UTextBlock>(Tree, *Root, TEXT("KeyName"));
    AddNamed<UInputKeySelector>(Tree, *Root, TEXT("KeySelector"));
    if (UTextBlock* Mark = AddNamed<UTextBlock>(Tree, *Root, TEXT("EditedTextBlock")))
    {
        Mark->SetText(NSLOCTEXT("GameSettings", "KeyEdited", "edited"));
        // Hidden, unlike Collapsed, keeps the mark's space in the layout, so the row does not
        // shift when the mark is shown.
        Mark->SetVisibility(ESlateVisibility::Hidden);
    }
}

void UWidgetGameSettingsPanelJoyStick::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    UVerticalBox* Root = MakeRoot(Tree);
    if (!Root)
    {
        return;
    }
    // One option per configured gamepad layout, labelled by its number.
    if (UUINavOptionBox* Box = AddNamed<UUINavOptionBox>(Tree, *Root, TEXT("PresetSelectorWidget")))
    {
        const UConfigGame* Config = UConfigGame::Get();
        // There is at least one option, even with no config or an empty preset list. Three presets
        // give the options 1, 2 and 3; none gives just 1.
        const int32 Count = Config ? FMath::Max(Config->InputJoyControllerPresets.Num(), 1) : 1;
        for (int32 Index = 0; Index < Count; ++Index)
        {
            // Labels count from one while preset indices count from zero, so option index 0 reads
            // "1".
            Box->StringOptions.Add(FText::AsNumber(Index + 1));
        }
        // The option box gets its text block assigned by hand, because that block is a sibling
        // under the root and not a part of the box itself.
        Box->NavText = AddNamed<UTextBlock>(Tree, *Root, TEXT("PresetText"));
    }
    // The image stands outside the block above, so it is added even if the option box could not be
    // constructed.
    AddNamed<UImage>(Tree, *Root, TEXT("PresentImage"));
}
