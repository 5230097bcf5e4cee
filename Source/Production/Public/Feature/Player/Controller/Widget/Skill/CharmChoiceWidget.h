// UCharmChoiceWidget: the option card of the charm pick screen: name, description, icon tinted by
// rarity, new / owned / temporary marks, a pick counter, and hold-to-pick with a progress bar.
//
// Rules a caller must know:
// - A press of the card's button starts a hold (only while the card is enabled); a release or
//   navigating away cancels it; holding HoldDuration seconds (at once when it is 0 or less)
//   completes it and selects the card. OnHoldStateChanged tells 0 started, 1 cancelled,
//   2 completed.
// - The hold progress is held to [0, 1]; each change goes to the fake progress bar's material
//   parameter, the progress bar and OnHoldProgress.
// - The description scrolls only while the card has the user's focus; ScrollAction drives it
//   through an input component the card pushes on its owning controller while it is built.
// - A pick's select animation runs the fire-dust burst for FireDustDuration seconds.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "Feature/Player/Controller/Widget/Skill/BaseSkillChoiceWidget.h"
#include "Math/Color.h"

struct FInputActionValue;

class UCharmRarityTabWidget;
class UEnhancedInputComponent;
class UNiagaraSystemWidget;
class UImage;
class UInputAction;
class UProgressBar;
class URichTextBlock;
class UScrollBox;
class UStackCountWidget;
class UTextBlock;
class UWidgetAnimation;

DECLARE_MULTICAST_DELEGATE_OneParam(FOnCharmHoldStateChanged, uint8);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnCharmHoldProgress, float);

class PRODUCTION_API UCharmChoiceWidget : public UBaseSkillChoiceWidget
{
    DECLARE_CLASS(UCharmChoiceWidget, UBaseSkillChoiceWidget)
public:
    static constexpr uint8 HoldStarted = 0;
    static constexpr uint8 HoldCancelled = 1;
    static constexpr uint8 HoldCompleted = 2;

    UTextBlock* SkillText = nullptr;
    URichTextBlock* Description_Text = nullptr;
    UScrollBox* Scroll_Description = nullptr;
    UImage* ImageIcon = nullptr;
    UTextBlock* NewText = nullptr;
    UTextBlock* OwnedInfo = nullptr;
    UTextBlock* PickText = nullptr;
    UStackCountWidget* PickStack = nullptr;
    UImage* IMG_Hover_Border = nullptr;
    UCharmRarityTabWidget* RarityTab = nullptr;
    UImage* IMG_FakeProgressBar = nullptr;
    UProgressBar* HoldProgressBar = nullptr;
    UNiagaraSystemWidget* NS_FireDust = nullptr;
    UWidgetAnimation* Selection_Start = nullptr;
    UWidgetAnimation* UnSelect = nullptr;
    float HoldDuration = 1.0f;
    FName HoldMaterialParameter = TEXT("Dissolve");
    float FireDustDuration = 0.2f;
    TMap<ECharmRarity, FLinearColor> RarityIconColors;
    FText OwnedLabel;
    FText TemporaryLabel;
    FText PickCountFormat;
    UInputAction* ScrollAction = nullptr;
    float ScrollStep = 10.0f;
    UEnhancedInputComponent* ScrollInput = nullptr;

    FOnCharmHoldStateChanged OnHoldStateChanged;
    FOnCharmHoldProgress OnHoldProgress;

    void SetInfo(const SkillChoiceData& Data) override;
    void OnPlaySelectAnimation(bool bSelected) override;
    void HandleNavButtonPressed();
    void HandleNavButtonReleased();
    // Scrolls the description by the action's axis value (while the card has the user's focus).
    void ScrollDescription(float AxisValue);
    bool IsHolding() const { return bHolding; }
    float GetHoldProgress() const { return HoldProgress; }
    float GetFireDustRemaining() const { return FireDustRemaining; }

    void OnNavigatedTo_Implementation() override;
    void OnNavigatedFrom_Implementation() override;
    FString DescribeForDump() const override;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;
    void NativeTick(float InDeltaTime) override;
    void NativeDestruct() override;

private:
    void HandleScrollAction(const FInputActionValue& Value);
    void SetHoldProgress(float Progress);
    void CancelHold();

    float HoldProgress = 0.0f;
    bool bHolding = false;
    float FireDustRemaining = 0.0f;
};
