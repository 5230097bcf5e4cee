// UStackCountWidget: a row of segments that counts something (stacks, picks): filled segments,
// an optional preview segment right after them, and empty ones.
//
// Rules a caller must know:
// - SetCount clamps the filled count into [0, max] (a max below 1 reads as 0) and rebuilds the
//   segments when the max changes; the row is collapsed while it has no segment.
// - Without SegmentBox or a widget tree nothing is built.
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "Components/SlateWrapperTypes.h"
#include "CoreMinimal.h"
#include "Math/Color.h"
#include "Math/Vector2D.h"

class UHorizontalBox;
class UImage;
class UTexture2D;

class PRODUCTION_API UStackCountWidget : public UUserWidget
{
    DECLARE_CLASS(UStackCountWidget, UUserWidget)
public:
    UHorizontalBox* SegmentBox = nullptr;
    UTexture2D* FilledTexture = nullptr;
    UTexture2D* PreviewTexture = nullptr;
    FLinearColor EmptyTint = FLinearColor(0.05f, 0.05f, 0.05f, 0.8f);
    FVector2D SegmentSize = FVector2D(70.0, 18.0);
    FMargin SegmentPadding = FMargin(0.0f, 0.0f, 6.0f, 0.0f);
    // What the layout designer previews: filled of max, with or without the next segment.
    int32 DesignPreviewFilled = 1;
    int32 DesignPreviewMax = 5;
    bool bDesignPreviewNext = true;
    TArray<UImage*> Segments;

    void SetCount(int32 InFilledCount, int32 InMaxCount);
    void SetPreviewVisible(bool bVisible);
    void RefreshSegments();
    int32 GetFilledCount() const { return FilledCount; }
    int32 GetMaxCount() const { return MaxCount; }

private:
    void RebuildSegments(int32 Count);

    int32 FilledCount = 0;
    int32 MaxCount = 0;
    bool bPreviewVisible = false;
};
