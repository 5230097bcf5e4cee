// CombatControlInterface: what issues combat-control tokens; a token hands itself back through it.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class UCombatControlToken;

class PRODUCTION_API UCombatControlInterface : public UInterface
{
    DECLARE_CLASS(UCombatControlInterface, UInterface)
};

class PRODUCTION_API ICombatControlInterface
{
    DECLARE_INTERFACE(ICombatControlInterface, UCombatControlInterface)

    // Takes a token back; with bUseCooldown its power may stay in use for a while.
    virtual void ReturnCombatControlToken(UCombatControlToken* Token, bool bUseCooldown)
    {
        (void)Token;
        (void)bUseCooldown;
    }
    static void Execute_ReturnCombatControlToken(UObject* Object, UCombatControlToken* Token,
                                                 bool bUseCooldown);
};
