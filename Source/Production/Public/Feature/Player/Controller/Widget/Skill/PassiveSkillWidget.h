// UPassiveSkillWidget: the skill menu's page of permanent passive skills: a tree of skill icons
// in three lists beside the skill description panel. Hovering or selecting an icon describes its
// skill; pressing and holding a learnable icon learns the skill or its next level (the panel runs
// the hold and reports its completion); an icon whose prerequisites are not owned is shown but
// inactive; an icon that becomes available plays its unlock animation once per save.
//
// Rules a caller must know:
// - A skill's requirements are any-of: one owned required skill suffices.
// - The unlock animation plays only when the live record has owned skills and both an equipped
//   instant and ignite list; the skill is appended to PlayedUnlockAnimSkills (saved whenever the
//   game next saves).
// - Every step that needs the game instance, the skill manager, its skill data or an information
//   silently does nothing without it.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "Feature/MenuBase/UINavWidgetBase.h"
#include "GameplayTagContainer.h"
#include "Templates/SubclassOf.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UBaseSkillIconWidget;
class UNamedSlot;
class UPanelWidget;
class UPassiveSkillIconNodeWidget;
class UPassiveSkillInfo;
class UPlayerSkillData;
class USkillDescriptionWidget;
class USkillManagerSubsystem;
class UUpgradeSkillIconWidget;
class UUserWidget;
class UWidget;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnPassiveSkillEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnPassiveSkillTagEvent, FGameplayTag, SkillTag);

class PRODUCTION_API UPassiveSkillWidget : public UUINavWidgetBase
{
    DECLARE_CLASS(UPassiveSkillWidget, UUINavWidgetBase)
public:
    FOnPassiveSkillEvent OnPassiveSkillLearned;
    FOnPassiveSkillTagEvent OnPassiveSkillClicked;
    FOnPassiveSkillTagEvent OnPassiveSkillPressed;
    FOnPassiveSkillTagEvent OnPassiveSkillReleased;
    FOnPassiveSkillTagEvent OnPassiveSkillHovered;
    FOnPassiveSkillTagEvent OnPassiveSkillUnhovered;
    FOnPassiveSkillEvent OnPassiveSkillMenuBack;
    float NodeSize = 100.0f;
    float DepthLength = 140.0f;
    float NodeWidth = 240.0f;
    USkillDescriptionWidget* SkillDescriptionUI = nullptr;
    TSubclassOf<UUserWidget> SkillClass;
    TSubclassOf<UWidget> LineImageClass;
    TSubclassOf<UWidget> LineClass;
    TArray<UPassiveSkillIconNodeWidget*> SkillIconList;
    TArray<FGameplayTag> RootSkillTags;
    TArray<UNamedSlot*> RootSlots;
    UPanelWidget* BurningStormList = nullptr;
    UPanelWidget* InnerCoreList = nullptr;
    UPanelWidget* InfernalBurstList = nullptr;
    TArray<UUpgradeSkillIconWidget*> BurningStormSkillIconWidgets;
    TArray<UUpgradeSkillIconWidget*> InnerCoreSkillIconWidgets;
    TArray<UUpgradeSkillIconWidget*> InfernalBurstSkillIconWidgets;
    TArray<UUpgradeSkillIconWidget*> IronWillSkillIconWidgets;
    TArray<UUpgradeSkillIconWidget*> SoulGuardSkillIconWidgets;
    TArray<UUpgradeSkillIconWidget*> VeilStepSkillIconWidgets;
    TWeakObjectPtr<ACharacterPlayerBase> PlayerCharacter;
    TWeakObjectPtr<UPlayerSkillData> PlayerSkillDataRef;
    TWeakObjectPtr<USkillManagerSubsystem> SkillManagerRef;
    TWeakObjectPtr<UBaseSkillIconWidget> CurrentSkillIcon;
    TWeakObjectPtr<UBaseSkillIconWidget> HoverSkillIcon;
    TWeakObjectPtr<UBaseSkillIconWidget> PreviousHoverSkillIcon;
    bool bPressing = false;
    bool bUnlocking = false;

