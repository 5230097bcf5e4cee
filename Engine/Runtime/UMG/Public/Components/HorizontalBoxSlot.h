// UHorizontalBoxSlot: the slot of a child of a horizontal box.
#pragma once

#include "Components/BoxSlot.h"

class UMG_API UHorizontalBoxSlot : public UBoxSlot
{
    DECLARE_CLASS(UHorizontalBoxSlot, UBoxSlot)
};
