// USoundConcurrency: how many sounds of a group may play at once, as a shareable content asset.
// Only the values are kept; nothing is played.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class ENGINE_API USoundConcurrency : public UObject
{
    DECLARE_CLASS(USoundConcurrency, UObject)
public:
    int32 MaxCount = 16;
    // The limit counts the sounds of one owner only, not of the whole game.
    bool bLimitToOwner = false;
};
