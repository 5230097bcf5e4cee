#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeTransitionFade.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetRoguelikeTransitionFade, "/Script/Production") {}
