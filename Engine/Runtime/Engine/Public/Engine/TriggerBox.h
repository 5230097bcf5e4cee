// ATriggerBox: a trigger whose volume is a box ("CollisionComp").
#pragma once

#include "Engine/TriggerBase.h"

class ATriggerBox : public ATriggerBase
{
    DECLARE_CLASS(ATriggerBox, ATriggerBase)
public:
    ATriggerBox();
};
