// UCanvasPanelSlot: the placement of a child on a canvas: position, size, anchors, alignment,
// automatic size and z-order among the canvas's children.
#pragma once

#include "Components/PanelSlot.h"
#include "Components/SlateWrapperTypes.h"

struct UMG_API FAnchors
{
    DECLARE_STRUCT(FAnchors)

    FVector2D Minimum = FVector2D::ZeroVector;
    FVector2D Maximum = FVector2D::ZeroVector;
};

class UMG_API UCanvasPanelSlot : public UPanelSlot
{
    DECLARE_CLASS(UCanvasPanelSlot, UPanelSlot)
public:
    FVector2D Position = FVector2D::ZeroVector;
    FVector2D Size = FVector2D(100.0, 30.0);
    FAnchors Anchors;
    FVector2D Alignment = FVector2D::ZeroVector;
    bool bAutoSize = false;
    int32 ZOrder = 0;

    void SetPosition(const FVector2D& InPosition) { Position = InPosition; }
    FVector2D GetPosition() const { return Position; }
    void SetSize(const FVector2D& InSize) { Size = InSize; }
    FVector2D GetSize() const { return Size; }
    void SetAnchors(const FAnchors& InAnchors) { Anchors = InAnchors; }
    void SetAlignment(const FVector2D& InAlignment) { Alignment = InAlignment; }
    void SetAutoSize(bool bInAutoSize) { bAutoSize = bInAutoSize; }
    bool GetAutoSize() const { return bAutoSize; }
    // The slot's offsets as one margin: left and top are the position, right and bottom the size.
    FMargin GetOffsets() const
    {
        return FMargin(static_cast<float>(Position.X), static_cast<float>(Position.Y),
                       static_cast<float>(Size.X), static_cast<float>(Size.Y));
    }
    void SetOffsets(const FMargin& Offsets)
    {
        Position = FVector2D(Offsets.Left, Offsets.Top);
        Size = FVector2D(Offsets.Right, Offsets.Bottom);
    }
    void SetZOrder(int32 InZOrder) { ZOrder = InZOrder; }
    int32 GetZOrder() const { return ZOrder; }
    FString DescribeForDump() const override;
};
