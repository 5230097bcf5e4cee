// UPlayerCurrencyComponent: the player's purse: one balance, never below 0, per currency. The
// balances live in the component during play and in the character progression when saved:
// whoever saves the progression copies them in first (SaveToProgression), whoever loads it
// copies them back (LoadFromProgression). The component itself never saves.
//
// Rules a caller must know:
// - Every change of a balance goes through SetCurrency, which broadcasts OnCurrencyChanged only
//   when the stored value really changed.
// - A blocked currency, or one an accepting EarnInterceptor takes over, is earned without being
//   added: EarnCurrency answers true and the balance stays.
// - A balance stops at the largest int32 instead of wrapping.
// - Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "UObject/ScriptDelegates.h"

struct CharacterProgressionData;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnPlayerCurrencyChanged, EPlayerCurrencyType, CurrencyType,
                                               int32, OldValue, int32, NewValue);
// Takes an earning over (true) so that the balance is left alone.
DECLARE_DELEGATE_RetVal_TwoParams(bool, FCurrencyEarnInterceptor, EPlayerCurrencyType, int32);

class PRODUCTION_API UPlayerCurrencyComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerCurrencyComponent, UActorComponent)
public:
    FOnPlayerCurrencyChanged OnCurrencyChanged;
    // A currency without an entry has balance 0.
    TMap<EPlayerCurrencyType, int32> Currencies;
    // Currencies that may not be earned at present (not saved).
    TSet<EPlayerCurrencyType> BlockedCurrencies;
    // Bound by the stage run while it keeps its own experience.
    FCurrencyEarnInterceptor EarnInterceptor;

    int32 GetCurrency(EPlayerCurrencyType CurrencyType) const;
    // False for an amount below 1; true otherwise, adding the amount unless the currency is
    // blocked or the interceptor takes it.
    bool EarnCurrency(EPlayerCurrencyType CurrencyType, int32 Amount);
    // False for a negative amount or one above the balance; spending 0 succeeds.
    bool SpendCurrency(EPlayerCurrencyType CurrencyType, int32 Amount);
    bool CanEarnCurrency(EPlayerCurrencyType CurrencyType) const;
    void SetCanEarnCurrency(EPlayerCurrencyType CurrencyType, bool bCanEarn);
    // Stores max(Value, 0) and broadcasts (old, new) when that differs from the old balance.
    void SetCurrency(EPlayerCurrencyType CurrencyType, int32 Value);

    // Replaces the progression's currencies with the balances.
    void SaveToProgression(CharacterProgressionData& OutData) const;
    // Sets to 0 every balance the progression lacks, then takes each of its balances.
    void LoadFromProgression(const CharacterProgressionData& InData);
};
