// The movie player: the movie shown while a map loads (the loading movie). Headless: the host and
// tests start and stop it; nothing is drawn. Code that must not change the display while a loading
// movie is up asks IsLoadingFinished and waits for OnMoviePlaybackFinished.
//
// Rules a caller must know:
// - GetMoviePlayer() is never null; there is one movie player per process.
// - PlayMovie starts the loading movie (false when one is already up); StopMovie ends it and then
//   broadcasts OnMoviePlaybackFinished once. A handler may subscribe or unsubscribe (itself too);
//   a handler added during the broadcast is called from the next one on.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"

DECLARE_MULTICAST_DELEGATE(FOnMoviePlaybackFinished);

class ENGINE_API IGameMoviePlayer
{
public:
    virtual ~IGameMoviePlayer() = default;

    virtual bool PlayMovie() = 0;
    virtual void StopMovie() = 0;
    virtual bool IsMovieCurrentlyPlaying() const = 0;
    // True while no loading movie is up.
    virtual bool IsLoadingFinished() const = 0;
    virtual FOnMoviePlaybackFinished& OnMoviePlaybackFinished() = 0;
};

ENGINE_API IGameMoviePlayer* GetMoviePlayer();
