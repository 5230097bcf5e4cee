/*
 * Runs the main options page from two constant tables, one for labels and one for buttons.
 * NativeConstruct stores the game instance, binds the buttons and takes the text IDs; OnOpenOption
 * needs both the instance and the IDs to show the localized texts, and then enables the buttons.
 * Most clicks go straight to Blueprint events, while the exit click first puts up a confirmation
 * dialog and disables the page's buttons. OnOpenOption enables them again.
 */
#include "Feature/UI/Options/OptionWidget.h"

#include "Components/Button.h"
#include "Components/TextBlock.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "Feature/UI/ExitWithoutConfirmWidget.h"
#include "Feature/UI/Options/OptionPageBindings.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

DEFINE_LOG_CATEGORY_STATIC(LogOptionWidget, Log, All);

IMPLEMENT_CLASS(UOptionWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ExitWithoutConfirmWidgetClass, CPF_Edit);
    REFLECT_PROPERTY(Class, ExitWithoutConfirmWidget, CPF_Transient);
    constexpr EPropertyFlags Bound = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, TitleText, Bound);
    REFLECT_PROPERTY(Class, TitleTextID, Bound);
    REFLECT_PROPERTY(Class, GameplayButton, Bound);
    REFLECT_PROPERTY(Class, GameplayText, Bound);
    REFLECT_PROPERTY(Class, GameplayTextID, Bound);
    REFLECT_PROPERTY(Class, DisplayButton, Bound);
    REFLECT_PROPERTY(Class, DisplayText, Bound);
    REFLECT_PROPERTY(Class, DisplayTextID, Bound);
    REFLECT_PROPERTY(Class, LanguageButton, Bound);
    REFLECT_PROPERTY(Class, LanguageText, Bound);
    REFLECT_PROPERTY(Class, LanguageTextID, Bound);
    REFLECT_PROPERTY(Class, ControlsButton, Bound);
    REFLECT_PROPERTY(Class, ControlsText, Bound);
    REFLECT_PROPERTY(Class, ControlsTextID, Bound);
    REFLECT_PROPERTY(Class, ExitButton, Bound);
    REFLECT_PROPERTY(Class, ExitText, Bound);
    REFLECT_PROPERTY(Class, ExitTextID, Bound);
    REFLECT_PROPERTY(Class, AllButtons, Bound);
    REFLECT_FUNCTION(Class, OnOpenOption, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnExitButtonClicked, {}, FUNC_BlueprintCallable);
    // These flags let a Blueprint both call and implement the events, so what a click does can be
    // decided there.
    constexpr EFunctionFlags Event = FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_FUNCTION(Class, OnEventGameplayButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventDisplayButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventSoundButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventControlsButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventExitButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventOpenOption, {}, Event);
}

namespace
{
using FLabel = TOptionPageLabel<UOptionWidget>;
using FButton = TOptionPageButton<UOptionWidget>;

// Each entry joins the name used in a warning to the label and to the ID that belongs to it.
// Pointers to members let one constant table serve every page instance.
constexpr FLabel Labels[] = {
    {TEXT("TitleText"), &UOptionWidget::TitleText, &UOptionWidget::TitleTextID},
    {TEXT("GameplayText"), &UOptionWidget::GameplayText, &UOptionWidget::GameplayTextID},
    {TEXT("DisplayText"), &UOptionWidget::DisplayText, &UOptionWidget::DisplayTextID},
    {TEXT("LanguageText"), &UOptionWidget::LanguageText, &UOptionWidget::LanguageTextID},
    {TEXT("ControlsText"), &UOptionWidget::ControlsText, &UOptionWidget::ControlsTextID},
    {TEXT("ExitText"), &UOptionWidget::ExitText, &UOptionWidget::ExitTextID},
};

// Each handler string must equal a function name registered above. ExitButton is the one entry
// with a native handler, because the dialog has to be opened before OnEventExitButtonClicked is
// raised. LanguageButton raises OnEventSoundButtonClicked, so a Blueprint reacts to that button
// there.
constexpr FButton Buttons[] = {
    {TEXT("GameplayButton"), &UOptionWidget::GameplayButton, TEXT("OnEventGameplayButtonClicked")},
    {TEXT("DisplayButton"), &UOptionWidget::DisplayButton, TEXT("OnEventDisplayButtonClicked")},
    {TEXT("LanguageButton"), &UOptionWidget::LanguageButton, TEXT("OnEventSoundButtonClicked")},
    {TEXT("ControlsButton"), &UOptionWidget::ControlsButton, TEXT("OnEventControlsButtonClicked")},
    {TEXT("ExitButton"), &UOptionWidget::ExitButton, TEXT("OnExitButtonClicked")},
};
} // namespace

