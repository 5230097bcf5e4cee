// ACharacterChasingBase: a character that runs ahead of the player in a chase (a stalker). It
// carries the anim instance the chase logic feeds; enemies never take it as a perception target.
//
// Rules a caller must know:
// - GetAnimInstanceChasing is set at begin play from the mesh's anim instance, none when that is
//   not a UAnimInstanceChasingCharacter.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Character/CharacterBase.h"
#include "UObject/WeakObjectPtr.h"

class UAnimInstanceChasingCharacter;

class PRODUCTION_API ACharacterChasingBase : public ACharacterBase
{
    DECLARE_CLASS(ACharacterChasingBase, ACharacterBase)
public:
    TWeakObjectPtr<UAnimInstanceChasingCharacter> AnimInstanceChasing;

    UAnimInstanceChasingCharacter* GetAnimInstanceChasing() const { return AnimInstanceChasing.Get(); }

    void BeginPlay() override;
};
