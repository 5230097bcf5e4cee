// AMediaPlayerPlayerController: the player controller of movie levels. At begin play it shows the
// movie subtitle widget (Z order 8) and plays in game-only input; its input set-up adds the
// cutscene mapping context (keys held from before are ignored until released) and binds the skip
// action. Holding skip fills the widget's skip ratio (held time / InputHoldSkipCutSceneTime);
// holding it past that time while the movie plays ends the movie as its end would; releasing it
// empties the ratio.
//
// Rules a caller must know: the movie is the configuration's shared movie player; game thread
// only; without a local player or an enhanced input component the set-up does nothing; end play
// removes the widget.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerController.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"

class UInputAction;
class UInputMappingContext;
class UWidgetSubtitleMovie;
struct FInputActionInstance;

class PRODUCTION_API AMediaPlayerPlayerController : public APlayerController
{
    DECLARE_CLASS(AMediaPlayerPlayerController, APlayerController)
public:
    // The viewport layer of the movie subtitle widget.
    static constexpr int32 WidgetSubtitleMovieZOrder = 8;

    AMediaPlayerPlayerController();
    explicit AMediaPlayerPlayerController(const FObjectInitializer& ObjectInitializer);

    float InputHoldSkipCutSceneTime = 1.0f;
    UInputMappingContext* InputMappingContextCutScene = nullptr;
    UInputAction* InputActionSkipCutScene = nullptr;
    TSubclassOf<UWidgetSubtitleMovie> WidgetSubtitleMovieClass;
    TWeakObjectPtr<UWidgetSubtitleMovie> WidgetSubtitleMovie;

    void BeginPlay() override;
    void SetupInputComponent() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

    void HandleSkipCutSceneHeld(const FInputActionInstance& Instance);
    void HandleSkipCutSceneReleased(const FInputActionInstance& Instance);

private:
    void UpdateSkipRatio(float Ratio);
};
