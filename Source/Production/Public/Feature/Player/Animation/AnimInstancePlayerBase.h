// UAnimInstancePlayerBase: the player's anim instance. The player's montage states play their
// montages on it.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"

class PRODUCTION_API UAnimInstancePlayerBase : public UAnimInstanceCharacterBase
{
    DECLARE_CLASS(UAnimInstancePlayerBase, UAnimInstanceCharacterBase)
};
