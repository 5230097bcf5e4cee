/*
 * Lets the player answer a revive prompt by holding a key or the left mouse button, and reports
 * the answer through OnConfirmed or OnCancelled. Input handlers begin a hold with StartHold,
 * NativeTick advances it, and CompleteHold turns a full hold into Confirm or Cancel. These lock
 * the widget with bAnswered and play a closing animation, whose end triggers the broadcast. Key
 * release, leaving the button, focus loss, a device change and destruction all abandon a hold
 * through CancelHold. Only one hold exists at a time, described by bHolding, HoldAction, HeldKey
 * and HoldElapsed.
 */
#include "Feature/Player/Controller/Widget/WidgetReviveConfirm.h"

#include "Animation/WidgetAnimation.h"
#include "Components/AudioComponent.h"
#include "Components/Image.h"
#include "Components/TextBlock.h"
#include "Engine/Texture2D.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/PlayerReviveComponent.h"
#include "GameFramework/PlayerController.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UINavPCComponent.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_ENUM(EReviveConfirmAction, "/Script/Production")
{
    Enum.Value(EReviveConfirmAction::Revive, "Revive");
    Enum.Value(EReviveConfirmAction::Cancel, "Cancel");
}

IMPLEMENT_CLASS(UWidgetReviveConfirm, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnConfirmed, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnCancelled, CPF_BlueprintAssignable);
    constexpr EPropertyFlags Bound = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, ElixirCountText, Bound);
    REFLECT_PROPERTY(Class, ReviveGlyph, Bound);
    REFLECT_PROPERTY(Class, CancelGlyph, Bound);
    REFLECT_PROPERTY(Class, ReviveButton, Bound);
    REFLECT_PROPERTY(Class, CancelButton, Bound);
    REFLECT_PROPERTY(Class, ReviveHoldFill, Bound);
    REFLECT_PROPERTY(Class, CancelHoldFill, Bound);
    REFLECT_PROPERTY(Class, FadeIn, Bound | CPF_Transient);
    REFLECT_PROPERTY(Class, OrbFadeOut, Bound | CPF_Transient);
    REFLECT_PROPERTY(Class, FadeOut, Bound | CPF_Transient);
    REFLECT_PROPERTY(Class, ReviveKeys, CPF_Edit);
    REFLECT_PROPERTY(Class, CancelKeys, CPF_Edit);
    REFLECT_PROPERTY(Class, HoldDuration, CPF_Edit);
    REFLECT_PROPERTY(Class, HoldFillParameter, CPF_Edit);
    // The sound and the pending animation are runtime state, so they are marked transient and not
    // saved.
    REFLECT_PROPERTY(Class, HoldSound, CPF_Transient);
    REFLECT_PROPERTY(Class, PlayingAnswerAnimation, CPF_Transient);
    REFLECT_FUNCTION(Class, Confirm, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, Cancel, {}, FUNC_BlueprintCallable);
    // Must be reflected because NativeConstruct binds it to a dynamic delegate, which calls its
    // target by name.
    REFLECT_FUNCTION(Class, HandleChargesChanged, {"Current", "Max"});
    REFLECT_FUNCTION(Class, HandleInputTypeChanged, {"InputType"});
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_FUNCTION(Class, OnHoldStarted, {"Action"}, Event);
    REFLECT_FUNCTION(Class, OnHoldProgress, {"Action", "Progress"}, Event);
    REFLECT_FUNCTION(Class, OnHoldCancelled, {"Action"}, Event);
}

namespace
{
// A longer frame (a hitch, a load) advances a hold by this much at most.
constexpr float MaxHoldStepSeconds = 0.1f;

const TCHAR* GetActionName(EReviveConfirmAction Action)
{
    return Action == EReviveConfirmAction::Cancel ? TEXT("Cancel") : TEXT("Revive");
}
} // namespace

// ---- Life ---------------------------------------------------------------------------------------

