// UVerticalBoxSlot: the slot of a child of a vertical box.
#pragma once

#include "Components/BoxSlot.h"

class UMG_API UVerticalBoxSlot : public UBoxSlot
{
    DECLARE_CLASS(UVerticalBoxSlot, UBoxSlot)
};
