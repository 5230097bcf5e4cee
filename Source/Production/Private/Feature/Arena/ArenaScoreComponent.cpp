/*
 * Keeps the score of an arena run: kills and skill actions add points, and chained kills raise a
 * multiplier. ResetForRun clears the run and hooks up the player's combo counter; ScoreKill, combo
 * events and the tick then drive the shared Chain, whose count sets Multiplier. Changes go out
 * through the score and chain delegates. At the end FinalizeStats fills RunStats from the live
 * score, and CommitBestScore writes a new record to the save game.
 */
#include "Feature/Arena/ArenaScoreComponent.h"

#include "Feature/Combat/PlayerComboCounterComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Save/MainSaveGame.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogArenaScore, Log, All);

IMPLEMENT_CLASS(UEndlessScoreConfig, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, TierBaseScores, Edit);
    REFLECT_PROPERTY(Class, SkillActionBonuses, Edit);
    REFLECT_PROPERTY(Class, MaxChainMultiplier, Edit);
    REFLECT_PROPERTY(Class, ChainWindowDuration, Edit);
}

IMPLEMENT_STRUCT(EndlessRunStats, "/Script/Production")
{
    constexpr EPropertyFlags Visible = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, Score, Visible);
    REFLECT_PROPERTY(Struct, BestScore, Visible);
    REFLECT_PROPERTY(Struct, GeneralKills, Visible);
    REFLECT_PROPERTY(Struct, CaptainKills, Visible);
    REFLECT_PROPERTY(Struct, EliteKills, Visible);
    REFLECT_PROPERTY(Struct, BossKills, Visible);
    REFLECT_PROPERTY(Struct, TotalKills, Visible);
}

IMPLEMENT_CLASS(UArenaScoreComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ScoreConfig, CPF_Edit | CPF_BlueprintVisible);
}

namespace
{
// Halves up, as the score is shown.
int32 RoundHalfUp(double Value)
{
    // Adding 0.5 before the floor takes 2.5 to 3 and -2.5 to -2.
    return int32(FMath::FloorToDouble(Value + 0.5));
}

UMainSaveGame* CurrentMainSave()
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    return GameInstance ? GameInstance->GetCurrentSaveGameData() : nullptr;
}
} // namespace

UArenaScoreComponent::UArenaScoreComponent() : UArenaScoreComponent(FObjectInitializer::Get()) {}

UArenaScoreComponent::UArenaScoreComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = true;
}

// Index is zero-based. With a maximum of 5, Index 0 gives 1, Index 1 gives 2, and both Index 4 and
// Index 9 give 5. A maximum below 1 is read as 1, so the result never falls under 1.
float UArenaScoreComponent::ChainMultiplier(int32 Index, int32 MaxChainMultiplier)
{
    if (Index < 1)
    {
        return 1.0f;
    }
    return float(FMath::Min(Index + 1, FMath::Max(MaxChainMultiplier, 1)));
}

// Multiplier is back at 1 before the broadcast, which goes out even if no chain was running.
void UArenaScoreComponent::EndChain()
{
    Chain.BreakCombo();
    Multiplier = 1.0f;
    OnChainEnded.Broadcast();
}

void UArenaScoreComponent::UnbindCombo()
{
    if (ACharacterPlayerBase* Player = ComboPlayer.Get(); Player && Player->ComboCounterComponent)
    {
        Player->ComboCounterComponent->OnComboEvent.Remove(ComboEventHandle);
    }
    ComboPlayer.Reset();
    ComboEventHandle.Reset();
}

void UArenaScoreComponent::ResetForRun(ACharacterBase* Player)
{
    Score = 0;
    BestScore = 0;
    RunStats = EndlessRunStats();
    LastKillBaseScore = 0;
    EndChain();
    if (const UMainSaveGame* Save = CurrentMainSave())
    {
        BestScore = Save->ArenaSaveData.BestScore;
    }
    OnScoreChanged.Broadcast(Score, BestScore);
    ACharacterPlayerBase* PlayerCharacter = Cast<ACharacterPlayerBase>(Player);
    if (!PlayerCharacter)
    {
        return;
    }
    // Dropping the earlier binding first keeps a second run with the same player from handling
    // each combo event twice.
    UnbindCombo();
    ComboPlayer = PlayerCharacter;
    if (UPlayerComboCounterComponent* Combo = PlayerCharacter->ComboCounterComponent)
    {
        ComboEventHandle = Combo->OnComboEvent.AddUObject(this, &UArenaScoreComponent::HandleComboEvent);
    }
}

