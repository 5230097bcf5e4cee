// URichTextBlock: text with inline markup ("<Key>Jump</>", "<img id="Coin"/>") that decorator
// classes turn into inline widgets. The markup is kept as written; GetPlainText strips the tags.
//
// Rules a caller must know:
// - The text is laid out when the block's widget is built (the block comes on screen), again at
//   every SetText and RefreshTextLayout while it is built, and let go when it leaves the screen.
//   Laying out asks the decorators (made once from DecoratorClasses) for each markup run, in
//   order; GetInlineWidgets holds what they made, run by run (a run no decorator takes, or whose
//   decorator makes nothing, adds none).
// - RefreshTextLayout also counts the refreshes (an input-action icon follows the device in use),
//   which UI.Dump shows once there is one.
#pragma once

#include "Components/RichTextBlockDecorator.h"
#include "Components/Widget.h"
#include "Templates/SubclassOf.h"
#include "Text/TextJustify.h"

template <class T> class TClassBuilder;

class UMG_API URichTextBlock : public UWidget
{
    DECLARE_CLASS(URichTextBlock, UWidget)
public:
    FText Text;
    FLinearColor DefaultColorAndOpacity = FLinearColor::White;
    TArray<TSubclassOf<URichTextBlockDecorator>> DecoratorClasses;
    // The style of text outside any decorated run; decorators size their widgets by its font.
    FTextBlockStyle DefaultTextStyle;
    ETextJustify Justification = ETextJustify::Left;

    void SetText(const FText& InText);
    void SetJustification(ETextJustify InJustification) { Justification = InJustification; }
    FText GetText() const { return Text; }
    void SetDefaultColorAndOpacity(const FLinearColor& InColor) { DefaultColorAndOpacity = InColor; }
    void SetDefaultTextStyle(const FTextBlockStyle& InStyle) { DefaultTextStyle = InStyle; }
    // The text without its markup tags.
    FString GetPlainText() const;
    void RefreshTextLayout();
    int32 GetLayoutRefreshCount() const { return LayoutRefreshCount; }
    // The markup runs of the text, in order.
    TArray<FTextRunInfo> GetTextRuns() const;
    const TArray<UWidget*>& GetInlineWidgets() const { return InlineWidgets; }
    // The decorator of DecoratorClasses' class, once the block has been laid out.
    URichTextBlockDecorator* GetDecoratorByClass(TSubclassOf<URichTextBlockDecorator> DecoratorClass) const;
    FString DescribeForDump() const override;
    void NotifyAddedToScreen() override;
    void NotifyRemovedFromScreen() override;

protected:
    // The block's widget is built: its text is laid out.
    virtual void RebuildWidget();
    // The block's widget is let go: the inline widgets and the decorators with it.
    virtual void ReleaseSlateResources();
    bool IsWidgetBuilt() const { return bWidgetBuilt; }

public:
    static void RegisterReflection(TClassBuilder<URichTextBlock>& Class);

private:
    void LayOutText();

    TArray<URichTextBlockDecorator*> InstanceDecorators;
    TArray<UWidget*> InlineWidgets;
    int32 LayoutRefreshCount = 0;
    bool bWidgetBuilt = false;
};
