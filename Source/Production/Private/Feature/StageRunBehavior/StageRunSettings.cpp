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
#include "UObject/Reflection.h"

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

UStageRunSettings::UStageRunSettings()
    : MainMenuLevel(FSoftObjectPath(DefaultMainMenuLevel)), ShopTabNextInputAction(FSoftObjectPath(DefaultShopTabNext)),
      ShopTabPreviousInputAction(FSoftObjectPath(DefaultShopTabPrevious)),
      ShopToggleVideoInputAction(FSoftObjectPath(DefaultShopToggleVideo)),
      EndScreenInputMappingContext(FSoftObjectPath(DefaultEndScreenContext)),
      EndScreenSkillDropInputAction(FSoftObjectPath(DefaultEndScreenSkillDrop))
{
}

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
    UStageRunConfig* Loaded = RunConfig.Get();
    return Loaded ? Loaded : RunConfig.LoadSynchronous();
}

namespace
{
// A soft reference resolved (loaded when not yet in memory) as T, or null.
template <class T, class TRef> T* Resolve(const TRef& Ref)
{
    if (Ref.IsNull())
    {
        return nullptr;
    }
    UObject* Loaded = Ref.ToSoftObjectPath().ResolveObject();
    if (!Loaded)
    {
        Loaded = Ref.ToSoftObjectPath().TryLoad();
    }
    return Cast<T>(Loaded);
}
} // namespace

UStageShopCatalog* UStageRunSettings::GetShopCatalog() const
{
    return Resolve<UStageShopCatalog>(ShopCatalog);
}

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

UInputAction* UStageRunSettings::GetCharmPickInputAction() const
{
    return Resolve<UInputAction>(CharmPickInputAction);
}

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
// A soft class loaded (when not yet in memory) and answered only when it is Base or derives from it.
template <class T> UClass* ResolveClass(const TSoftClassPtr<T>& Ref, const UClass* Base)
{
    if (Ref.IsNull())
    {
        return nullptr;
    }
    UClass* Loaded = Ref.Get();
    if (!Loaded)
    {
        Loaded = Ref.LoadSynchronous();
    }
    return Loaded && Loaded->IsChildOf(Base) ? Loaded : nullptr;
}
} // namespace

UClass* UStageRunSettings::GetBossSelectWidgetClass() const
{
    return ResolveClass(BossSelectWidgetClass, UStageBossSelectWidget::StaticClass());
}

UClass* UStageRunSettings::GetShopWidgetClass() const
{
    return ResolveClass(ShopWidgetClass, UStageShopWidget::StaticClass());
}

UClass* UStageRunSettings::GetStageRewardWidgetClass() const
{
    return ResolveClass(StageRewardWidgetClass, UStageRewardCharmWidget::StaticClass());
}

UClass* UStageRunSettings::GetRunSummaryWidgetClass() const
{
    return ResolveClass(RunSummaryWidgetClass, UStageRunEndScreenWidget::StaticClass());
}

UClass* UStageRunSettings::GetNoCharmPopupWidgetClass() const
{
    return ResolveClass(NoCharmPopupWidgetClass, UUINavWidget::StaticClass());
}

UClass* UStageRunSettings::GetCharmPickWidgetClass() const
{
    if (UClass* Own = ResolveClass(CharmPickWidgetClass, UChooseCharmWidget::StaticClass()))
    {
        return Own;
    }
    return URoguelikeSettings::Get()->GetRewardChoiceWidgetClass();
}
