/*
 * Checks how a rich text block splits its markup into tagged runs and how decorators turn those
 * runs into inline widgets. Parsing can be read at any time through GetTextRuns, whereas automatic
 * layout happens only while the block is on screen. The two decorators encode what they were given
 * into the text of the widgets they make, and InlineTexts joins those texts so that one string
 * comparison covers which decorator took a run, in what order, and with which style. Each test
 * marks its block as garbage when done.
 */
#include "Components/RichTextBlock.h"
#include "Components/RichTextBlockDecorator.h"
#include "Components/TextBlock.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// Takes runs tagged "mark" and shows each as a text block of the run's content and the default
// style's font height; a run with "empty" set makes nothing.
class UTestMarkDecorator : public URichTextBlockDecorator
{
    DECLARE_CLASS(UTestMarkDecorator, URichTextBlockDecorator)
public:
    bool Supports(const FTextRunInfo& RunInfo) const override { return RunInfo.Name == TEXT("mark"); }
    UWidget* CreateDecoratorWidget(URichTextBlock& Owner, const FTextRunInfo& RunInfo,
                                   const FTextBlockStyle& DefaultTextStyle) const override
    {
        if (RunInfo.MetaData.Contains(TEXT("empty")))
        {
            // Null means the run was taken but shows nothing; it is not offered to the next
            // decorator, or the layout test would list a "caught mark".
            return nullptr;
        }
        UTextBlock* Block = NewObject<UTextBlock>(&Owner);
        // Content A at font size 20 gives "A@20", so the widget's text proves that both the run
        // and the default style arrived.
        Block->SetText(
            FText::FromString(FString::Printf(TEXT("%s@%d"), *RunInfo.Content.ToString(),
                                              int32(DefaultTextStyle.Font.GetMaxCharacterHeight()))));
        return Block;
    }
};

// Takes every run; stands after the mark decorator, so it sees only the runs that one leaves.
class UTestCatchAllDecorator : public URichTextBlockDecorator
{
    DECLARE_CLASS(UTestCatchAllDecorator, URichTextBlockDecorator)
public:
    bool Supports(const FTextRunInfo& RunInfo) const override
    {
        (void)RunInfo;
        return true;
    }
    UWidget* CreateDecoratorWidget(URichTextBlock& Owner, const FTextRunInfo& RunInfo,
                                   const FTextBlockStyle& DefaultTextStyle) const override
    {
        (void)DefaultTextStyle;
        UTextBlock* Block = NewObject<UTextBlock>(&Owner);
        // Keeps the tag name instead of the content, so a run that slipped past the mark decorator
        // would show up as "caught mark".
        Block->SetText(FText::FromString(TEXT("caught ") + RunInfo.Name));
        return Block;
    }
};

IMPLEMENT_CLASS(UTestMarkDecorator, "/Script/UMGTests") {}
IMPLEMENT_CLASS(UTestCatchAllDecorator, "/Script/UMGTests") {}

namespace
{
// The block is returned off screen, so no inline widgets exist until a test calls
// NotifyAddedToScreen.
URichTextBlock* MakeBlock(const TCHAR* Markup)
{
    URichTextBlock* Block = NewObject<URichTextBlock>(GetTransientPackage(), FName(TEXT("Prompt")));
    Block->SetText(FText::FromString(Markup));
    return Block;
}

// A widget that is not a text block becomes "?", so a wrong type shows up as a text mismatch
// instead of a null access.
FString InlineTexts(const URichTextBlock& Block)
{
    TArray<FString> Texts;
    for (const UWidget* Widget : Block.GetInlineWidgets())
    {
        const UTextBlock* Text = Cast<UTextBlock>(Widget);
        Texts.Add(Text ? Text->GetText().ToString() : TEXT("?"));
    }
    return FString::Join(Texts, TEXT(","));
}
} // namespace

TEST(RichTextBlock, TheDumpCountsLayoutRefreshesOnceThereIsOne)
{
    URichTextBlock* Text = MakeBlock(TEXT("Press <Key>Jump</>"));
    EXPECT_FALSE(Text->DescribeForDump().Contains(TEXT("layouts=")));
    // An explicit refresh counts even though the block was never put on screen; the dump leaves
    // the counter out while it is zero.
    Text->RefreshTextLayout();
    Text->RefreshTextLayout();
    EXPECT_TRUE(Text->DescribeForDump().EndsWith(TEXT("text=\"Press <Key>Jump</>\" layouts=2")))
        << *Text->DescribeForDump();
    EXPECT_EQ(Text->GetPlainText(), TEXT("Press Jump"));
    Text->MarkAsGarbage();
}