void UWidgetReviveConfirm::NativeConstruct()
{
    Super::NativeConstruct();
    if (const APlayerController* Controller = GetOwningPlayerController())
    {
        // Has to be read before UpdateCursor changes the controller further down; NativeDestruct
        // puts these values back.
        bSavedShowMouseCursor = Controller->bShowMouseCursor;
        SavedMouseCursor = Controller->CurrentMouseCursor;
    }
    // The same widget can be constructed again, so what an earlier showing left behind is cleared.
    // bAnswered must be false before ShowChargeCount runs, because the displayed number depends on
    // it.
    PlayingAnswerAnimation = nullptr;
    bHolding = false;
    bAnswered = false;
    // Empties both fills, and also sends OnHoldProgress with 0 for each action, so script starts
    // from the same point.
    SetHoldProgress(EReviveConfirmAction::Revive, 0.0f);
    SetHoldProgress(EReviveConfirmAction::Cancel, 0.0f);
    if (ACharacterPlayerBase* Player = GetPlayerPawn())
    {
        if (FOnReviveChargesChanged* Charges = Player->GetReviveChargesChangedDelegate())
        {
            Charges->AddUniqueDynamic(this, &UWidgetReviveConfirm::HandleChargesChanged);
        }
        ShowChargeCount(Player->GetReviveChargesRemaining());
    }
    if (UUINavPCComponent* Navigation = GetUINavPC())
    {
        // The weak lambda is not called once the widget object is gone. The handle is kept because
        // a lambda can be removed only through it.
        InputTypeChangedHandle = Navigation->OnInputTypeChanged.AddWeakLambda(
            this, [this](EInputType, EInputType NewInputType) { HandleInputTypeChanged(NewInputType); });
        // The delegate reports only later changes, so the device in use now has to be applied by
        // hand.
        UpdateGlyphs(Navigation->GetCurrentInputType());
        UpdateCursor(Navigation->GetCurrentInputType());
    }
    // Key events reach NativeOnKeyDown only while the widget has keyboard focus.
    SetKeyboardFocus();
    if (FadeIn)
    {
        PlayAnimation(FadeIn);
    }
}

void UWidgetReviveConfirm::NativeDestruct()
{
    // Runs while the widget is still set up, so the hold sound stops and script hears of the
    // cancelled hold before teardown.
    CancelHold();
    if (ACharacterPlayerBase* Player = GetPlayerPawn())
    {
        if (FOnReviveChargesChanged* Charges = Player->GetReviveChargesChangedDelegate())
        {
            Charges->RemoveDynamic(this, &UWidgetReviveConfirm::HandleChargesChanged);
        }
    }
    if (UUINavPCComponent* Navigation = GetUINavPC())
    {
        Navigation->OnInputTypeChanged.Remove(InputTypeChangedHandle);
    }
    InputTypeChangedHandle.Reset();
    if (APlayerController* Controller = GetOwningPlayerController())
    {
        Controller->bShowMouseCursor = bSavedShowMouseCursor;
        Controller->CurrentMouseCursor = SavedMouseCursor;
    }
    Super::NativeDestruct();
}

ACharacterPlayerBase* UWidgetReviveConfirm::GetPlayerPawn() const
{
    const APlayerController* Controller = GetOwningPlayerController();
    // Looked up afresh on each call, and null when there is no controller or its pawn is of
    // another class, so callers test the result.
    return Controller ? Cast<ACharacterPlayerBase>(Controller->GetPawn()) : nullptr;
}

// ---- Charges, glyphs and cursor -----------------------------------------------------------------

void UWidgetReviveConfirm::HandleChargesChanged(int32 Current, int32 Max)
{
    (void)Max;
    ShowChargeCount(Current);
}

void UWidgetReviveConfirm::ShowChargeCount(int32 Current)
{
    // Until the answer the charge being spent still counts.
    if (ElixirCountText)
    {
        // With Current at 2 the text reads 3 while the prompt is open, and 2 once Confirm has set
        // bAnswered.
        ElixirCountText->SetText(FText::AsNumber(bAnswered ? Current : Current + 1));
    }
}

void UWidgetReviveConfirm::HandleInputTypeChanged(EInputType InputType)
{
    if (InputType == EInputType::None)
    {
        return;
    }
    // The held key belongs to the device being left, so its hold is dropped before the glyphs
    // change.
    CancelHold();
    UpdateGlyphs(InputType);
    UpdateCursor(InputType);
}

void UWidgetReviveConfirm::UpdateGlyphs(EInputType InputType)
{
    const UUINavPCComponent* Navigation = GetUINavPC();
    if (!Navigation)
    {
        return;
    }
    const bool bGamepad = InputType == EInputType::Gamepad;
    const auto ShowGlyph = [&](UImage* Glyph, const TArray<FKey>& Keys)
    {
        // Takes the first key in the list that fits the device kind, so list order decides which
        // icon appears. Mouse counts as not a gamepad and shares the keyboard glyph. If no key or
        // icon is found, the image keeps its present brush.
        const FKey* Key = Keys.FindByPredicate([bGamepad](const FKey& Candidate)
                                               { return Candidate.IsGamepadKey() == bGamepad; });
        UTexture2D* Icon = Key ? Navigation->GetKeyIcon(*Key) : nullptr;
        if (Glyph && Icon)
        {
            Glyph->SetBrushFromTexture(Icon);
        }
    };
    ShowGlyph(ReviveGlyph, ReviveKeys);
    ShowGlyph(CancelGlyph, CancelKeys);
}

