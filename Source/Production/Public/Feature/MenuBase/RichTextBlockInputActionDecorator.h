// URichTextBlockInputActionDecorator: shows the icons of the keys bound to an input action in
// place of an "action" run (any letter case) whose "name" attribute names the action's asset,
// e.g. <action name="IA_Attack" size="1.2"/>.
//
// Rules a caller must know:
// - "size" (above 0) scales the icons relative to the text's font height; otherwise
//   IconScaleSize does. A row with bOverrideIconSize scales its icon by its own IconScaleSize too.
// - The icons stand in a row with "+" between them (a chord's key first); no data asset, or no
//   icon found, shows nothing. Attribute names are matched without regard to case.
#pragma once

#include "Components/HorizontalBox.h"
#include "Components/RichTextBlockDecorator.h"
#include "CoreMinimal.h"

class UInputActionPromptDataAsset;
struct InputRichImageRow;

// The row of icons that stands in a rich text for one action run.
class PRODUCTION_API URichInlineImageSet : public UHorizontalBox
{
    DECLARE_CLASS(URichInlineImageSet, UHorizontalBox)
public:
    // Fills the row: per icon, a "+" in TextStyle before every icon but the first, then the icon
    // in a box of the font's height times its scale, as wide as its brush's aspect keeps it.
    void Build(const TArray<const InputRichImageRow*>& Rows, float Size, const FTextBlockStyle& TextStyle);
};

class PRODUCTION_API URichTextBlockInputActionDecorator : public URichTextBlockDecorator
{
    DECLARE_CLASS(URichTextBlockInputActionDecorator, URichTextBlockDecorator)
public:
    UInputActionPromptDataAsset* InputActionPromptDataAsset = nullptr;
    float IconScaleSize = 1.0f;

    bool Supports(const FTextRunInfo& RunInfo) const override;
    UWidget* CreateDecoratorWidget(URichTextBlock& Owner, const FTextRunInfo& RunInfo,
                                   const FTextBlockStyle& DefaultTextStyle) const override;
    // The icons' scale for a run: its "size" when that is a number above 0, else IconScaleSize.
    float GetRunIconSize(const FTextRunInfo& RunInfo) const;
};
