// UMediaSoundComponent: the sound of a media player's movie, played from a place in the level.
// Headless: it holds its settings only; nothing is heard.
#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"

class UMediaPlayer;

class ENGINE_API UMediaSoundComponent : public USceneComponent
{
    DECLARE_CLASS(UMediaSoundComponent, USceneComponent)
public:
    void SetMediaPlayer(UMediaPlayer* NewMediaPlayer) { MediaPlayer = NewMediaPlayer; }
    UMediaPlayer* GetMediaPlayer() const { return MediaPlayer; }

    // The player whose sound this component plays.
    UMediaPlayer* MediaPlayer = nullptr;
    // Played as interface sound: not spatialised, and heard while the game is paused.
    bool bIsUISound = false;
};
