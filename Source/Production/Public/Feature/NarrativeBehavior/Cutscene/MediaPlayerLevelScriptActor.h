// AMediaPlayerLevelScriptActor: the level script of a movie level. At begin play it prepares the
// movie player and texture that all movie levels share, feeds the movie subtitle player and opens
// MediaSource once the level's loading gate has opened; when the movie ends (played out or
// skipped) the chapter moves one level on, is saved, and the next level opens.
//
// Rules a caller must know:
// - Without MediaSource nothing happens. Without a subtitle asset that loads the movie still
//   plays, without subtitles (logged); a missing shared player or texture stops the start
//   (logged).
// - A chapter with no level after this one ends the movie and opens nothing (logged).
// - Game thread only; it does not tick.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateHandle.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "UObject/SoftObjectPtr.h"

class UMediaPlayer;
class UMediaSource;
class USubtitleMovieTimeCodeDataAsset;

class PRODUCTION_API AMediaPlayerLevelScriptActor : public ALevelScriptActorBase
{
    DECLARE_CLASS(AMediaPlayerLevelScriptActor, ALevelScriptActorBase)
public:
    AMediaPlayerLevelScriptActor();
    explicit AMediaPlayerLevelScriptActor(const FObjectInitializer& ObjectInitializer);

    UMediaSource* MediaSource = nullptr;
    TSoftObjectPtr<USubtitleMovieTimeCodeDataAsset> SubtitleMovieTimeCodeDataAssetSoftObjectPtr;
    UMediaPlayer* MediaPlayer = nullptr;
    USubtitleMovieTimeCodeDataAsset* SubtitleMovieTimeCodeDataAsset = nullptr;

    // The movie ended: the chapter advances, is saved and the next level opens.
    void OnMediaPlayerEndReached();

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    void StartMovie();
    void UnbindEndReached();

    FDelegateHandle EndReachedHandle;
};
