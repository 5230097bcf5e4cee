#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeKeyCounter.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetRoguelikeKeyCounter, "/Script/Production") {}
