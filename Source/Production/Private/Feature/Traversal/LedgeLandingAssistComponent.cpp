#include "Feature/Traversal/LedgeLandingAssistComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ULedgeLandingAssistComponent, "/Script/Production") {}
