/*
 * Runs one row of the graphic options: a title and four level buttons with their labels. The row
 * expects to be owned by a display page, whose button list it passes on when binding its own
 * buttons. That page supplies the title's ID through SetGraphicTextID and then has the row show
 * its texts through OnOpenGraphicOption.
 */
#include "Feature/UI/Options/GraphicOptionWidget.h"

#include "Components/Button.h"
#include "Components/TextBlock.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "Feature/UI/InterfaceTextLabel.h"
#include "Feature/UI/Options/DisplayOptionWidget.h"
#include "Feature/UI/Options/OptionPageBindings.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UGraphicOptionWidget, "/Script/Production")
{
    constexpr EPropertyFlags Bound = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, GraphicText, Bound);
    REFLECT_PROPERTY(Class, GraphicTextID, Bound);
    REFLECT_PROPERTY(Class, LowButton, Bound);
    REFLECT_PROPERTY(Class, LowText, Bound);
    REFLECT_PROPERTY(Class, LowTextID, Bound);
    REFLECT_PROPERTY(Class, MediumButton, Bound);
    REFLECT_PROPERTY(Class, MediumText, Bound);
    REFLECT_PROPERTY(Class, MediumTextID, Bound);
    REFLECT_PROPERTY(Class, HighButton, Bound);
    REFLECT_PROPERTY(Class, HighText, Bound);
    REFLECT_PROPERTY(Class, HighTextID, Bound);
    REFLECT_PROPERTY(Class, EpicButton, Bound);
    REFLECT_PROPERTY(Class, EpicText, Bound);
    REFLECT_PROPERTY(Class, EpicTextID, Bound);
    REFLECT_FUNCTION(Class, OnOpenGraphicOption, {}, FUNC_BlueprintCallable);
    // The string repeats the parameter name and has to follow it if the signature changes.
    REFLECT_FUNCTION(Class, SetGraphicTextID, {"TextID"}, FUNC_BlueprintCallable);
    constexpr EFunctionFlags Event = FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_FUNCTION(Class, OnEventLowButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventMediumButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventHighButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventEpicButtonClicked, {}, Event);
}

namespace
{
using URow = UGraphicOptionWidget;

// Holds the level labels, which are the same kind for each row. The title is left out because its
// ID differs from row to row and is set from outside.
constexpr TOptionPageLabel<URow> LevelLabels[] = {
    {TEXT("LowText"), &URow::LowText, &URow::LowTextID},
    {TEXT("MediumText"), &URow::MediumText, &URow::MediumTextID},
    {TEXT("HighText"), &URow::HighText, &URow::HighTextID},
    {TEXT("EpicText"), &URow::EpicText, &URow::EpicTextID},
};

constexpr TOptionPageButton<URow> LevelButtons[] = {
    {TEXT("LowButton"), &URow::LowButton, TEXT("OnEventLowButtonClicked")},
    {TEXT("MediumButton"), &URow::MediumButton, TEXT("OnEventMediumButtonClicked")},
    {TEXT("HighButton"), &URow::HighButton, TEXT("OnEventHighButtonClicked")},
    {TEXT("EpicButton"), &URow::EpicButton, TEXT("OnEventEpicButtonClicked")},
};
} // namespace

// Gives null when the row has no owner or when its owner is some other kind of widget, so callers
// must check the result.
UDisplayOptionWidget* UGraphicOptionWidget::GetOwningDisplayOption() const
{
    return Cast<UDisplayOptionWidget>(GetOwningUserWidget());
}

void UGraphicOptionWidget::NativeConstruct()
{
    UDisplayOptionWidget* Page = GetOwningDisplayOption();
    // The button list belongs to the page, so a row without a display page has nowhere to register
    // its buttons and binds nothing.
    if (!Page)
    {
        return;
    }
    // The row's buttons go into the page's list next to the page's own. The page empties that list
    // before it rebuilds its rows, so these entries are not wiped by that reset.
    FOptionPageBindings::BindButtons(*this, LevelButtons, Page->AllButtons);
    FOptionPageBindings::TakeTextIDs(*this, LevelLabels);
    Super::NativeConstruct();
}

// Unbinding uses the row's own table and needs no page, so it works even if the owner can no
// longer be found.
void UGraphicOptionWidget::NativeDestruct()
{
    FOptionPageBindings::UnbindButtons(*this, LevelButtons);
    Super::NativeDestruct();
}

void UGraphicOptionWidget::OnOpenGraphicOption()
{
    const UInstanceLocalize* Localize = FInterfaceTextLabel::FindLocalize(this);
    if (!Localize)
    {
        return;
    }
    // The title is shown on its own because it is not in LevelLabels. SetGraphicTextID must have
    // run by now, since this reads the ID it sets.
    FInterfaceTextLabel::ShowText(GraphicText, GraphicTextID, *Localize);
    FOptionPageBindings::ShowTexts(*this, LevelLabels, *Localize);
}

OPTION_PAGE_EVENT(UGraphicOptionWidget, OnEventLowButtonClicked)
OPTION_PAGE_EVENT(UGraphicOptionWidget, OnEventMediumButtonClicked)
OPTION_PAGE_EVENT(UGraphicOptionWidget, OnEventHighButtonClicked)
OPTION_PAGE_EVENT(UGraphicOptionWidget, OnEventEpicButtonClicked)
