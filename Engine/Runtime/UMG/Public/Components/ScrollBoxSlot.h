// UScrollBoxSlot: the slot of a child of a scroll box. Nothing is measured headless: DesiredSize is
// the child's size as the game (or a test) lays it out, which the scroll box's placement reads.
#pragma once

#include "Components/BoxSlot.h"

class UMG_API UScrollBoxSlot : public UBoxSlot
{
    DECLARE_CLASS(UScrollBoxSlot, UBoxSlot)
public:
    FVector2D DesiredSize = FVector2D::ZeroVector;

    void SetDesiredSize(const FVector2D& InDesiredSize) { DesiredSize = InDesiredSize; }
};
