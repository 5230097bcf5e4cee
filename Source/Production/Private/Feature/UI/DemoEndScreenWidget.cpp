/*
 * Runs a closing screen that fades in, plays an appear sound followed by music, and can be
 * dismissed by a key or a mouse button. NativeConstruct stamps the time and starts the first
 * sound; NativeTick then reveals the prompt and starts the music once their conditions hold. Both
 * input handlers go through TryDismiss, which asks CanDismiss first, fades the sounds and
 * broadcasts OnDismissed. The widget does not take itself off the screen here, so that falls to a
 * listener.
 */
#include "Feature/UI/DemoEndScreenWidget.h"

#include "Animation/WidgetAnimation.h"
#include "Audio/SoundBase.h"
#include "Components/AudioComponent.h"
#include "HAL/PlatformTime.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDemoEndScreenWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, FadeIn, CPF_Transient);
    REFLECT_PROPERTY(Class, PressAnyKeyPrompt, CPF_Transient);
    REFLECT_PROPERTY(Class, MinimumDisplayTime, CPF_Edit);
    REFLECT_PROPERTY(Class, AppearSound, CPF_Edit);
    REFLECT_PROPERTY(Class, Music, CPF_Edit);
    REFLECT_PROPERTY(Class, SoundFadeOutTime, CPF_Edit);
    REFLECT_PROPERTY(Class, AppearSoundComponent, CPF_Transient);
    REFLECT_PROPERTY(Class, MusicComponent, CPF_Transient);
    REFLECT_PROPERTY(Class, bAcceptsInput, CPF_BlueprintVisible);
}

void UDemoEndScreenWidget::NativeConstruct()
{
    Super::NativeConstruct();
    // Platform time keeps running while the game is paused, so the minimum display time still
    // elapses.
    ShowTime = FPlatformTime::Seconds();
    if (PressAnyKeyPrompt)
    {
        PressAnyKeyPrompt->SetVisibility(ESlateVisibility::Hidden);
    }
    if (FadeIn)
    {
        PlayAnimation(FadeIn, 0.0f, 1, EUMGSequencePlayMode::Forward, 1.0f, false);
    }
    if (AppearSound)
    {
        AppearSoundComponent = SpawnScreenSound(AppearSound);
    }
}

UAudioComponent* UDemoEndScreenWidget::SpawnScreenSound(USoundBase* Sound) const
{
    // Without auto-destroy the component outlives its sound, so IsPlaying and FadeOut can still be
    // called on the stored pointer.
    UAudioComponent* Component = UGameplayStatics::SpawnSound2D(this, Sound, 1.0f, 1.0f, 0.0f, nullptr,
                                                                /*bPersistAcrossLevelTransition=*/false,
                                                                /*bAutoDestroy=*/false);
    if (Component)
    {
        // The demo-end service pauses the game under the screen; its sounds play on.
        Component->SetUISound(true);
    }
    return Component;
}

void UDemoEndScreenWidget::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    // The prompt is shown once, and never hidden again here.
    if (PressAnyKeyPrompt && !PressAnyKeyPrompt->IsVisible() && CanDismiss())
    {
        PressAnyKeyPrompt->SetVisibility(ESlateVisibility::HitTestInvisible);
    }
    if (!Music || bMusicStarted || bDismissed)
    {
        return;
    }
    // The music waits for the appear sound to end. A looping one would hold it back forever, so in
    // that case, or with no appear sound, the music starts on the first tick.
    const bool bAppearSoundPlaying = AppearSoundComponent && AppearSoundComponent->IsPlaying();
    if (bAppearSoundPlaying && AppearSound && !AppearSound->IsLooping())
    {
        return;
    }
    // Set before the spawn, so a spawn that returns null is not tried again on the next tick.
    bMusicStarted = true;
    MusicComponent = SpawnScreenSound(Music);
}

bool UDemoEndScreenWidget::CanDismiss() const
{
    // With a MinimumDisplayTime of 3, a screen shown at 100.0 refuses at 102.9 and accepts from
    // 103.0 on.
    return bAcceptsInput && !bDismissed &&
           FPlatformTime::Seconds() - ShowTime >= static_cast<double>(MinimumDisplayTime);
}

void UDemoEndScreenWidget::TryDismiss()
{
    if (!CanDismiss())
    {
        return;
    }
    // Set before the broadcast, so a second press, or a listener that calls back in, stops at
    // CanDismiss.
    bDismissed = true;
    // A linear fade to silence; the sound stops at its end.
    for (UAudioComponent* Component : {AppearSoundComponent, MusicComponent})
    {
        if (Component)
        {
            Component->FadeOut(SoundFadeOutTime, 0.0f);
        }
    }
    OnDismissed.Broadcast();
}

FReply UDemoEndScreenWidget::NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
    (void)InGeometry;
    // Repeats come from a key held down, perhaps since before the screen appeared; a fresh press
    // is required.
    if (!InKeyEvent.IsRepeat())
    {
        TryDismiss();
    }
    return FReply::Handled();
}

FReply UDemoEndScreenWidget::NativeOnMouseButtonDown(const FGeometry& InGeometry,
                                                     const FPointerEvent& InMouseEvent)
{
    (void)InGeometry;
    (void)InMouseEvent;
    TryDismiss();
    return FReply::Handled();
}
