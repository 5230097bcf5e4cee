// UEndlessMultiplierWidget: a kill chain on screen: "X<multiplier>" with two decimals, the points
// of the last kill, images chosen by the combo, a progress bar of the chain's window and a pulse
// that speeds up with the combo. The endless arena shows its kill chain with it and the player's
// HUD its own combo.
//
// Rules a caller must know:
// - SetMultiplier ignores an unchanged combo (even with a new multiplier); a combo of 0 fades the
//   panel out (hides it at once without a FadeOut animation).
// - While the owning controller's game is paused every playing animation stands still.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class UImage;
class UMaterialInterface;
class UProgressBar;
class URichTextBlock;
class UUMGSequencePlayer;
class UWidget;
class UWidgetAnimation;

class PRODUCTION_API UEndlessMultiplierWidget : public UUserWidget
{
    DECLARE_CLASS(UEndlessMultiplierWidget, UUserWidget)
public:
    TArray<UMaterialInterface*> MultiplyImageSources;
    TArray<UMaterialInterface*> MultiplyComboImageSources;
    int32 PulseMinCombo = 1;
    int32 PulseMaxCombo = 5;
    float PulseMinSpeed = 1.0f;
    float PulseMaxSpeed = 3.0f;
    UWidget* MultiplierPanel = nullptr;
    URichTextBlock* MultiplierText = nullptr;
    URichTextBlock* ScoreText = nullptr;
    UImage* MultiplyImage = nullptr;
    UImage* MultiplyComboImage = nullptr;
    UProgressBar* ChainProgressBar = nullptr;
    UWidgetAnimation* FadeUp = nullptr;
    UWidgetAnimation* FadeOut = nullptr;
    UWidgetAnimation* ComboPulse = nullptr;

    float CurrentMultiplier = 1.0f;
    int32 CurrentCombo = 0;
    int32 CurrentBaseScore = 0;
    float ChainProgress = 0.0f;
    float PulseSpeed = 1.0f;
    bool bAnimationsPaused = false;
    // 0 hidden, 1 shown, 2 fading out.
    uint8 PanelState = 0;

    void SetMultiplier(float Multiplier, int32 Combo, int32 BaseScore);
    void HideMultiplier();
    // Hides at once a panel that is fading out; a shown or hidden one stays as it is.
    void HideIfFadingOut();
    // The chain's remaining window, clamped to 0..1, on the progress bar.
    void SetChainProgress(float Fraction);
    void OnGamePaused(bool bIsPaused);
    // Script event: the combo changed.
    void OnComboUpdated(int32 ComboCount);

    // The pulse speed of a combo.
    float CalcPulseSpeed(int32 Combo) const;
    // "X1.50" for 1.5.
    static FText FormatMultiplier(float Multiplier);

    void OnAnimationFinished_Implementation(const UWidgetAnimation* Animation) override;

protected:
    // Without a layout: a vertical box "MultiplierPanel" with MultiplierText, ScoreText and
    // ChainProgressBar.
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;
    void NativeDestruct() override;

private:
    void RefreshContent();
    void ApplyPause();
    UUMGSequencePlayer* Play(UWidgetAnimation* Animation, int32 Loops, float Speed);

    TWeakObjectPtr<UUMGSequencePlayer> FadeUpPlayer;
    TWeakObjectPtr<UUMGSequencePlayer> FadeOutPlayer;
    TWeakObjectPtr<UUMGSequencePlayer> PulsePlayer;
};
