// URichTextBlockDecorator: turns markup runs of a rich text block into inline widgets. A run is
// "<Name Key="Value" ...>Content</>" or "<Name Key="Value" .../>"; when the block lays out its
// text it asks its decorators in order whether they support each run, and the first that does
// makes the widget shown in the run's place (none: the run shows nothing).
//
// Rules a caller must know:
// - A decorator is made by its rich text block (its outer) from the block's DecoratorClasses;
//   the widgets it makes belong to the block and are replaced at the next layout.
// - Attribute keys keep their letter case; Name is compared as the decorator chooses.
#pragma once

#include "Components/SlateWrapperTypes.h"
#include "Data/TableRowBase.h"
#include "UObject/Object.h"

class URichTextBlock;
class UWidget;

// One markup run: its tag, attributes and the text between its tags (empty when self-closing).
struct UMG_API FTextRunInfo
{
    FString Name;
    TMap<FString, FString> MetaData;
    FText Content;
};

class UMG_API URichTextBlockDecorator : public UObject
{
    DECLARE_CLASS(URichTextBlockDecorator, UObject)
public:
    // Whether this decorator replaces the run.
    virtual bool Supports(const FTextRunInfo& RunInfo) const;
    // The widget shown in the run's place, made in Owner (the laid-out block); null shows nothing.
    virtual UWidget* CreateDecoratorWidget(URichTextBlock& Owner, const FTextRunInfo& RunInfo,
                                           const FTextBlockStyle& DefaultTextStyle) const;
};

// A data-table row of an image decorator's image set: the brush shown for the row's name.
struct UMG_API FRichImageRow : public FTableRowBase
{
    DECLARE_STRUCT(FRichImageRow, FTableRowBase)

    FSlateBrush Brush;
};
