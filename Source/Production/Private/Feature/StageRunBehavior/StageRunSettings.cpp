/*
 * Holds the stage run's project settings and turns their soft references into loaded assets and
 * widget classes on request. Config supplies the values, and the constructor gives a few of them
 * default paths. Asset getters go through Resolve, which answers null quietly, while widget class
 * getters go through ResolveClass, which also checks the base class and logs a bad setting.
 * Loading is synchronous, so a first call can stall the game thread, and callers must be ready for
 * null.
 */
#include "Feature/GameCore/StageRunSettings.h"

#include "Engine/World.h"
#include "Feature/GameCore/StageAreaNameDataAsset.h"
#include "Feature/GameCore/StageDataAsset.h"
#include "Feature/GameCore/StageRunConfig.h"
#include "Feature/GameCore/StageShopCatalog.h"
#include "Feature/Player/Controller/Widget/Skill/ChooseCharmWidget.h"
#include "Feature/Roguelike/RoguelikeSettings.h"
#include "Feature/StageRunBehavior/Widget/Shop/StageShopWidget.h"
#include "Feature/StageRunBehavior/Widget/StageBossSelectWidget.h"
#include "Feature/StageRunBehavior/Widget/StageRewardCharmWidget.h"
#include "Feature/StageRunBehavior/Widget/StageRunEndScreenWidget.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogStageRunSettings, Log, All);

// The config flags and the name Game place these values in the project's DefaultGame.ini. A
// property registered without CPF_Config would not be read from there.
IMPLEMENT_CLASS(UStageRunSettings, "/Script/Production", CLASS_Config | CLASS_DefaultConfig)
{
    Class.ConfigName(TEXT("Game"));
    constexpr EPropertyFlags ConfigFlags = CPF_Config | CPF_Edit;
    REFLECT_PROPERTY(Class, HubLevel, ConfigFlags);
    REFLECT_PROPERTY(Class, MainMenuLevel, ConfigFlags);
    REFLECT_PROPERTY(Class, StageData, ConfigFlags);
    REFLECT_PROPERTY(Class, AreaNameData, ConfigFlags);
    REFLECT_PROPERTY(Class, RunConfig, ConfigFlags);
    REFLECT_PROPERTY(Class, ShopCatalog, ConfigFlags);
    REFLECT_PROPERTY(Class, BossSelectWidgetClass, ConfigFlags);
    REFLECT_PROPERTY(Class, ShopWidgetClass, ConfigFlags);
    REFLECT_PROPERTY(Class, StageRewardWidgetClass, ConfigFlags);
    REFLECT_PROPERTY(Class, RunSummaryWidgetClass, ConfigFlags);
    REFLECT_PROPERTY(Class, CharmPickWidgetClass, ConfigFlags);
    REFLECT_PROPERTY(Class, NoCharmPopupWidgetClass, ConfigFlags);
    REFLECT_PROPERTY(Class, CharmPickInputAction, ConfigFlags);
    REFLECT_PROPERTY(Class, RunInputMappingContext, ConfigFlags);
    REFLECT_PROPERTY(Class, ShopPermanentBuyInputAction, ConfigFlags);
    REFLECT_PROPERTY(Class, ShopTemporaryBuyInputAction, ConfigFlags);
    REFLECT_PROPERTY(Class, ShopTabNextInputAction, ConfigFlags);
    REFLECT_PROPERTY(Class, ShopTabPreviousInputAction, ConfigFlags);
    REFLECT_PROPERTY(Class, ShopToggleVideoInputAction, ConfigFlags);
    REFLECT_PROPERTY(Class, EndScreenInputMappingContext, ConfigFlags);
    REFLECT_PROPERTY(Class, EndScreenSkillDropInputAction, ConfigFlags);
    REFLECT_PROPERTY(Class, bShopConfirmHoldsTemporary, ConfigFlags);
    REFLECT_PROPERTY(Class, ShopHoldDuration, ConfigFlags);
    REFLECT_PROPERTY(Class, BossSelectHoldDuration, ConfigFlags);
    REFLECT_PROPERTY(Class, bAskBeforeExchange, ConfigFlags);
    REFLECT_PROPERTY(Class, InitialInstantSlots, ConfigFlags);
    REFLECT_PROPERTY(Class, MaxExtraInstantSlots, ConfigFlags);
    REFLECT_PROPERTY(Class, InstantSlotUnlockOrder, ConfigFlags);
    REFLECT_PROPERTY(Class, InitialIgniteSlots, ConfigFlags);
    REFLECT_PROPERTY(Class, MaxExtraIgniteSlots, ConfigFlags);
    REFLECT_PROPERTY(Class, IgniteSlotUnlockOrder, ConfigFlags);
    REFLECT_PROPERTY(Class, bAllowHubExpSpending, ConfigFlags);
    REFLECT_FUNCTION(Class, LoadStageRunConfig, {}, FUNC_BlueprintCallable);
}

