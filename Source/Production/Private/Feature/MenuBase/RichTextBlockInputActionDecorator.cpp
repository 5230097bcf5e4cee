/*
 * Replaces an action tag in rich text with a row of key icons. The decorator claims the tag, asks
 * the prompt data asset for the icon rows of the named action and hands them to an inline widget,
 * which sizes each icon from the height of the surrounding font. If the name, the asset or the
 * rows are missing, no widget is made.
 */
#include "Feature/MenuBase/RichTextBlockInputActionDecorator.h"

#include "Components/HorizontalBoxSlot.h"
#include "Components/Image.h"
#include "Components/RichTextBlock.h"
#include "Components/SizeBox.h"
#include "Components/TextBlock.h"
#include "Feature/MenuBase/InputActionPromptDataAsset.h"
#include "UObject/Reflection.h"

#include <cmath>

IMPLEMENT_CLASS(URichInlineImageSet, "/Script/Production") {}

IMPLEMENT_CLASS(URichTextBlockInputActionDecorator, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, InputActionPromptDataAsset, Edit);
    REFLECT_PROPERTY(Class, IconScaleSize, Edit);
}

namespace
{
// Names match in any case. The result points into RunInfo and must not outlive it.
const FString* FindAttribute(const FTextRunInfo& RunInfo, const TCHAR* Name)
{
    for (const auto& Pair : RunInfo.MetaData)
    {
        if (Pair.Key.Equals(Name, ESearchCase::IgnoreCase))
        {
            return &Pair.Value;
        }
    }
    return nullptr;
}
} // namespace

void URichInlineImageSet::Build(const TArray<const InputRichImageRow*>& Rows, float Size,
                                const FTextBlockStyle& TextStyle)
{
    const float FontHeight = TextStyle.Font.GetMaxCharacterHeight();
    for (int32 Index = 0; Index < Rows.Num(); ++Index)
    {
        const InputRichImageRow& Row = *Rows[Index];
        // A plus sign goes before each icon but the first, so two rows give icon, plus, icon.
        if (Index > 0)
        {
            UTextBlock* Separator = NewObject<UTextBlock>(this);
            Separator->SetText(FText::FromString(TEXT("+")));
            Separator->SetColorAndOpacity(TextStyle.ColorAndOpacity);
            AddChildToHorizontalBox(Separator);
        }
        // The row's own scale multiplies the run's size and does not replace it: 1.5 and 0.5 give
        // 0.75.
        const float Scale = Row.bOverrideIconSize ? Size * Row.IconScaleSize : Size;
        const float Height = FontHeight * Scale;
        const FVector2D ImageSize = Row.Brush.ImageSize;
        USizeBox* Box = NewObject<USizeBox>(this);
        Box->SetHeightOverride(Height);
        // Keeps the image's proportions: with a font height of 20 and a scale of 1.5 the box is 30
        // high, and a 128 by 64 image makes it 60 wide. An image without height would mean a
        // division by zero, so its box is square.
        Box->SetWidthOverride(ImageSize.Y > 0.0 ? Height * static_cast<float>(ImageSize.X / ImageSize.Y)
                                                : Height);
        UImage* Icon = NewObject<UImage>(Box);
        Icon->SetBrush(Row.Brush);
        Box->SetContent(Icon);
        UHorizontalBoxSlot* BoxSlot = AddChildToHorizontalBox(Box);
        // With a font height of 20 and a scale of 0.75 the top padding is -5. Scales of 1 and
        // above get no padding.
        if (BoxSlot && Scale < 1.0f)
        {
            // A box shorter than the text is pulled up by the height it lacks.
            BoxSlot->SetPadding(FMargin(0.0f, FontHeight * (Scale - 1.0f), 0.0f, 0.0f));
        }
    }
}

bool URichTextBlockInputActionDecorator::Supports(const FTextRunInfo& RunInfo) const
{
    // A tag without a name attribute is not claimed, since there would be no action to look up.
    return RunInfo.Name.Equals(TEXT("action"), ESearchCase::IgnoreCase) &&
           FindAttribute(RunInfo, TEXT("name"));
}

float URichTextBlockInputActionDecorator::GetRunIconSize(const FTextRunInfo& RunInfo) const
{
    float Size = 0.0f;
    const FString* SizeText = FindAttribute(RunInfo, TEXT("size"));
    // A size that is absent, unreadable, zero, negative or not finite falls back to IconScaleSize.
    // The finite test is needed because infinity would pass the test against zero.
    if (SizeText && LexTryParseString(Size, **SizeText) && std::isfinite(Size) && Size > 0.0f)
    {
        return Size;
    }
    return IconScaleSize;
}

UWidget*
URichTextBlockInputActionDecorator::CreateDecoratorWidget(URichTextBlock& Owner, const FTextRunInfo& RunInfo,
                                                          const FTextBlockStyle& DefaultTextStyle) const
{
    const FString* ActionName = FindAttribute(RunInfo, TEXT("name"));
    if (!ActionName || !InputActionPromptDataAsset)
    {
        return nullptr;
    }
    TArray<const InputRichImageRow*> Rows;
    // The rows are borrowed from the data tables; Build reads them right away and does not store
    // the pointers.
    InputActionPromptDataAsset->LookupInputActionImages(FName(**ActionName), Rows);
    if (Rows.IsEmpty())
    {
        return nullptr;
    }
    URichInlineImageSet* ImageSet = NewObject<URichInlineImageSet>(&Owner);
    ImageSet->Build(Rows, GetRunIconSize(RunInfo), DefaultTextStyle);
    return ImageSet;
}
