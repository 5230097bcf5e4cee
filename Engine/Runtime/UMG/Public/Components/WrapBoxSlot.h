// UWrapBoxSlot: the slot of a child of a wrap box.
#pragma once

#include "Components/BoxSlot.h"

class UMG_API UWrapBoxSlot : public UBoxSlot
{
    DECLARE_CLASS(UWrapBoxSlot, UBoxSlot)
};
