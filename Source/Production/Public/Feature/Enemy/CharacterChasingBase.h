// ACharacterChasingBase: a character that runs a chase ahead of the player. Enemies never take it as
// their attacking target.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Character/CharacterBase.h"

class PRODUCTION_API ACharacterChasingBase : public ACharacterBase
{
    DECLARE_CLASS(ACharacterChasingBase, ACharacterBase)
};
