// UMusicCueSet: one adaptive music piece as content describes it: the music with its fade times,
// the named states and stingers it can be driven into (each a list of the music's trigger inputs)
// and the float input that carries the music intensity. The music director plays it.
//
// Rules a caller must know: a row's When says which event delivers it by itself (CalledByName
// rows come only by name); a row delivered again within IgnoreRepeatWithin seconds (world game
// time) of its last delivery is ignored, and 0 or less never ignores it.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "GameplayTagContainer.h"
#include "UObject/SoftObjectPtr.h"

class USoundBase;

// The event that delivers a cue row by itself. Stored in content; never renumber.
enum class EMusicCueWhen : uint8
{
    CalledByName = 0,
    LevelStart = 1,
    PlayerDead = 2,
    ZoneFirstStart = 3,
    ZoneRestart = 4,
    ZoneEnd = 5,
    ZoneReset = 6,
};
DECLARE_ENUM(EMusicCueWhen)

struct PRODUCTION_API MusicCueRowBase
{
    DECLARE_STRUCT(MusicCueRowBase)
    FGameplayTag Name;
    EMusicCueWhen When = EMusicCueWhen::CalledByName;
    TArray<FName> MetaSoundTriggers;
    float IgnoreRepeatWithin = 0.0f;
};

// A state the music enters and stays in.
struct PRODUCTION_API MusicStateRow : public MusicCueRowBase
{
    DECLARE_STRUCT(MusicStateRow, MusicCueRowBase)
};

// A one-off accent, optionally followed by a state.
struct PRODUCTION_API MusicStingerRow : public MusicCueRowBase
{
    DECLARE_STRUCT(MusicStingerRow, MusicCueRowBase)
    FGameplayTag ThenState;
};

class PRODUCTION_API UMusicCueSet : public UPrimaryDataAsset
{
    DECLARE_CLASS(UMusicCueSet, UPrimaryDataAsset)
public:
    TSoftObjectPtr<USoundBase> Music;
    float FadeInSeconds = 0.0f;
    float FadeOutSeconds = 1.0f;
    TArray<MusicStateRow> States;
    TArray<MusicStingerRow> Stingers;
    FName IntensityInput;

    const TSoftObjectPtr<USoundBase>& GetMusic() const { return Music; }
    float GetFadeInSeconds() const { return FadeInSeconds; }
    float GetFadeOutSeconds() const { return FadeOutSeconds; }
    FName GetIntensityInput() const { return IntensityInput; }
    // The first state row named Tag; null for the empty tag or none.
    const MusicStateRow* FindStateRow(const FGameplayTag& Tag) const;
    // The first stinger row named Tag; null for the empty tag or none.
    const MusicStingerRow* FindStingerRow(const FGameplayTag& Tag) const;
};
