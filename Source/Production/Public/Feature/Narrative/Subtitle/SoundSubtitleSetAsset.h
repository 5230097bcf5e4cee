// USoundSubtitleSetAsset: a list of voiced lines that gameplay draws from (a character's killing
// lines, an enemy's voice lines for one occasion). Content fills it.
//
// Rules a caller must know: the draws copy an entry out and answer false, leaving the output as
// it was, when there is nothing to copy.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Feature/Narrative/Dialogue/UniqueRandomIndex.h"
#include "Feature/Narrative/Subtitle/SubtitleTypes.h"

class PRODUCTION_API USoundSubtitleSetAsset : public UDataAsset
{
    DECLARE_CLASS(USoundSubtitleSetAsset, UDataAsset)
public:
    TArray<SoundSubtitleData> SoundSubtitles;

    int32 Count() const { return SoundSubtitles.Num(); }
    void GetAllSounds(TArray<SoundSubtitleData>& OutSounds) const { OutSounds = SoundSubtitles; }
    bool GetSoundData(int32 Index, SoundSubtitleData& OutSoundSubtitle) const;
    // An entry drawn uniformly with the engine's integer random range.
    bool GetRandomSoundData(SoundSubtitleData& OutSoundSubtitle) const;
    // An entry drawn from the caller's bag (resized to the set when its size differs), so that no
    // entry comes again before all have come.
    bool GetRandomUniqueSound(UniqueRandomIndex& InUniqueRandomIndex,
                              SoundSubtitleData& OutSoundSubtitle) const;
};
