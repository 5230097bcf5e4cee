// UMediaTexture: the texture a media player renders into. Headless: it names its player and has
// the size of the frames it would show, which the host (or a test) sets; 0 by 0 until then.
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
    int32 GetWidth() const { return Width; }
    int32 GetHeight() const { return Height; }
    // The size of the frames the texture shows (negative values count as 0).
    void SetSize(int32 InWidth, int32 InHeight);

    // The player whose frames this texture shows.
    UMediaPlayer* MediaPlayer = nullptr;
    // Whether the texture is cleared to black when its player has no frame to show (between two
    // movies). Headless: only kept.
    bool AutoClear = false;

private:
    int32 Width = 0;
    int32 Height = 0;
};
