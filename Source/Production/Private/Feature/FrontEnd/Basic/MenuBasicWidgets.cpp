/*
 * Provides the confirmation dialogs and the pause menu with widget trees made in code. Both
 * dialogs derive from UConfirmationDialog and share the helpers below, which build the tree,
 * connect the answers and write the texts, finding each widget by its name. The pause menu
 * connects its buttons on construction and disconnects them on destruction. Its way to the main
 * menu runs through a confirmation dialog: ShowMainMenuPrompt starts the dialog, and only a
 * confirmed answer reaches HandleMainMenuConfirmed, which closes the menu and opens the level.
 */
#include "Feature/FrontEnd/Basic/MenuBasicWidgets.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/Button.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Engine/World.h"
#include "Feature/FrontEnd/Basic/FrontEndBasicWidgets.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameOptions/WidgetGameSettings.h"
#include "Feature/UI/ShowConfirmationDialogAsync.h"
#include "Kismet/GameplayStatics.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogPauseMenuBasic, Log, All);

IMPLEMENT_CLASS(UConfirmationDialogBasicWidget, "/Script/Production") {}
IMPLEMENT_CLASS(USaveMigrationPromptBasicWidget, "/Script/Production") {}

IMPLEMENT_CLASS(UPauseMenuBasicButton, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Label, CPF_Transient | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

IMPLEMENT_CLASS(UPauseMenuBasicWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OptionWidgetClass, CPF_Edit);
    REFLECT_FUNCTION(Class, Resume, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OpenOptions, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ShowMainMenuPrompt, {}, FUNC_BlueprintCallable);
    // Stays registered because the dialog's dynamic OnConfirmed delegate finds it by name.
    REFLECT_FUNCTION(Class, HandleMainMenuConfirmed);
}

namespace
{
// The builder and the lookups share these names. A layout made elsewhere must use the same ones,
// or its texts stay unset and its answers unconnected.
const FName TitleTextName(TEXT("TitleText"));
const FName MessageTextName(TEXT("MessageText"));
const FName ConfirmButtonName(TEXT("ConfirmButton"));
const FName CancelButtonName(TEXT("CancelButton"));

// Builds a navigable button of the class with its label under the parent.
template <typename ButtonType>
ButtonType* AddLabelledButton(UWidgetTree& Tree, UVerticalBox& Parent, FName Name, const FText& Label)
{
    auto* Button = Tree.ConstructWidget<ButtonType>(ButtonType::StaticClass(), Name);
    Parent.AddChild(Button);
    // Any button class used here needs a Label text block. If the label is not there, the button
    // is still added and returned, just without text.
    if (Button && Button->Label)
    {
        Button->Label->SetText(Label);
    }
    return Button;
}

// The tree of a basic dialog: its title, its message and its two answers.
void BuildDialogTree(UWidgetTree& Tree)
{
    // A tree that already has a root is kept whole, and nothing is added to it.
    if (Tree.RootWidget)
    {
        return;
    }
    auto* Root = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("DialogRoot")));
    Tree.RootWidget = Root;
    Root->AddChild(Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TitleTextName));
    Root->AddChild(Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), MessageTextName));
    AddLabelledButton<UFrontEndBasicButton>(Tree, *Root, ConfirmButtonName,
                                            NSLOCTEXT("ConfirmationDialog", "Confirm", "Confirm"));
    AddLabelledButton<UFrontEndBasicButton>(Tree, *Root, CancelButtonName,
                                            NSLOCTEXT("ConfirmationDialog", "Cancel", "Cancel"));
}

// Binds the two answers of a basic dialog once.
void BindDialogButtons(UConfirmationDialog& Dialog)
{
    if (auto* Confirm = Cast<UUINavComponent>(Dialog.GetWidgetFromName(ConfirmButtonName)))
    {
        // Construction can run again when the same dialog is put back on screen. Without the
        // removal, each round would add a binding and one click would confirm several times.
        Confirm->OnClicked.RemoveAll(&Dialog);
        Confirm->OnClicked.AddUObject(&Dialog, &UConfirmationDialog::HandleConfirm);
    }
    // Each answer is looked up on its own, so a dialog with only a confirm button still gets that
    // one connected.
    if (auto* Cancel = Cast<UUINavComponent>(Dialog.GetWidgetFromName(CancelButtonName)))
    {
        Cancel->OnClicked.RemoveAll(&Dialog);
        Cancel->OnClicked.AddUObject(&Dialog, &UConfirmationDialog::HandleCancelled);
    }
}

void ShowDialogText(UConfirmationDialog& Dialog, FName Name, const FText& Text)
{
    // A missing block, or one that is not a plain text block, is passed over without a message.
    if (auto* Block = Cast<UTextBlock>(Dialog.GetWidgetFromName(Name)))
    {
        Block->SetText(Text);
    }
}
} // namespace

