// UWidgetSubtitleMovie: the movie level's widget: the movie's picture (ImageMediaTexture shows
// MediaTexture at the size of its frames) with the current subtitle line, and the skip button's
// hold progress. The movie level's controller raises UpdateSkipButtonRatio; the layout implements
// both events.
//
// Rules a caller must know: while MediaPlayer plays, each tick applies the texture's frame size to
// the image when it differs from the size applied last.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Narrative/Subtitle/Widget/WidgetSubtitleSingleline.h"

class UImage;
class UMediaPlayer;
class UMediaTexture;

class PRODUCTION_API UWidgetSubtitleMovie : public UWidgetSubtitleSingleline
{
    DECLARE_CLASS(UWidgetSubtitleMovie, UWidgetSubtitleSingleline)
public:
    UImage* ImageMediaTexture = nullptr;
    UMediaPlayer* MediaPlayer = nullptr;
    UMediaTexture* MediaTexture = nullptr;

    // The layout's events: the skip hold's progress (0 to 1), and a refresh nothing native raises.
    void UpdateSkipButtonRatio(float InRatio);
    void UpdateWidget();

protected:
    void NativeTick(float InDeltaTime) override;

private:
    int32 AppliedTextureWidth = 0;
    int32 AppliedTextureHeight = 0;
};
