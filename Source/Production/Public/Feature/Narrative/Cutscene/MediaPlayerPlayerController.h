// AMediaPlayerPlayerController: the player controller of movie cutscenes. Its input set-up adds
// the cutscene mapping context and binds the skip action: holding it fills the skip progress,
// and holding it past InputHoldSkipCutSceneTime while the movie plays closes the movie (which
// ends it); releasing it empties the progress.
//
// Rules a caller must know: game thread only; without a local player or an enhanced input
// component the set-up does nothing.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerController.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"

class UInputAction;
class UInputMappingContext;
class UMediaPlayer;
struct FInputActionInstance;

class PRODUCTION_API AMediaPlayerPlayerController : public APlayerController
{
    DECLARE_CLASS(AMediaPlayerPlayerController, APlayerController)
public:
    AMediaPlayerPlayerController();
    explicit AMediaPlayerPlayerController(const FObjectInitializer& ObjectInitializer);

    float InputHoldSkipCutSceneTime = 1.0f;
    UInputMappingContext* InputMappingContextCutScene = nullptr;
    UInputAction* InputActionSkipCutScene = nullptr;
    TSubclassOf<UObject> WidgetSubtitleMovieClass;
    TWeakObjectPtr<UObject> WidgetSubtitleMovie;
    // The movie that plays now (set by the cutscene that starts it).
    TWeakObjectPtr<UMediaPlayer> CurrentMediaPlayer;

    // The hold progress the subtitle widget shows, 0 to 1.
    float GetSkipHoldProgress() const { return SkipHoldProgress; }

    void SetupInputComponent() override;

private:
    void HandleSkipCutSceneHeld(const FInputActionInstance& Instance);
    void HandleSkipCutSceneReleased(const FInputActionInstance& Instance);

    float SkipHoldProgress = 0.0f;
};
