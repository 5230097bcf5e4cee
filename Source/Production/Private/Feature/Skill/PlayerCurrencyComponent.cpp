/*
 * Keeps the player's balance per currency type and moves it to and from the progression data.
 * Earning, spending and loading end in SetCurrency, which stores the balance and broadcasts if it
 * differs from the old one. A type without an entry counts as 0.
 */
#include "Feature/Skill/PlayerCurrencyComponent.h"

#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "UObject/Reflection.h"

#include <limits>

IMPLEMENT_CLASS(UPlayerCurrencyComponent, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, OnCurrencyChanged, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, Currencies, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, BlockedCurrencies, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, GetCurrency, {"CurrencyType"}, Pure);
    REFLECT_FUNCTION(Class, EarnCurrency, {"CurrencyType", "Amount"}, Callable);
    REFLECT_FUNCTION(Class, SpendCurrency, {"CurrencyType", "Amount"}, Callable);
    REFLECT_FUNCTION(Class, CanEarnCurrency, {"CurrencyType"}, Pure);
    REFLECT_FUNCTION(Class, SetCanEarnCurrency, {"CurrencyType", "bCanEarn"}, Callable);
    REFLECT_FUNCTION(Class, LoadFromProgression, {"InData"}, Callable);
    REFLECT_FUNCTION(Class, SaveToProgression, {"OutData"}, Callable);
}

int32 UPlayerCurrencyComponent::GetCurrency(EPlayerCurrencyType CurrencyType) const
{
    const int32* Balance = Currencies.Find(CurrencyType);
    return Balance ? *Balance : 0;
}

bool UPlayerCurrencyComponent::EarnCurrency(EPlayerCurrencyType CurrencyType, int32 Amount)
{
    if (Amount < 1)
    {
        return false;
    }
    // True means the request was valid, not that the balance grew: a blocked currency drops the
    // gain and still returns true.
    if (!CanEarnCurrency(CurrencyType))
    {
        return true;
    }
    // An interceptor that returns true has taken over the gain, so nothing is added here.
    if (EarnInterceptor.IsBound() && EarnInterceptor.Execute(CurrencyType, Amount))
    {
        return true;
    }
    // Summed in 64 bits, as an int32 sum could overflow. 2147483600 plus 100 is stored as
    // 2147483647.
    const int64 Sum = int64(GetCurrency(CurrencyType)) + int64(Amount);
    SetCurrency(CurrencyType, int32(FMath::Min<int64>(Sum, std::numeric_limits<int32>::max())));
    return true;
}

bool UPlayerCurrencyComponent::SpendCurrency(EPlayerCurrencyType CurrencyType, int32 Amount)
{
    const int32 Balance = GetCurrency(CurrencyType);
    // A negative amount would raise the balance through the subtraction below. Spending 0 succeeds
    // and changes nothing.
    if (Amount < 0 || Balance < Amount)
    {
        return false;
    }
    SetCurrency(CurrencyType, Balance - Amount);
    return true;
}

bool UPlayerCurrencyComponent::CanEarnCurrency(EPlayerCurrencyType CurrencyType) const
{
    return !BlockedCurrencies.Contains(CurrencyType);
}

void UPlayerCurrencyComponent::SetCanEarnCurrency(EPlayerCurrencyType CurrencyType, bool bCanEarn)
{
    if (bCanEarn)
    {
        BlockedCurrencies.Remove(CurrencyType);
    }
    else
    {
        BlockedCurrencies.Add(CurrencyType);
    }
}

void UPlayerCurrencyComponent::SetCurrency(EPlayerCurrencyType CurrencyType, int32 Value)
{
    // Copied before the entry is overwritten, since the broadcast needs both values. Setting -5
    // over a balance of 3 stores 0 and reports 3 to 0.
    const int32 OldValue = GetCurrency(CurrencyType);
    const int32 NewValue = FMath::Max(Value, 0);
    Currencies.Add(CurrencyType, NewValue);
    if (NewValue != OldValue)
    {
        OnCurrencyChanged.Broadcast(CurrencyType, OldValue, NewValue);
    }
}

void UPlayerCurrencyComponent::SaveToProgression(CharacterProgressionData& OutData) const
{
    OutData.Currencies = Currencies;
}

// Replaces the balances through SetCurrency, so listeners hear of each real change. Blocked
// currencies and the interceptor play no part in loading.
void UPlayerCurrencyComponent::LoadFromProgression(const CharacterProgressionData& InData)
{
    // Gathered first, because SetCurrency writes to the map that this loop walks through.
    TArray<EPlayerCurrencyType> Missing;
    for (const auto& Pair : Currencies)
    {
        if (!InData.Currencies.Contains(Pair.Key))
        {
            Missing.Add(Pair.Key);
        }
    }
    for (const EPlayerCurrencyType Type : Missing)
    {
        // A currency absent from the loaded data drops to 0; otherwise the balance from before the
        // load would remain.
        SetCurrency(Type, 0);
    }
    for (const auto& Pair : InData.Currencies)
    {
        SetCurrency(Pair.Key, Pair.Value);
    }
}