void UWidgetReviveConfirm::UpdateCursor(EInputType InputType)
{
    APlayerController* Controller = GetOwningPlayerController();
    if (!Controller)
    {
        return;
    }
    const bool bMouse = InputType == EInputType::Mouse;
    Controller->bShowMouseCursor = bMouse;
    // Keyboard and gamepad both hide the cursor; only mouse input brings back the controller's
    // default shape.
    Controller->CurrentMouseCursor = bMouse ? Controller->DefaultMouseCursor : EMouseCursor::None;
}

// ---- Holds --------------------------------------------------------------------------------------

void UWidgetReviveConfirm::StartHold(EReviveConfirmAction Action, const FKey& Key)
{
    // The first press wins: a second key pressed during a hold is ignored, and after an answer no
    // hold can begin.
    if (bHolding || bAnswered)
    {
        return;
    }
    bHolding = true;
    HoldAction = Action;
    // Remembered so that only the release of this same key ends the hold.
    HeldKey = Key;
    HoldElapsed = 0.0f;
    // Stops any sound still referenced before the pointer is overwritten, since it could not be
    // stopped through HoldSound afterwards.
    StopHoldSound();
    HoldSound = SpawnUISound(EUISound::HoldStart);
    SetHoldProgress(Action, 0.0f);
    OnHoldStarted(Action);
}

void UWidgetReviveConfirm::SetHoldProgress(EReviveConfirmAction Action, float Progress)
{
    const float Clamped = FMath::Clamp(Progress, 0.0f, 1.0f);
    UImage* Fill = Action == EReviveConfirmAction::Cancel ? CancelHoldFill : ReviveHoldFill;
    // Script is told of the progress below even when there is no image or dynamic material to
    // fill.
    if (UMaterialInstanceDynamic* Material = Fill ? Fill->GetDynamicMaterial() : nullptr)
    {
        Material->SetScalarParameterValue(HoldFillParameter, Clamped);
    }
    OnHoldProgress(Action, Clamped);
}

void UWidgetReviveConfirm::CancelHold()
{
    // Callers need not check for a hold first; without one, no sound, progress or event is
    // touched.
    if (!bHolding)
    {
        return;
    }
    // Cleared before the script events below, so a handler that leads back here returns at once
    // instead of cancelling twice.
    bHolding = false;
    HeldKey = FKey();
    StopHoldSound();
    SetHoldProgress(HoldAction, 0.0f);
    OnHoldCancelled(HoldAction);
}

void UWidgetReviveConfirm::StopHoldSound()
{
    if (HoldSound)
    {
        HoldSound->Stop();
    }
    HoldSound = nullptr;
}

void UWidgetReviveConfirm::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    if (!bHolding)
    {
        return;
    }
    // With HoldDuration at 0.25, three frames of 0.5 seconds count as 0.1 each: progress goes to
    // 0.4, then 0.8, and the third frame reaches 0.3 and completes the hold.
    HoldElapsed += FMath::Min(InDeltaTime, MaxHoldStepSeconds);
    // A duration of zero or less completes on the first tick after the press, and the test also
    // keeps the division below from dividing by zero.
    if (HoldDuration > 0.0f && HoldElapsed < HoldDuration)
    {
        SetHoldProgress(HoldAction, HoldElapsed / HoldDuration);
        return;
    }
    CompleteHold();
}

void UWidgetReviveConfirm::CompleteHold()
{
    // Copied first because SetHoldProgress calls out to script before the action is used for the
    // last time.
    const EReviveConfirmAction Action = HoldAction;
    // Must be false before Confirm or Cancel runs. Both call CancelHold, which would otherwise
    // reset the full fill to 0 and report the finished hold as cancelled.
    bHolding = false;
    HeldKey = FKey();
    StopHoldSound();
    SetHoldProgress(Action, 1.0f);
    PlayUISound(EUISound::HoldComplete);
    if (Action == EReviveConfirmAction::Revive)
    {
        Confirm();
    }
    else
    {
        Cancel();
    }
}

