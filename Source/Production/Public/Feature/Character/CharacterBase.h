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

    // The character configuration (a row of the character data) this character plays with.
    void SetCharacterConfigID(FName NewCharacterConfigID) { CharacterConfigID = NewCharacterConfigID; }
    FName GetCharacterConfigID() const { return CharacterConfigID; }

    FName CharacterConfigID;

    // The character's current hit points.
    float HitPoint = 0.0f;
    float GetHitPoint() const { return HitPoint; }
};