namespace
{
// Each path is the package path, a dot and the object's name inside that package. Moving or
// renaming one of these assets means changing its path here, unless config already overrides it.
constexpr const TCHAR* DefaultMainMenuLevel = TEXT("/Game/Collections/Level/LV_MainMenu.LV_MainMenu");
constexpr const TCHAR* DefaultShopTabNext =
    TEXT("/Game/Collections/StageRun/Input/IA_StageRunShopTabNext.IA_StageRunShopTabNext");
constexpr const TCHAR* DefaultShopTabPrevious =
    TEXT("/Game/Collections/StageRun/Input/IA_StageRunShopTabPrevious.IA_StageRunShopTabPrevious");
constexpr const TCHAR* DefaultShopToggleVideo =
    TEXT("/Game/Collections/StageRun/Input/IA_StageRunShopToggleVideo.IA_StageRunShopToggleVideo");
constexpr const TCHAR* DefaultEndScreenContext =
    TEXT("/Game/Collections/StageRun/Input/IMC_StageRunEndScreen.IMC_StageRunEndScreen");
constexpr const TCHAR* DefaultEndScreenSkillDrop =
    TEXT("/Game/Collections/StageRun/Input/IA_StageRunEndSkillDrop.IA_StageRunEndSkillDrop");
} // namespace

// These defaults are set before config is loaded, so a value in config replaces them. They matter
// for a project whose config does not name these assets.
UStageRunSettings::UStageRunSettings()
    : MainMenuLevel(FSoftObjectPath(DefaultMainMenuLevel)),
      ShopTabNextInputAction(FSoftObjectPath(DefaultShopTabNext)),
      ShopTabPreviousInputAction(FSoftObjectPath(DefaultShopTabPrevious)),
      ShopToggleVideoInputAction(FSoftObjectPath(DefaultShopToggleVideo)),
      EndScreenInputMappingContext(FSoftObjectPath(DefaultEndScreenContext)),
      EndScreenSkillDropInputAction(FSoftObjectPath(DefaultEndScreenSkillDrop))
{
}

// The null test asks whether a path is set at all, not whether the asset is in memory. A set path
// is loaded on the spot and can still give null if the asset is missing.
UStageAreaNameDataAsset* UStageRunSettings::GetAreaNameData() const
{
    return AreaNameData.IsNull() ? nullptr : AreaNameData.LoadSynchronous();
}

UStageRunConfig* UStageRunSettings::LoadStageRunConfig() const
{
    if (RunConfig.IsNull())
    {
        return nullptr;
    }
    // An asset already in memory is returned directly, and only the first use pays for the
    // blocking load.
    UStageRunConfig* Loaded = RunConfig.Get();
    return Loaded ? Loaded : RunConfig.LoadSynchronous();
}

namespace
{
// A soft reference resolved (loaded when not yet in memory) as T, or null.
template <class T, class TRef> T* Resolve(const TRef& Ref)
{
    // IsNull is true only for an empty path. An asset that is set but not yet loaded passes this
    // test and is loaded below.
    if (Ref.IsNull())
    {
        return nullptr;
    }
    // ResolveObject only finds what is already in memory, so TryLoad, which can block on disk, is
    // kept for the case where that fails.
    UObject* Loaded = Ref.ToSoftObjectPath().ResolveObject();
    if (!Loaded)
    {
        Loaded = Ref.ToSoftObjectPath().TryLoad();
    }
    // An asset of another type becomes null here without a log line, unlike in ResolveClass.
    return Cast<T>(Loaded);
}
} // namespace

UStageShopCatalog* UStageRunSettings::GetShopCatalog() const
{
    return Resolve<UStageShopCatalog>(ShopCatalog);
}

// A shortcut for callers that hold no settings object. It reads the class default object, which is
// where the config values live.
UStageShopCatalog* UStageRunSettings::GetDefaultShopCatalog()
{
    return GetDefault<UStageRunSettings>()->GetShopCatalog();
}

UInputAction* UStageRunSettings::GetShopPermanentBuyInputAction() const
{
    return Resolve<UInputAction>(ShopPermanentBuyInputAction);
}

UInputAction* UStageRunSettings::GetShopTemporaryBuyInputAction() const
{
    return Resolve<UInputAction>(ShopTemporaryBuyInputAction);
}

// Starts from the constructor's default path, so this gives null only when config clears the path
// or the asset does not load as an input action.
UInputAction* UStageRunSettings::GetShopTabNextInputAction() const
{
    return Resolve<UInputAction>(ShopTabNextInputAction);
}

