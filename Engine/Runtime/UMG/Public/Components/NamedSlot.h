// UNamedSlot: a named place in a user widget's layout that the widget's user fills.
#pragma once

#include "Components/ContentWidget.h"

class UMG_API UNamedSlot : public UContentWidget
{
    DECLARE_CLASS(UNamedSlot, UContentWidget)
};
