/*
 * Keeps the movie image's desired size equal to that of the media texture while the media player
 * is playing, and forwards two events to their script implementations. The last applied width and
 * height are remembered, so the tick touches the image only after a change.
 */
#include "Feature/Narrative/Subtitle/Widget/WidgetSubtitleMovie.h"

#include "Components/Image.h"
#include "Media/MediaPlayer.h"
#include "Media/MediaTexture.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetSubtitleMovie, "/Script/Production", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, ImageMediaTexture, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, MediaPlayer, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, MediaTexture, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, UpdateSkipButtonRatio, {"InRatio"}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, UpdateWidget, {}, FUNC_BlueprintEvent | FUNC_Event);
}

void UWidgetSubtitleMovie::UpdateSkipButtonRatio(float InRatio)
{
    DispatchScriptEvent(this, TEXT("UpdateSkipButtonRatio"), InRatio);
}

void UWidgetSubtitleMovie::UpdateWidget()
{
    DispatchScriptEvent(this, TEXT("UpdateWidget"));
}

void UWidgetSubtitleMovie::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    if (!MediaPlayer || !MediaPlayer->IsPlaying() || !MediaTexture)
    {
        return;
    }
    const int32 Width = MediaTexture->GetWidth();
    const int32 Height = MediaTexture->GetHeight();
    // A texture going from 1280 by 720 to 1920 by 1080 gets past this check once; later ticks find
    // the stored size equal and return.
    if (Width == AppliedTextureWidth && Height == AppliedTextureHeight)
    {
        return;
    }
    AppliedTextureWidth = Width;
    AppliedTextureHeight = Height;
    if (ImageMediaTexture)
    {
        ImageMediaTexture->SetDesiredSizeOverride(FVector2D(Width, Height));
    }
}
