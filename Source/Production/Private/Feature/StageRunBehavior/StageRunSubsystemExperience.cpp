// Run experience: every Exp award of the player during a run becomes run experience, which
// raises the run level through the config's thresholds and owes one charm pick per level.
#include "Feature/StageRun/StageRunSubsystem.h"

#include "Engine/GameInstance.h"
#include "Feature/GameCore/StageRunConfig.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Logging/LogMacros.h"

#include <limits>

DEFINE_LOG_CATEGORY_STATIC(LogStageRunXP, Log, All);

namespace
{
// a + b held at the largest int32 (both are never below 0 here); bSaturated tells it was held.
int32 AddHeld(int32 A, int32 B, bool& bSaturated)
{
    const int64 Sum = static_cast<int64>(A) + static_cast<int64>(B);
    if (Sum > std::numeric_limits<int32>::max())
    {
        bSaturated = true;
        return std::numeric_limits<int32>::max();
    }
    return static_cast<int32>(Sum);
}
} // namespace

bool UStageRunSubsystem::HandleExpEarned(EPlayerCurrencyType CurrencyType, int32 Amount)
{
    if (!bRunActive || CurrencyType != EPlayerCurrencyType::Exp)
    {
        return false;
    }
    AddRunXP(Amount);
    return true;
}

void UStageRunSubsystem::AddRunXP(int32 Amount)
{
    if (!bRunActive || Amount <= 0)
    {
        return;
    }
    bool bSaturated = false;
    State.RunXPWallet = AddHeld(State.RunXPWallet, Amount, bSaturated);
    State.RunXPEarned = AddHeld(State.RunXPEarned, Amount, bSaturated);
    if (bSaturated)
    {
        UE_LOG(LogStageRunXP, Warning, TEXT("[AddRunXP] %d run experience reaches past the largest count; the "
                                            "wallet and the earned total are held at %d"),
               Amount, std::numeric_limits<int32>::max());
    }
    if (const UStageRunConfig* Config = GetRunConfig())
    {
        int32 NewLevel = 0;
        for (const int32 Threshold : Config->LevelXPThresholds)
        {
            if (Threshold > State.RunXPEarned)
            {
                break;
            }
            ++NewLevel;
        }
        if (NewLevel > State.RunLevel)
        {
            const int64 Picks = static_cast<int64>(State.PendingCharmPicks) + NewLevel - State.RunLevel;
            State.PendingCharmPicks = static_cast<int32>(FMath::Min<int64>(Picks, std::numeric_limits<int32>::max()));
            State.RunLevel = NewLevel;
            OnRunLevelUp.Broadcast(NewLevel);
        }
    }
    SaveRunState();
    OnRunStateChanged.Broadcast();
}

int32 UStageRunSubsystem::GetXPForCurrentLevel() const
{
    const UStageRunConfig* Config = GetRunConfig();
    return Config && State.RunLevel > 0 && Config->LevelXPThresholds.IsValidIndex(State.RunLevel - 1)
               ? Config->LevelXPThresholds[State.RunLevel - 1]
               : 0;
}

int32 UStageRunSubsystem::GetXPForNextLevel() const
{
    const UStageRunConfig* Config = GetRunConfig();
    return Config && Config->LevelXPThresholds.IsValidIndex(State.RunLevel) ? Config->LevelXPThresholds[State.RunLevel]
                                                                            : -1;
}

int32 UStageRunSubsystem::GetBankedExp() const
{
    const ACharacterPlayerBase* Player = PlayerCharacter.Get();
    if (const UPlayerCurrencyComponent* Purse = Player ? Player->GetPlayerCurrencyComponent() : nullptr)
    {
        return Purse->GetCurrency(EPlayerCurrencyType::Exp);
    }
    const UProductionGameInstance* Game = Cast<UProductionGameInstance>(GetGameInstance());
    const int32* Saved = Game ? Game->CurrentCharacterProgressionData.Currencies.Find(EPlayerCurrencyType::Exp)
                              : nullptr;
    return Saved ? *Saved : 0;
}
