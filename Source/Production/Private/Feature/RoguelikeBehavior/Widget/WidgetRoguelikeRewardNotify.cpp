#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeRewardNotify.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetRoguelikeRewardNotify, "/Script/Production") {}
