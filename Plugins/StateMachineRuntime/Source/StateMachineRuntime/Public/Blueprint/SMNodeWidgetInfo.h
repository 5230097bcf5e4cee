// Widget records of node classes for the authoring tools; they carry no fields at run time.
#pragma once

#include "UObject/ObjectMacros.h"

struct STATEMACHINERUNTIME_API FSMNodeWidgetInfo
{
    DECLARE_STRUCT(FSMNodeWidgetInfo)

    virtual ~FSMNodeWidgetInfo() = default;
};

struct STATEMACHINERUNTIME_API FSMTextDisplayWidgetInfo : public FSMNodeWidgetInfo
{
    DECLARE_STRUCT(FSMTextDisplayWidgetInfo, FSMNodeWidgetInfo)
};
