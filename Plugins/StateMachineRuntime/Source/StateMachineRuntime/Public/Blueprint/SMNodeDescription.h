// FSMNodeDescription: how a node class presents itself in the authoring tools.
#pragma once

#include "Internationalization/Text.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"

struct STATEMACHINERUNTIME_API FSMNodeDescription
{
    DECLARE_STRUCT(FSMNodeDescription)

    FName Name;
    FText Category;
    FText Description;
};
