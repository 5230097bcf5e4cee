// UInputBufferComponent: the memory of the player's recent input. The move handlers write the
// movement axes; the player's handlers record presses and releases of logical actions; each
// frame the records age and the circular movement direction follows the axes. Input-driven
// transitions ask whether an action is pressed, held, just released or double-clicked, and
// consume what they used, so a press made just before a state accepts it is not lost.
//
// Rules a caller must know:
// - Holding time grows by 2 x DeltaTime a frame (every hold duration content compares is on
//   that scale).
// - While buffering, press, hold and double-click timers stand still; release windows and the
//   direction keep running.
// - It ticks while the game is paused. Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Math/Vector2D.h"

class PRODUCTION_API UInputBufferComponent : public UActorComponent
{
    DECLARE_CLASS(UInputBufferComponent, UActorComponent)
public:
    // The release window ConsumeHold opens, in seconds.
    static constexpr float ConsumedHoldReleaseDuration = 0.3f;
    // Slightly below the square root of two: a full diagonal gives about 0.9999996 per axis.
    static constexpr float CircleToSquareFactor = 1.4142131f;

    UInputBufferComponent();
    explicit UInputBufferComponent(const FObjectInitializer& ObjectInitializer);

    void ExecutePress(EPlayerInputAction Action, float PressDuration, float DoubleClickInterval);
    void ExecuteRelease(EPlayerInputAction Action, float ReleaseDuration);
    void ConsumePress(EPlayerInputAction Action) { ActionsPressing.Remove(Action); }
    void ConsumeRelease(EPlayerInputAction Action) { ActionsReleasing.Remove(Action); }
    void ConsumeDoubleClick(EPlayerInputAction Action) { ActionsDoubleClick.Remove(Action); }
    void ConsumeHold(EPlayerInputAction Action);

    bool IsPressing(EPlayerInputAction Action) const { return ActionsPressing.Contains(Action); }
    bool IsHolding(EPlayerInputAction Action) const { return ActionsHolding.Contains(Action); }
    bool HasBeenReleased(EPlayerInputAction Action) const { return ActionsReleasing.Contains(Action); }
    bool IsDoubleClick(EPlayerInputAction Action) const;
    float GetHoldingDuration(EPlayerInputAction Action) const;
    bool HasAnyInput() const;

    FVector2D GetInputMovement() const { return FVector2D(InputMoveForward, InputMoveRight); }
    FVector2D GetRawInputMovement() const { return FVector2D(RawInputMoveForward, RawInputMoveRight); }
    bool HasInputMovement() const { return IsMovementSignificant(InputMoveForward, InputMoveRight); }
    bool HasRawInputMovement() const { return IsMovementSignificant(RawInputMoveForward, RawInputMoveRight); }
    FVector2D GetInputDirectionCircular() const { return InputDirectionCircular; }
    FVector2D GetInputDirectionCircularInSquare() const { return InputDirectionCircularInSquare; }
    float GetInputDirectionCircularWeight() const { return InputDirectionCircularWeight; }

    void EnableBufferingInput() { bIsBufferingInput = true; }
    void DisableBufferingInput() { bIsBufferingInput = false; }
    bool IsBufferingInput() const { return bIsBufferingInput; }
    void SetWalkToggle(bool bIsToggle);
    bool IsWalkToggle() const { return WalkToggleCount > 0; }

    void ResetInput(EPlayerInputAction Action);
    void ResetAllActions();

    // Quantises an axis: beyond the tolerance a full push, inside it the walk value (with the
    // sign), exactly 0 or exactly at the tolerance unchanged.
    static float CalulateInputRange(float Value, float ErrorTolerance, float WalkInputValue);

    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

    // Written directly by the controllable character's move handlers.
    float RawInputMoveForward = 0.0f;
    float RawInputMoveRight = 0.0f;
    FVector2D RawInputLook = FVector2D(0.0, 0.0);
    float InputMoveForward = 0.0f;
    float InputMoveRight = 0.0f;

    TArray<EPlayerInputAction> ActionsInputPress;
    TArray<EPlayerInputAction> ActionsInputDoubleClick;
    TMap<EPlayerInputAction, float> ActionsHolding;
    TMap<EPlayerInputAction, float> ActionsPressing;
    TMap<EPlayerInputAction, float> ActionsReleasing;
    TMap<EPlayerInputAction, DoubleClickAction> ActionsDoubleClick;
    FVector2D InputDirectionCircular = FVector2D(0.0, 0.0);
    float InputDirectionCircularWeight = 0.0f;
    FVector2D InputDirectionCircularInSquare = FVector2D(0.0, 0.0);
    bool bIsBufferingInput = false;
    TMap<EPlayerInputAction, uint8> InputActionCounts;
    int32 WalkToggleCount = 0;

private:
    static bool IsMovementSignificant(float Forward, float Right)
    {
        return Forward * Forward + Right * Right > PlayerInputMovementThreshold;
    }
    static void AgeWindows(TMap<EPlayerInputAction, float>& Windows, float DeltaTime);
    void UpdateCircularDirection();
};
