/*
 * Splits marked-up text into tagged runs and lets decorators create inline widgets for them.
 * Joining the screen builds the block: LayOutText creates the decorators, parses the runs and
 * collects the widgets. While bWidgetBuilt is set, new text or a refresh lays out again; before
 * that, changes are only stored. Leaving the screen drops the decorators and widgets, so the next
 * build starts afresh.
 */
#include "Components/RichTextBlock.h"

#include "UObject/Reflection.h"

void URichTextBlock::RegisterReflection(TClassBuilder<URichTextBlock>& Class)
{
    // Both lists are produced by LayOutText from the other properties, hence transient.
    REFLECT_PROPERTY(Class, InstanceDecorators, CPF_Transient);
    REFLECT_PROPERTY(Class, InlineWidgets, CPF_Transient);
}

IMPLEMENT_CLASS(URichTextBlock, "/Script/UMG")
{
    URichTextBlock::RegisterReflection(Class);
    REFLECT_PROPERTY(Class, Text);
    REFLECT_PROPERTY(Class, DefaultColorAndOpacity);
    REFLECT_PROPERTY(Class, DecoratorClasses);
    REFLECT_PROPERTY(Class, DefaultTextStyle);
    REFLECT_PROPERTY(Class, Justification);
    REFLECT_FUNCTION(Class, SetText, {"InText"});
    REFLECT_FUNCTION(Class, GetText);
    REFLECT_FUNCTION(Class, RefreshTextLayout);
}

namespace
{
bool IsSpace(char Character)
{
    return Character == ' ' || Character == '\t' || Character == '\n' || Character == '\r';
}

// Reads `Name Key="Value" Key2=Value2` (the inside of an opening tag) into Run.
void ParseTag(const FString& Tag, FTextRunInfo& Run)
{
    // For example, the tag text img id="Gold Coin" size=2 gives the name img and the metadata id =
    // Gold Coin and size = 2. The helpers below all advance this one index.
    int32 Index = 0;
    const int32 Length = Tag.Len();
    const auto SkipSpaces = [&]()
    {
        while (Index < Length && IsSpace(Tag[Index]))
        {
            ++Index;
        }
    };
    // Reads up to a space, the end or Stop; passing '\0' leaves only spaces and the end as limits.
    const auto ReadWord = [&](char Stop)
    {
        const int32 Start = Index;
        while (Index < Length && !IsSpace(Tag[Index]) && Tag[Index] != Stop)
        {
            ++Index;
        }
        return Tag.Mid(Start, Index - Start);
    };
    SkipSpaces();
    Run.Name = ReadWord('\0');
    while (true)
    {
        SkipSpaces();
        if (Index >= Length)
        {
            return;
        }
        const FString Key = ReadWord('=');
        SkipSpaces();
        FString Value;
        // Spaces around the equals sign are accepted, and a key with no equals sign keeps an empty
        // value.
        if (Index < Length && Tag[Index] == '=')
        {
            ++Index;
            SkipSpaces();
            if (Index < Length && Tag[Index] == '"')
            {
                // Inside quotes, spaces belong to the value.
                const int32 Start = ++Index;
                while (Index < Length && Tag[Index] != '"')
                {
                    ++Index;
                }
                Value = Tag.Mid(Start, Index - Start);
                // Steps over the closing quote. If the quote was never closed, Index ends one past
                // Length, which is why the end test uses >=.
                ++Index;
            }
            else
            {
                Value = ReadWord('\0');
            }
        }
        // A stray "=x" has no key and is dropped, but the pass has still moved past it, so the
        // loop always reaches the end.
        if (!Key.IsEmpty())
        {
            Run.MetaData.Add(Key, Value);
        }
    }
}
} // namespace

void URichTextBlock::SetText(const FText& InText)
{
    Text = InText;
    if (bWidgetBuilt)
    {
        LayOutText();
    }
}

// Drops the tags and keeps the text between them: "Get <b>5</> gold" becomes "Get 5 gold". A '>'
// outside a tag is kept, while an unclosed '<' hides the rest of the text.
FString URichTextBlock::GetPlainText() const
{
    const FString Source = Text.ToString();
    FString Plain;
    bool bInTag = false;
    for (int32 Index = 0; Index < Source.Len(); ++Index)
    {
        const char Character = Source[Index];
        if (Character == '<')
        {
            bInTag = true;
        }
        else if (Character == '>' && bInTag)
        {
            bInTag = false;
        }
        else if (!bInTag)
        {
            Plain.AppendChar(Character);
        }
    }
    return Plain;
}

