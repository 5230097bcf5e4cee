// UPlayerDeathDialogueInterface: what the player's death flow asks of the game mode, which sits
// above the player and implements it: the killing dialogue, played at most once until its reset,
// and the quote the death screen shows. A world whose game mode does not implement it plays no
// killing dialogue and shows no quote.
//
// Rules a caller must know:
// - KilledActors holds the player first, then each distinct actor of the kill. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Internationalization/Text.h"
#include "UObject/Interface.h"

class AActor;

class PRODUCTION_API UPlayerDeathDialogueInterface : public UInterface
{
    DECLARE_CLASS(UPlayerDeathDialogueInterface, UInterface)
};

class PRODUCTION_API IPlayerDeathDialogueInterface
{
    DECLARE_INTERFACE(IPlayerDeathDialogueInterface, UPlayerDeathDialogueInterface)

    // The killing dialogue played since the last reset.
    virtual bool WasShowKillingDialogue() const = 0;
    // Plays the killing dialogue of KilledActors unless one played since the last reset.
    virtual void ExecuteKillingDialogue(TArray<AActor*>& KilledActors) = 0;
    virtual void ResetWasShowKillingDialogue() = 0;
    // A quote drawn from what the killers offer; empty when none offers one.
    virtual FText GetDeathQuote(const TArray<AActor*>& KilledActors) const = 0;
};
