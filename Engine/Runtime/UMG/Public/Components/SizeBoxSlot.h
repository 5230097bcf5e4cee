// USizeBoxSlot: the slot of a size box's child (padding and alignment inside the box).
#pragma once

#include "Components/BoxSlot.h"

class UMG_API USizeBoxSlot : public UBoxSlot
{
    DECLARE_CLASS(USizeBoxSlot, UBoxSlot)
};
