/*
 * Lets a token be returned to whichever object issued it, without knowing its class.
 */
#include "Feature/HitModel/CombatControlInterface.h"

#include "Feature/HitModel/CombatControlToken.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCombatControlInterface, "/Script/Production")
{
    constexpr auto Event = FUNC_Event | FUNC_BlueprintEvent;
    // The name registered here must match the text in Execute_ReturnCombatControlToken, which
    // finds the function by that name.
    Class.Function(TEXT("ReturnCombatControlToken"), &ICombatControlInterface::ReturnCombatControlToken,
                   {"Token", "bUseCooldown"}, Event);
}

// Tokens call this from Return, so the issuer only has to be a UObject with the interface.
void ICombatControlInterface::Execute_ReturnCombatControlToken(UObject* Object, UCombatControlToken* Token,
                                                               bool bUseCooldown)
{
    ExecuteInterfaceFunction(Object, TEXT("ReturnCombatControlToken"),
                             &ICombatControlInterface::ReturnCombatControlToken, Token, bUseCooldown);
}
