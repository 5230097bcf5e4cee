// UButtonImageDecorator: the rich-text image decorator of the option pages: "<img id="Row"/>" shows
// the icon of a button from the button table of the character data (ButtonDataTable rows), the
// gamepad icon while the player last used a gamepad and the keyboard icon otherwise. A text shows
// the other device's icon at its next layout (RefreshTextLayout).
//
// Rules a caller must know:
// - The decorator answers only with ButtonImageDataTable set; the rows themselves always come from
//   the character data's button table.
// - No table, no such row or no game instance: no brush (the run shows nothing).
// - The PlayStation column (PSIcon) is not shown.
#pragma once

#include "Components/RichTextBlockImageDecorator.h"
#include "CoreMinimal.h"

class UDataTable;

class PRODUCTION_API UButtonImageDecorator : public URichTextBlockImageDecorator
{
    DECLARE_CLASS(UButtonImageDecorator, URichTextBlockImageDecorator)
public:
    UDataTable* ButtonImageDataTable = nullptr;

    const FSlateBrush* FindImageBrush(FName TagOrId, bool bWarnIfMissing) const override;
};
