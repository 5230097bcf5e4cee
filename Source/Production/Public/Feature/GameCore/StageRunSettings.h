// UStageRunSettings: the stage-run section of the game configuration (data only; the stage run
// and the skill manager read its class defaults). Soft references are resolved on use, loaded
// synchronously when not yet loaded; one of the wrong class reads as null, the feature absent.
// Its sources are in StageRunBehavior/ (the menu classes it names sit there).
#pragma once

#include "CoreMinimal.h"
#include "Settings/DeveloperSettings.h"
#include "UObject/SoftObjectPtr.h"

class UChooseCharmWidget;
class UInputAction;
class UInputMappingContext;
class UStageBossSelectWidget;
class UStageRewardCharmWidget;
class UStageRunEndScreenWidget;
class UStageShopWidget;
class UUINavWidget;
class UStageAreaNameDataAsset;
class UStageDataAsset;
class UStageRunConfig;
class UStageShopCatalog;
class UWorld;

class PRODUCTION_API UStageRunSettings : public UDeveloperSettings
{
    DECLARE_CLASS(UStageRunSettings, UDeveloperSettings)
public:
    UStageRunSettings();

    // The hub: runs return here; "in the hub" is the current map being this level.
    TSoftObjectPtr<UWorld> HubLevel;
    // The front end's level: the demo end and the quit-and-continue flow go back to it.
    TSoftObjectPtr<UWorld> MainMenuLevel;
    TSoftObjectPtr<UStageDataAsset> StageData;
    TSoftObjectPtr<UStageAreaNameDataAsset> AreaNameData;
    TSoftObjectPtr<UStageRunConfig> RunConfig;
    TSoftObjectPtr<UStageShopCatalog> ShopCatalog;
    // The run's menus.
    TSoftClassPtr<UStageBossSelectWidget> BossSelectWidgetClass;
    TSoftClassPtr<UStageShopWidget> ShopWidgetClass;
    TSoftClassPtr<UStageRewardCharmWidget> StageRewardWidgetClass;
    // A run has an end-screen phase only when this class resolves.
    TSoftClassPtr<UStageRunEndScreenWidget> RunSummaryWidgetClass;
    TSoftClassPtr<UChooseCharmWidget> CharmPickWidgetClass;
    // Shown when a pick or a stage reward has nothing to offer.
    TSoftClassPtr<UUINavWidget> NoCharmPopupWidgetClass;
    // The run's inputs: the charm pick and its mapping context, the shop's and the end screen's.
    TSoftObjectPtr<UInputAction> CharmPickInputAction;
    TSoftObjectPtr<UInputMappingContext> RunInputMappingContext;
    TSoftObjectPtr<UInputAction> ShopPermanentBuyInputAction;
    TSoftObjectPtr<UInputAction> ShopTemporaryBuyInputAction;
    TSoftObjectPtr<UInputAction> ShopTabNextInputAction;
    TSoftObjectPtr<UInputAction> ShopTabPreviousInputAction;
    TSoftObjectPtr<UInputAction> ShopToggleVideoInputAction;
    TSoftObjectPtr<UInputMappingContext> EndScreenInputMappingContext;
    TSoftObjectPtr<UInputAction> EndScreenSkillDropInputAction;
    bool bShopConfirmHoldsTemporary = false;
    float ShopHoldDuration = 0.6f;
    float BossSelectHoldDuration = 0.6f;
    bool bAskBeforeExchange = true;
    // The skill slots the stage run unlocks (the skill manager applies them).
    int32 InitialInstantSlots = 1;
    int32 MaxExtraInstantSlots = 1;
    TArray<int32> InstantSlotUnlockOrder{0, 1};
    int32 InitialIgniteSlots = 1;
    int32 MaxExtraIgniteSlots = 2;
    TArray<int32> IgniteSlotUnlockOrder{0, 1, 2};
    // While false, skills cannot be learned or upgraded with Exp.
    bool bAllowHubExpSpending = false;

    // The AreaNameData asset, loaded; null when unset or of another class.
    UStageAreaNameDataAsset* GetAreaNameData() const;
    // The configuration asset (loaded synchronously the first time), or null when RunConfig is
    // unset, missing or no UStageRunConfig.
    UStageRunConfig* LoadStageRunConfig() const;
    // The shop's catalog, loaded; null when unset, missing or no UStageShopCatalog (the shop then
    // sells nothing). The static one reads the default settings object.
    UStageShopCatalog* GetShopCatalog() const;
    static UStageShopCatalog* GetDefaultShopCatalog();
    // The shop's input actions, loaded; null when unset or not an input action.
    UInputAction* GetShopPermanentBuyInputAction() const;
    UInputAction* GetShopTemporaryBuyInputAction() const;
    UInputAction* GetShopTabNextInputAction() const;
    UInputAction* GetShopTabPreviousInputAction() const;
    UInputAction* GetShopToggleVideoInputAction() const;
    UInputAction* GetCharmPickInputAction() const;
    UInputMappingContext* GetRunInputMappingContext() const;
    UInputMappingContext* GetEndScreenInputMappingContext() const;
    UInputAction* GetEndScreenSkillDropInputAction() const;
    // The menu classes, loaded; null when unset or not of the named class.
    UClass* GetBossSelectWidgetClass() const;
    UClass* GetShopWidgetClass() const;
    UClass* GetStageRewardWidgetClass() const;
    UClass* GetRunSummaryWidgetClass() const;
    UClass* GetNoCharmPopupWidgetClass() const;
    // CharmPickWidgetClass when it loads as a charm-pick class; else the roguelike run's
    // reward-choice class.
    UClass* GetCharmPickWidgetClass() const;
};