// Returns tagged runs only; plain text between them is skipped. In "Get <b>5</> gold" the '<' is
// found at 4, the tag is "b" and Index becomes 7. The content "5" ends at 8, the closing tag moves
// Index to 11, and no further '<' ends the loop.
TArray<FTextRunInfo> URichTextBlock::GetTextRuns() const
{
    TArray<FTextRunInfo> Runs;
    const FString Source = Text.ToString();
    int32 Index = 0;
    while (Index < Source.Len())
    {
        const int32 Open = Source.Mid(Index).Find("<", ESearchCase::CaseSensitive);
        if (Open == INDEX_NONE)
        {
            break;
        }
        // Find counts from the start of the Mid copy, so Index has to be added back.
        const int32 TagStart = Index + Open + 1;
        const int32 Close = Source.Mid(TagStart).Find(">", ESearchCase::CaseSensitive);
        if (Close == INDEX_NONE)
        {
            break;
        }
        FString Tag = Source.Mid(TagStart, Close);
        Index = TagStart + Close + 1;
        if (Tag.StartsWith("/"))
        {
            continue; // a closing tag without its opening one
        }
        FTextRunInfo Run;
        const bool bSelfClosing = Tag.EndsWith("/");
        if (bSelfClosing)
        {
            // The slash must go before parsing, or it would become part of the name or of the last
            // value.
            Tag.LeftChopInline(1);
        }
        ParseTag(Tag, Run);
        if (Run.Name.IsEmpty())
        {
            continue;
        }
        if (!bSelfClosing)
        {
            // The first "</" ends the run whatever name follows it, and an opening tag inside the
            // content stays there as raw text. Without any "</" the content runs to the end of the
            // source.
            const int32 End = Source.Mid(Index).Find("</", ESearchCase::CaseSensitive);
            const int32 ContentLength = End == INDEX_NONE ? Source.Len() - Index : End;
            Run.Content = FText::FromString(Source.Mid(Index, ContentLength));
            Index += ContentLength;
            if (End != INDEX_NONE)
            {
                const int32 EndClose = Source.Mid(Index).Find(">", ESearchCase::CaseSensitive);
                Index = EndClose == INDEX_NONE ? Source.Len() : Index + EndClose + 1;
            }
        }
        Runs.Add(MoveTemp(Run));
    }
    return Runs;
}

void URichTextBlock::RefreshTextLayout()
{
    // Counts requests even before the block is built; layouts caused by SetText are not counted.
    ++LayoutRefreshCount;
    if (bWidgetBuilt)
    {
        LayOutText();
    }
}

URichTextBlockDecorator*
URichTextBlock::GetDecoratorByClass(TSubclassOf<URichTextBlockDecorator> DecoratorClass) const
{
    for (URichTextBlockDecorator* Decorator : InstanceDecorators)
    {
        // Needs the exact class, so a decorator of a derived class does not match. Before the
        // first layout the list is empty and the result is null.
        if (Decorator && DecoratorClass.Get() && Decorator->GetClass() == DecoratorClass.Get())
        {
            return Decorator;
        }
    }
    return nullptr;
}

void URichTextBlock::LayOutText()
{
    // Decorators are created once per build and reused by later layouts, so they keep their state
    // across text changes.
    if (InstanceDecorators.IsEmpty())
    {
        for (const TSubclassOf<URichTextBlockDecorator>& DecoratorClass : DecoratorClasses)
        {
            if (DecoratorClass.Get())
            {
                InstanceDecorators.Add(NewObject<URichTextBlockDecorator>(this, DecoratorClass.Get()));
            }
        }
    }
    InlineWidgets.Reset();
    for (const FTextRunInfo& Run : GetTextRuns())
    {
        // The order of DecoratorClasses sets priority: the first decorator that supports the run
        // handles it, and later ones are not asked even if it returns no widget.
        for (const URichTextBlockDecorator* Decorator : InstanceDecorators)
        {
            if (Decorator && Decorator->Supports(Run))
            {
                if (UWidget* Widget = Decorator->CreateDecoratorWidget(*this, Run, DefaultTextStyle))
                {
                    InlineWidgets.Add(Widget);
                }
                break;
            }
        }
    }
}

void URichTextBlock::NotifyAddedToScreen()
{
    Super::NotifyAddedToScreen();
    if (!bWidgetBuilt)
    {
        // Set before the rebuild, so a SetText or RefreshTextLayout call made during it also lays
        // out. The guard makes a repeated notification harmless to an existing build.
        bWidgetBuilt = true;
        RebuildWidget();
    }
}

void URichTextBlock::NotifyRemovedFromScreen()
{
    // A panel also sends this notification when it is off screen, so an unbuilt block has nothing
    // to release.
    if (bWidgetBuilt)
    {
        ReleaseSlateResources();
        bWidgetBuilt = false;
    }
    Super::NotifyRemovedFromScreen();
}

void URichTextBlock::RebuildWidget()
{
    LayOutText();
}

void URichTextBlock::ReleaseSlateResources()
{
    InlineWidgets.Reset();
    // Emptying this list is what makes the next LayOutText create new decorators from
    // DecoratorClasses.
    InstanceDecorators.Reset();
}

FString URichTextBlock::DescribeForDump() const
{
    FString Description = Super::DescribeForDump() + TEXT(" text=\"") + Text.ToString() + TEXT("\"");
    // Counts of zero are left out of the dump.
    if (LayoutRefreshCount > 0)
    {
        Description += FString::Printf(TEXT(" layouts=%d"), LayoutRefreshCount);
    }
    if (!InlineWidgets.IsEmpty())
    {
        Description += FString::Printf(TEXT(" inline=%d"), InlineWidgets.Num());
    }
    return Description;
}
