// USkillDescriptionWidget: the panel beside every skill list. It shows one skill's name,
// description or lore, icon, rarity, owned or temporary state, equipped slot, the Exp needed for
// its next level and a looping preview video, and runs hold-to-learn. The menus beside it drive
// it through its operations; the menu that owns it handles OnPressLearn.
//
// Rules a caller must know:
// - Show marks the owned skill read; a tag without skill information clears the panel.
// - The learn button is enabled only when the next level is affordable and below the maximum.
// - Without bVideoReplacesInfo a skill's video opens and loops as soon as it is shown; with it,
//   the video waits in PendingSource until SetVideoShown(true) and hides the info panel while it
//   shows. The video image shows only once the player reports a positive duration.
// - Hold-to-learn: while pressing (SetPressLearn(true)) with a skill shown and no animation
//   playing, PressDuration seconds raise LearnSkill once; the progress then starts again from 0.
//   LearnSkill without a content body confirms the learn (OnPressLearn, which the menu handles).
// - ApplyLayoutOverride caches the designed offsets the first time and restores them when the
//   override is off.
// - Missing bound widgets are skipped (the panel logs the missing names once per class).
// - Game thread only.
#pragma once

#include "Components/SlateWrapperTypes.h"
#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "UINavWidget.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UBaseSkillIconWidget;
class UButton;
class UCharmRarityTabWidget;
class UImage;
class UMediaPlayer;
class UMediaSource;
class UPlayerCurrencyComponent;
class URichTextBlock;
class USkillManagerSubsystem;
class UTexture2D;
class UWidget;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnSkillDescriptionPressLearn);

struct PRODUCTION_API SkillDescriptionLayoutOverride
{
    DECLARE_STRUCT(SkillDescriptionLayoutOverride)
    bool bEnabled = false;
    FMargin VideoOffsets;
    FMargin DescriptionScrollOffsets;
    FMargin DescriptionBoxOffsets;
    FMargin IconAreaOffsets;
};

class PRODUCTION_API USkillDescriptionWidget : public UUINavWidget
{
    DECLARE_CLASS(USkillDescriptionWidget, UUINavWidget)
public:
    USkillDescriptionWidget();

    float PressDuration = 1.5f;
    UImage* Background = nullptr;
    URichTextBlock* SkillName = nullptr;
    URichTextBlock* SkillDescription = nullptr;
    URichTextBlock* SkillRequireInfo = nullptr;
    UButton* LearnButton = nullptr;
    UWidget* LearnUI = nullptr;
    UImage* VideoImage = nullptr;
    UWidget* NoSkillInfo = nullptr;
    UBaseSkillIconWidget* SkillIcon = nullptr;
    URichTextBlock* EquipSlotText = nullptr;
    UImage* IMG_EquipBG = nullptr;
    UWidget* SkillInfo = nullptr;
    UWidget* DescBG = nullptr;
    UCharmRarityTabWidget* RarityTab = nullptr;
    URichTextBlock* OwnedInfo = nullptr;
    FText OwnedText;
    FText TemporaryText;
    TMap<bool, UTexture2D*> BackgroundImages;
    UMediaPlayer* MediaPlayer = nullptr;
    FOnSkillDescriptionPressLearn OnPressLearn;
    bool bShowsOwnedInfo = true;
    UMediaSource* PendingSource = nullptr;

    // The skill menu toggles it, then calls RefreshDescriptionText.
    bool bShowLore = false;

    void Show(FGameplayTag SkillTag);
    void Clear();
    void ShowNoSkillInfo(bool bShow);
    void SetShowUpgradeWidget(bool bShowUpgrade);
    bool IsShowUpgradeWidget() const { return bShowUpgradeWidget; }
    void SetIsShowing(bool bShow) { bIsShowing = bShow; }
    bool IsShowing() const { return bIsShowing; }
    void SetVideoShown(bool bShown);
    void SetPressLearn(bool bValue) { bPressingLearn = bValue; }
    bool IsPressingLearn() const { return bPressingLearn; }
    void OnConfirmLearnSkill() { OnPressLearn.Broadcast(); }
    void HandleMediaOpened(FString OpenedUrl);

    // ---- The stage shop's -----------------------------------------------------------------------
    void SetVideoReplacesInfo(bool bValue) { bVideoReplacesInfo = bValue; }
    void SetShowEquipSlot(bool bValue) { bShowEquipSlot = bValue; }
    void SetDescriptionBoxShown(bool bShown);
    void SetIconHighlighted(bool bHighlighted);
    void ApplyLayoutOverride(const SkillDescriptionLayoutOverride& Override);
    void SetIconOwnedFrame(bool bShow);
    bool HasVideo() const { return bHasVideo; }
    bool IsVideoShown() const { return bVideoShown; }

    // ---- The skill menu's -----------------------------------------------------------------------
    void RefreshDescriptionText();

    FGameplayTag GetCurrentSkillTag() const { return CurrentSkillTag; }
    float GetPressTime() const { return PressTime; }
    bool IsMediaReady() const { return bMediaReady; }

    // Content's events.
    void OnShowEvent(FGameplayTag SkillTag);
    void OnClearEvent();
    void LearnSkill();
    void OnShowProgressBar(float Progress);

    FString DescribeForDump() const override;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativePreConstruct() override;
    void NativeConstruct() override;
    void NativeTick(float InDeltaTime) override;
    void NativeDestruct() override;

private:
    void RefreshVideoVisibility();
    void OpenPendingVideo();
    void CloseVideo();
    void CacheLayout();
    void ReportMissingWidgets() const;
    // The canvas slot of the scroll box that holds the description, or null.
    class UCanvasPanelSlot* DescriptionScrollSlot() const;

    TWeakObjectPtr<ACharacterPlayerBase> PlayerCharacter;
    TWeakObjectPtr<UPlayerCurrencyComponent> CurrencyComponent;
    TWeakObjectPtr<USkillManagerSubsystem> SkillManager;
    bool bPressingLearn = false;
    float PressTime = 0.0f;
    FGameplayTag CurrentSkillTag;
    bool bLayoutCached = false;
    // Video, description scroll, description box, icon area.
    FMargin CachedOffsets[4];
    bool bIsShowing = false;
    bool bShowUpgradeWidget = false;
    bool bVideoShown = false;
    bool bHasVideo = false;
    bool bVideoReplacesInfo = false;
    bool bShowEquipSlot = true;
    bool bDescriptionBoxShown = false;
    bool bDescriptionBoxOverride = false;
    bool bMediaOpened = false;
    bool bMediaReady = false;
    bool bMediaOpenedEvent = false;
};

// A plain content widget for a skill not owned yet: its name and icon. ShowLockedSkill fills them
// from the skill manager's information; without a manager or information the name is empty.
class PRODUCTION_API ULockSkillDescriptionWidget : public UUserWidget
{
    DECLARE_CLASS(ULockSkillDescriptionWidget, UUserWidget)
public:
    URichTextBlock* SkillName = nullptr;
    UBaseSkillIconWidget* SkillIcon = nullptr;

    void ShowLockedSkill(FGameplayTag SkillTag);
};
