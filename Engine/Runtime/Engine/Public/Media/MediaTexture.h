// UMediaTexture: the texture a media player renders into. Headless: it only names its player.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class UMediaPlayer;

class ENGINE_API UMediaTexture : public UObject
{
    DECLARE_CLASS(UMediaTexture, UObject)
public:
    void SetMediaPlayer(UMediaPlayer* NewMediaPlayer) { MediaPlayer = NewMediaPlayer; }
    UMediaPlayer* GetMediaPlayer() const { return MediaPlayer; }

    // The player whose frames this texture shows.
    UMediaPlayer* MediaPlayer = nullptr;
};