// ---- Dialogs ------------------------------------------------------------------------------------

UConfirmationDialogBasicWidget::UConfirmationDialogBasicWidget()
{
    bPlayUISounds = true;
}

void UConfirmationDialogBasicWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    BuildDialogTree(Tree);
}

void UConfirmationDialogBasicWidget::NativeConstruct()
{
    Super::NativeConstruct();
    // Follows the base call and needs the tree in place, since the buttons are found by name.
    BindDialogButtons(*this);
}

void UConfirmationDialogBasicWidget::SetTitleText_Implementation(const FText& Title)
{
    Super::SetTitleText_Implementation(Title);
    // The base class gets the title first; this call then puts it into the visible block.
    ShowDialogText(*this, TitleTextName, Title);
}

void UConfirmationDialogBasicWidget::SetMessageText_Implementation(const FText& Message)
{
    Super::SetMessageText_Implementation(Message);
    ShowDialogText(*this, MessageTextName, Message);
}

USaveMigrationPromptBasicWidget::USaveMigrationPromptBasicWidget()
{
    bPlayUISounds = true;
}

void USaveMigrationPromptBasicWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    // Uses the same tree as the confirmation dialog, so a change in BuildDialogTree alters both.
    BuildDialogTree(Tree);
}

void USaveMigrationPromptBasicWidget::NativeConstruct()
{
    Super::NativeConstruct();
    // The answers go to HandleConfirm and HandleCancelled on this prompt, as the helper takes any
    // UConfirmationDialog.
    BindDialogButtons(*this);
}

void USaveMigrationPromptBasicWidget::SetTitleText_Implementation(const FText& Title)
{
    Super::SetTitleText_Implementation(Title);
    ShowDialogText(*this, TitleTextName, Title);
}

void USaveMigrationPromptBasicWidget::SetMessageText_Implementation(const FText& Message)
{
    Super::SetMessageText_Implementation(Message);
    ShowDialogText(*this, MessageTextName, Message);
}

// ---- Pause menu ---------------------------------------------------------------------------------

void UPauseMenuBasicButton::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (Tree.RootWidget)
    {
        return;
    }
    auto* Button = Tree.ConstructWidget<UButton>(UButton::StaticClass(), FName(TEXT("NavButton")));
    Tree.RootWidget = Button;
    // The field is set directly here, so it is ready as soon as the tree is built and
    // AddLabelledButton can write the text into it.
    Label = Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), FName(TEXT("Label")));
    Button->AddChild(Label);
}

namespace
{
const FName ResumeButtonName(TEXT("ResumeButton"));
const FName OptionsButtonName(TEXT("OptionsButton"));
const FName MainMenuButtonName(TEXT("MainMenuButton"));
// Over the pause menu.
constexpr int32 MainMenuPromptZOrder = 10;
constexpr int32 SettingsScreenZOrder = 10;
} // namespace

UPauseMenuBasicWidget::UPauseMenuBasicWidget()
{
    bPlayUISounds = true;
}

void UPauseMenuBasicWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    // Here the tree is made before the base call, the reverse of the dialogs, so the base class
    // already finds the named widgets when its turn comes.
    if (!Tree.RootWidget)
    {
        auto* Root =
            Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("PauseRoot")));
        Tree.RootWidget = Root;
        // Wraps a text block in a border and adds the border to the root, so each text has a
        // background with a name of its own: BiomeNameText sits inside BiomeNameBackground. Both
        // texts start out empty.
        const auto AddNamedText = [&Tree, Root](const TCHAR* BackgroundName, const TCHAR* TextName)
        {
            UBorder* Background =
                Tree.ConstructWidget<UBorder>(UBorder::StaticClass(), FName(BackgroundName));
            Background->SetContent(
                Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), FName(TextName)));
            Root->AddChild(Background);
        };
        AddNamedText(TEXT("BiomeNameBackground"), TEXT("BiomeNameText"));
        AddNamedText(TEXT("AreaNameBackground"), TEXT("AreaNameText"));
        AddLabelledButton<UPauseMenuBasicButton>(Tree, *Root, ResumeButtonName,
                                                 NSLOCTEXT("PauseMenu", "Resume", "Resume"));
        AddLabelledButton<UPauseMenuBasicButton>(Tree, *Root, OptionsButtonName,
                                                 NSLOCTEXT("PauseMenu", "Options", "Options"));
        AddLabelledButton<UPauseMenuBasicButton>(Tree, *Root, GiveUpButtonName,
                                                 NSLOCTEXT("PauseMenu", "GiveUp", "Give Up"));
        AddLabelledButton<UPauseMenuBasicButton>(Tree, *Root, MainMenuButtonName,
                                                 NSLOCTEXT("PauseMenu", "MainMenu", "Main Menu"));
        AddLabelledButton<UPauseMenuBasicButton>(
            Tree, *Root, FName(TEXT("ExitChallengeButton")),
            NSLOCTEXT("PauseMenu", "ExitChallenge", "Leave the Challenge"));
    }
    Super::NativeBuildWidgetTree(Tree);
}

