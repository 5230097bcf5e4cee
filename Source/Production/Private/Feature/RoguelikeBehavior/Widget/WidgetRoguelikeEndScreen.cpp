#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeEndScreen.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetRoguelikeEndScreen, "/Script/Production") {}
