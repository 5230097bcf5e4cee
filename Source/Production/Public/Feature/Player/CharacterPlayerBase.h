// ACharacterPlayerBase: the player character: its resources, states, skills and the components
// that carry its progression.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Player/ControllableCharacter.h"

class ACharacterPlayerBase : public AControllableCharacter
{
    DECLARE_CLASS(ACharacterPlayerBase, AControllableCharacter)
public:
    ACharacterPlayerBase();
    explicit ACharacterPlayerBase(const FObjectInitializer& ObjectInitializer);
};