// ---- Answers ------------------------------------------------------------------------------------

void UWidgetReviveConfirm::Confirm()
{
    if (bAnswered)
    {
        return;
    }
    // Confirm can also be called from script, so a hold may still be in progress at this point.
    CancelHold();
    // Set before ShowChargeCount so that the text drops to the real remaining number.
    bAnswered = true;
    bAnswerIsCancel = false;
    const ACharacterPlayerBase* Player = GetPlayerPawn();
    const int32 Charges = Player ? Player->GetReviveChargesRemaining() : 0;
    ShowChargeCount(Charges);
    // With 0 charges left the text shows 0 and OrbFadeOut plays; with 2 left it shows 2 and
    // FadeOut plays. A missing player counts as 0 charges.
    PlayAnswer(Charges < 1 ? OrbFadeOut : FadeOut);
}

void UWidgetReviveConfirm::Cancel()
{
    if (bAnswered)
    {
        return;
    }
    CancelHold();
    bAnswered = true;
    bAnswerIsCancel = true;
    // Declining leaves the count text as it is and uses FadeOut whatever the number of charges.
    PlayAnswer(FadeOut);
}

void UWidgetReviveConfirm::PlayAnswer(UWidgetAnimation* Animation)
{
    if (!Animation)
    {
        // With no animation set there is no finish callback to wait for, so listeners are called
        // before Confirm or Cancel returns.
        BroadcastAnswer();
        return;
    }
    // Recorded before playback starts so that the finish callback can recognise it.
    PlayingAnswerAnimation = Animation;
    PlayAnimation(Animation);
}

void UWidgetReviveConfirm::OnAnimationFinished_Implementation(const UWidgetAnimation* Animation)
{
    Super::OnAnimationFinished_Implementation(Animation);
    // Other animations, such as FadeIn, end here too and must not send an answer. The pointer is
    // cleared before the broadcast, so one answer is not sent twice.
    if (Animation && Animation == PlayingAnswerAnimation)
    {
        PlayingAnswerAnimation = nullptr;
        BroadcastAnswer();
    }
}

void UWidgetReviveConfirm::BroadcastAnswer()
{
    if (bAnswerIsCancel)
    {
        OnCancelled.Broadcast();
    }
    else
    {
        OnConfirmed.Broadcast();
    }
}

// ---- Input --------------------------------------------------------------------------------------

FReply UWidgetReviveConfirm::NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
    const FKey& Key = InKeyEvent.GetKey();
    // A key present in both lists counts as revive.
    const bool bReviveKey = ReviveKeys.Contains(Key);
    if (!bReviveKey && !CancelKeys.Contains(Key))
    {
        return Super::NativeOnKeyDown(InGeometry, InKeyEvent);
    }
    // Repeats are consumed but start nothing, so a key that was already down when the prompt
    // opened, or whose hold was cancelled, has to be pressed again.
    if (!InKeyEvent.IsRepeat())
    {
        StartHold(bReviveKey ? EReviveConfirmAction::Revive : EReviveConfirmAction::Cancel, Key);
    }
    return FReply::Handled();
}

FReply UWidgetReviveConfirm::NativeOnKeyUp(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
    // Releasing any other key leaves the hold running and goes to the base class.
    if (bHolding && InKeyEvent.GetKey() == HeldKey)
    {
        CancelHold();
        return FReply::Handled();
    }
    return Super::NativeOnKeyUp(InGeometry, InKeyEvent);
}

bool UWidgetReviveConfirm::IsOverButton(EReviveConfirmAction Action, const FVector2D& ScreenPosition) const
{
    const UWidget* Button = Action == EReviveConfirmAction::Cancel ? CancelButton : ReviveButton;
    // Uses the geometry from the last layout pass. A missing or hidden button is never hit.
    return Button && Button->IsVisible() && Button->GetCachedGeometry().IsUnderLocation(ScreenPosition);
}

