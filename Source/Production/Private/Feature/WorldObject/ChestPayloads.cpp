/*
 * Implements the rewards a chest can hold, each as a payload class whose ApplyChestPayload
 * receives the player who opened the chest. The methods share one pattern: find the component,
 * subsystem or controller the reward needs, log a warning and give nothing if it is missing,
 * otherwise hand the configured amount or tags over. The stat reward can take two steps, since it
 * may open an inspect widget first and add the upgrade when that closes. Learning a skill also has
 * follow-up steps, equipping and display, which depend on the skill being added first.
 */
#include "Feature/WorldObject/ChestPayloads.h"

#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Codex/CodexManagerSubsystem.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ItemData.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameCore/Types/CodexTypes.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/PlayerStatProgressionComponent.h"
#include "Feature/Roguelike/RoguelikeSettings.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Feature/WorldObject/ItemInspect.h"
#include "GameFramework/PlayerController.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogChestPayload, Log, All);

// Abstract, so the base can't be instantiated itself; a chest holds instances of the derived
// classes below.
IMPLEMENT_CLASS(UChestInstancedBase, "/Script/Production", CLASS_Abstract) {}

// A new value also needs a case in GetItemTagOfType and in both switches of ApplyStatProgression,
// otherwise it has no item tag and its payload does nothing.
IMPLEMENT_ENUM(EStatProgressionType, "/Script/Production")
{
    Enum.Value(EStatProgressionType::MaxHitPoint, "MaxHitPoint");
    Enum.Value(EStatProgressionType::MaxQi, "MaxQi");
    Enum.Value(EStatProgressionType::Attack, "Attack");
    Enum.Value(EStatProgressionType::MaxHitPointFragment, "MaxHitPointFragment");
    Enum.Value(EStatProgressionType::MaxQiFragment, "MaxQiFragment");
    Enum.Value(EStatProgressionType::IgniteSkillSlot, "IgniteSkillSlot");
    Enum.Value(EStatProgressionType::InstantSkillSlot, "InstantSkillSlot");
    Enum.Value(EStatProgressionType::CharmSlot, "CharmSlot");
    Enum.Value(EStatProgressionType::ReviveSlot, "ReviveSlot");
}

// Describes the fragment gain that ShowStatInspect previewed. Mode is 1 when fragments are still
// missing, 2 when the gain completes at least one step and 3 when no step is gained because the
// cap is reached. Value holds the fragments per step in mode 2 and the remaining fragments in the
// other two.
IMPLEMENT_STRUCT(ChestFragmentProgress, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Mode, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Value, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, FragmentsPerStep, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, UpgradeName, CPF_BlueprintVisible);
}

namespace
{
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;

// Logs the failure itself, so a caller can simply return on null. A null actor fails the cast and
// takes the same path as an actor of another class.
ACharacterPlayerBase* AsPlayer(AActor* Player, const UChestInstancedBase& Payload)
{
    ACharacterPlayerBase* Character = Cast<ACharacterPlayerBase>(Player);
    if (!Character)
    {
        UE_LOG(LogChestPayload, Warning, TEXT("%s (%s): no player, the payload gives nothing"),
               *Payload.GetPathName(), Payload.GetPayloadKindName());
    }
    return Character;
}

// Accepts null, so it can be wrapped directly around AsPlayer or a stored player. Null also comes
// back when the pawn has no controller or one of another class.
AControllerPlayerBase* ControllerOf(const ACharacterPlayerBase* Player)
{
    return Player ? Cast<AControllerPlayerBase>(Player->GetController()) : nullptr;
}

// Just writes the warning; the caller still has to return, or it would go on with the missing
// object.
void LogMissing(const UChestInstancedBase& Payload, const TCHAR* What)
{
    UE_LOG(LogChestPayload, Warning, TEXT("%s (%s): no %s, the payload gives nothing"), *Payload.GetPathName(),
           Payload.GetPayloadKindName(), What);
}
} // namespace

// ---- Heal, item, key, progress tags, experience --------------------------------------------------------

IMPLEMENT_CLASS(UChestHealInstance, "/Script/Production")
{
    REFLECT_PROPERTY(Class, HealAmount, Edit);
}

void UChestHealInstance::ApplyChestPayload(AActor* Player)
{
    if (ACharacterPlayerBase* Character = AsPlayer(Player, *this))
    {
        Character->AddHitPoint(HealAmount, EHealType::Default);
    }
}

