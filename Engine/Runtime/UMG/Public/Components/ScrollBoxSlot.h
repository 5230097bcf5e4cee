// UScrollBoxSlot: the slot of a child of a scroll box.
#pragma once

#include "Components/BoxSlot.h"

class UMG_API UScrollBoxSlot : public UBoxSlot
{
    DECLARE_CLASS(UScrollBoxSlot, UBoxSlot)
};
