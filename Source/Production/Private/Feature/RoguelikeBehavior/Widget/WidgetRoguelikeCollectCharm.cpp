#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeCollectCharm.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetRoguelikeCollectCharm, "/Script/Production") {}
