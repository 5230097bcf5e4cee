/*
 * Shows a count as a row of images, such as 3 filled out of 5, with an optional preview of the
 * next one. SetCount makes new images only when their number has to change, while textures and
 * tints are refreshed on each change of count or preview. The refresh works on the images in
 * Segments, so a rebuild has to come before it.
 */
#include "Feature/MenuBase/StackCountWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/HorizontalBox.h"
#include "Components/HorizontalBoxSlot.h"
#include "Components/Image.h"
#include "Engine/Texture2D.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UStackCountWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SegmentBox, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, FilledTexture, CPF_Edit);
    REFLECT_PROPERTY(Class, PreviewTexture, CPF_Edit);
    REFLECT_PROPERTY(Class, EmptyTint, CPF_Edit);
    REFLECT_PROPERTY(Class, SegmentSize, CPF_Edit);
    REFLECT_PROPERTY(Class, SegmentPadding, CPF_Edit);
    REFLECT_PROPERTY(Class, DesignPreviewFilled, CPF_Edit);
    REFLECT_PROPERTY(Class, DesignPreviewMax, CPF_Edit);
    REFLECT_PROPERTY(Class, bDesignPreviewNext, CPF_Edit);
    REFLECT_PROPERTY(Class, Segments, CPF_Transient);
    REFLECT_FUNCTION(Class, SetCount, {"InFilledCount", "InMaxCount"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetPreviewVisible, {"bVisible"}, FUNC_BlueprintCallable);
}

void UStackCountWidget::SetCount(int32 InFilledCount, int32 InMaxCount)
{
    // A maximum below 1 becomes 0, which also keeps the clamp's range in order: 7 of 5 becomes 5
    // of 5, and 2 of -1 becomes 0 of 0.
    MaxCount = InMaxCount < 1 ? 0 : InMaxCount;
    FilledCount = FMath::Clamp(InFilledCount, 0, MaxCount);
    // Compares with the images that exist, not with the former maximum, so a rebuild that failed
    // for lack of a box is tried again on the next call.
    if (MaxCount != Segments.Num())
    {
        RebuildSegments(MaxCount);
    }
    RefreshSegments();
}

void UStackCountWidget::SetPreviewVisible(bool bVisible)
{
    bPreviewVisible = bVisible;
    RefreshSegments();
}

void UStackCountWidget::RebuildSegments(int32 Count)
{
    if (!SegmentBox || !WidgetTree)
    {
        return;
    }
    // Box and array are emptied together, so that no old image stays on screen without being
    // refreshed.
    SegmentBox->ClearChildren();
    Segments.Reset();
    for (int32 Index = 0; Index < Count; ++Index)
    {
        UImage* Segment = WidgetTree->ConstructWidget<UImage>();
        if (UHorizontalBoxSlot* Slot = SegmentBox->AddChildToHorizontalBox(Segment))
        {
            Slot->SetPadding(SegmentPadding);
            Slot->SetVerticalAlignment(VAlign_Center);
        }
        Segments.Add(Segment);
    }
    SegmentBox->SetVisibility(Count < 1 ? ESlateVisibility::Collapsed
                                        : ESlateVisibility::SelfHitTestInvisible);
}

void UStackCountWidget::RefreshSegments()
{
    for (int32 Index = 0; Index < Segments.Num(); ++Index)
    {
        UImage* Segment = Segments[Index];
        if (!Segment)
        {
            continue;
        }
        // The preview takes the first segment that is not filled. With 3 of 5 that is index 3;
        // with 5 of 5 no segment has index 5, so no preview shows.
        const bool bPreview = bPreviewVisible && Index == FilledCount;
        // Empty segments use the filled texture too and differ only by their tint.
        Segment->SetBrushFromTexture(bPreview ? PreviewTexture : FilledTexture);
        Segment->SetDesiredSizeOverride(SegmentSize);
        Segment->SetColorAndOpacity(Index < FilledCount || bPreview ? FLinearColor::White : EmptyTint);
    }
}
