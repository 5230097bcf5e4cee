// UVerticalBoxSlot: the slot of a child of a vertical box.
#pragma once

#include "Components/BoxSlot.h"

class UVerticalBoxSlot : public UBoxSlot
{
    DECLARE_CLASS(UVerticalBoxSlot, UBoxSlot)
};
