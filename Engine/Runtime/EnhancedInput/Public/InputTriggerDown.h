// UInputTriggerDown: fires every frame the value is actuated.
#pragma once

#include "InputTrigger.h"

class ENHANCEDINPUT_API UInputTriggerDown : public UInputTrigger
{
    DECLARE_CLASS(UInputTriggerDown, UInputTrigger)
};
