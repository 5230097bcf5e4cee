// Tasks that play animations involving a second character: two enemies playing their montages at
// the same moment (a rider and its mount), the player playing a paired animation with the enemy
// (a grab), and the enemy's grab shown as a cutscene.
//
// Rules a caller must know:
// - Sync montage: a side plays only when its montage is set and it may play an external montage,
//   else it counts as done; the task fails when neither side plays and ends when one (or both, by
//   bIsWaitOnlyOne) is done, at its end or at its recovery (bIsEndOnRecovery). With sync
//   get-deflect, a deflect of self stops both montages, tells the mounter it was deflected and
//   succeeds; the get-deflect montage overrides are cleared only when the task ends without one.
//   An abort stops no montage.
// - Pair animation: the player's pair component must be free; another character's pair ending
//   first fails the task; with bKillEnemyOnFinish the enemy dies when its pair ends, even one
//   flagged not to die. An abort stops the player's pair.
// - Grab cutscene: the dead version plays when the player's hit points are at or below the
//   threshold, and the player dies in combat after it ends (not while reviving, not when already
//   dead in combat); the room's other members pause while it plays; a refused cutscene succeeds.
#pragma once

#include "BehaviorTree/BehaviorTreeTypes.h"
#include "CoreMinimal.h"
#include "Feature/Character/Component/PairAnimationComponent.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"
#include "Feature/Narrative/Cutscene/CutsceneContext.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;
class ACharacterBase;
class ACharacterPlayerBase;
class UAnimMontage;
class UCutSceneManager;
class UDataTable;

class PRODUCTION_API UBTTPlaySyncMontage : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTPlaySyncMontage, UBTTaskNodeBase)
public:
    UBTTPlaySyncMontage();

    FBlackboardKeySelector MounterActorKey;
    UAnimMontage* SelfMontage = nullptr;
    UAnimMontage* MounterMontage = nullptr;
    bool bIsEndOnRecovery = false;
    bool bIsWaitOnlyOne = true;
    bool bEnableSyncGetDeflect = false;
    UAnimMontage* SelfGetDeflectMontage = nullptr;
    UAnimMontage* MounterGetDeflectMontage = nullptr;

    bool IsSelfDone() const { return bSelfDone; }
    bool IsMounterDone() const { return bMounterDone; }
    bool GotDeflected() const { return bGotDeflected; }

    void OnSelfRecovery();
    void OnMounterRecovery();
    void OnSelfGetDeflected();

    void InitializeFromAsset(UBehaviorTree& Asset) override;
    FString GetStaticDescription() const override;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController* OwnerController,
                          APawn* ControlledPawn, EBTNodeResult::Type TaskResult) override;

private:
    void PlayBothMontages();
    // Plays one side; false when it cannot (the side then counts as done).
    bool PlaySide(ACharacterAIBase* Character, UAnimMontage* Montage, bool bSelf);
    void OnSelfMontageEnded(UAnimMontage* Montage, bool bInterrupted);
    void OnMounterMontageEnded(UAnimMontage* Montage, bool bInterrupted);
    void CheckFinish();
    void RemoveBindings();

    TWeakObjectPtr<ACharacterAIBase> SelfCharacter;
    TWeakObjectPtr<ACharacterAIBase> MounterCharacter;
    TWeakObjectPtr<UBehaviorTreeComponent> OwnerTreeComponent;
    bool bSelfDone = false;
    bool bMounterDone = false;
    bool bGotDeflected = false;
};

class PRODUCTION_API UBTTPlayExternalPairAnimation : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTPlayExternalPairAnimation, UBTTaskNodeBase)
public:
    UBTTPlayExternalPairAnimation();

    PairAnimParams Params;
    bool bKillEnemyOnFinish = false;

    void OnPairFinished(ACharacterBase* PairTarget);

    FString GetStaticDescription() const override;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
    EBTNodeResult::Type AbortTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                    AAIController* OwnerController, APawn* ControlledPawn) override;

private:
    void Unbind();

    TWeakObjectPtr<ACharacterPlayerBase> PlayerCharacter;
    TWeakObjectPtr<ACharacterAIBase> EnemyCharacter;
    TWeakObjectPtr<UBehaviorTreeComponent> OwnerTreeComponent;
};

class PRODUCTION_API UBTTPlayGrabCutscene : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTPlayGrabCutscene, UBTTaskNodeBase)
public:
    UBTTPlayGrabCutscene();

    TSoftObjectPtr<UDataTable> GrabCutScene;
    TSoftObjectPtr<UDataTable> GrabCutsceneDead;
    float DeadHealthThreshold = 0.0f;
    ::CutsceneContext CutsceneContext;

    bool PlayedDeadVersion() const { return bPlayedDeadVersion; }

    FString GetStaticDescription() const override;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
    void TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController* OwnerController,
                    APawn* ControlledPawn, float DeltaSeconds) override;

private:
    TWeakObjectPtr<UCutSceneManager> CutsceneManager;
    bool bPlayedDeadVersion = false;
};
