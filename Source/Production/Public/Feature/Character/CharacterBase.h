// ACharacterBase: the base of every character of the game, the player's and the enemies'. It
// carries what all of them share: hit points and defence, the damage road, hit boxes, notify
// windows and the character's data row.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character.h"

class ACharacterBase : public ACharacter
{
    DECLARE_CLASS(ACharacterBase, ACharacter)
public:
    ACharacterBase();
    explicit ACharacterBase(const FObjectInitializer& ObjectInitializer);
};
