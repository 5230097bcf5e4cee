#include "Feature/Player/Component/PlayerAnimationChooserComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerAnimationChooserComponent, "/Script/Production") {}
