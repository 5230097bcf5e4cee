#include "Feature/Skill/PlayerCurrencyComponent.h"

#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "UObject/Reflection.h"

#include <limits>

IMPLEMENT_CLASS(UPlayerCurrencyComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Currencies, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, EarnCurrency, {"CurrencyType", "Amount"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetCurrency, {"CurrencyType"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

bool UPlayerCurrencyComponent::EarnCurrency(EPlayerCurrencyType CurrencyType, int32 Amount)
{
    if (Amount <= 0)
    {
        return false;
    }
    int32& Balance = Currencies.FindOrAdd(CurrencyType);
    Balance = Balance > std::numeric_limits<int32>::max() - Amount ? std::numeric_limits<int32>::max()
                                                                   : Balance + Amount;
    return true;
}

int32 UPlayerCurrencyComponent::GetCurrency(EPlayerCurrencyType CurrencyType) const
{
    const int32* Balance = Currencies.Find(CurrencyType);
    return Balance ? *Balance : 0;
}

void UPlayerCurrencyComponent::SaveToProgression(CharacterProgressionData& Progression) const
{
    for (const auto& Pair : Currencies)
    {
        Progression.Currencies.Add(Pair.Key, Pair.Value);
    }
}

void UPlayerCurrencyComponent::LoadFromProgression(const CharacterProgressionData& Progression)
{
    Currencies.Reset();
    for (const EPlayerCurrencyType Type : {EPlayerCurrencyType::Exp, EPlayerCurrencyType::RunExp})
    {
        const int32* Balance = Progression.Currencies.Find(Type);
        Currencies.Add(Type, Balance ? *Balance : 0);
    }
}
