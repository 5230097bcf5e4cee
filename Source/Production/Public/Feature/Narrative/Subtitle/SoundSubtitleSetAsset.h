// USoundSubtitleSetAsset: a set of voiced lines (a sound with its subtitle each) from which a
// speaker draws one line at random. Enemies keep one set per voice situation.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"

class USoundSubtitleSetAsset : public UDataAsset
{
    DECLARE_CLASS(USoundSubtitleSetAsset, UDataAsset)
};