    // ---- Icon handlers (bound by name) and callable operations --------------------------------
    void Click(UBaseSkillIconWidget* Icon);
    void Pressed(UBaseSkillIconWidget* Icon);
    void Released(UBaseSkillIconWidget* Icon);
    void Hover(UBaseSkillIconWidget* Icon);
    void Unhovered(UBaseSkillIconWidget* Icon);
    void Select(UBaseSkillIconWidget* Icon);
    void SetSelectUI(UBaseSkillIconWidget* Icon);
    UBaseSkillIconWidget* GetHoverSkillIcon() const { return HoverSkillIcon.Get(); }
    UBaseSkillIconWidget* GetPreviousHoverSkillIcon() const { return PreviousHoverSkillIcon.Get(); }
    void CheckUnlockAnimation(UUpgradeSkillIconWidget* SkillIconWidget);
    // Bound to the description panel's OnPressLearn: the hold completed.
    void LearnSkill();
    void OnBack();
    void OnFocus();
    void OnShowSkillDescription();
    void OnHideSkillDescription();

    // ---- Rules ------------------------------------------------------------------------------
    // The owned level of the tag, -1 when not owned (or an empty tag).
    static int32 GetOwnedLevel(const TArray<OwnedSkillData>& OwnedSkills, FGameplayTag SkillTag);
    // True without requirements, else when one non-empty required tag is owned.
    static bool MeetsRequirements(const UPassiveSkillInfo& Info, const TArray<OwnedSkillData>& OwnedSkills);
    // The icon's skill has a level above the owned one (an unowned skill always does).
    bool CanAdvanceIcon(const UUpgradeSkillIconWidget& Icon, const TArray<OwnedSkillData>& OwnedSkills) const;
    void CollectIconWidgets(UPanelWidget* Panel, TArray<UUpgradeSkillIconWidget*>& OutIcons);
    void SetupIcon(UUpgradeSkillIconWidget& Icon, const TArray<OwnedSkillData>& OwnedSkills);
    void RefreshIcon(UUpgradeSkillIconWidget& Icon, const TArray<OwnedSkillData>& OwnedSkills);
    void RefreshIcons(const TArray<UUpgradeSkillIconWidget*>& Icons);

    // ---- Content's events ---------------------------------------------------------------------
    void OnBackEvent();
    void OnFocusEvent();
    void OnShowSkillDescriptionEvent();
    void OnHideSkillDescriptionEvent();
    void OnUnlockingEvent(UBaseSkillIconWidget* UnlockingSkillIcon);
    void OnStopUnlockingEvent(UBaseSkillIconWidget* UnlockingSkillIcon);
    void OnUnlockingSuccess(UBaseSkillIconWidget* UnlockingSkillIcon);

protected:
    virtual void OnUnlockingEvent_Implementation(UBaseSkillIconWidget* UnlockingSkillIcon) { (void)UnlockingSkillIcon; }
    virtual void OnStopUnlockingEvent_Implementation(UBaseSkillIconWidget* UnlockingSkillIcon)
    {
        (void)UnlockingSkillIcon;
    }
    virtual void OnUnlockingSuccess_Implementation(UBaseSkillIconWidget* UnlockingSkillIcon) { (void)UnlockingSkillIcon; }
    void NativeConstruct() override;
    void NativeTick(float InDeltaTime) override;
    void NativeDestruct() override;

private:
    // The skill manager and its skill data, taken again from the player when gone.
    bool ResolveSkillData();
    void BindIcon(UUpgradeSkillIconWidget& Icon);
    void UnbindIcon(UUpgradeSkillIconWidget& Icon);
    void ApplyRequirements(UUpgradeSkillIconWidget& Icon, const UPassiveSkillInfo& Info,
                           const TArray<OwnedSkillData>& OwnedSkills, bool bLearnedNow);
};
