// URichTextBlockImageDecorator: shows the image of "<img id="Name"/>" runs of a rich text block:
// the brush found for the run's id (FindImageBrush; by default the FRichImageRow of that name in
// ImageSet), as tall as the block's font or the brush, whichever is lower, and as wide as the
// brush's proportions give.
//
// Rules a caller must know:
// - A run whose id finds no brush shows nothing; the lookup logs it when asked to warn.
// - Subclasses find brushes elsewhere by overriding FindImageBrush (a game's icon table).
#pragma once

#include "Components/RichTextBlockDecorator.h"

class UDataTable;

class UMG_API URichTextBlockImageDecorator : public URichTextBlockDecorator
{
    DECLARE_CLASS(URichTextBlockImageDecorator, URichTextBlockDecorator)
public:
    // Rows of FRichImageRow, by image name.
    UDataTable* ImageSet = nullptr;

    bool Supports(const FTextRunInfo& RunInfo) const override;
    UWidget* CreateDecoratorWidget(URichTextBlock& Owner, const FTextRunInfo& RunInfo,
                                   const FTextBlockStyle& DefaultTextStyle) const override;
    // The brush shown for the tag or row name, or null.
    virtual const FSlateBrush* FindImageBrush(FName TagOrId, bool bWarnIfMissing) const;

protected:
    const FRichImageRow* FindImageRow(FName TagOrId, bool bWarnIfMissing) const;
};
