#include "Components/RichTextBlock.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(URichTextBlock, "/Script/UMG")
{
    REFLECT_PROPERTY(Class, Text);
    REFLECT_PROPERTY(Class, DefaultColorAndOpacity);
    REFLECT_PROPERTY(Class, DecoratorClasses);
    REFLECT_PROPERTY(Class, Justification);
    REFLECT_FUNCTION(Class, SetText, {"InText"});
    REFLECT_FUNCTION(Class, GetText);
    REFLECT_FUNCTION(Class, RefreshTextLayout);
}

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

FString URichTextBlock::DescribeForDump() const
{
    FString Description = Super::DescribeForDump() + TEXT(" text=\"") + Text.ToString() + TEXT("\"");
    if (LayoutRefreshCount > 0)
    {
        Description += FString::Printf(TEXT(" layouts=%d"), LayoutRefreshCount);
    }
    return Description;
}
