#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeChoiceDoor.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetRoguelikeChoiceDoor, "/Script/Production") {}
