// UArenaScoreComponent: the endless arena's score. Each enemy the spawn director reports dead is
// worth its rank's base score times the kill-chain multiplier (the n-th kill of a chain scores
// x min(n, MaxChainMultiplier)); the chain lives ChainWindowDuration seconds after each kill and is
// refreshed by the player's landed hits, deflects, parries and perfect dodges, and broken at once
// when the player takes a clean hit or a guard break. Skill actions add flat bonuses. The best
// score lives in the current main save.
//
// Rules a caller must know:
// - Scores are rounded to the nearest integer, halves up.
// - Without a config every kill is worth 1 and the multiplier stays 1.
// - CommitBestScore writes the save only when the score beats the stored best.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Feature/Arena/EndlessScoreConfig.h"
#include "Feature/Combat/ComboCounterState.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
class ACharacterPlayerBase;
enum class EComboEventKind : uint8;

DECLARE_MULTICAST_DELEGATE_TwoParams(FOnArenaScoreChanged, int32 /*Score*/, int32 /*BestScore*/);
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnArenaChainProgress, float /*Multiplier*/, float /*Fraction*/);
DECLARE_MULTICAST_DELEGATE(FOnArenaChainEnded);

class PRODUCTION_API UArenaScoreComponent : public UActorComponent
{
    DECLARE_CLASS(UArenaScoreComponent, UActorComponent)
public:
    UArenaScoreComponent();
    explicit UArenaScoreComponent(const FObjectInitializer& ObjectInitializer);

    UEndlessScoreConfig* ScoreConfig = nullptr;

    FOnArenaScoreChanged OnScoreChanged;
    FOnArenaChainProgress OnChainProgress;
    FOnArenaChainEnded OnChainEnded;

    int32 Score = 0;
    int32 BestScore = 0;
    EndlessRunStats RunStats;
    FComboCounterState Chain;
    float Multiplier = 1.0f;
    int32 LastKillBaseScore = 0;
    TWeakObjectPtr<ACharacterPlayerBase> ComboPlayer;
    FDelegateHandle ComboEventHandle;

    // A new run: everything to 0, the chain broken, the best score read from the save; the
    // player's combo events refresh and break the chain from now on (none for a non-player).
    void ResetForRun(ACharacterBase* Player);
    // Scores an enemy's kill (nothing for anything else).
    void ScoreKill(ACharacterBase* Enemy);
    void AwardSkillActionBonus(FGameplayTag ActionTag);
    // The run's result: the score and the best score it reaches.
    void FinalizeStats();
    // Stores the score as the best one when it beats the save's; whether it was written.
    bool CommitBestScore();
    // The run ends: no more combo events, the chain broken.
    void StopChain();
    // The player's combo counter reported a hit (Continue) or a break.
    void HandleComboEvent(EComboEventKind Kind);

    // The n-th kill's multiplier for a chain of Index + 1 kills.
    static float ChainMultiplier(int32 Index, int32 MaxChainMultiplier);

    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
    void EndPlay(EEndPlayReason::Type EndPlayReason) override;

private:
    void EndChain();
    void UnbindCombo();
};
