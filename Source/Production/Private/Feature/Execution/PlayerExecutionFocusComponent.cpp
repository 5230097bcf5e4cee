#include "Feature/Execution/PlayerExecutionFocusComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerExecutionFocusComponent, "/Script/Production") {}
