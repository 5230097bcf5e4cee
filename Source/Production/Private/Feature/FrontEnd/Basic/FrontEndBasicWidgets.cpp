/*
 * Builds the front-end screens in code: navigation buttons, the main menu, the watermark, the logo
 * and the save slot list. Each NativeBuildWidgetTree calls its base first and adds its own widgets
 * only when the tree has no root, so a layout that already exists is kept. Widgets are created
 * under fixed names, several of which match the fields that other methods use, such as TitlePrompt
 * and PlayedTimeText. Animations made here carry just a name and a length; the main menu uses the
 * end of one to move from the title to its key prompt.
 */
#include "Feature/FrontEnd/Basic/FrontEndBasicWidgets.h"

#include "Animation/WidgetAnimation.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/CanvasPanel.h"
#include "Components/RichTextBlock.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

IMPLEMENT_CLASS(UFrontEndBasicButton, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Label, CPF_Transient | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

IMPLEMENT_CLASS(UMainMenuBasicWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TitlePrompt, CPF_Transient | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

IMPLEMENT_CLASS(UFrontEndWatermarkBasicWidget, "/Script/Production") {}
IMPLEMENT_CLASS(ULogoBasicWidget, "/Script/Production") {}

IMPLEMENT_CLASS(USaveSlotButtonBasicWidget, "/Script/Production") {}
IMPLEMENT_CLASS(ULoadGameBasicWidget, "/Script/Production") {}

namespace
{
const FName LogoFadeName(TEXT("LogoFadeAnimation"));

// Creates an animation without tracks that only measures time: it ends after Length seconds and
// changes nothing on screen. The widget is the outer and the name must be free in it, so callers
// first check that the animation is not there yet.
void AddAnimation(UUserWidget& Widget, TArray<UWidgetAnimation*>& Animations, FName Name, float Length)
{
    UWidgetAnimation* Animation = NewObject<UWidgetAnimation>(&Widget, Name);
    Animation->EndTime = Length;
    Animations.Add(Animation);
}
} // namespace

void UFrontEndBasicButton::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (Tree.RootWidget)
    {
        return;
    }
    auto* Button = Tree.ConstructWidget<UButton>(UButton::StaticClass(), FName(TEXT("NavButton")));
    Tree.RootWidget = Button;
    // The text block has the same name as the Label field that the menus fill in; keep the two
    // equal.
    Button->AddChild(Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), FName(TEXT("Label"))));
}

// ---- Main menu ----------------------------------------------------------------------------------

float UMainMenuBasicWidget::AnimationLength(FName Name)
{
    // FName comparison ignores case, and the static names are built once, on the first call.
    static const FName TitleFade(TEXT("Fade-in_Title"));
    static const FName TitleToMenu(TEXT("TransitionTitleToMenu"));
    static const FName FadeIn(TEXT("Fade-in"));
    if (Name == TitleFade)
    {
        return 2.0f;
    }
    if (Name == TitleToMenu)
    {
        return 1.0f;
    }
    // Every name not matched above gets half a second. So the title fade lasts 2 seconds, the
    // change to the menu 1, the plain fade-in 5, and a loop animation with none of these names 0.5
    // for each pass.
    return Name == FadeIn ? 5.0f : 0.5f;
}

void UMainMenuBasicWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (Tree.RootWidget)
    {
        return;
    }
    auto* Root = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("MainMenuRoot")));
    Tree.RootWidget = Root;
    Root->AddChild(
        Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), FName(TEXT("GameVersionTextBlock"))));
    Root->AddChild(Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), FName(TEXT("TitlePrompt"))));
    auto* Panel = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("MenuPanel")));
    Root->AddChild(Panel);
    // Each row pairs a widget name, which code can look up and which must not be translated, with
    // the text the player reads. The order of the rows is the order of the buttons from top to
    // bottom.
    const struct
    {
        const TCHAR* Name;
        FText Label;
    } Buttons[] = {
        {TEXT("ContinueButton"), NSLOCTEXT("MainMenu", "Continue", "Continue")},
        {TEXT("NewGameButton"), NSLOCTEXT("MainMenu", "NewGame", "New Game")},
        {TEXT("LoadGameButton"), NSLOCTEXT("MainMenu", "LoadGame", "Load Game")},
        {TEXT("OptionButton"), NSLOCTEXT("MainMenu", "Options", "Options")},
        {TEXT("ExitButton"), NSLOCTEXT("MainMenu", "Exit", "Exit")},
        {TEXT("PatchNoteButton"), NSLOCTEXT("MainMenu", "PatchNotes", "Patch Notes")},
        {TEXT("DiscordButton"), NSLOCTEXT("MainMenu", "Discord", "Discord")},
        {TEXT("FacebookButton"), NSLOCTEXT("MainMenu", "Facebook", "Facebook")},
        {TEXT("TwitterButton"), NSLOCTEXT("MainMenu", "Twitter", "Twitter")},
        {TEXT("WebsiteButton"), NSLOCTEXT("MainMenu", "Website", "Website")},
    };
    for (const auto& Entry : Buttons)
    {
        auto* Button = Tree.ConstructWidget<UFrontEndBasicButton>(UFrontEndBasicButton::StaticClass(),
                                                                  FName(Entry.Name));
        Panel->AddChild(Button);
        // The label belongs to the button's own tree, so it is checked before use; a button
        // without one stays in the menu with no text.
        if (Button && Button->Label)
        {
            Button->Label->SetText(Entry.Label);
        }
    }
    // Filled only when the list is empty, so animations that came with the widget are neither
    // replaced nor doubled.
    if (Animations.IsEmpty())
    {
        for (const FName Name : {TransitionToOtherSceneName, FadeInName, FadeInFromOtherMenusName,
                                 FadeInTitleName, TitleLoopName, MenuLoopName, TransitionTitleToMenuName})
        {
            AddAnimation(*this, Animations, Name, AnimationLength(Name));
        }
    }
}

void UMainMenuBasicWidget::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    if (TitlePrompt)
    {
        // The prompt shows once the title's fade has ended.
        TitlePrompt->SetText(NSLOCTEXT("MainMenu", "PressAnyKey", "Press any key"));
        // Hidden keeps the prompt's place in the layout, so nothing moves when it appears. Its
        // visibility is also the state that NativeOnKeyDown reads to know whether the title waits
        // for a key.
        TitlePrompt->SetVisibility(ESlateVisibility::Hidden);
    }
}

void UMainMenuBasicWidget::OnAnimationFinished_Implementation(const UWidgetAnimation* Animation)
{
    // The prompt shows first, so the title's end already finds it (and loops the title).
    if (Animation && Animation->GetFName() == FadeInTitleName)
    {
        if (TitlePrompt)
        {
            TitlePrompt->SetVisibility(ESlateVisibility::Visible);
        }
        NotifyPressAnyKeyShown();
    }
    Super::OnAnimationFinished_Implementation(Animation);
}

FReply UMainMenuBasicWidget::NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
    const bool bWaitsForKey = TitlePrompt && TitlePrompt->GetVisibility() == ESlateVisibility::Visible;
    // The key is left to the base class when an any-key action is set, when it is only the repeat
    // of a held key, or when there is neither a prompt nor an intro to end. A first press during
    // the intro, before the prompt is visible, is therefore still taken, while holding that key
    // down does not trigger it again.
    if (!AnyKeyAction.IsNull() || InKeyEvent.IsRepeat() || (!bWaitsForKey && !IsIntroInProgress()))
    {
        return Super::NativeOnKeyDown(InGeometry, InKeyEvent);
    }
    if (bWaitsForKey)
    {
        // Hiding the prompt also ends the waiting state, so the next press is not taken for this
        // one.
        TitlePrompt->SetVisibility(ESlateVisibility::Hidden);
    }
    HandleAnyKey();
    return FReply::Handled();
}

// ---- Watermark ----------------------------------------------------------------------------------

void UFrontEndWatermarkBasicWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (Tree.RootWidget)
    {
        return;
    }
    auto* Line = Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), FName(TEXT("WatermarkText")));
    // The text is the version label, a space and the project version. It is read once, when the
    // tree is built, and does not follow later changes.
    Line->SetText(FText::FromString(UGameLibrarySystem::GetGameVersionLabel() + TEXT(" ") +
                                    UGameLibrarySystem::GetProjectVersion()));
    Tree.RootWidget = Line;
}