void UPauseMenuBasicWidget::NativeConstruct()
{
    Super::NativeConstruct();
    // Connects one named button to one method of this menu and skips a name that is not in the
    // tree. RemoveAll drops every binding this menu has on the button's click, so after the base
    // call the action given here is the only one of its own left.
    const auto Bind = [this](FName Name, void (UPauseMenuBasicWidget::*Action)())
    {
        if (auto* Button = Cast<UUINavComponent>(GetWidgetFromName(Name)))
        {
            Button->OnClicked.RemoveAll(this);
            Button->OnClicked.AddUObject(this, Action);
        }
    };
    Bind(ResumeButtonName, &UPauseMenuBasicWidget::Resume);
    Bind(OptionsButtonName, &UPauseMenuBasicWidget::OpenOptions);
    Bind(GiveUpButtonName, &UPauseMenuBasicWidget::GiveUpCurrentRun);
    Bind(MainMenuButtonName, &UPauseMenuBasicWidget::ShowMainMenuPrompt);
}

void UPauseMenuBasicWidget::NativeDestruct()
{
    // Lists the same four names as NativeConstruct; a button connected there has to be added here
    // too. It runs before the base call, while the tree can still be searched.
    for (const FName Name : {ResumeButtonName, OptionsButtonName, GiveUpButtonName, MainMenuButtonName})
    {
        if (auto* Button = Cast<UUINavComponent>(GetWidgetFromName(Name)))
        {
            Button->OnClicked.RemoveAll(this);
        }
    }
    Super::NativeDestruct();
}

void UPauseMenuBasicWidget::Resume()
{
    CloseMenu();
}

void UPauseMenuBasicWidget::OpenOptions()
{
    // A menu class set on the widget takes priority over the settings screen.
    if (OptionWidgetClass)
    {
        GoToWidget(OptionWidgetClass, false, false, 0);
        return;
    }
    // Without a menu of its own the pause menu shows the settings screen above itself; the pause
    // menu stays the navigated menu underneath and takes the keys back when the screen closes.
    APlayerController* Owner = GetOwningPlayer();
    // With no owning player, or when the screen does not open, only a warning is logged and the
    // pause menu stays as it is.
    if (!Owner || !UWidgetGameSettings::Open(*Owner, SettingsScreenZOrder))
    {
        UE_LOG(LogPauseMenuBasic, Warning, TEXT("Pause menu: the settings screen could not be opened"));
    }
}

void UPauseMenuBasicWidget::ShowMainMenuPrompt()
{
    UShowConfirmationDialogAsync* Dialog = UShowConfirmationDialogAsync::ShowConfirmationDialog(
        this, NSLOCTEXT("PauseMenu", "MainMenuTitle", "Main Menu?"),
        NSLOCTEXT("PauseMenu", "MainMenuMessage",
                  "Leave for the main menu? Progress since the last save is lost."),
        MainMenuPromptZOrder);
    // Without a dialog nothing happens: the menu never leaves for the main menu unasked.
    if (!Dialog)
    {
        return;
    }
    // The handler is attached before Activate, so an answer cannot arrive with nobody listening.
    // Only the confirmed answer is handled; after a cancel the pause menu simply remains.
    Dialog->OnConfirmed.AddDynamic(this, &UPauseMenuBasicWidget::HandleMainMenuConfirmed);
    Dialog->Activate();
}

void UPauseMenuBasicWidget::HandleMainMenuConfirmed()
{
    const TSoftObjectPtr<UWorld>& MainMenu = GetDefault<UStageRunSettings>()->MainMenuLevel;
    UWorld* World = GetWorld();
    // Checked before the menu closes, so a missing level leaves the player in the pause menu and
    // not in a game without one.
    if (MainMenu.IsNull() || !World)
    {
        UE_LOG(LogPauseMenuBasic, Warning, TEXT("Pause menu: no main-menu level to leave for"));
        return;
    }
    CloseMenu();
    UE_LOG(LogPauseMenuBasic, Log, TEXT("Pause menu: leaving for the main menu %s"), *MainMenu.ToString());
    // The world was fetched before CloseMenu, so the travel does not depend on the closed widget.
    // The last argument makes the travel absolute, which drops the options of the current level's
    // address.
    UGameplayStatics::OpenLevelBySoftObjectPtr(World, MainMenu, true);
}