UInputAction* UStageRunSettings::GetShopTabPreviousInputAction() const
{
    return Resolve<UInputAction>(ShopTabPreviousInputAction);
}

UInputAction* UStageRunSettings::GetShopToggleVideoInputAction() const
{
    return Resolve<UInputAction>(ShopToggleVideoInputAction);
}

// When this is null, BindCharmPickInput binds nothing and adds no mapping context.
UInputAction* UStageRunSettings::GetCharmPickInputAction() const
{
    return Resolve<UInputAction>(CharmPickInputAction);
}

// The player component asks for this both when adding the context and when removing it, so both
// calls must give the same asset for the removal to work.
UInputMappingContext* UStageRunSettings::GetRunInputMappingContext() const
{
    return Resolve<UInputMappingContext>(RunInputMappingContext);
}

UInputMappingContext* UStageRunSettings::GetEndScreenInputMappingContext() const
{
    return Resolve<UInputMappingContext>(EndScreenInputMappingContext);
}

UInputAction* UStageRunSettings::GetEndScreenSkillDropInputAction() const
{
    return Resolve<UInputAction>(EndScreenSkillDropInputAction);
}

namespace
{
// A soft class loaded (when not yet in memory) and answered only when it is Base or derives from
// it; a set class that does not load or is of another kind is logged with the setting's name.
UClass* ResolveClass(const FSoftObjectPath& Path, const UClass* Base, const TCHAR* Setting)
{
    // An unset class is a valid choice and is not logged.
    if (Path.IsNull())
    {
        return nullptr;
    }
    // The path must name the class itself, which for a Blueprint ends in _C. A path to the
    // Blueprint asset gives an object that is no UClass, so the cast fails and the log reports
    // that it does not load.
    UClass* Loaded = Cast<UClass>(Path.ResolveObject());
    if (!Loaded)
    {
        Loaded = Cast<UClass>(Path.TryLoad());
    }
    if (Loaded && Loaded->IsChildOf(Base))
    {
        return Loaded;
    }
    // Nothing is remembered between calls, so a wrong setting is logged again on each call. The
    // last argument tells the two cases apart: a class of another kind, or no class at all.
    UE_LOG(LogStageRunSettings, Warning,
           TEXT("[StageRunSettings] %s names %s, which %s; that menu does not open"), Setting,
           *Path.ToString(),
           Loaded ? *FString::Printf(TEXT("is no %s"), *Base->GetName()) : TEXT("does not load"));
    return nullptr;
}
} // namespace

UClass* UStageRunSettings::GetBossSelectWidgetClass() const
{
    return ResolveClass(BossSelectWidgetClass.ToSoftObjectPath(), UStageBossSelectWidget::StaticClass(),
                        TEXT("BossSelectWidgetClass"));
}

UClass* UStageRunSettings::GetShopWidgetClass() const
{
    return ResolveClass(ShopWidgetClass.ToSoftObjectPath(), UStageShopWidget::StaticClass(),
                        TEXT("ShopWidgetClass"));
}

// On null, OpenRewardMenu stops the state poll and shows no reward menu.
UClass* UStageRunSettings::GetStageRewardWidgetClass() const
{
    return ResolveClass(StageRewardWidgetClass.ToSoftObjectPath(), UStageRewardCharmWidget::StaticClass(),
                        TEXT("StageRewardWidgetClass"));
}

// Reached through the subsystem's getter of the same name. On null, OpenSummaryMenu returns false
// and leaves input untouched.
UClass* UStageRunSettings::GetRunSummaryWidgetClass() const
{
    return ResolveClass(RunSummaryWidgetClass.ToSoftObjectPath(), UStageRunEndScreenWidget::StaticClass(),
                        TEXT("RunSummaryWidgetClass"));
}

// Any navigation widget is accepted, since the player component uses the popup only as a
// UUINavWidget. On null, an empty stage reward is finished without showing anything.
UClass* UStageRunSettings::GetNoCharmPopupWidgetClass() const
{
    return ResolveClass(NoCharmPopupWidgetClass.ToSoftObjectPath(), UUINavWidget::StaticClass(),
                        TEXT("NoCharmPopupWidgetClass"));
}

// The stage run's own class comes first, and the roguelike reward choice fills in when it is unset
// or unusable. An unusable one is still logged before the fallback.
UClass* UStageRunSettings::GetCharmPickWidgetClass() const
{
    if (UClass* Own = ResolveClass(CharmPickWidgetClass.ToSoftObjectPath(), UChooseCharmWidget::StaticClass(),
                                   TEXT("CharmPickWidgetClass")))
    {
        return Own;
    }
    // The fallback is not checked against UChooseCharmWidget here. OpenCharmPick makes that check
    // itself before using the class.
    return URoguelikeSettings::Get()->GetRewardChoiceWidgetClass();
}