IMPLEMENT_CLASS(UChestItemInstance, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIsShowInfo, Edit);
    REFLECT_PROPERTY(Class, bOverrideItemData, Edit);
    REFLECT_PROPERTY(Class, ItemTag, Edit);
    REFLECT_PROPERTY(Class, ItemName, Edit);
    REFLECT_PROPERTY(Class, Description, Edit);
    REFLECT_PROPERTY(Class, ItemImage, Edit);
    REFLECT_PROPERTY(Class, ImageSize, Edit);
}

void UChestItemInstance::ApplyChestPayload(AActor* Player)
{
    // The controller is resolved before bIsShowInfo is tested, so its absence is logged even for
    // an item that shows nothing. If the actor isn't a player, AsPlayer has already logged a line
    // of its own.
    AControllerPlayerBase* Controller = ControllerOf(AsPlayer(Player, *this));
    if (!Controller)
    {
        LogMissing(*this, TEXT("player controller"));
        return;
    }
    if (bIsShowInfo)
    {
        // The payload's own name, text and image are passed along together with bOverrideItemData,
        // next to the tag that identifies the item.
        ItemInspect::Show(Controller, ItemTag, bOverrideItemData,
                          ItemInspect::Fields{ItemName, Description, ItemImage, ImageSize}, nullptr);
    }
}

IMPLEMENT_CLASS(UChestKeyInstance, "/Script/Production")
{
    REFLECT_PROPERTY(Class, KeyAmount, Edit);
}

void UChestKeyInstance::ApplyChestPayload(AActor* Player)
{
    URoguelikeSubsystem* Subsystem = URoguelikeSubsystem::GetRoguelikeSubsystem(Player);
    // Keys belong to a roguelike run, so without a live one they are dropped with a warning. The
    // player serves here just to find the subsystem.
    if (!Subsystem || !Subsystem->HasLiveRunState())
    {
        LogMissing(*this, TEXT("live roguelike run"));
        return;
    }
    Subsystem->AddRunKeys(KeyAmount);
    // Announced after the keys are added, so the announcement follows the new amount.
    Subsystem->AnnounceKeyReward();
}

IMPLEMENT_CLASS(UChestObjectProgressInstance, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ObjectProgressTags, Edit);
}

void UChestObjectProgressInstance::ApplyChestPayload(AActor* Player)
{
    (void)Player;
    // Progress tags live in the game instance's progression data, not on the character, which is
    // why the player isn't needed.
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance)
    {
        LogMissing(*this, TEXT("game instance"));
        return;
    }
    for (const FGameplayTag& Tag : ObjectProgressTags)
    {
        ::CharacterProgressionData& Progression = GameInstance->GetProgressionDataRef();
        // A tag that is already present is neither added again nor saved. Each new one is written
        // through the reference and saved at once: with three tags of which one is known, two are
        // added and two saves are requested.
        if (!Progression.ObjectProgressTags.Contains(Tag))
        {
            Progression.ObjectProgressTags.Add(Tag);
            GameInstance->SaveCharacterProgressionData();
        }
    }
}

IMPLEMENT_CLASS(UChestPlayerExpInstance, "/Script/Production")
{
    REFLECT_PROPERTY(Class, GainExpAmount, Edit);
}

void UChestPlayerExpInstance::ApplyChestPayload(AActor* Player)
{
    ACharacterPlayerBase* Character = AsPlayer(Player, *this);
    UPlayerCurrencyComponent* Currency = Character ? Character->GetPlayerCurrencyComponent() : nullptr;
    if (!Currency)
    {
        LogMissing(*this, TEXT("currency component"));
        return;
    }
    // Nothing is saved at this point. AChest::OnSaveData runs after the payloads and copies the
    // component's currency into the progression data if the chest is set to save.
    Currency->EarnCurrency(EPlayerCurrencyType::Exp, GainExpAmount);
}

// ---- Stat progression -----------------------------------------------------------------------------------

IMPLEMENT_CLASS(UChestStatProgressionInstance, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bShowInspectWidget, Edit);
    REFLECT_PROPERTY(Class, StatProgressionType, Edit);
    REFLECT_PROPERTY(Class, UpgradeCount, Edit);
    REFLECT_FUNCTION(Class, OnWidgetInspectClosed, {});
}

