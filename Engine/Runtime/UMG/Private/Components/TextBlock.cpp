/*
 * Registers the text block with its text properties and accessors, and adds the current text to
 * its dump line.
 */
#include "Components/TextBlock.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UTextBlock, "/Script/UMG")
{
    REFLECT_PROPERTY(Class, Text);
    REFLECT_PROPERTY(Class, ColorAndOpacity);
    REFLECT_PROPERTY(Class, bAutoWrapText);
    REFLECT_PROPERTY(Class, Justification);
    REFLECT_FUNCTION(Class, SetText, {"InText"});
    REFLECT_FUNCTION(Class, GetText);
}

FString UTextBlock::DescribeForDump() const
{
    // The text goes in unescaped, so quotes inside it appear as they are.
    return Super::DescribeForDump() + TEXT(" text=\"") + Text.ToString() + TEXT("\"");
}
