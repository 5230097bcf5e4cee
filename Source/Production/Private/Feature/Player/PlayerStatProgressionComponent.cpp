#include "Feature/Player/PlayerStatProgressionComponent.h"

#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

#include <limits>

IMPLEMENT_CLASS(UPlayerStatProgressionComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnStatMaxHitPointUpdated, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnStatMaxQiUpdated, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnStatAttackUpdated, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, LoadStatProgression, {"bUpdateUI"}, FUNC_BlueprintCallable);
}

namespace
{
// A cap without a configuration object: no cap.
constexpr int32 NoStepCap = 2147483647;

int32 ClampSteps(int32 Count, int32 Cap)
{
    return FMath::Clamp(Count, 0, FMath::Max(Cap, 0));
}

int32 Saturate(int64 Value)
{
    return static_cast<int32>(
        FMath::Clamp<int64>(Value, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
}

// Base + Steps x PerStep, held to the int32 range.
int32 StatValue(int32 Base, int32 Steps, int32 PerStep)
{
    return Saturate(static_cast<int64>(Base) + static_cast<int64>(Steps) * PerStep);
}

int32 MaxHitPointStepCap()
{
    const UConfigGame* Config = GetDefault<UConfigGame>();
    return Config ? Config->GetMaxHitPointStepCap() : NoStepCap;
}

int32 MaxQiStepCap()
{
    const UConfigGame* Config = GetDefault<UConfigGame>();
    return Config ? Config->GetMaxQiStepCap() : NoStepCap;
}
} // namespace

void UPlayerStatProgressionComponent::ResetStats()
{
    BaseMaxHitPoint = DefaultBaseMaxHitPoint;
    MaxHitPointPerUpgrade = 50;
    MaxHitPointSteps = 0;
    CurrentMaxHitPoint = DefaultBaseMaxHitPoint;
    BaseMaxQi = DefaultBaseMaxQi;
    MaxQiPerUpgrade = 1;
    MaxQiSteps = 0;
    CurrentMaxQi = DefaultBaseMaxQi;
    BaseAttack = DefaultBaseAttack;
    AttackPerUpgrade = 10;
    AttackUpgrades = 0;
    CurrentAttack = DefaultBaseAttack;
}

void UPlayerStatProgressionComponent::LoadStatProgression(bool bUpdateUI)
{
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(GetOwner());
    if (!Player)
    {
        return;
    }
    ResetStats();
    const CharacterDataTable Row = Player->GetCharacterConfig();
    BaseMaxHitPoint = Row.BaseHitPoint;
    BaseAttack = Row.BaseStatusAttackDamage;
    if (const UConfigGame* Config = GetDefault<UConfigGame>())
    {
        MaxHitPointPerUpgrade = Config->GetMaxHitPointPerUpgrade();
        MaxQiPerUpgrade = Config->GetMaxQiPerUpgrade();
        AttackPerUpgrade = Config->GetAttackPerUpgrade();
    }
    if (IProductionGameInstance* GameInstance = IProductionGameInstance::Get())
    {
        const CharacterProgressionData& Progression = GameInstance->GetProgressionDataRef();
        MaxHitPointSteps = ClampSteps(Progression.MaxHitPointUpgradeCount, MaxHitPointStepCap());
        MaxQiSteps = ClampSteps(Progression.MaxQiUpgradeCount, MaxQiStepCap());
        AttackUpgrades = ClampSteps(Progression.AttackUpgradeCount, AttackUpgradeCap());
    }
    CurrentMaxHitPoint =
        Saturate(static_cast<int64>(StatValue(BaseMaxHitPoint, MaxHitPointSteps, MaxHitPointPerUpgrade)) +
                 MaxHitPointBonus);
    CurrentMaxQi =
        Saturate(static_cast<int64>(StatValue(BaseMaxQi, MaxQiSteps, MaxQiPerUpgrade)) + MaxQiBonus);
    CurrentAttack = StatValue(BaseAttack, AttackUpgrades, AttackPerUpgrade);

    Player->SetMaxHitPoint(static_cast<float>(CurrentMaxHitPoint), true);
    Player->SetMaxQi(CurrentMaxQi, bUpdateUI);
    Player->SetBaseStatusAttackDamage(CurrentAttack);
    if (bUpdateUI)
    {
        OnStatMaxHitPointUpdated.Broadcast(BaseMaxHitPoint, CurrentMaxHitPoint, true);
        OnStatMaxQiUpdated.Broadcast(BaseMaxQi, CurrentMaxQi, true);
        OnStatAttackUpdated.Broadcast(BaseAttack, CurrentAttack, true);
    }
}

bool UPlayerStatProgressionComponent::StoreCount(int32 CharacterProgressionData::*Count, int32 Value)
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance)
    {
        return false;
    }
    GameInstance->GetProgressionDataRef().*Count = Value;
    GameInstance->SaveCharacterProgressionData();
    LoadStatProgression(false);
    return true;
}

void UPlayerStatProgressionComponent::SetMaxHitPointUpgradeCount(int32 Count)
{
    const int32 Old = CurrentMaxHitPoint;
    if (StoreCount(&CharacterProgressionData::MaxHitPointUpgradeCount,
                   ClampSteps(Count, MaxHitPointStepCap())))
    {
        OnStatMaxHitPointUpdated.Broadcast(Old, CurrentMaxHitPoint, false);
    }
}

void UPlayerStatProgressionComponent::SetMaxQiUpgradeCount(int32 Count)
{
    const int32 Old = CurrentMaxQi;
    if (StoreCount(&CharacterProgressionData::MaxQiUpgradeCount, ClampSteps(Count, MaxQiStepCap())))
    {
        OnStatMaxQiUpdated.Broadcast(Old, CurrentMaxQi, false);
    }
}

int32 UPlayerStatProgressionComponent::AttackUpgradeCap() const
{
    // The most upgrades whose attack bonus still fits in an int32.
    return AttackPerUpgrade > 0 ? std::numeric_limits<int32>::max() / AttackPerUpgrade
                                : std::numeric_limits<int32>::max();
}

void UPlayerStatProgressionComponent::SetAttackUpgradeCount(int32 Count)
{
    const int32 Old = CurrentAttack;
    if (StoreCount(&CharacterProgressionData::AttackUpgradeCount, ClampSteps(Count, AttackUpgradeCap())))
    {
        OnStatAttackUpdated.Broadcast(Old, CurrentAttack, false);
    }
}

namespace
{
// The saved count of the current progression, 0 without a game instance.
int32 SavedCount(int32 CharacterProgressionData::*Count)
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    return GameInstance ? GameInstance->GetProgressionDataRef().*Count : 0;
}
} // namespace

void UPlayerStatProgressionComponent::AddMaxHitPointUpgrades(int32 Count)
{
    SetMaxHitPointUpgradeCount(
        Saturate(static_cast<int64>(SavedCount(&CharacterProgressionData::MaxHitPointUpgradeCount)) + Count));
}

void UPlayerStatProgressionComponent::AddMaxQiUpgrades(int32 Count)
{
    SetMaxQiUpgradeCount(
        Saturate(static_cast<int64>(SavedCount(&CharacterProgressionData::MaxQiUpgradeCount)) + Count));
}

void UPlayerStatProgressionComponent::AddAttackUpgrades(int32 Count)
{
    SetAttackUpgradeCount(
        Saturate(static_cast<int64>(SavedCount(&CharacterProgressionData::AttackUpgradeCount)) + Count));
}