// ---- Logo ---------------------------------------------------------------------------------------

void ULogoBasicWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (!Tree.RootWidget)
    {
        auto* Logo = Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), FName(TEXT("LogoText")));
        Logo->SetText(NSLOCTEXT("FrontEndLogo", "Studio", "Studio"));
        Tree.RootWidget = Logo;
    }
    // Checked apart from the root, with no early return above, because a logo that brings its own
    // layout may still lack the fade.
    if (!FindAnimationByName(LogoFadeName))
    {
        AddAnimation(*this, Animations, LogoFadeName, 1.5f);
    }
}

void ULogoBasicWidget::NativeConstruct()
{
    Super::NativeConstruct();
    // Playing starts on construction, which adding the widget to the viewport brings about.
    // Whoever waits for the end has the 1.5 seconds of the fade made above to bind to it.
    PlayAnimation(FindAnimationByName(LogoFadeName));
}

// ---- Load game ----------------------------------------------------------------------------------

void USaveSlotButtonBasicWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (Tree.RootWidget)
    {
        return;
    }
    auto* Button = Tree.ConstructWidget<UButton>(UButton::StaticClass(), FName(TEXT("NavButton")));
    Tree.RootWidget = Button;
    // The button holds one column with two parts: the new-game text, and a panel with the details
    // of a save. PlayedTimeText in that panel shares its name with the field that UpdatePlayedTime
    // writes to.
    auto* Column = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("SlotColumn")));
    Button->AddChild(Column);
    auto* Empty = Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(TEXT("NewGame")));
    Empty->SetText(NSLOCTEXT("SaveSlotButton", "NewGame", "New Game"));
    Column->AddChild(Empty);
    auto* Info =
        Tree.ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), FName(TEXT("SaveInfoPanel")));
    Column->AddChild(Info);
    for (const TCHAR* Name : {TEXT("ChapterNumber"), TEXT("ChapterName"), TEXT("PlayedTimeText"),
                              TEXT("SlotPlayedTimeStatusText"), TEXT("SaveVersionText")})
    {
        Info->AddChild(Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(Name)));
    }
}

void USaveSlotButtonBasicWidget::UpdatePlayedTime_Implementation(int32 PlayedTime)
{
    if (PlayedTimeText)
    {
        // Shows plain seconds with no change into minutes or hours: 90 gives "90 s".
        PlayedTimeText->SetText(
            FText::Format(NSLOCTEXT("SaveSlotButton", "PlayedSeconds", "{0} s"), PlayedTime));
    }
}

void ULoadGameBasicWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (Tree.RootWidget)
    {
        return;
    }
    auto* Root = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("LoadGameRoot")));
    Tree.RootWidget = Root;
    // Slots count from zero, so a SlotCount of 3 gives SaveSlot0, SaveSlot1 and SaveSlot2.
    // SlotNumber is a uint8, which limits the list to 256 slots before numbers would repeat.
    for (int32 Slot = 0; Slot < SlotCount; ++Slot)
    {
        auto* Button = Tree.ConstructWidget<USaveSlotButtonBasicWidget>(
            USaveSlotButtonBasicWidget::StaticClass(), FName(*FString::Printf(TEXT("SaveSlot%d"), Slot)));
        Button->SlotNumber = static_cast<uint8>(Slot);
        Root->AddChild(Button);
    }
}

void ULoadGameBasicWidget::OnSelect_Implementation(UUINavComponent* Component)
{
    Super::OnSelect_Implementation(Component);
    const auto* Slot = Cast<USaveSlotButtonWidget>(Component);
    // Any selected component that is not a save slot button ends here, after the base class has
    // seen it.
    if (!Slot)
    {
        return;
    }
    const FName SlotName = UGameLibrarySystem::GetSaveSlotName(Slot->SlotNumber);
    if (SlotName.IsNone())
    {
        return;
    }
    // OnSaveSlotChosen takes no argument, so the slot name has to be stored before the call.
    SetCurrentSlotName(SlotName);
    OnSaveSlotChosen();
}

void ULoadGameBasicWidget::OnLoadSaveSucceed_Implementation(FName SlotName)
{
    // Continues from the slot named by the event and does not read the current slot name again.
    UGameLibrarySystem::LoadAndContinueSave(SlotName);
}