// Maps a stat type to the item row that describes it in the inspect widget. The switch has no
// default; a value outside the enum falls through to an empty tag, which isn't valid.
FGameplayTag UChestStatProgressionInstance::GetItemTagOfType(EStatProgressionType Type)
{
    switch (Type)
    {
    case EStatProgressionType::MaxHitPoint: return TAG_Item_MaxHitPointUpgrade;
    case EStatProgressionType::MaxQi: return TAG_Item_MaxQiUpgrade;
    case EStatProgressionType::Attack: return TAG_Item_AttackUpgrade;
    case EStatProgressionType::MaxHitPointFragment: return TAG_Item_MaxHitPointFragment;
    case EStatProgressionType::MaxQiFragment: return TAG_Item_MaxQiFragment;
    case EStatProgressionType::IgniteSkillSlot: return TAG_Item_IgniteSkillSlot;
    case EStatProgressionType::InstantSkillSlot: return TAG_Item_InstantSkillSlot;
    case EStatProgressionType::CharmSlot: return TAG_Item_CharmSlot;
    case EStatProgressionType::ReviveSlot: return TAG_Item_ReviveSlot;
    }
    return FGameplayTag();
}

void UChestStatProgressionInstance::ApplyChestPayload(AActor* InPlayer)
{
    ACharacterPlayerBase* Character = AsPlayer(InPlayer, *this);
    if (!Character)
    {
        return;
    }
    // Stored before the widget opens, because OnWidgetInspectClosed takes no arguments and reads
    // the player from here.
    Player = Character;
    // When the widget opens, the upgrade waits for its closing. When it can't open, for example
    // without a config, a controller or an item row, the upgrade is applied right away, so a
    // display problem doesn't cost the player the reward.
    if (bShowInspectWidget && ShowStatInspect(Character))
    {
        return;
    }
    ApplyStatProgression(Character);
}

// Returns true just when the widget is open and the closing handler is bound; on false nothing
// stays bound and the caller has to apply the upgrade itself.
bool UChestStatProgressionInstance::ShowStatInspect(ACharacterPlayerBase* InPlayer)
{
    const UConfigGame* Config = UConfigGame::Get();
    AControllerPlayerBase* Controller = ControllerOf(InPlayer);
    if (!Config || !Controller)
    {
        return false;
    }
    ItemData Row = Config->GetItemDataTable(GetItemTagOfType(StatProgressionType));
    // Reset first, so a payload applied again doesn't keep the figures of an earlier preview.
    LastFragmentProgress = ChestFragmentProgress();
    const bool bHitPointFragment = StatProgressionType == EStatProgressionType::MaxHitPointFragment;
    if (bHitPointFragment || StatProgressionType == EStatProgressionType::MaxQiFragment)
    {
        UPlayerStatProgressionComponent* Stats = InPlayer->GetPlayerStatProgressionComponent();
        // The gain is previewed, not applied, because the real change comes when the widget
        // closes. Without a stat component a default preview stands in, so the widget can still
        // open.
        const StatFragmentPreview Preview =
            Stats ? Stats->PreviewFragmentGain(bHitPointFragment ? EPlayerStatGrowth::MaxHitPoint
                                                                 : EPlayerStatGrowth::MaxQi,
                                               UpgradeCount)
                  : StatFragmentPreview();
        const ItemData UpgradeRow = Config->GetItemDataTable(bHitPointFragment ? TAG_Item_MaxHitPointUpgrade
                                                                               : TAG_Item_MaxQiUpgrade);
        // With 4 fragments per step, a gain that completes a step gives Mode 2 and Value 4. A gain
        // that completes none and leaves 3 to collect gives Mode 1 and Value 3, or Mode 3 if the
        // preview reports the cap. Completing a step is tested first, so it wins over the cap.
        LastFragmentProgress.Mode = Preview.StepsGained >= 1 ? 2 : (Preview.bAtCap ? 3 : 1);
        LastFragmentProgress.Value =
            LastFragmentProgress.Mode == 2 ? Preview.FragmentsPerStep : Preview.RemainingFragments;
        LastFragmentProgress.FragmentsPerStep = Preview.FragmentsPerStep;
        LastFragmentProgress.UpgradeName = UpgradeRow.ItemName;
        // A completed step is shown as the full upgrade instead of the fragment. The upgrade row
        // also fills in when the fragment has no row of its own.
        if (LastFragmentProgress.Mode == 2 || !Row.ItemTag.IsValid())
        {
            Row = UpgradeRow;
        }
    }
    if (!Row.ItemTag.IsValid())
    {
        return false;
    }
    // Bound before the widget opens, so a close can't slip by unheard. If opening fails, the
    // binding must go again, or the closing of some later inspect widget would add the upgrade a
    // second time.
    Controller->WidgetInspectClosedDelegate.AddUObject(this, &UChestStatProgressionInstance::OnWidgetInspectClosed);
    if (!Controller->OpenWidgetInspectWithCallback(Row, FOnWidgetInspectClosedCallback(), nullptr))
    {
        Controller->WidgetInspectClosedDelegate.RemoveAll(this);
        return false;
    }
    return true;
}

