#include "Feature/Narrative/DeathQuoteSetAsset.h"

#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDeathQuoteSetAsset, "/Script/Production")
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, DeathQuotes, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, Count, {}, Pure);
    REFLECT_FUNCTION(Class, GetAllDeathQuotes, {"OutDeathQuotes"}, Pure);
    REFLECT_FUNCTION(Class, GetDeathQuoteData, {"Index", "OutDeathQuote"}, Pure);
    REFLECT_FUNCTION(Class, GetRandomDeathQuoteData, {"OutDeathQuote"}, Pure);
}

bool UDeathQuoteSetAsset::GetDeathQuoteData(int32 Index, DeathQuoteData& OutDeathQuote) const
{
    if (!DeathQuotes.IsValidIndex(Index))
    {
        return false;
    }
    OutDeathQuote = DeathQuotes[Index];
    return true;
}

bool UDeathQuoteSetAsset::GetRandomDeathQuoteData(DeathQuoteData& OutDeathQuote) const
{
    if (DeathQuotes.Num() == 0)
    {
        return false;
    }
    return GetDeathQuoteData(FMath::RandRange(0, DeathQuotes.Num() - 1), OutDeathQuote);
}
