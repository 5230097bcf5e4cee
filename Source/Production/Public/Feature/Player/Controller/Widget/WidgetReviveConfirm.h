// UWidgetReviveConfirm: the question the revive asks when the player dies with revive charges left
// and the stage run wants each revive confirmed: revive or give up. Each answer is a hold: a key
// of ReviveKeys or CancelKeys, or the left mouse button over ReviveButton or CancelButton, held for
// HoldDuration seconds, while the button's fill material shows the progress. The revive component
// opens it through the player controller and listens to its two answers.
//
// Rules a caller must know:
// - One hold at a time: the first fresh press of either list holds, auto-repeats and the other
//   list are swallowed until the hold ends. Releasing the key, dragging the mouse off the button,
//   losing the focus or a change of input device cancels the hold (the fill back to 0).
// - A frame adds at most 0.1 s to a hold.
// - The first answer counts (Confirm or Cancel, held or called): it plays its animation
//   (OrbFadeOut after the last charge was spent, else FadeOut) and broadcasts OnConfirmed or
//   OnCancelled when that ends, at once without one. Later answers are ignored.
// - The return input does nothing: leaving the question takes a completed hold.
// - The charge count shows the charges left plus the one being spent until the answer, then the
//   charges left. The mouse cursor shows only while the mouse is the input device; the owning
//   controller's cursor is restored when the widget goes.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/MenuBase/UINavWidgetBase.h"
#include "GenericPlatform/ICursor.h"
#include "InputCoreTypes.h"
#include "UINavTypes.h"
#include "UObject/ScriptDelegates.h"

class ACharacterPlayerBase;
class UAudioComponent;
class UImage;
class UTextBlock;
class UWidgetAnimation;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnReviveConfirmAnswered);

enum class EReviveConfirmAction : uint8
{
    Revive = 0,
    Cancel = 1,
};
DECLARE_ENUM(EReviveConfirmAction)

class PRODUCTION_API UWidgetReviveConfirm : public UUINavWidgetBase
{
    DECLARE_CLASS(UWidgetReviveConfirm, UUINavWidgetBase)
public:
    FOnReviveConfirmAnswered OnConfirmed;
    FOnReviveConfirmAnswered OnCancelled;

    UTextBlock* ElixirCountText = nullptr;
    UImage* ReviveGlyph = nullptr;
    UImage* CancelGlyph = nullptr;
    UWidget* ReviveButton = nullptr;
    UWidget* CancelButton = nullptr;
    UImage* ReviveHoldFill = nullptr;
    UImage* CancelHoldFill = nullptr;
    UWidgetAnimation* FadeIn = nullptr;
    UWidgetAnimation* OrbFadeOut = nullptr;
    UWidgetAnimation* FadeOut = nullptr;

    TArray<FKey> ReviveKeys = {FKey(TEXT("SpaceBar")), FKey(TEXT("Gamepad_FaceButton_Left"))};
    TArray<FKey> CancelKeys = {FKey(TEXT("Escape")), FKey(TEXT("Gamepad_FaceButton_Right"))};
    float HoldDuration = 1.0f;
    // The scalar parameter of the fill materials that receives the hold's progress (0 to 1).
    FName HoldFillParameter = FName(TEXT("Dissolve"));
    UAudioComponent* HoldSound = nullptr;
    UWidgetAnimation* PlayingAnswerAnimation = nullptr;

    void Confirm();
    void Cancel();
    void HandleChargesChanged(int32 Current, int32 Max);
    void HandleInputTypeChanged(EInputType InputType);

    bool IsAnswered() const { return bAnswered; }
    bool IsCancelAnswer() const { return bAnswerIsCancel; }
    bool IsHolding() const { return bHolding; }
    EReviveConfirmAction GetHoldAction() const { return HoldAction; }

    // Content's reactions to a hold; nothing natively.
    void OnHoldStarted(EReviveConfirmAction Action);
    void OnHoldProgress(EReviveConfirmAction Action, float Progress);
    void OnHoldCancelled(EReviveConfirmAction Action);

    void OnReturn_Implementation() override {}
    // Adds the hold running (its action and progress) or the answer given.
    FString DescribeForDump() const override;

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;
    void NativeTick(float InDeltaTime) override;
    FReply NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;
    FReply NativeOnKeyUp(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;
    FReply NativeOnMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
    FReply NativeOnMouseButtonDoubleClick(const FGeometry& InGeometry,
                                          const FPointerEvent& InMouseEvent) override;
    FReply NativeOnMouseMove(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
    FReply NativeOnMouseButtonUp(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
    void NativeOnFocusLost(const FFocusEvent& InFocusEvent) override;
    void OnAnimationFinished_Implementation(const UWidgetAnimation* Animation) override;

    virtual void OnHoldStarted_Implementation(EReviveConfirmAction Action) { (void)Action; }
    virtual void OnHoldProgress_Implementation(EReviveConfirmAction Action, float Progress)
    {
        (void)Action;
        (void)Progress;
    }
    virtual void OnHoldCancelled_Implementation(EReviveConfirmAction Action) { (void)Action; }

private:
    ACharacterPlayerBase* GetPlayerPawn() const;
    void ShowChargeCount(int32 Current);
    void UpdateGlyphs(EInputType InputType);
    void UpdateCursor(EInputType InputType);
    void StartHold(EReviveConfirmAction Action, const FKey& Key);
    void SetHoldProgress(EReviveConfirmAction Action, float Progress);
    void CancelHold();
    void StopHoldSound();
    void CompleteHold();
    void PlayAnswer(UWidgetAnimation* Animation);
    void BroadcastAnswer();
    // The mouse-held button of the action, when it is shown and under the position.
    bool IsOverButton(EReviveConfirmAction Action, const FVector2D& ScreenPosition) const;
    FReply HandleMousePress(const FPointerEvent& InMouseEvent);

    bool bHolding = false;
    EReviveConfirmAction HoldAction = EReviveConfirmAction::Revive;
    FKey HeldKey;
    float HoldElapsed = 0.0f;
    bool bAnswered = false;
    bool bAnswerIsCancel = false;
    bool bSavedShowMouseCursor = false;
    EMouseCursor::Type SavedMouseCursor = EMouseCursor::Default;
    FDelegateHandle InputTypeChangedHandle;
};
