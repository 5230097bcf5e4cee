/*
 * Turns an img run that carries an id into an inline image widget. The id is looked up as a row
 * name in the ImageSet table, and the row's brush is put on a new image sized to fit the text
 * line. A failed lookup gives null all the way up, with one warning in the log.
 */
#include "Components/RichTextBlockImageDecorator.h"

#include "Components/Image.h"
#include "Components/RichTextBlock.h"
#include "Data/DataTable.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogRichTextImage, Log, All);

IMPLEMENT_CLASS(URichTextBlockImageDecorator, "/Script/UMG")
{
    REFLECT_PROPERTY(Class, ImageSet, CPF_Edit);
}

bool URichTextBlockImageDecorator::Supports(const FTextRunInfo& RunInfo) const
{
    return RunInfo.Name == TEXT("img") && RunInfo.MetaData.Contains(TEXT("id"));
}

UWidget* URichTextBlockImageDecorator::CreateDecoratorWidget(URichTextBlock& Owner,
                                                             const FTextRunInfo& RunInfo,
                                                             const FTextBlockStyle& DefaultTextStyle) const
{
    const FString* Id = RunInfo.MetaData.Find(TEXT("id"));
    // The id may be absent when a caller skips Supports, so a missing one is handled like an
    // unknown image, but without a warning.
    const FSlateBrush* Brush = Id ? FindImageBrush(FName(**Id), true) : nullptr;
    if (!Brush)
    {
        return nullptr;
    }
    UImage* Image = NewObject<UImage>(&Owner);
    Image->SetBrush(*Brush);
    const FVector2D BrushSize = Brush->ImageSize;
    // Guards the division by the brush height below; a brush without a positive size keeps the
    // image's own desired size.
    if (BrushSize.X > 0.0 && BrushSize.Y > 0.0)
    {
        // The image shrinks to the line height but is not enlarged, and keeps its aspect ratio.
        // With a font height of 20, a 64x32 brush becomes 40x20, while a 16x8 brush stays 16x8.
        const double Height =
            FMath::Min(static_cast<double>(DefaultTextStyle.Font.GetMaxCharacterHeight()), BrushSize.Y);
        Image->SetDesiredSizeOverride(FVector2D(Height / BrushSize.Y * BrushSize.X, Height));
    }
    return Image;
}

const FSlateBrush* URichTextBlockImageDecorator::FindImageBrush(FName TagOrId, bool bWarnIfMissing) const
{
    const FRichImageRow* Row = FindImageRow(TagOrId, bWarnIfMissing);
    // The brush pointer points into the row, so it is good only as long as the table keeps that
    // row.
    return Row ? &Row->Brush : nullptr;
}

const FRichImageRow* URichTextBlockImageDecorator::FindImageRow(FName TagOrId, bool bWarnIfMissing) const
{
    // An unset ImageSet and an unknown row both end as null and share the warning below.
    const FRichImageRow* Row =
        ImageSet ? ImageSet->FindRow<FRichImageRow>(TagOrId, TEXT("Rich text image"), false) : nullptr;
    if (!Row && bWarnIfMissing)
    {
        UE_LOG(LogRichTextImage, Warning, TEXT("%s: no image %s in the image set"), *GetName(),
               *TagOrId.ToString());
    }
    return Row;
}
