// UDeathQuoteSetAsset: the quotes a character may leave on the death screen when it kills the
// player. Content fills it; the character answers the death-quote interface from it.
//
// Rules a caller must know: the draws copy an entry out and answer false, leaving the output as
// it was, when there is nothing to copy. An entry's own weight plays no part in the draw.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Feature/Narrative/DeathQuoteInterface.h"

struct UniqueRandomIndex;

class PRODUCTION_API UDeathQuoteSetAsset : public UDataAsset
{
    DECLARE_CLASS(UDeathQuoteSetAsset, UDataAsset)
public:
    TArray<DeathQuoteData> DeathQuotes;

    int32 Count() const { return DeathQuotes.Num(); }
    void GetAllDeathQuotes(TArray<DeathQuoteData>& OutDeathQuotes) const { OutDeathQuotes = DeathQuotes; }
    bool GetDeathQuoteData(int32 Index, DeathQuoteData& OutDeathQuote) const;
    // An entry drawn uniformly with the engine's integer random range.
    bool GetRandomDeathQuoteData(DeathQuoteData& OutDeathQuote) const;
    // An entry drawn from the caller's bag (resized to the set when its size differs), so that no
    // entry comes again before all have come; false, the bag untouched, for an empty set.
    bool GetRandomUniqueDeathQuote(UniqueRandomIndex& InUniqueRandomIndex,
                                   DeathQuoteData& OutDeathQuote) const;
};
