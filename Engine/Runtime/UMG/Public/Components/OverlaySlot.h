// UOverlaySlot: the slot of a child of an overlay (padding and alignment).
#pragma once

#include "Components/BoxSlot.h"

class UMG_API UOverlaySlot : public UBoxSlot
{
    DECLARE_CLASS(UOverlaySlot, UBoxSlot)
};
