// CharacterPoolableInterface: a character that pools hand out and take back. Setting it active
// or inactive switches its components, visibility, collision and tick; leaving the pool begins
// its pool life and going back ends it (the character is reset then).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class PRODUCTION_API UCharacterPoolableInterface : public UInterface
{
    DECLARE_CLASS(UCharacterPoolableInterface, UInterface)
};

class PRODUCTION_API ICharacterPoolableInterface
{
    DECLARE_INTERFACE(ICharacterPoolableInterface, UCharacterPoolableInterface)

    virtual void SetPoolActive(bool bNewActive) = 0;
    virtual bool IsPoolActive() const = 0;
    // Free for the pool to hand out: not active.
    virtual bool IsPoolable() const { return !IsPoolActive(); }
    virtual void HandleBeginPool() = 0;
    virtual void HandleEndPool() = 0;
};