void UChestStatProgressionInstance::OnWidgetInspectClosed()
{
    ACharacterPlayerBase* Character = Player.Get();
    if (AControllerPlayerBase* Controller = ControllerOf(Character))
    {
        // Unbound before the upgrade is applied: the delegate sits on the controller and would
        // otherwise fire again for the next inspect widget that closes.
        Controller->WidgetInspectClosedDelegate.RemoveAll(this);
    }
    // The stored player may be gone by the time the widget closes; null is passed on and
    // ApplyStatProgression logs it.
    ApplyStatProgression(Character);
}

void UChestStatProgressionInstance::ApplyStatProgression(ACharacterPlayerBase* Character)
{
    if (!Character)
    {
        LogMissing(*this, TEXT("player"));
        return;
    }
    UPlayerStatProgressionComponent* Stats = Character->GetPlayerStatProgressionComponent();
    USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Character);
    // Checks what each type depends on before anything changes, so the second switch can use Stats
    // and Skills without testing them. A new type has to be added to the matching group here as
    // well, or it could reach a null pointer there.
    switch (StatProgressionType)
    {
    case EStatProgressionType::MaxHitPoint:
    case EStatProgressionType::MaxQi:
    case EStatProgressionType::Attack:
    case EStatProgressionType::MaxHitPointFragment:
    case EStatProgressionType::MaxQiFragment:
        if (!Stats)
        {
            LogMissing(*this, TEXT("stat progression component"));
            return;
        }
        break;
    case EStatProgressionType::IgniteSkillSlot:
    case EStatProgressionType::InstantSkillSlot:
    case EStatProgressionType::CharmSlot:
        if (!Skills)
        {
            LogMissing(*this, TEXT("skill manager"));
            return;
        }
        break;
    // Needs neither of the two; its own subsystem is looked up and checked where it is used.
    case EStatProgressionType::ReviveSlot:
        break;
    }
    switch (StatProgressionType)
    {
    case EStatProgressionType::MaxHitPoint: Stats->AddMaxHitPointUpgrades(UpgradeCount); break;
    case EStatProgressionType::MaxQi: Stats->AddMaxQiUpgrades(UpgradeCount); break;
    case EStatProgressionType::Attack: Stats->AddAttackUpgrades(UpgradeCount); break;
    case EStatProgressionType::MaxHitPointFragment: Stats->AddMaxHitPointFragments(UpgradeCount, true); break;
    case EStatProgressionType::MaxQiFragment: Stats->AddMaxQiFragments(UpgradeCount, true); break;
    case EStatProgressionType::IgniteSkillSlot: Skills->AddExtraIgniteSlots(UpgradeCount); break;
    case EStatProgressionType::InstantSkillSlot: Skills->AddExtraInstantSlots(UpgradeCount); break;
    case EStatProgressionType::CharmSlot: Skills->AddExtraCharmSlots(UpgradeCount); break;
    case EStatProgressionType::ReviveSlot:
        if (UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(Character))
        {
            StageRun->UnlockRevivePointCapacity(UpgradeCount);
        }
        else
        {
            LogMissing(*this, TEXT("stage-run subsystem"));
        }
        break;
    }
}

// ---- Biome charm, codex, skills --------------------------------------------------------------------------

IMPLEMENT_CLASS(UChestBiomeCharmInstance, "/Script/Production") {}

void UChestBiomeCharmInstance::ApplyChestPayload(AActor* Player)
{
    URoguelikeSubsystem* Subsystem = URoguelikeSubsystem::GetRoguelikeSubsystem(Player);
    const URoguelikeSettings* Settings = URoguelikeSettings::Get();
    UClass* WidgetClass = Settings ? Settings->GetSelectCharmWidgetClass() : nullptr;
    // The controller comes from the roguelike subsystem, not from the player passed in, and stays
    // null when there is no subsystem.
    AControllerPlayerBase* Controller =
        Subsystem ? Cast<AControllerPlayerBase>(Subsystem->GetPlayerController()) : nullptr;
    // The class is configured in the settings, so its type is checked here: a class not derived
    // from UUINavWidget is refused like a missing one instead of being passed to GoToWidget.
    if (!Subsystem || !Controller || !WidgetClass || !WidgetClass->IsChildOf(UUINavWidget::StaticClass()))
    {
        LogMissing(*this, TEXT("roguelike subsystem, controller or charm selection widget class"));
        return;
    }
    Controller->GoToWidget(WidgetClass, false, false, 4);
}