void UArenaScoreComponent::ScoreKill(ACharacterBase* Enemy)
{
    const ACharacterAIBase* Killed = Cast<ACharacterAIBase>(Enemy);
    if (!Killed)
    {
        return;
    }
    RunStats.TotalKills += 1;
    const EEnemyRank Rank = Killed->GetEnemyRank();
    switch (Rank)
    {
    case EEnemyRank::General:
        RunStats.GeneralKills += 1;
        break;
    case EEnemyRank::Captain:
        RunStats.CaptainKills += 1;
        break;
    case EEnemyRank::Elite:
        RunStats.EliteKills += 1;
        break;
    case EEnemyRank::Boss:
        RunStats.BossKills += 1;
        break;
    default:
        break;
    }
    // A rank without an entry, or a missing config, is worth 1; negative entries count as 0, so a
    // kill cannot lower the score.
    float Base = 1.0f;
    if (ScoreConfig)
    {
        if (const float* Entry = ScoreConfig->TierBaseScores.Find(Rank))
        {
            Base = FMath::Max(*Entry, 0.0f);
        }
    }
    LastKillBaseScore = RoundHalfUp(Base);
    Chain.Window = ScoreConfig ? ScoreConfig->ChainWindowDuration : 0.0f;
    Chain.RegisterHit();
    Multiplier = ScoreConfig ? ChainMultiplier(Chain.Count - 1, ScoreConfig->MaxChainMultiplier) : 1.0f;
    OnChainProgress.Broadcast(Multiplier, 1.0f);
    // Rounding comes after multiplying: a base of 2.5 at multiplier 3 makes 7.5 and adds 8 points,
    // whereas using the rounded LastKillBaseScore of 3 would add 9.
    Score += RoundHalfUp(double(Base) * double(Multiplier));
    OnScoreChanged.Broadcast(Score, BestScore);
}

void UArenaScoreComponent::HandleComboEvent(EComboEventKind Kind)
{
    if (Kind == EComboEventKind::Break)
    {
        // With no chain running a break is ignored, so OnChainEnded is not raised for it.
        if (Chain.Count > 0)
        {
            EndChain();
        }
        return;
    }
    if (Kind == EComboEventKind::Continue && Chain.RefreshTimer())
    {
        OnChainProgress.Broadcast(Multiplier, 1.0f);
    }
}

void UArenaScoreComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                         FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (Chain.Tick(DeltaTime))
    {
        EndChain();
        return;
    }
    // A window of 0 or less sends no progress, which also avoids dividing by zero.
    if (Chain.Count >= 1 && Chain.Window > 0.0f)
    {
        OnChainProgress.Broadcast(Multiplier, Chain.TimeLeft / Chain.Window);
    }
}

void UArenaScoreComponent::AwardSkillActionBonus(FGameplayTag ActionTag)
{
    if (!ScoreConfig)
    {
        return;
    }
    // The bonus is added without the chain multiplier and does not touch the chain. Unknown tags
    // and bonuses of 0 or less change nothing.
    const float* Entry = ActionTag.IsValid() ? ScoreConfig->SkillActionBonuses.Find(ActionTag) : nullptr;
    const float Bonus = Entry ? *Entry : 0.0f;
    if (Bonus > 0.0f)
    {
        Score += RoundHalfUp(Bonus);
        OnScoreChanged.Broadcast(Score, BestScore);
    }
}

// Changes only RunStats; the BestScore member and the save are left to CommitBestScore.
void UArenaScoreComponent::FinalizeStats()
{
    RunStats.Score = Score;
    RunStats.BestScore = FMath::Max(BestScore, Score);
}

// Returns true only when a new record was also written out. The stored best is read again here,
// and a tie is not a record. If writing fails, BestScore still holds the new score although the
// result is false.
bool UArenaScoreComponent::CommitBestScore()
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    UMainSaveGame* Save = GameInstance ? GameInstance->GetCurrentSaveGameData() : nullptr;
    if (!Save)
    {
        return false;
    }
    const int32 Stored = Save->ArenaSaveData.BestScore;
    BestScore = Stored;
    if (Stored >= Score)
    {
        return false;
    }
    Save->ArenaSaveData.SetBestScore(Score);
    BestScore = Score;
    if (!GameInstance->SaveOnlyCurrentSaveGameData())
    {
        UE_LOG(LogArenaScore, Warning, TEXT("The arena's best score %d could not be written to the save"), Score);
        return false;
    }
    return true;
}

// Unbinds first, so later combo events no longer reach this component once the chain has ended.
void UArenaScoreComponent::StopChain()
{
    UnbindCombo();
    EndChain();
}

void UArenaScoreComponent::EndPlay(EEndPlayReason::Type EndPlayReason)
{
    UnbindCombo();
    Super::EndPlay(EndPlayReason);
}
