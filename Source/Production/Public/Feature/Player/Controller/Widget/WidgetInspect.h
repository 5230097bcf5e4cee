// UWidgetInspect: the pop-up that shows an item the player has just picked up or examined: its
// name, description and picture and, for fragment items, a progress line. The controller opens it
// (OpenWidgetInspect and its family) and closes it (CloseWidgetInspect, called by content); a
// short confirm delay after it appears swallows accept and back, so a button held or mashed while
// picking the item up does not close it at once.
//
// Rules a caller must know:
// - Accept and back repeats are always swallowed; their presses within ConfirmDelaySeconds of
//   the pop-up appearing (platform time) too, and so are mouse presses.
// - Its destruction tells OnInspectClosed (and runs the opener's on-closed callback once, when
//   CloseInspect did not run it).
// - The progress line is collapsed when the progress formats to nothing (state 0).
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Internationalization/Text.h"
#include "Math/Vector2D.h"
#include "Misc/Optional.h"
#include "Text/TextJustify.h"
#include "UINavWidget.h"
#include "UObject/WeakObjectPtr.h"

class UImage;
class URichTextBlock;
class UWidgetInspect;

DECLARE_DELEGATE(FOnWidgetInspectClosedCallback);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnInspectClosed, UWidgetInspect* /*Widget*/);

// The progress line of a fragment item (State 0 none, 1 collecting, 2 completed, 3 at cap).
struct PRODUCTION_API InspectProgress
{
    DECLARE_STRUCT(InspectProgress)
    uint8 State = 0;
    int32 Current = 0;
    int32 Required = 0;
    FText ItemName;
};

// The progress text: empty for state 0; otherwise the state's format with Current, Required,
// Remaining (max(Required - Current, 0)) and Item.
PRODUCTION_API FText FormatInspectProgress(const InspectProgress& Progress, const FText& CollectingFormat,
                                           const FText& CompletedFormat, const FText& AtCapFormat);

class PRODUCTION_API UWidgetInspect : public UUINavWidget
{
    DECLARE_CLASS(UWidgetInspect, UUINavWidget)
public:
    URichTextBlock* NameTextBlock = nullptr;
    URichTextBlock* DescriptionTextBlock = nullptr;
    URichTextBlock* ProgressTextBlock = nullptr;
    UImage* ItemImage = nullptr;
    float ConfirmDelaySeconds = 0.5f;
    FText CollectingProgressFormat =
        NSLOCTEXT("WidgetInspect", "CollectingProgress",
                  "Fragments <r>{Current}/{Required}</>  -  {Remaining} more to form a {Item}");
    FText CompletedProgressFormat =
        NSLOCTEXT("WidgetInspect", "CompletedProgress",
                  "Fragments <r>{Required}/{Required}</>  -  fused into a {Item}!");
    FText AtCapProgressFormat =
        NSLOCTEXT("WidgetInspect", "AtCapProgress", "<r>Limit reached</>  -  no more {Item} can be absorbed");
    FOnInspectClosed OnInspectClosed;

    // ImageSize is kept for content and not applied: the image keeps its own size.
    void SetInspectDetails(const FText& InItemName, const FText& InItemDescription, UObject* InImage,
                           FVector2D InImageSize, UObject* InItemActor);
    void SetInspectProgress(const InspectProgress& Progress);
    void SetDescriptionJustification(ETextJustify Justification);
    void SetOnClosedCallback(FOnWidgetInspectClosedCallback Callback)
    {
        OnClosedCallback = MoveTemp(Callback);
    }
    bool IsWithinConfirmDelay() const;

    // Closes the window from content (raises OnCloseEvent, runs the on-closed callback, tells the
    // listeners).
    void CloseInspect();

    void OnOpenEvent();
    void OnCloseEvent();

    const FText& GetItemName() const { return ItemName; }
    const FText& GetItemDescription() const { return ItemDescription; }
    UObject* GetImage() const { return Image.Get(); }
    FVector2D GetImageSize() const { return ImageSize; }
    UObject* GetItemActor() const { return InspectItemActor.Get(); }
    TOptional<ETextJustify> GetDescriptionJustification() const { return DescriptionJustification; }
    double GetOpenedAtSeconds() const { return OpenedAtSeconds; }

    // The kit's menu keys reach the pop-up before its own key handling: accept and back are
    // swallowed there by the same rule.
    bool ShouldIgnoreMenuKey(const FKey& Key, bool bIsRepeat) const override;

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;
    FReply NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;
    FReply NativeOnMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
    virtual void OnOpenEvent_Implementation() {}
    virtual void OnCloseEvent_Implementation() {}

private:
    void RunOnClosedCallback();
    bool ShouldSwallowKey(const FKeyEvent& InKeyEvent) const;

    FText ItemName;
    FText ItemDescription;
    TWeakObjectPtr<UObject> Image;
    FVector2D ImageSize = FVector2D::ZeroVector;
    TWeakObjectPtr<UObject> InspectItemActor;
    TOptional<ETextJustify> DescriptionJustification;
    FOnWidgetInspectClosedCallback OnClosedCallback;
    double OpenedAtSeconds = 0.0;
};
