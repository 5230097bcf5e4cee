// URoguelikeSettings: the roguelike run's section of the game configuration: the runs by
// identifier, the widget classes the run shows, the hub, the chunk chooser's fallback and history
// depths, the fade and reward timings and the reward configuration.
//
// Rules a caller must know:
// - Read it through Get() (the class default object).
// - Every getter of a soft reference loads it synchronously when it is not in memory yet and
//   answers it only when it is of the expected type (a widget class that is the named class or
//   derives from it, a config of its config class); otherwise null.
// - Its sources are in RoguelikeBehavior/ (the widget classes it names sit there).
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"
#include "Settings/DeveloperSettings.h"
#include "UObject/SoftObjectPtr.h"

class UChooseCharmWidget;
class UChooserTable;
class URoguelikeRewardConfig;
class URoguelikeRunConfig;
class UUserWidget;
class UWidgetRoguelikeChoiceDoor;
class UWidgetRoguelikeCollectCharm;
class UWidgetRoguelikeDebug;
class UWidgetRoguelikeEndScreen;
class UWidgetRoguelikeKeyCounter;
class UWidgetRoguelikeRewardNotify;
class UWidgetRoguelikeTransitionFade;
class UWorld;

class PRODUCTION_API URoguelikeSettings : public UDeveloperSettings
{
    DECLARE_CLASS(URoguelikeSettings, UDeveloperSettings)
public:
    static const URoguelikeSettings* Get();

    TMap<FName, TSoftObjectPtr<URoguelikeRunConfig>> RunConfigs;
    TSoftClassPtr<UWidgetRoguelikeChoiceDoor> ChoiceDoorWidgetClass;
    TSoftClassPtr<UWidgetRoguelikeEndScreen> EndScreenWidgetClass;
    TSoftClassPtr<UWidgetRoguelikeDebug> DebugWidgetClass;
    TSoftObjectPtr<UWorld> HubLevel;
    TSoftObjectPtr<UChooserTable> FallbackChunkChooserTable;
    TMap<ERoguelikeChunkType, int32> DefaultChunkHistoryDepth;
    int32 DefaultSubChunkHistoryDepth = 0;
    TSoftClassPtr<UUserWidget> SelectCharmWidgetClass;
    TSoftClassPtr<UWidgetRoguelikeCollectCharm> CollectCharmWidgetClass;
    TSoftClassPtr<UWidgetRoguelikeTransitionFade> TransitionFadeWidgetClass;
    TSoftClassPtr<UWidgetRoguelikeRewardNotify> RewardNotifyWidgetClass;
    TSoftClassPtr<UWidgetRoguelikeKeyCounter> KeyCounterWidgetClass;
    // The screen a choice reward opens.
    TSoftClassPtr<UChooseCharmWidget> RewardChoiceWidgetClass;
    // Seconds.
    float TransitionFadeDuration = 0.5f;
    float RewardPopupDelay = 1.5f;
    bool bAutoCommitDoorChoice = false;
    TSoftObjectPtr<URoguelikeRewardConfig> RewardConfig;
    int32 BossRewardMaxHealthUpgradeCount = 0;
    int32 BossRewardMaxQiUpgradeCount = 0;

    // The run of that identifier, or null (unknown, unset or not a run config).
    URoguelikeRunConfig* GetRunConfig(FName RunId) const;
    // The reference itself: a level is opened by travel, never loaded as an object.
    TSoftObjectPtr<UWorld> GetHubLevel() const { return HubLevel; }
    UChooserTable* GetFallbackChunkChooserTable() const;
    // The type's depth, 0 when the type has none.
    int32 GetDefaultChunkHistoryDepth(ERoguelikeChunkType ChunkType) const;
    int32 GetDefaultSubChunkHistoryDepth() const { return DefaultSubChunkHistoryDepth; }
    float GetTransitionFadeDuration() const { return TransitionFadeDuration; }
    URoguelikeRewardConfig* GetRewardConfig() const;
    UClass* GetChoiceDoorWidgetClass() const;
    UClass* GetEndScreenWidgetClass() const;
    UClass* GetDebugWidgetClass() const;
    UClass* GetSelectCharmWidgetClass() const;
    UClass* GetCollectCharmWidgetClass() const;
    UClass* GetTransitionFadeWidgetClass() const;
    UClass* GetRewardNotifyWidgetClass() const;
    UClass* GetKeyCounterWidgetClass() const;
    UClass* GetRewardChoiceWidgetClass() const;
};
