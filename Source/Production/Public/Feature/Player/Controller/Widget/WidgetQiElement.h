// UWidgetQiElement: one point of the player's qi bar. It shows one of four states (full, cracked,
// critically cracked, empty) through its fill layers and brush, plays the transition animation of a
// change and tells content; a cost-preview flag lights its border. The bar decides the states.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class UImage;
class UMaterialInterface;
class UWidgetAnimation;

enum class EQiState : uint8
{
    Full = 0,
    Crack = 1,
    CrackCritical = 2,
    Empty = 3,
};
DECLARE_ENUM(EQiState)

class PRODUCTION_API UWidgetQiElement : public UUserWidget
{
    DECLARE_CLASS(UWidgetQiElement, UUserWidget)
public:
    // Bound from the layout (a default layout holds them when content gives none).
    UImage* ImageQi = nullptr;
    UImage* IMG_QiFill_1 = nullptr;
    UImage* IMG_QiFill_2 = nullptr;
    UImage* IMG_QiFill_3 = nullptr;
    UImage* IMG_QiOutlineGlow = nullptr;
    UImage* IMG_QiBorder = nullptr;
    // Bound from the layout's animations.
    UWidgetAnimation* Qi_Use_State3 = nullptr;
    UWidgetAnimation* Qi_Use_State2 = nullptr;
    UWidgetAnimation* Qi_UseFull_State3 = nullptr;
    UWidgetAnimation* Qi_UseFull_State2 = nullptr;
    UWidgetAnimation* Qi_UseFull_State1 = nullptr;
    UWidgetAnimation* Qi_Fill_1 = nullptr;
    UWidgetAnimation* Qi_Fill_2 = nullptr;
    UWidgetAnimation* Qi_Fill_Full = nullptr;
    UMaterialInterface* MaterialQiFull = nullptr;
    UMaterialInterface* MaterialQiCrack = nullptr;
    UMaterialInterface* MaterialQiCrackCritical = nullptr;
    UMaterialInterface* MaterialQiEmpty = nullptr;
    // Play rate of the refill animations.
    float RegenAnimationSpeed = 2.0f;

    // Shows State. Instant: no animation and no event, and the visuals are applied even when the
    // state stays; otherwise an unchanged state does nothing and a change plays its transition.
    void SetQiState(EQiState State, bool bInstant);
    EQiState GetQiState() const { return QiState; }
    // Lights the border (at its normal scale) while the element is part of a pending qi cost.
    void SetCostPreview(bool bInCostPreview);
    bool IsInCostPreview() const { return bCostPreview; }

    // Content's events.
    void OnUseQi();
    void OnSetQiElementCrack();
    void OnSetQiElementCrackCritical();
    void OnRegenQi(EQiState PreviousState);
    void OnQiUpgrade();
    void OnShowQiLow(bool bShow);
    void OnShowDebuffPoison(bool bShow);
    void OnCostPreviewChanged(bool bInCostPreview);

    FString DescribeForDump() const override;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeOnInitialized() override;

private:
    void StopTransitionAnimations();
    // The animation and play rate of a change from Previous to State (none when unset).
    UWidgetAnimation* TransitionAnimation(EQiState Previous, EQiState State) const;
    void FireTransitionEvent(EQiState Previous, EQiState State);
    UMaterialInterface* MaterialOf(EQiState State) const;

    EQiState QiState = EQiState::Full;
    bool bCostPreview = false;
};
