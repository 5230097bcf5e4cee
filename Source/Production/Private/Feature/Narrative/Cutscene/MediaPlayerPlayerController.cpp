#include "Feature/Narrative/Cutscene/MediaPlayerPlayerController.h"

#include "Engine/LocalPlayer.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputLocalPlayerSubsystem.h"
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

void AMediaPlayerPlayerController::SetupInputComponent()
{
    Super::SetupInputComponent();
    const ULocalPlayer* LocalPlayer = GetLocalPlayer();
    if (UEnhancedInputLocalPlayerSubsystem* Subsystem =
            LocalPlayer ? LocalPlayer->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>() : nullptr)
    {
        if (InputMappingContextCutScene)
        {
            FModifyContextOptions Options;
            Options.bIgnoreAllPressedKeysUntilRelease = true;
            Options.bForceImmediately = false;
            Options.bNotifyUserSettings = true;
            Subsystem->AddMappingContext(InputMappingContextCutScene, 0, Options);
        }
    }
    UEnhancedInputComponent* Enhanced = Cast<UEnhancedInputComponent>(InputComponent);
    if (Enhanced && InputActionSkipCutScene)
    {
        Enhanced->BindAction(InputActionSkipCutScene, ETriggerEvent::Triggered, this,
                             &AMediaPlayerPlayerController::HandleSkipCutSceneHeld);
        Enhanced->BindAction(InputActionSkipCutScene, ETriggerEvent::Completed, this,
                             &AMediaPlayerPlayerController::HandleSkipCutSceneReleased);
    }
}

void AMediaPlayerPlayerController::HandleSkipCutSceneHeld(const FInputActionInstance& Instance)
{
    const float Elapsed = Instance.GetTriggeredTime();
    SkipHoldProgress = InputHoldSkipCutSceneTime > 0.0f
                           ? FMath::Clamp(Elapsed / InputHoldSkipCutSceneTime, 0.0f, 1.0f)
                           : 1.0f;
    UMediaPlayer* Player = CurrentMediaPlayer.Get();
    if (Elapsed > InputHoldSkipCutSceneTime && Player && Player->IsPlaying())
    {
        Player->Close();
    }
}

void AMediaPlayerPlayerController::HandleSkipCutSceneReleased(const FInputActionInstance& Instance)
{
    (void)Instance;
    SkipHoldProgress = 0.0f;
}