void UOptionWidget::NativeConstruct()
{
    const UWorld* World = GetWorld();
    GameInstance = World ? World->GetGameInstance() : nullptr;
    // OnOpenOption gets its localization from this instance, so without one nothing is bound.
    if (!GameInstance.IsValid())
    {
        return;
    }
    // BindButton only adds to the array, so buttons of an earlier construction have to be dropped
    // first.
    AllButtons.Reset();
    FOptionPageBindings::BindButtons(*this, Buttons, AllButtons);
    FOptionPageBindings::TakeTextIDs(*this, Labels);
    // The base class comes last, so whatever it runs finds the buttons bound and the text IDs
    // taken.
    Super::NativeConstruct();
}

void UOptionWidget::NativeDestruct()
{
    // Walks the same table as the binding, so the page and handler pairs match the ones that were
    // added.
    FOptionPageBindings::UnbindButtons(*this, Buttons);
    Super::NativeDestruct();
}

void UOptionWidget::OnOpenOption()
{
    const IProductionGameInstance* Game = IProductionGameInstance::Of(GameInstance.Get());
    const UInstanceLocalize* Localize = Game ? Game->GetInstanceLocalize() : nullptr;
    // Without localization the page does not open: the texts stay, disabled buttons remain
    // disabled and the Blueprint event is not raised.
    if (!Localize)
    {
        return;
    }
    FOptionPageBindings::ShowTexts(*this, Labels, *Localize);
    FOptionPageBindings::SetButtonsEnabled(AllButtons, true);
    // Raised last, so the Blueprint sees the page with its texts shown and its buttons enabled.
    OnEventOpenOption();
}

void UOptionWidget::OnExitButtonClicked()
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    // The dialog is made on the first successful click and kept in a property; later clicks show
    // the same one.
    if (!ExitWithoutConfirmWidget)
    {
        UClass* DialogClass = ExitWithoutConfirmWidgetClass.Get();
        // The class is set in the editor and can be none or of another type. Leaving here keeps
        // the buttons enabled, so the page can still be used.
        if (!DialogClass || !DialogClass->IsChildOf(UExitWithoutConfirmWidget::StaticClass()))
        {
            UE_LOG(LogOptionWidget, Warning,
                   TEXT("%s: ExitWithoutConfirmWidgetClass %s is not an exit dialog"), *GetName(),
                   DialogClass ? *DialogClass->GetName() : TEXT("(none)"));
            return;
        }
        ExitWithoutConfirmWidget =
            CreateWidget<UExitWithoutConfirmWidget>(World, DialogClass, TEXT("ExitWithoutConfirmWidget"));
        if (!ExitWithoutConfirmWidget)
        {
            return;
        }
    }
    // A dialog that took itself off the screen comes back (in the viewport already, nothing changes).
    ExitWithoutConfirmWidget->AddToViewport(0);
    // Joining the viewport does not undo a hidden state, so visibility is set as well.
    ExitWithoutConfirmWidget->SetVisibility(ESlateVisibility::Visible);
    ExitWithoutConfirmWidget->OnOpenConfirmExit();
    ExitWithoutConfirmWidget->SetOptionWidget(this);
    // Done only once a dialog is certain to exist; disabling earlier would lock the page whenever
    // creation fails.
    FOptionPageBindings::SetButtonsEnabled(AllButtons, false);
    OnEventExitButtonClicked();
}

// A new event needs its REFLECT_FUNCTION entry as well as a line here, and a handler string in
// Buttons if a button raises it.
OPTION_PAGE_EVENT(UOptionWidget, OnEventGameplayButtonClicked)
OPTION_PAGE_EVENT(UOptionWidget, OnEventDisplayButtonClicked)
OPTION_PAGE_EVENT(UOptionWidget, OnEventSoundButtonClicked)
OPTION_PAGE_EVENT(UOptionWidget, OnEventControlsButtonClicked)
OPTION_PAGE_EVENT(UOptionWidget, OnEventExitButtonClicked)
OPTION_PAGE_EVENT(UOptionWidget, OnEventOpenOption)