IMPLEMENT_CLASS(UChestCodexInstanced, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CodexTags, Edit);
}

void UChestCodexInstanced::ApplyChestPayload(AActor* Player)
{
    UCodexManagerSubsystem* Codex = UCodexManagerSubsystem::Get(Player);
    if (!Codex)
    {
        LogMissing(*this, TEXT("codex manager"));
        return;
    }
    for (const FGameplayTag& Tag : CodexTags)
    {
        // Empty entries in the tag list are skipped and the remaining ones are still unveiled.
        if (Tag.IsValid())
        {
            Codex->SetCodexState(Tag, ECodexState::Unveiled, false);
        }
    }
}

IMPLEMENT_CLASS(UChestLearnSkillInstance, "/Script/Production")
{
    REFLECT_PROPERTY(Class, LearnNewSkillTag, Edit);
    REFLECT_PROPERTY(Class, LearnNewSkillLevel, Edit);
    REFLECT_PROPERTY(Class, bAutoEquip, Edit);
    REFLECT_PROPERTY(Class, bShowSkillPopup, Edit);
    REFLECT_PROPERTY(Class, bIsShowInspect, Edit);
    REFLECT_PROPERTY(Class, bOverrideItemData, Edit);
    REFLECT_PROPERTY(Class, ItemName, Edit);
    REFLECT_PROPERTY(Class, Description, Edit);
    REFLECT_PROPERTY(Class, ItemImage, Edit);
    REFLECT_PROPERTY(Class, ImageSize, Edit);
}

void UChestLearnSkillInstance::ApplyChestPayload(AActor* Player)
{
    USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Player);
    if (!LearnNewSkillTag.IsValid() || !Skills)
    {
        LogMissing(*this, TEXT("skill tag or skill manager"));
        return;
    }
    // Owning the skill comes first. If it can't be added, nothing is equipped and neither popup
    // nor inspect widget appears, so the player isn't shown a skill they didn't get.
    if (!Skills->AddOwnedSkill(LearnNewSkillTag, LearnNewSkillLevel, false))
    {
        UE_LOG(LogChestPayload, Warning, TEXT("%s: %s could not be learned"), *GetPathName(),
               *LearnNewSkillTag.ToString());
        return;
    }
    // The three kinds are tested one by one, not as alternatives, so a tag that passed more than
    // one test would be equipped as each of them. If no slot is free, the skill stays owned but
    // unequipped.
    if (bAutoEquip)
    {
        if (USkillManagerSubsystem::IsValidPassiveSkillTag(LearnNewSkillTag))
        {
            Skills->EquipPassiveSkill(LearnNewSkillTag);
        }
        if (USkillManagerSubsystem::IsValidInstantSkillTag(LearnNewSkillTag))
        {
            // Takes the lowest unlocked empty slot; the break keeps the skill from filling both.
            for (const int32 Slot : {0, 1})
            {
                if (Skills->IsInstantSlotUnlocked(Slot) && !Skills->HasEquippedInstantSkill(Slot))
                {
                    Skills->EquipInstantSkill(Slot, LearnNewSkillTag);
                    break;
                }
            }
        }
        if (USkillManagerSubsystem::IsValidIgniteSkillTag(LearnNewSkillTag))
        {
            // Searched from the highest slot down, unlike the instant slots. With slots 0 and 1
            // unlocked and empty and slot 2 locked, the skill goes into slot 1.
            for (const int32 Slot : {2, 1, 0})
            {
                if (Skills->IsIgniteSlotUnlocked(Slot) && !Skills->HasEquippedIgniteSkill(Slot))
                {
                    Skills->EquipIgniteSkill(Slot, LearnNewSkillTag);
                    break;
                }
            }
        }
    }
    // Cast directly instead of through AsPlayer, whose warning says that the payload gives
    // nothing; by now the skill has been learned. Without a controller just the display is
    // skipped, silently.
    AControllerPlayerBase* Controller = ControllerOf(Cast<ACharacterPlayerBase>(Player));
    if (!Controller)
    {
        return;
    }
    if (bShowSkillPopup)
    {
        Controller->OpenSkillPopupWidget(LearnNewSkillTag, LearnNewSkillLevel);
    }
    // Independent of the popup above: with both flags set, both are requested, the popup first.
    if (bIsShowInspect)
    {
        ItemInspect::Show(Controller, LearnNewSkillTag, bOverrideItemData,
                          ItemInspect::Fields{ItemName, Description, ItemImage, ImageSize}, nullptr);
    }
}
