// UStageRunListEntryWidget: the row of the stage run's list menus (shop, boss-charm reward, boss
// select): a navigable component with a label and an optional detail line.
//
// Rules a caller must know:
// - SetEntry puts the label into LabelText, or, without one, into the component's own text
//   (ComponentText); DetailText (when bound) takes the detail and is collapsed while it is empty.
// - A click of its NavButton (the mouse, or the menu's select) raises OnEntryClicked.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Components/SlateWrapperTypes.h"
#include "Delegates/DelegateMacros.h"
#include "UINavComponent.h"

class UImage;
class UTextBlock;
class UTexture2D;
class UWidget;

DECLARE_MULTICAST_DELEGATE(FOnStageRunEntryClicked);

class PRODUCTION_API UStageRunListEntryWidget : public UUINavComponent
{
    DECLARE_CLASS(UStageRunListEntryWidget, UUINavComponent)
public:
    UTextBlock* LabelText = nullptr;
    UTextBlock* DetailText = nullptr;
    // The component's own text: where the label goes when LabelText is not bound.
    FText ComponentText;
    // The row's button was clicked.
    FOnStageRunEntryClicked OnEntryClicked;

    void SetEntry(const FText& Label, const FText& Detail);
    // Content's event, after every SetEntry.
    void OnEntryUpdated(const FText& Label, const FText& Detail);
    // Bound to the button's click.
    void HandleNavButtonClicked();

    // Tells the menu of the row (a stage-run menu) that the row got the focus.
    void OnNavigatedTo_Implementation() override;

protected:
    // Without content's layout the row holds its NavButton, LabelText and DetailText.
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeOnInitialized() override;
};

// With a texture the image shows it hit-test-invisible, without one it is collapsed; nothing for
// an unbound image.
PRODUCTION_API void SetImageOrCollapse(UImage* Image, UTexture2D* Texture);
// VisibleState when bVisible, else collapsed; nothing for an unbound widget.
PRODUCTION_API void SetVisibleOrCollapsed(UWidget* Widget, bool bVisible,
                                          ESlateVisibility VisibleState = ESlateVisibility::HitTestInvisible);
