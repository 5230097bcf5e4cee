/*
 * Supplies the game's movie player as one object, made on the first call and shared by all
 * callers. It tracks whether a movie is playing, and stopping one tells the listeners.
 */
#include "Media/MoviePlayer.h"

namespace
{
class FDefaultGameMoviePlayer final : public IGameMoviePlayer
{
public:
    bool PlayMovie() override
    {
        if (bPlaying)
        {
            return false;
        }
        bPlaying = true;
        return true;
    }

    void StopMovie() override
    {
        if (!bPlaying)
        {
            return;
        }
        // Cleared before the broadcast, so a handler sees the movie as stopped and may start
        // another.
        bPlaying = false;
        PlaybackFinished.Broadcast();
    }

    bool IsMovieCurrentlyPlaying() const override { return bPlaying; }
    bool IsLoadingFinished() const override { return !bPlaying; }
    FOnMoviePlaybackFinished& OnMoviePlaybackFinished() override { return PlaybackFinished; }

private:
    FOnMoviePlaybackFinished PlaybackFinished;
    bool bPlaying = false;
};
} // namespace

IGameMoviePlayer* GetMoviePlayer()
{
    static FDefaultGameMoviePlayer MoviePlayer;
    return &MoviePlayer;
}
