#include "Feature/StageRunBehavior/Widget/Shop/StageShopWidget.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UStageShopWidget, "/Script/Production") {}
