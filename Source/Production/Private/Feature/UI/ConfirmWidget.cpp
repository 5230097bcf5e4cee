/*
 * Runs a confirmation dialog with two buttons and three localized labels, leaving the reaction to
 * script events with native fallbacks. Construction binds the buttons and collects the text IDs,
 * which opening then uses to fill the labels. Confirm clicks go straight to their event, while
 * cancel clicks pass through a callable method first.
 */
#include "Feature/UI/ConfirmWidget.h"

#include "Components/Button.h"
#include "Components/TextBlock.h"
#include "Engine/World.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "Feature/UI/InterfaceTextLabel.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UConfirmWidget, "/Script/Production")
{
    constexpr EPropertyFlags Bound = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, ConfirmButton, Bound);
    REFLECT_PROPERTY(Class, CancelButton, Bound);
    REFLECT_PROPERTY(Class, RecheckText, Bound);
    REFLECT_PROPERTY(Class, ConfirmText, Bound);
    REFLECT_PROPERTY(Class, CancelText, Bound);
    REFLECT_PROPERTY(Class, RecheckTextID, Bound);
    REFLECT_PROPERTY(Class, ConfirmTextID, Bound);
    REFLECT_PROPERTY(Class, CancelTextID, Bound);
    REFLECT_PROPERTY(Class, AllButtons, Bound);
    REFLECT_PROPERTY(Class, NewGameWidgetParent, Bound);
    REFLECT_FUNCTION(Class, OnOpenConfirmWidget, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetNewGameWidgetParent, {"Widget"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnCancelButtonClicked, {}, FUNC_BlueprintCallable);
    constexpr EFunctionFlags Event = FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_FUNCTION(Class, OnEventOpenConfirmWidget, {}, Event);
    REFLECT_FUNCTION(Class, OnEvenConfirmButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEvenCancelButtonClicked, {}, Event);
}

void UConfirmWidget::NativeConstruct()
{
    Super::NativeConstruct();
    // Without a game instance nothing is bound or collected, so the buttons stay inert.
    if (!GetWorld() || !GetWorld()->GetGameInstance())
    {
        return;
    }
    if (ConfirmButton)
    {
        // Unreal can construct the same widget again when it is re-added to the screen; the unique
        // adds keep one click from firing twice and AllButtons free of duplicates.
        ConfirmButton->OnClicked.AddUniqueDynamic(this, &UConfirmWidget::OnEvenConfirmButtonClicked);
        AllButtons.AddUnique(ConfirmButton);
    }
    if (CancelButton)
    {
        CancelButton->OnClicked.AddUniqueDynamic(this, &UConfirmWidget::OnCancelButtonClicked);
        AllButtons.AddUnique(CancelButton);
    }
    FInterfaceTextLabel::TakeTextID(RecheckText, RecheckTextID);
    FInterfaceTextLabel::TakeTextID(ConfirmText, ConfirmTextID);
    FInterfaceTextLabel::TakeTextID(CancelText, CancelTextID);
}

void UConfirmWidget::OnOpenConfirmWidget()
{
    // If no localization object is found, the labels keep their present text, but the open event
    // below still fires.
    if (const UInstanceLocalize* Localize = FInterfaceTextLabel::FindLocalize(this))
    {
        FInterfaceTextLabel::ShowText(RecheckText, RecheckTextID, *Localize);
        FInterfaceTextLabel::ShowText(ConfirmText, ConfirmTextID, *Localize);
        FInterfaceTextLabel::ShowText(CancelText, CancelTextID, *Localize);
    }
    // Raised after the labels are filled, so a script handler sees the localized text.
    OnEventOpenConfirmWidget();
}

// Being callable from Blueprint, this lets other input cancel the dialog along the same path as
// the button.
void UConfirmWidget::OnCancelButtonClicked()
{
    OnEvenCancelButtonClicked();
}

void UConfirmWidget::OnEventOpenConfirmWidget()
{
    // The native implementation runs only if the dispatch reports that no script handled the
    // event. The name is passed as text, so renaming the method means changing it here and in the
    // class registration. The two click events below follow the same pattern.
    if (!DispatchScriptEvent(this, TEXT("OnEventOpenConfirmWidget")))
    {
        OnEventOpenConfirmWidget_Implementation();
    }
}

void UConfirmWidget::OnEvenConfirmButtonClicked()
{
    if (!DispatchScriptEvent(this, TEXT("OnEvenConfirmButtonClicked")))
    {
        OnEvenConfirmButtonClicked_Implementation();
    }
}

void UConfirmWidget::OnEvenCancelButtonClicked()
{
    if (!DispatchScriptEvent(this, TEXT("OnEvenCancelButtonClicked")))
    {
        OnEvenCancelButtonClicked_Implementation();
    }
}
