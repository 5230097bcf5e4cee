/*
 * Gives Blueprints access to a set of death quotes by index, at random, or at random without
 * repeats. The lookups share the SetAssetEntries helpers, which work on the DeathQuotes array and
 * supply the returned bool.
 */
#include "Feature/Narrative/DeathQuoteSetAsset.h"

#include "Feature/Narrative/SetAssetEntries.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDeathQuoteSetAsset, "/Script/Production")
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, DeathQuotes, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, Count, {}, Pure);
    REFLECT_FUNCTION(Class, GetAllDeathQuotes, {"OutDeathQuotes"}, Pure);
    REFLECT_FUNCTION(Class, GetDeathQuoteData, {"Index", "OutDeathQuote"}, Pure);
    REFLECT_FUNCTION(Class, GetRandomDeathQuoteData, {"OutDeathQuote"}, Pure);
    // Not marked pure, unlike the other functions: it takes the caller's draw state by reference,
    // and a pure node may be evaluated more than once for a single use.
    REFLECT_FUNCTION(Class, GetRandomUniqueDeathQuote, {"InUniqueRandomIndex", "OutDeathQuote"},
                     FUNC_BlueprintCallable);
}

bool UDeathQuoteSetAsset::GetDeathQuoteData(int32 Index, DeathQuoteData& OutDeathQuote) const
{
    return SetAssetEntries::Copy(DeathQuotes, Index, OutDeathQuote);
}

bool UDeathQuoteSetAsset::GetRandomDeathQuoteData(DeathQuoteData& OutDeathQuote) const
{
    return SetAssetEntries::CopyRandom(DeathQuotes, OutDeathQuote);
}

// The draw state belongs to the caller, not to the asset. The asset stays const, and several
// callers can each go through the same quotes in their own order.
bool UDeathQuoteSetAsset::GetRandomUniqueDeathQuote(UniqueRandomIndex& InUniqueRandomIndex,
                                                    DeathQuoteData& OutDeathQuote) const
{
    return SetAssetEntries::CopyUnique(DeathQuotes, InUniqueRandomIndex, OutDeathQuote);
}
