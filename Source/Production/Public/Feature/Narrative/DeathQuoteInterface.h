// DeathQuoteInterface: what an actor that killed the player offers as the quote of the death
// screen, with a weight for the game mode's weighted draw.
#pragma once

#include "CoreMinimal.h"
#include "Internationalization/Text.h"
#include "UObject/Interface.h"

struct PRODUCTION_API DeathQuoteData
{
    DECLARE_STRUCT(DeathQuoteData)
    FText DeathQuoteText;
    float Weight = 1.0f;
};

// A quote with the weight under which it takes part in the game mode's weighted choice.
struct PRODUCTION_API DeathQuoteWeightData
{
    DECLARE_STRUCT(DeathQuoteWeightData)
    ::DeathQuoteData DeathQuoteData;
    float Weight = 0.0f;
};

class PRODUCTION_API UDeathQuoteInterface : public UInterface
{
    DECLARE_CLASS(UDeathQuoteInterface, UInterface)
};

class PRODUCTION_API IDeathQuoteInterface
{
    DECLARE_INTERFACE(IDeathQuoteInterface, UDeathQuoteInterface)

    // True with a quote and its weight; false when the actor has nothing to say.
    virtual bool GetRandomDeathQuoteWithWeight(DeathQuoteData& OutDeathQuoteData, float& OutWeight)
    {
        (void)OutDeathQuoteData;
        (void)OutWeight;
        return false;
    }
    static bool Execute_GetRandomDeathQuoteWithWeight(UObject* Object, DeathQuoteData& OutDeathQuoteData,
                                                      float& OutWeight)
    {
        return ExecuteInterfaceFunction(Object, TEXT("GetRandomDeathQuoteWithWeight"),
                                        &IDeathQuoteInterface::GetRandomDeathQuoteWithWeight,
                                        OutDeathQuoteData, OutWeight);
    }
};
