/*
 * Runs the player's side of a full-screen movie: it shows the subtitle widget and lets the player
 * skip by holding a button. BeginPlay creates the widget, SetupInputComponent maps and binds the
 * skip action, and the two handlers turn the length of the hold into a progress ratio on the
 * widget. Once the hold is long enough, the media player taken from the game config is closed. The
 * widget may be absent at any point, so it is reached through a checked pointer.
 */
#include "Feature/Narrative/Cutscene/MediaPlayerPlayerController.h"

#include "Blueprint/UserWidget.h"
#include "Engine/LocalPlayer.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputLocalPlayerSubsystem.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/Narrative/Subtitle/Widget/WidgetSubtitleMovie.h"
#include "InputMappingContext.h"
#include "Math/UnrealMathUtility.h"
#include "Media/MediaPlayer.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AMediaPlayerPlayerController, "/Script/Production")
{
    REFLECT_PROPERTY(Class, InputHoldSkipCutSceneTime, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, InputMappingContextCutScene, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, InputActionSkipCutScene, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WidgetSubtitleMovieClass, CPF_Edit | CPF_BlueprintVisible);
}

AMediaPlayerPlayerController::AMediaPlayerPlayerController() = default;

AMediaPlayerPlayerController::AMediaPlayerPlayerController(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

void AMediaPlayerPlayerController::BeginPlay()
{
    Super::BeginPlay();
    // With no class set, or if creation fails, WidgetSubtitleMovie stays empty and UpdateSkipRatio
    // does nothing; skipping still works without the widget.
    if (WidgetSubtitleMovieClass)
    {
        if (UWidgetSubtitleMovie* Widget =
                CreateWidget<UWidgetSubtitleMovie>(this, WidgetSubtitleMovieClass.Get()))
        {
            WidgetSubtitleMovie = Widget;
            Widget->AddToViewport(WidgetSubtitleMovieZOrder);
        }
    }
    SetInputMode(FInputModeGameOnly());
}

void AMediaPlayerPlayerController::SetupInputComponent()
{
    Super::SetupInputComponent();
    const ULocalPlayer* LocalPlayer = GetLocalPlayer();
    // A controller without a local player has no input subsystem. The mapping context is then left
    // out, but the bindings below are still attempted.
    if (UEnhancedInputLocalPlayerSubsystem* Subsystem =
            LocalPlayer ? LocalPlayer->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>() : nullptr)
    {
        if (InputMappingContextCutScene)
        {
            FModifyContextOptions Options;
            // Keys already down when the context is added are ignored until released, so a button
            // still held from before the movie does not start a skip.
            Options.bIgnoreAllPressedKeysUntilRelease = true;
            Options.bForceImmediately = false;
            Options.bNotifyUserSettings = true;
            Subsystem->AddMappingContext(InputMappingContextCutScene, 0, Options);
        }
    }
    // The cast gives null if the input component is not the Enhanced Input one, and the skip
    // action is then left unbound.
    UEnhancedInputComponent* Enhanced = Cast<UEnhancedInputComponent>(InputComponent);
    if (Enhanced && InputActionSkipCutScene)
    {
        // Triggered keeps firing while the action is held and fills the ratio; Completed fires on
        // release and sets it back to zero.
        Enhanced->BindAction(InputActionSkipCutScene, ETriggerEvent::Triggered, this,
                             &AMediaPlayerPlayerController::HandleSkipCutSceneHeld);
        Enhanced->BindAction(InputActionSkipCutScene, ETriggerEvent::Completed, this,
                             &AMediaPlayerPlayerController::HandleSkipCutSceneReleased);
    }
}

void AMediaPlayerPlayerController::UpdateSkipRatio(float Ratio)
{
    if (UWidgetSubtitleMovie* Widget = WidgetSubtitleMovie.Get())
    {
        Widget->UpdateSkipButtonRatio(Ratio);
    }
}

// Shows the hold as a share of the required time: with InputHoldSkipCutSceneTime at 2 seconds, a
// 0.5 second hold gives 0.25, and anything past 2 seconds is clamped to 1. A required time of zero
// or less would break the division, so the ratio then stays at 0.
void AMediaPlayerPlayerController::HandleSkipCutSceneHeld(const FInputActionInstance& Instance)
{
    const float Held = Instance.GetTriggeredTime();
    UpdateSkipRatio(
        InputHoldSkipCutSceneTime > 0.0f ? FMath::Clamp(Held / InputHoldSkipCutSceneTime, 0.0f, 1.0f) : 0.0f);
    const UConfigGame* Config = UConfigGame::Get();
    UMediaPlayer* Player = Config ? Config->GetMediaPlayerCutSceneMovie() : nullptr;
    // Closing a playing player reports the end of its media: the movie ends as if played out.
    if (Player && Held > InputHoldSkipCutSceneTime && Player->IsPlaying())
    {
        Player->Close();
    }
}

void AMediaPlayerPlayerController::HandleSkipCutSceneReleased(const FInputActionInstance& Instance)
{
    (void)Instance;
    UpdateSkipRatio(0.0f);
}

void AMediaPlayerPlayerController::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // The widget was added to the viewport separately from this actor, so it has to be taken down
    // here before the pointer is dropped.
    if (UWidgetSubtitleMovie* Widget = WidgetSubtitleMovie.Get())
    {
        Widget->RemoveFromParent();
    }
    WidgetSubtitleMovie = nullptr;
    Super::EndPlay(EndPlayReason);
}