FReply UWidgetReviveConfirm::HandleMousePress(const FPointerEvent& InMouseEvent)
{
    if (InMouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
    {
        return FReply::Unhandled();
    }
    const FVector2D& Position = InMouseEvent.GetScreenSpacePosition();
    for (const EReviveConfirmAction Action : {EReviveConfirmAction::Revive, EReviveConfirmAction::Cancel})
    {
        if (IsOverButton(Action, Position))
        {
            StartHold(Action, EKeys::LeftMouseButton);
            // Capture keeps move and release events coming here after the cursor leaves the
            // button. It is taken even if StartHold refused the press, and NativeOnMouseButtonUp
            // gives it back.
            return FReply::Handled().CaptureMouse(this);
        }
    }
    return FReply::Unhandled();
}

FReply UWidgetReviveConfirm::NativeOnMouseButtonDown(const FGeometry& InGeometry,
                                                     const FPointerEvent& InMouseEvent)
{
    const FReply Reply = HandleMousePress(InMouseEvent);
    return Reply.IsEventHandled() ? Reply : Super::NativeOnMouseButtonDown(InGeometry, InMouseEvent);
}

FReply UWidgetReviveConfirm::NativeOnMouseButtonDoubleClick(const FGeometry& InGeometry,
                                                            const FPointerEvent& InMouseEvent)
{
    // A quick second press arrives as a double click instead of a button down, so it needs the
    // same handling to start a hold.
    const FReply Reply = HandleMousePress(InMouseEvent);
    return Reply.IsEventHandled() ? Reply : Super::NativeOnMouseButtonDoubleClick(InGeometry, InMouseEvent);
}

FReply UWidgetReviveConfirm::NativeOnMouseMove(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
    if (!bHolding || HeldKey != EKeys::LeftMouseButton)
    {
        return Super::NativeOnMouseMove(InGeometry, InMouseEvent);
    }
    // Sliding off the button cancels for good: moving back does not resume the hold, a new press
    // is needed.
    if (!IsOverButton(HoldAction, InMouseEvent.GetScreenSpacePosition()))
    {
        CancelHold();
        return FReply::Handled().ReleaseMouseCapture();
    }
    return FReply::Handled();
}

FReply UWidgetReviveConfirm::NativeOnMouseButtonUp(const FGeometry& InGeometry,
                                                   const FPointerEvent& InMouseEvent)
{
    if (InMouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !HasMouseCapture())
    {
        return Super::NativeOnMouseButtonUp(InGeometry, InMouseEvent);
    }
    // A hold started by a key survives the mouse release. After a completed hold bHolding is
    // already false, so only the capture is released.
    if (bHolding && HeldKey == EKeys::LeftMouseButton)
    {
        CancelHold();
    }
    return FReply::Handled().ReleaseMouseCapture();
}

void UWidgetReviveConfirm::NativeOnFocusLost(const FFocusEvent& InFocusEvent)
{
    // Without focus the key release may never arrive here, and the hold would run on to an answer
    // nobody is still giving.
    CancelHold();
    Super::NativeOnFocusLost(InFocusEvent);
}

FString UWidgetReviveConfirm::DescribeForDump() const
{
    FString Out = Super::DescribeForDump();
    if (bHolding)
    {
        // Prints the fraction held: 0.5 seconds of a 2 second hold reads 0.25. A duration of zero
        // or less prints 1.00, matching its completion on the next tick.
        Out += FString::Printf(TEXT(" holding %s %.2f"), GetActionName(HoldAction),
                               HoldDuration > 0.0f ? FMath::Min(HoldElapsed / HoldDuration, 1.0f) : 1.0f);
    }
    if (bAnswered)
    {
        Out += FString::Printf(
            TEXT(" answered %s"),
            GetActionName(bAnswerIsCancel ? EReviveConfirmAction::Cancel : EReviveConfirmAction::Revive));
    }
    return Out;
}

// ---- Content events -----------------------------------------------------------------------------

void UWidgetReviveConfirm::OnHoldStarted(EReviveConfirmAction Action)
{
    // Script replaces the native body here instead of adding to it; the two events below follow
    // the same rule.
    if (!DispatchScriptEvent(this, TEXT("OnHoldStarted"), Action))
    {
        OnHoldStarted_Implementation(Action);
    }
}

void UWidgetReviveConfirm::OnHoldProgress(EReviveConfirmAction Action, float Progress)
{
    // Progress comes from SetHoldProgress already clamped to 0 to 1. Script also gets 0 when a
    // hold starts or is cancelled, not only rising values.
    if (!DispatchScriptEvent(this, TEXT("OnHoldProgress"), Action, Progress))
    {
        OnHoldProgress_Implementation(Action, Progress);
    }
}

void UWidgetReviveConfirm::OnHoldCancelled(EReviveConfirmAction Action)
{
    if (!DispatchScriptEvent(this, TEXT("OnHoldCancelled"), Action))
    {
        OnHoldCancelled_Implementation(Action);
    }
}
