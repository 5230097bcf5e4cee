// URoguelikeRewardOptionCard: one option of the roguelike reward choice, picked by holding its
// button for HoldToPickDuration seconds (at most MaxHoldStepPerTick counted per frame; the duration
// is at least 0.0001 s). Releasing or losing focus before then resets the bar; a picked card stays
// picked until its choice widget resets it. A press counts only while its menu is the active one
// and no navigation cooldown runs.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "GameplayTagContainer.h"
#include "UINavComponent.h"

class UProgressBar;
class URichTextBlock;
class UImage;
class UTexture2D;
class UWidget;

DECLARE_MULTICAST_DELEGATE_OneParam(FOnRoguelikeOptionPicked, FGameplayTag /*OptionId*/);

class PRODUCTION_API URoguelikeRewardOptionCard : public UUINavComponent
{
    DECLARE_CLASS(URoguelikeRewardOptionCard, UUINavComponent)
public:
    float HoldToPickDuration = 0.6f;
    float MaxHoldStepPerTick = 0.1f;
    bool bShowIcon = true;
    bool bShowHoldBar = true;
    UTexture2D* FallbackIcon = nullptr;
    URichTextBlock* SkillName = nullptr;
    URichTextBlock* SkillDescription = nullptr;
    UImage* VideoImage = nullptr;
    UWidget* LearnUI = nullptr;
    UProgressBar* ProgressBar = nullptr;

    FGameplayTag OptionId;
    float HoldElapsed = 0.0f;
    bool bHolding = false;
    bool bPicked = false;
    FOnRoguelikeOptionPicked OnPicked;

    void HandleNavButtonPressed();
    void HandleNavButtonReleased();
    // One frame of the hold.
    void AdvanceHold(float DeltaTime);
    // Back to no hold and not picked.
    void ResetHold();

    void OnNavigatedFrom_Implementation() override;

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;
    void NativeTick(float InDeltaTime) override;
};
