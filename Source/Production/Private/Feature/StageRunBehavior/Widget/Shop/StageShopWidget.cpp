#include "Feature/StageRunBehavior/Widget/Shop/StageShopWidget.h"

#include "UObject/Reflection.h"

// The view functions are in StageShopWidgetViews.cpp.
IMPLEMENT_CLASS(UStageShopWidget, "/Script/Production") {}
