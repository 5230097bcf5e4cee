// UWidgetPlayerIgniteSkill: the HUD's ignite panel: the selected ignite skill's icon, one pip per
// level of that skill (filled up to the owned level), one pip per ignite stack (filled for the
// held ones) and a gauge that fills smoothly toward the ignite gauge and drops at once.
//
// Rules a caller must know:
// - It waits for the player: FControllableCharacterServices::OnPlayerCharacterInitialized binds
//   it (from initialisation to destruct); every binding it makes is removed at destruct.
// - The gauge shown is the ignite component's (the stack gauge), not the burning-blade gauge.
// - A rise fills by a looping 0.016 s timer of fixed GaugeFillSpeed * 0.016 steps; only the last
//   step lands exactly on the target and alone may report the maximum. A drop or an equal value
//   shows at once. A GaugeFillSpeed of 0 or less would never land: the target shows at once and
//   the content is named in one log line.
// - Image children of the containers beyond the capacity or the levels are collapsed; other
//   children are left alone.
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "GameplayTagContainer.h"
#include "TimerManager.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UImage;
class UMaterialInterface;
class UPanelWidget;
class UTexture2D;
class UWidgetAnimation;

class PRODUCTION_API UWidgetPlayerIgniteSkill : public UUserWidget
{
    DECLARE_CLASS(UWidgetPlayerIgniteSkill, UUserWidget)
public:
    static constexpr float GaugeFillStep = 0.016f;

    UMaterialInterface* StackFullMaterial = nullptr;
    UMaterialInterface* StackEmptyMaterial = nullptr;
    UMaterialInterface* SkillLevelFullMaterial = nullptr;
    UMaterialInterface* SkillLevelEmptyMaterial = nullptr;
    UPanelWidget* StacksContainer = nullptr;
    UPanelWidget* SkillLevelContainer = nullptr;
    UImage* CurrentIgniteSkillIcon = nullptr;
    UWidgetAnimation* IgniteMax_End = nullptr;
    float GaugeFillSpeed = 1.5f;
    float DisplayedGauge = 0.0f;
    float TargetGauge = 0.0f;
    bool bTargetGaugeFull = false;
    FTimerHandle GaugeFillTimer;
    TWeakObjectPtr<ACharacterPlayerBase> PlayerCharacter;
    int32 CachedStacks = 0;
    int32 CachedMaxStacks = 0;

    // ---- Handlers, bound by name --------------------------------------------------------------
    void OnPlayerInitialized(ACharacterPlayerBase* InPlayerCharacter);
    void OnIgniteSkillGaugeUpdate(float NewValue, float NewMinValue, float NewMaxValue);
    void OnIgniteSkillStacksUpdate(int32 NewValue, int32 NewMinValue, int32 NewMaxValue);
    void OnIgniteSkillStacksConsumed(int32 ConsumedAmount);
    void OnIgniteSkillSwitched(bool bForward);
    void OnIgniteSkillEquipChanged(FGameplayTag EquippedSkillTag, int32 SlotIndex);
    void OnAddedSkill();

    int32 GetStackCount() const { return CachedStacks; }
    bool IsGaugeFilling() const;
    // The ignite component's gauge as a fraction of its range (0 for an empty range).
    static float GetGaugeFraction(const ACharacterPlayerBase& Player);

    // ---- Content's events ---------------------------------------------------------------------
    void UpdateIgniteGaugeUI(float ProgressValue, bool bIsMax);
    void OnGainIgnitePointEvent(int32 NewPoint);
    void OnChangeIgniteSkillEvent(bool bForward, UTexture2D* PrevTexture);

    void RefreshIgniteSkillIcon();
    void RefreshSkillLevelPips();
    void RefreshStackPips();
    void SetGaugeTarget(float Fraction, bool bFull);
    void StepGaugeFill();

    FString DescribeForDump() const override;

protected:
    virtual void UpdateIgniteGaugeUI_Implementation(float ProgressValue, bool bIsMax)
    {
        (void)ProgressValue;
        (void)bIsMax;
    }
    virtual void OnGainIgnitePointEvent_Implementation(int32 NewPoint) { (void)NewPoint; }
    virtual void OnChangeIgniteSkillEvent_Implementation(bool bForward, UTexture2D* PrevTexture)
    {
        (void)bForward;
        (void)PrevTexture;
    }
    // Without a layout: five stack pips, five level pips and the skill icon.
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeOnInitialized() override;
    // Shown again after a destruct: the player announcement is listened to again, and a player
    // the owning controller already holds is taken at once.
    void NativeConstruct() override;
    void NativeDestruct() override;

private:
    void UnbindPlayer();
    void StopFill();
    FDelegateHandle PlayerInitializedHandle;
    bool bLoggedFillSpeed = false;
};
