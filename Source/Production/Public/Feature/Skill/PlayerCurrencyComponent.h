// UPlayerCurrencyComponent: the player's currency balances while playing. The balances live in
// the component during play and in the character progression when saved: the game instance
// brackets every progression change with SaveToProgression before and LoadFromProgression after.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/SkillTypes.h"

struct CharacterProgressionData;

class PRODUCTION_API UPlayerCurrencyComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerCurrencyComponent, UActorComponent)
public:
    // Adds Amount (not below zero in total); false for a non-positive amount.
    bool EarnCurrency(EPlayerCurrencyType CurrencyType, int32 Amount);
    int32 GetCurrency(EPlayerCurrencyType CurrencyType) const;

    // The balances into the progression's currencies.
    void SaveToProgression(CharacterProgressionData& Progression) const;
    // The balances from the progression; currencies missing there become 0.
    void LoadFromProgression(const CharacterProgressionData& Progression);

    TMap<EPlayerCurrencyType, int32> Currencies;
};
