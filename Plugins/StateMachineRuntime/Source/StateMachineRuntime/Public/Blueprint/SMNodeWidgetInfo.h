// Widget records of node classes for the authoring tools; they carry no fields at run time.
#pragma once

#include "UObject/ObjectMacros.h"

struct FSMNodeWidgetInfo
{
    DECLARE_STRUCT(FSMNodeWidgetInfo)

    virtual ~FSMNodeWidgetInfo() = default;
};

struct FSMTextDisplayWidgetInfo : public FSMNodeWidgetInfo
{
    DECLARE_STRUCT(FSMTextDisplayWidgetInfo, FSMNodeWidgetInfo)
};
