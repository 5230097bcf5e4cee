/*
 * Binds the roguelike feature's adjustable values to the Game config and hands them out ready for
 * use. The reflected properties live on the class default object, which Get returns, so callers
 * share one read-only instance. Assets and widget classes are kept as soft references, so reading
 * the settings does not load them; a getter passes its reference through Resolve, which loads it
 * when needed and gives null when it is unset. Callers therefore have to handle null, and a first
 * call can block while the asset loads.
 */
#include "Feature/Roguelike/RoguelikeSettings.h"

#include "ChooserTable.h"
#include "Engine/World.h"
#include "Feature/Player/Controller/Widget/Skill/ChooseCharmWidget.h"
#include "Feature/Roguelike/RoguelikeRewardConfig.h"
#include "Feature/Roguelike/RoguelikeRunConfig.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeChoiceDoor.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeCollectCharm.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeDebug.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeEndScreen.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeKeyCounter.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeRewardNotify.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeTransitionFade.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(URoguelikeSettings, "/Script/Production", CLASS_Config | CLASS_DefaultConfig)
{
    // CPF_Config has a property read from the config and CPF_Edit shows it in the editor. A new
    // setting needs a line below, or it keeps its C++ default whatever the config says.
    constexpr EPropertyFlags Flags = CPF_Config | CPF_Edit;
    Class.ConfigName(TEXT("Game"));
    REFLECT_PROPERTY(Class, RunConfigs, Flags);
    REFLECT_PROPERTY(Class, ChoiceDoorWidgetClass, Flags);
    REFLECT_PROPERTY(Class, EndScreenWidgetClass, Flags);
    REFLECT_PROPERTY(Class, DebugWidgetClass, Flags);
    REFLECT_PROPERTY(Class, HubLevel, Flags);
    REFLECT_PROPERTY(Class, FallbackChunkChooserTable, Flags);
    REFLECT_PROPERTY(Class, DefaultChunkHistoryDepth, Flags);
    REFLECT_PROPERTY(Class, DefaultSubChunkHistoryDepth, Flags);
    REFLECT_PROPERTY(Class, SelectCharmWidgetClass, Flags);
    REFLECT_PROPERTY(Class, CollectCharmWidgetClass, Flags);
    REFLECT_PROPERTY(Class, TransitionFadeWidgetClass, Flags);
    REFLECT_PROPERTY(Class, RewardNotifyWidgetClass, Flags);
    REFLECT_PROPERTY(Class, KeyCounterWidgetClass, Flags);
    REFLECT_PROPERTY(Class, RewardChoiceWidgetClass, Flags);
    REFLECT_PROPERTY(Class, TransitionFadeDuration, Flags);
    REFLECT_PROPERTY(Class, RewardPopupDelay, Flags);
    REFLECT_PROPERTY(Class, bAutoCommitDoorChoice, Flags);
    REFLECT_PROPERTY(Class, RewardConfig, Flags);
    REFLECT_PROPERTY(Class, BossRewardMaxHealthUpgradeCount, Flags);
    REFLECT_PROPERTY(Class, BossRewardMaxQiUpgradeCount, Flags);
}

const URoguelikeSettings* URoguelikeSettings::Get()
{
    return GetDefault<URoguelikeSettings>();
}

namespace
{
// The reference, loaded when it is not in memory yet; null when unset.
template <class T> T* Resolve(const TSoftObjectPtr<T>& Reference)
{
    if (Reference.IsNull())
    {
        return nullptr;
    }
    // Get finds an asset that is already in memory, so the blocking load runs on a miss alone. The
    // result can still be null when the path leads to nothing.
    T* Loaded = Reference.Get();
    return Loaded ? Loaded : Reference.LoadSynchronous();
}

// Class references need their own overload, because what they resolve to is a UClass and not an
// object of type T.
template <class T> UClass* Resolve(const TSoftClassPtr<T>& Reference)
{
    if (Reference.IsNull())
    {
        return nullptr;
    }
    UClass* Loaded = Reference.Get();
    return Loaded ? Loaded : Reference.LoadSynchronous();
}
} // namespace

// An unknown id and an entry without an asset both give null, which StartRun reports as a run that
// is not configured.
URoguelikeRunConfig* URoguelikeSettings::GetRunConfig(FName RunId) const
{
    const TSoftObjectPtr<URoguelikeRunConfig>* Reference = RunConfigs.Find(RunId);
    return Reference ? Resolve(*Reference) : nullptr;
}

UChooserTable* URoguelikeSettings::GetFallbackChunkChooserTable() const
{
    return Resolve(FallbackChunkChooserTable);
}

int32 URoguelikeSettings::GetDefaultChunkHistoryDepth(ERoguelikeChunkType ChunkType) const
{
    // A chunk type without an entry gets a depth of 0.
    const int32* Depth = DefaultChunkHistoryDepth.Find(ChunkType);
    return Depth ? *Depth : 0;
}

URoguelikeRewardConfig* URoguelikeSettings::GetRewardConfig() const
{
    return Resolve(RewardConfig);
}

UClass* URoguelikeSettings::GetChoiceDoorWidgetClass() const
{
    return Resolve(ChoiceDoorWidgetClass);
}

UClass* URoguelikeSettings::GetEndScreenWidgetClass() const
{
    return Resolve(EndScreenWidgetClass);
}

UClass* URoguelikeSettings::GetDebugWidgetClass() const
{
    return Resolve(DebugWidgetClass);
}

UClass* URoguelikeSettings::GetSelectCharmWidgetClass() const
{
    return Resolve(SelectCharmWidgetClass);
}

UClass* URoguelikeSettings::GetCollectCharmWidgetClass() const
{
    return Resolve(CollectCharmWidgetClass);
}

UClass* URoguelikeSettings::GetTransitionFadeWidgetClass() const
{
    return Resolve(TransitionFadeWidgetClass);
}

UClass* URoguelikeSettings::GetRewardNotifyWidgetClass() const
{
    return Resolve(RewardNotifyWidgetClass);
}

UClass* URoguelikeSettings::GetKeyCounterWidgetClass() const
{
    return Resolve(KeyCounterWidgetClass);
}

UClass* URoguelikeSettings::GetRewardChoiceWidgetClass() const
{
    return Resolve(RewardChoiceWidgetClass);
}
