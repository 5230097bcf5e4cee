/*
 * Drives an item inspection window: it fills in the name, description, image and progress text,
 * and tells listeners when the window closes. NativeConstruct stamps the opening time, and key and
 * mouse input is measured against that stamp so that a press made just as the window appears
 * doesn't act on it. Closing can come from CloseInspect or from NativeDestruct; both broadcast
 * OnInspectClosed and run the one-shot callback. The open and close events go to script first and
 * fall back to native code when script doesn't handle them.
 */
#include "Feature/Player/Controller/Widget/WidgetInspect.h"

#include "Components/Image.h"
#include "Components/RichTextBlock.h"
#include "Framework/Application/SlateApplication.h"
#include "HAL/PlatformTime.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_STRUCT(InspectProgress, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, State, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Current, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Required, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, ItemName, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UWidgetInspect, "/Script/Production")
{
    REFLECT_PROPERTY(Class, NameTextBlock, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DescriptionTextBlock, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ProgressTextBlock, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ItemImage, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ConfirmDelaySeconds, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CollectingProgressFormat, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CompletedProgressFormat, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, AtCapProgressFormat, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, CloseInspect, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetInspectProgress, {"Progress"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsWithinConfirmDelay, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, OnOpenEvent, {}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, OnCloseEvent, {}, FUNC_BlueprintEvent | FUNC_Event);
}

// States 1, 2 and 3 each pick one format; another state gives empty text, which SetInspectProgress
// takes as the sign to collapse the block. The formats can use the named arguments Current,
// Required, Remaining and Item.
FText FormatInspectProgress(const InspectProgress& Progress, const FText& CollectingFormat,
                            const FText& CompletedFormat, const FText& AtCapFormat)
{
    const FText* Format = Progress.State == 1   ? &CollectingFormat
                          : Progress.State == 2 ? &CompletedFormat
                          : Progress.State == 3 ? &AtCapFormat
                                                : nullptr;
    if (!Format)
    {
        return FText::GetEmpty();
    }
    FFormatNamedArguments Arguments;
    Arguments.Add(TEXT("Current"), Progress.Current);
    Arguments.Add(TEXT("Required"), Progress.Required);
    // Floored at zero: 2 of 5 leaves 3, while 7 of 5 leaves 0 rather than -2.
    Arguments.Add(TEXT("Remaining"), FMath::Max(Progress.Required - Progress.Current, 0));
    Arguments.Add(TEXT("Item"), Progress.ItemName);
    return FText::Format(*Format, Arguments);
}

void UWidgetInspect::NativeConstruct()
{
    Super::NativeConstruct();
    // The confirm delay counts from here. Platform time is real time, so pausing or slowing the
    // game doesn't stretch the delay.
    OpenedAtSeconds = FPlatformTime::Seconds();
}

void UWidgetInspect::NativeDestruct()
{
    OnInspectClosed.Broadcast(this);
    RunOnClosedCallback();
    Super::NativeDestruct();
}

// The values are kept in fields even when a block is missing from the layout, so each block is
// checked on its own before it is filled.
void UWidgetInspect::SetInspectDetails(const FText& InItemName, const FText& InItemDescription,
                                       UObject* InImage, FVector2D InImageSize, UObject* InItemActor)
{
    ItemName = InItemName;
    ItemDescription = InItemDescription;
    Image = InImage;
    ImageSize = InImageSize;
    InspectItemActor = InItemActor;
    if (NameTextBlock)
    {
        NameTextBlock->SetText(InItemName);
    }
    if (DescriptionTextBlock)
    {
        DescriptionTextBlock->SetText(InItemDescription);
    }
    if (ItemImage)
    {
        ItemImage->SetBrushResourceObject(InImage);
    }
}

void UWidgetInspect::SetDescriptionJustification(ETextJustify Justification)
{
    DescriptionJustification = Justification;
    if (DescriptionTextBlock)
    {
        DescriptionTextBlock->SetJustification(Justification);
    }
}

void UWidgetInspect::SetInspectProgress(const InspectProgress& Progress)
{
    if (!ProgressTextBlock)
    {
        return;
    }
    const FText Text = FormatInspectProgress(Progress, CollectingProgressFormat, CompletedProgressFormat,
                                             AtCapProgressFormat);
    ProgressTextBlock->SetText(Text);
    // Empty text collapses the block so that it takes no room in the layout. Shown text is
    // hit-test invisible and lets clicks through.
    ProgressTextBlock->SetVisibility(Text.IsEmpty() ? ESlateVisibility::Collapsed
                                                    : ESlateVisibility::HitTestInvisible);
}

bool UWidgetInspect::IsWithinConfirmDelay() const
{
    // With a delay of 0.5 and an opening at 100.0, a press at 100.3 is inside the delay and one at
    // 100.5 is not. A delay of zero or less turns the wait off.
    return static_cast<double>(ConfirmDelaySeconds) > FPlatformTime::Seconds() - OpenedAtSeconds;
}

// Swallows only keys that Slate maps to a navigation action, so other keys pass at once. Repeats
// are swallowed for the window's whole life: a button held since before it opened must be released
// and pressed again. Without Slate the action is Invalid and nothing is swallowed.
bool UWidgetInspect::ShouldSwallowKey(const FKeyEvent& InKeyEvent) const
{
    const EUINavigationAction Action = FSlateApplication::IsInitialized()
                                           ? FSlateApplication::Get().GetNavigationActionFromKey(InKeyEvent)
                                           : EUINavigationAction::Invalid;
    return Action != EUINavigationAction::Invalid && (InKeyEvent.IsRepeat() || IsWithinConfirmDelay());
}

// Wraps a bare key in an event so that callers without a Slate event get the same rule as
// NativeOnKeyDown.
bool UWidgetInspect::ShouldIgnoreMenuKey(const FKey& Key, bool bIsRepeat) const
{
    return ShouldSwallowKey(FKeyEvent(Key, 0, bIsRepeat));
}

FReply UWidgetInspect::NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
    return ShouldSwallowKey(InKeyEvent) ? FReply::Handled() : Super::NativeOnKeyDown(InGeometry, InKeyEvent);
}

FReply UWidgetInspect::NativeOnMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
    // Every mouse button is swallowed during the delay. Handled ends the routing here, so the
    // click doesn't reach the widgets above this one.
    if (IsWithinConfirmDelay())
    {
        return FReply::Handled();
    }
    return Super::NativeOnMouseButtonDown(InGeometry, InMouseEvent);
}

void UWidgetInspect::CloseInspect()
{
    OnCloseEvent();
    RunOnClosedCallback();
    OnInspectClosed.Broadcast(this);
}

void UWidgetInspect::RunOnClosedCallback()
{
    // The callback may open the next window: take it first so it runs once.
    FOnWidgetInspectClosedCallback Callback = MoveTemp(OnClosedCallback);
    // Unbinding comes before the call: a callback that binds a new OnClosedCallback keeps it, and
    // a second close finds nothing to run.
    OnClosedCallback.Unbind();
    Callback.ExecuteIfBound();
}

void UWidgetInspect::OnOpenEvent()
{
    // A true result means script handled the event, so the native implementation is a fallback and
    // doesn't run as well.
    if (DispatchScriptEvent(this, TEXT("OnOpenEvent")))
    {
        return;
    }
    OnOpenEvent_Implementation();
}

void UWidgetInspect::OnCloseEvent()
{
    if (DispatchScriptEvent(this, TEXT("OnCloseEvent")))
    {
        return;
    }
    OnCloseEvent_Implementation();
}
