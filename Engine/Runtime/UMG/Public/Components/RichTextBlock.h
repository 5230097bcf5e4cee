// URichTextBlock: text with inline markup ("<Key>Jump</>") that decorator classes turn into
// images or styled runs. The markup is kept as written; GetPlainText strips the tags.
// RefreshTextLayout runs the decorators over the text again (an input-action icon follows the
// device in use); headless it only counts the refreshes, which UI.Dump shows once there is one.
#pragma once

#include "Components/Widget.h"
#include "Templates/SubclassOf.h"
#include "Text/TextJustify.h"

class UMG_API URichTextBlock : public UWidget
{
    DECLARE_CLASS(URichTextBlock, UWidget)
public:
    FText Text;
    FLinearColor DefaultColorAndOpacity = FLinearColor::White;
    TArray<TSubclassOf<UObject>> DecoratorClasses;
    ETextJustify Justification = ETextJustify::Left;

    void SetText(const FText& InText) { Text = InText; }
    void SetJustification(ETextJustify InJustification) { Justification = InJustification; }
    FText GetText() const { return Text; }
    void SetDefaultColorAndOpacity(const FLinearColor& InColor) { DefaultColorAndOpacity = InColor; }
    // The text without its markup tags.
    FString GetPlainText() const;
    void RefreshTextLayout() { ++LayoutRefreshCount; }
    int32 GetLayoutRefreshCount() const { return LayoutRefreshCount; }
    FString DescribeForDump() const override;

private:
    int32 LayoutRefreshCount = 0;
};
