// UOptionTabButtonWidget: a menu's tab button (an animated button): a selection background, a
// rich-text label and an icon. A selected tab shows its background, draws its label in the "l"
// style and its icon at full opacity; an unselected one hides the background and dims the icon
// to 0.6.
//
// Rules a caller must know:
// - HandleClicked (the button's click) broadcasts OnTabClicked; selecting is the owning menu's.
// - The label's markup is rebuilt from its plain text, so restyling twice never nests styles.
// - Missing bound widgets are skipped. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Feature/MenuBase/AnimatedButtonWidget.h"

class UImage;
class URichTextBlock;

DECLARE_MULTICAST_DELEGATE(FOnOptionTabClicked);

class PRODUCTION_API UOptionTabButtonWidget : public UAnimatedButtonWidget
{
    DECLARE_CLASS(UOptionTabButtonWidget, UAnimatedButtonWidget)
public:
    // Rich-text style of a hovered, unselected label; empty: hovering leaves the label plain.
    FString HoverTextStyle;
    UImage* SelectBG = nullptr;
    URichTextBlock* Text = nullptr;
    UImage* Icon = nullptr;
    bool bIsSelected = false;
    bool bIsHovered = false;
    FOnOptionTabClicked OnTabClicked;

    void SetSelected(bool bSelected);
    bool IsSelected() const { return bIsSelected; }
    void SetHovered(bool bHovered);
    void RefreshLabelStyle();
    void HandleClicked();

protected:
    void NativeOnInitialized() override;
    void NativeDestruct() override;
};
