// UInputTriggerDown: fires every frame the value is actuated.
#pragma once

#include "InputTrigger.h"

class UInputTriggerDown : public UInputTrigger
{
    DECLARE_CLASS(UInputTriggerDown, UInputTrigger)
};
