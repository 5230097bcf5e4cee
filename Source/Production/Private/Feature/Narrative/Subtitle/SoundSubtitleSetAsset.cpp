/*
 * Holds a list of sound and subtitle pairs and copies single entries out by index, at random, or
 * at random with the caller's own unique-pick state. The selection and copying are done by the
 * shared SetAssetEntries helpers, whose success flag each getter passes on. Callers should test
 * that flag before using the output.
 */
#include "Feature/Narrative/Subtitle/SoundSubtitleSetAsset.h"

#include "Feature/Narrative/SetAssetEntries.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USoundSubtitleSetAsset, "/Script/Production")
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, SoundSubtitles, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, Count, {}, Pure);
    REFLECT_FUNCTION(Class, GetAllSounds, {"OutSounds"}, Pure);
    REFLECT_FUNCTION(Class, GetSoundData, {"Index", "OutSoundSubtitle"}, Pure);
    REFLECT_FUNCTION(Class, GetRandomSoundData, {"OutSoundSubtitle"}, Pure);
    // Callable rather than pure, since it takes the caller's pick state by non-const reference and
    // Blueprint may evaluate a pure node more than once.
    REFLECT_FUNCTION(Class, GetRandomUniqueSound, {"InUniqueRandomIndex", "OutSoundSubtitle"},
                     FUNC_BlueprintCallable);
}

bool USoundSubtitleSetAsset::GetSoundData(int32 Index, SoundSubtitleData& OutSoundSubtitle) const
{
    return SetAssetEntries::Copy(SoundSubtitles, Index, OutSoundSubtitle);
}

bool USoundSubtitleSetAsset::GetRandomSoundData(SoundSubtitleData& OutSoundSubtitle) const
{
    return SetAssetEntries::CopyRandom(SoundSubtitles, OutSoundSubtitle);
}

// InUniqueRandomIndex belongs to the caller, so separate users of the same asset can each keep
// their own sequence of picks.
bool USoundSubtitleSetAsset::GetRandomUniqueSound(UniqueRandomIndex& InUniqueRandomIndex,
                                                  SoundSubtitleData& OutSoundSubtitle) const
{
    return SetAssetEntries::CopyUnique(SoundSubtitles, InUniqueRandomIndex, OutSoundSubtitle);
}