TEST(RichTextBlock, MarkupRunsKeepTheirTagAttributesAndContent)
{
    struct FCase
    {
        const TCHAR* Markup;
        const TCHAR* Runs; // name{key=value;...}[content] per run
    };
    // Text outside tags yields no run. Attribute values may be quoted or bare, with spaces around
    // the equals sign; a quoted value keeps its inner space. A stray closing tag and a tag without
    // its closing bracket yield nothing, while an opened tag that is never closed takes the rest
    // of the text as its content.
    const FCase Cases[] = {
        {TEXT("no markup at all"), TEXT("")},
        {TEXT("Press <Key>Jump</> now"), TEXT("Key{}[Jump]")},
        {TEXT("<action name=\"IA_Attack\" size=\"1.2\"/> to strike"),
         TEXT("action{name=IA_Attack;size=1.2}[]")},
        {TEXT("<Action name=IA_Dodge   size = 0 />"), TEXT("Action{name=IA_Dodge;size=0}[]")},
        {TEXT("<a>one</><b x=\"two words\">two</>"), TEXT("a{}[one]b{x=two words}[two]")},
        {TEXT("stray </> and <unclosed"), TEXT("")},
        {TEXT("<open>runs to the end"), TEXT("open{}[runs to the end]")},
    };
    for (const FCase& Case : Cases)
    {
        URichTextBlock* Block = MakeBlock(Case.Markup);
        FString Runs;
        for (const FTextRunInfo& Run : Block->GetTextRuns())
        {
            TArray<FString> Pairs;
            for (const auto& Pair : Run.MetaData)
            {
                Pairs.Add(Pair.Key + TEXT("=") + Pair.Value);
            }
            // Sorting makes the result independent of the map's iteration order; the expected
            // strings therefore list their keys alphabetically, name before size.
            Pairs.Sort();
            Runs += Run.Name + TEXT("{") + FString::Join(Pairs, TEXT(";")) + TEXT("}[") +
                    Run.Content.ToString() + TEXT("]");
        }
        EXPECT_EQ(Runs, FString(Case.Runs)) << Case.Markup;
        Block->MarkAsGarbage();
    }
}

TEST(RichTextBlock, DecoratorsLayOutTheRunsWhileTheBlockIsBuilt)
{
    URichTextBlock* Block = MakeBlock(TEXT("<mark>A</> <other/> <mark empty=\"1\">B</> <mark>C</>"));
    // The order matters: runs are offered to decorators in array order, so with the catch-all
    // first the mark decorator would never get one.
    Block->DecoratorClasses = {UTestMarkDecorator::StaticClass(), UTestCatchAllDecorator::StaticClass()};
    FTextBlockStyle Style;
    Style.Font.Size = 20.0f;
    Block->SetDefaultTextStyle(Style);
    EXPECT_TRUE(Block->GetInlineWidgets().IsEmpty()) << "not laid out before it is built";

    Block->NotifyAddedToScreen();
    // Of the four runs, A and C go to the mark decorator and "other" falls through to the
    // catch-all. B is taken by the mark decorator, which returns null, so three widgets remain.
    EXPECT_EQ(InlineTexts(*Block), TEXT("A@20,caught other,C@20"))
        << "the first decorator that takes a run makes its widget; one that makes none adds none";
    EXPECT_TRUE(Block->DescribeForDump().EndsWith(TEXT(" inline=3"))) << *Block->DescribeForDump();
    URichTextBlockDecorator* Mark = Block->GetDecoratorByClass(UTestMarkDecorator::StaticClass());
    ASSERT_NE(Mark, nullptr);
    EXPECT_EQ(Mark->GetOuter(), Block);

    // On screen, a new text is laid out at once and replaces the three earlier widgets instead of
    // adding to them.
    Block->SetText(FText::FromString(TEXT("<mark>D</>")));
    EXPECT_EQ(InlineTexts(*Block), TEXT("D@20"));
    Block->RefreshTextLayout();
    EXPECT_EQ(InlineTexts(*Block), TEXT("D@20"));
    // Compares the pointer from the first layout: neither the new text nor the refresh may
    // recreate the decorator, which would lose anything set on the instance.
    EXPECT_EQ(Block->GetDecoratorByClass(UTestMarkDecorator::StaticClass()), Mark)
        << "decorators are made once";

    // Leaving the screen drops the decorator instances as well as the inline widgets, so a
    // decorator pointer must be fetched again after the block returns.
    Block->NotifyRemovedFromScreen();
    EXPECT_TRUE(Block->GetInlineWidgets().IsEmpty());
    EXPECT_EQ(Block->GetDecoratorByClass(UTestMarkDecorator::StaticClass()), nullptr);
    Block->SetText(FText::FromString(TEXT("<mark>E</>")));
    EXPECT_TRUE(Block->GetInlineWidgets().IsEmpty()) << "off screen, nothing is laid out";
    Block->MarkAsGarbage();
}
