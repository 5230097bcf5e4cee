// UBaseSkillIconWidget: one navigable cell that shows a skill or charm: its picture, the frames of
// its kind, level pips, hover and selection overlays, a new-skill badge, a rarity tint for charms
// and the owned-card look of the skill description panel. It turns the pointer and navigation
// events its content forwards into five delegates that carry the icon itself, so that a list binds
// one handler for all of its icons.
//
// Rules a caller must know:
// - The icon holds no skill rules: its container decides what it shows; the colour asks the skill
//   manager only for a charm's rarity.
// - SetIcon(none) hides the picture and turns the level display off, as SetMaxLevel(0) does; a
//   later SetLevel raises no OnSetLevel until SetShowLevel(true).
// - SetType stores the kind even when the icon table has no row for it.
// - Bound images that a layout leaves out are skipped where the icon allows it (NotiIcon,
//   HighlightFrame, Icon's parent panel); without a default layout from content the icon builds
//   its own, holding every image.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "GameplayTagContainer.h"
#include "Math/Color.h"
#include "UINavComponent.h"
#include "UObject/ScriptDelegates.h"

class UDataTable;
class UImage;
class UTexture2D;
struct SkillIconData;
class UBaseSkillIconWidget;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnSkillIconEvent, UBaseSkillIconWidget*, Widget);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnSkillIconBack);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnSkillIconUnlockFinished, UBaseSkillIconWidget*, Widget,
                                             ESkillType, SkillType);

class PRODUCTION_API UBaseSkillIconWidget : public UUINavComponent
{
    DECLARE_CLASS(UBaseSkillIconWidget, UUINavComponent)
public:
    UBaseSkillIconWidget();

    FOnSkillIconEvent OnEventClick;
    FOnSkillIconEvent OnEventPressed;
    FOnSkillIconEvent OnEventReleased;
    FOnSkillIconEvent OnEventHover;
    FOnSkillIconEvent OnEventUnhovered;
    FOnSkillIconBack OnBackDelegate;
    FOnSkillIconUnlockFinished OnUnlockFinished;
    TMap<ECharmRarity, FLinearColor> CharmRarityIconColors;
    UDataTable* SkillIconDataTable = nullptr;
    UImage* Icon = nullptr;
    UImage* Background = nullptr;
    UImage* Border = nullptr;
    UImage* Ornate = nullptr;
    UImage* Level = nullptr;
    UImage* Level_Glowing = nullptr;
    UImage* HoverIcon = nullptr;
    UImage* NotiIcon = nullptr;
    FGameplayTag SkillTag;
    TArray<UBaseSkillIconWidget*> NavigateToSkillIconWidgets;
    float IgniteOwnedFrameScale = 1.2f;
    float SoldCardScale = 1.1f;
    UImage* HighlightFrame = nullptr;
    UTexture2D* IgniteOwnedFrame = nullptr;
    UTexture2D* InstantOwnedFrame = nullptr;

    // ---- What content forwards -------------------------------------------------------------------
    void Click();
    void Pressed();
    void Released();
    void Hover();
    void Unhovered();
    void ForceUnhover();
    void UnlockSkillIcon();

    // ---- What containers set ---------------------------------------------------------------------
    void SetIcon(UTexture2D* IconTexture);
    void SetIconColor(const FLinearColor& Color);
    void SetSkillTag(FGameplayTag InSkillTag);
    void SetType(ESkillType InIconType, int32 SlotNumber);
    void SetLevel(int32 InLevel);
    void SetMaxLevel(int32 MaxLevel);
    void SetShowLevel(bool bShow) { bShowLevel = bShow; }
    bool IsShowLevel() const { return bShowLevel; }
    void SetHighlighted(bool bInHighlighted);
    bool IsHighlighted() const { return bHighlighted; }
    void SetHover(bool bSelect);
    void SetSelect(bool bSelect);
    void SetShowNotificationIcon(bool bShow);
    void SetTemporaryBackground(bool bTemp);
    // The owned-card look (the skill description panel's).
    void SetShowOwnedFrame(bool bShow);
    FGameplayTag GetSkillTag() const { return SkillTag; }
    ESkillType GetSkillType() const { return IconType; }
    TArray<UBaseSkillIconWidget*> GetNavigateToSkillIconWidgets() const { return NavigateToSkillIconWidgets; }
    int32 GetLevelValue() const { return LevelValue; }

    // The first row of the icon table for the kind, in table order; null without table or row.
    const SkillIconData* FindSkillIconRow(ESkillType Type) const;
    void RefreshIconColor();
    void RefreshOwnedFrame();

    FString DescribeForDump() const override;

    // Content's events.
    void OnForceUnhovered();
    void OnHighlightChanged(bool bInHighlighted);
    void OnSetLevel(int32 InLevel);
    void OnSetMaxLevelEvent(int32 MaxLevel);
    void OnSkillTagChanged(FGameplayTag InSkillTag);
    void OnUnlockSkillIconEvent();
    void OnUpdateTypeEvent(ESkillType InIconType, int32 SlotNumber);
    // Content sizes the icon.
    void SetIconSize(float Width, float Height);
    // The equip list's slot of the skill (-1: none).
    void SetSkillSlot(int32 SlotIndex);
    // The passive skill menu's learn.
    void OnSkillLearnedEvent();

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    // Stores the level and raises OnSetLevel while the level shows.
    void StoreLevel(int32 InLevel);

    int32 LevelValue = 0;
    ESkillType IconType = ESkillType::None;
    bool bShowLevel = false;
    bool bHighlighted = false;
    bool bShowOwnedFrame = false;
    bool bOwnedFrameScaleApplied = false;
    bool bOwnedBackgroundScaleApplied = false;
};
