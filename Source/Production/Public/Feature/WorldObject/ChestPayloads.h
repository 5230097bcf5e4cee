// The nine kinds of chest payload: healing, an item to inspect, roguelike run keys, progression
// tags, experience, a stat upgrade, a roguelike charm choice, codex entries and a skill.
//
// Rules a caller must know:
// - Without a player, controller, configuration or subsystem a payload does nothing (with a log
//   line naming the chest payload); other payloads of the same chest still run.
// - Keys need a live roguelike run state; an object tag already present is not added again and
//   causes no save.
// - A stat upgrade that shows its inspect popup is applied when the popup closes; otherwise (no
//   popup, no row, the popup refused) at once.
// - A learned skill with bAutoEquip goes to the first free unlocked slot (instant: 0 then 1;
//   ignite: 2, 1, 0; passive: equipped); without one it stays learned and unequipped.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/WorldObject/ChestInstancedBase.h"
#include "GameplayTagContainer.h"
#include "Internationalization/Text.h"
#include "Math/Vector2D.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;

enum class EStatProgressionType : uint8
{
    MaxHitPoint = 0,
    MaxQi = 1,
    Attack = 2,
    MaxHitPointFragment = 3,
    MaxQiFragment = 4,
    IgniteSkillSlot = 5,
    InstantSkillSlot = 6,
    CharmSlot = 7,
    ReviveSlot = 8,
};
DECLARE_ENUM(EStatProgressionType)

// What the inspect popup of a fragment payload shows beside the row: Mode 1 collecting, 2 a step
// completed, 3 at the cap; Value the remaining fragments (modes 1 and 3) or the fragments per step
// (mode 2).
struct PRODUCTION_API ChestFragmentProgress
{
    DECLARE_STRUCT(ChestFragmentProgress)
    int32 Mode = 0;
    int32 Value = 0;
    int32 FragmentsPerStep = 0;
    FText UpgradeName;
};

class PRODUCTION_API UChestHealInstance : public UChestInstancedBase
{
    DECLARE_CLASS(UChestHealInstance, UChestInstancedBase)
public:
    float HealAmount = 100.0f;
    void ApplyChestPayload(AActor* Player) override;
    const TCHAR* GetPayloadKindName() const override { return TEXT("Heal"); }
};

class PRODUCTION_API UChestItemInstance : public UChestInstancedBase
{
    DECLARE_CLASS(UChestItemInstance, UChestInstancedBase)
public:
    bool bIsShowInfo = true;
    bool bOverrideItemData = false;
    FGameplayTag ItemTag;
    FText ItemName;
    FText Description;
    UObject* ItemImage = nullptr;
    FVector2D ImageSize = FVector2D(250.0, 250.0);
    void ApplyChestPayload(AActor* Player) override;
    const TCHAR* GetPayloadKindName() const override { return TEXT("Item"); }
};

class PRODUCTION_API UChestKeyInstance : public UChestInstancedBase
{
    DECLARE_CLASS(UChestKeyInstance, UChestInstancedBase)
public:
    int32 KeyAmount = 1;
    void ApplyChestPayload(AActor* Player) override;
    const TCHAR* GetPayloadKindName() const override { return TEXT("Key"); }
};

class PRODUCTION_API UChestObjectProgressInstance : public UChestInstancedBase
{
    DECLARE_CLASS(UChestObjectProgressInstance, UChestInstancedBase)
public:
    TArray<FGameplayTag> ObjectProgressTags;
    void ApplyChestPayload(AActor* Player) override;
    const TCHAR* GetPayloadKindName() const override { return TEXT("ObjectProgress"); }
};

class PRODUCTION_API UChestPlayerExpInstance : public UChestInstancedBase
{
    DECLARE_CLASS(UChestPlayerExpInstance, UChestInstancedBase)
public:
    int32 GainExpAmount = 0;
    void ApplyChestPayload(AActor* Player) override;
    const TCHAR* GetPayloadKindName() const override { return TEXT("PlayerExp"); }
};

class PRODUCTION_API UChestStatProgressionInstance : public UChestInstancedBase
{
    DECLARE_CLASS(UChestStatProgressionInstance, UChestInstancedBase)
public:
    bool bShowInspectWidget = true;
    EStatProgressionType StatProgressionType = EStatProgressionType::MaxHitPoint;
    int32 UpgradeCount = 1;

    void ApplyChestPayload(AActor* Player) override;
    const TCHAR* GetPayloadKindName() const override { return TEXT("StatProgression"); }
    // The popup closed: the binding removed, the stat applied to the remembered player.
    void OnWidgetInspectClosed();
    // The stat itself, by type.
    void ApplyStatProgression(ACharacterPlayerBase* Player);
    // The popup; true when it was shown.
    bool ShowStatInspect(ACharacterPlayerBase* Player);
    // The native item tag of a type (Item.MaxHitPointUpgrade ... Item.ReviveSlot).
    static FGameplayTag GetItemTagOfType(EStatProgressionType Type);
    // What the last popup of a fragment type showed beside its row (Mode 0: none).
    ChestFragmentProgress LastFragmentProgress;

private:
    TWeakObjectPtr<ACharacterPlayerBase> Player;
};

class PRODUCTION_API UChestBiomeCharmInstance : public UChestInstancedBase
{
    DECLARE_CLASS(UChestBiomeCharmInstance, UChestInstancedBase)
public:
    void ApplyChestPayload(AActor* Player) override;
    const TCHAR* GetPayloadKindName() const override { return TEXT("BiomeCharm"); }
};

class PRODUCTION_API UChestCodexInstanced : public UChestInstancedBase
{
    DECLARE_CLASS(UChestCodexInstanced, UChestInstancedBase)
public:
    FGameplayTagContainer CodexTags;
    void ApplyChestPayload(AActor* Player) override;
    const TCHAR* GetPayloadKindName() const override { return TEXT("Codex"); }
};

class PRODUCTION_API UChestLearnSkillInstance : public UChestInstancedBase
{
    DECLARE_CLASS(UChestLearnSkillInstance, UChestInstancedBase)
public:
    FGameplayTag LearnNewSkillTag;
    int32 LearnNewSkillLevel = 0;
    bool bAutoEquip = false;
    bool bShowSkillPopup = true;
    bool bIsShowInspect = true;
    bool bOverrideItemData = false;
    FText ItemName;
    FText Description;
    UObject* ItemImage = nullptr;
    FVector2D ImageSize = FVector2D(250.0, 250.0);
    void ApplyChestPayload(AActor* Player) override;
    const TCHAR* GetPayloadKindName() const override { return TEXT("LearnSkill"); }
};
