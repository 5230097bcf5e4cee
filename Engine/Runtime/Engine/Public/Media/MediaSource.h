// UMediaSource: a movie as content: where it is. Headless: nothing is decoded; a media player
// opens it by its url.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class ENGINE_API UMediaSource : public UObject
{
    DECLARE_CLASS(UMediaSource, UObject)
public:
    FString Url;
    // The media's length in seconds as the host knows it (0: unknown).
    float Duration = 0.0f;

    const FString& GetUrl() const { return Url; }
};
