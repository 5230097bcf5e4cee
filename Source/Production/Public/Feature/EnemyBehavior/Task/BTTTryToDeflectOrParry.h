// UBTTTryToDeflectOrParry: holds an enemy in a deflecting or parrying stance for the length of the
// task and answers the first hit it catches with a reaction montage. Instead of playing a montage
// it sends the enemy's reaction machine a deflect or parry command carrying two tag sets (which
// hits to deflect, which to parry); the enemy's deflect and parry states resolve each hit by them.
// In the deferred mode (bDeferToCurrentAnimation) it opens the enemy's deflect window on top of
// the animation already playing instead.
//
// Rules a caller must know:
// - The stance's own set is EffectiveHitTags; a custom entry with a montage moves its HitTags to
//   the set of its action type (Deflect or Parry; UseTaskDefault leaves both sets alone).
// - A Blocked hit does not end the stance (in the deferred mode the block montage becomes the
//   ridden animation); the first Deflected or Parried hit plays the reaction of the first entry
//   whose tags match the hit's (parents included), else the base's montage selection; later hits
//   are ignored. A Parry entry's Parried hit also makes the player play its being-parried reaction.
// - Success only after a catch: a Succeeded end without one becomes Failed.
// - Outside the deferred mode a state change away from Deflect or Parry ends the task, and the
//   stance must be confirmed (the enemy in its deflect or parry state) or the task fails.
// - UseTaskDefault as the stance sends nothing, so outside the deferred mode the task fails at the
//   state confirmation; it is logged once per task as a content error.
// - LoopTaskBlackboardKey is false at the start of each run and holds the reaction's bLoop at
//   the end.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyBehavior/Task/BTTPlayExternalMontageBase.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "GameplayTagContainer.h"
#include "UObject/WeakObjectPtr.h"

struct DamageProperty;
struct FHitResult;

enum class EDeflectParryActionType : uint8
{
    Deflect = 0,
    Parry = 1,
    UseTaskDefault = 2,
};
DECLARE_ENUM(EDeflectParryActionType)

struct PRODUCTION_API CustomReactionMontageData
{
    DECLARE_STRUCT(CustomReactionMontageData)
    FGameplayTagContainer HitTags;
    // Entries without a montage are ignored everywhere.
    UAnimMontage* CustomReactionMontage = nullptr;
    EDeflectParryActionType CustomActionType = EDeflectParryActionType::UseTaskDefault;
    bool bLoop = false;
    ::SpecialMontageDamageData SpecialMontageDamageData;
};

class PRODUCTION_API UBTTTryToDeflectOrParry : public UBTTPlayExternalMontageBase
{
    DECLARE_CLASS(UBTTTryToDeflectOrParry, UBTTPlayExternalMontageBase)
public:
    UBTTTryToDeflectOrParry();

    EDeflectParryActionType DefaultActionType = EDeflectParryActionType::Deflect;
    bool bUseParryWindow = false;
    bool bDoParryTimeDilation = false;
    // Bool keys only.
    FBlackboardKeySelector LoopTaskBlackboardKey;
    FGameplayTagContainer EffectiveHitTags;
    ::SpecialMontageDamageData DefaultSpecialMontageDamageData;
    UAnimMontage* CustomGuardUpMontage = nullptr;
    bool bGuardingUp = true;
    TArray<CustomReactionMontageData> CustomReactionMontageDataArray;

    FString GetStaticDescription() const override;

    // The two sets the stance sends: the default set by DefaultActionType, then every custom entry
    // with a montage moving its tags to its own action's set.
    void BuildTagSets(FGameplayTagContainer& OutDeflect, FGameplayTagContainer& OutParry) const;
    // The reaction for a hit of these tags (commits the base's selection for the default one).
    CustomReactionMontageData ChooseReaction(const FGameplayTagContainer& HitTags);

    bool HasReacted() const { return bReacted; }
    bool IsReactionLooping() const { return bLoopReaction; }

    void OnTakeDamage(const FHitResult& HitResult, const DamageProperty& Prop, const DamageResult& Result);
    void OnStateTypeChanged(EFSMAIStateType StateType);
    void OnCustomGuardUpMontageEnded(UAnimMontage* Montage, bool bInterrupted);
    void OnDeflectOrParryEnded(UAnimMontage* Montage, bool bInterrupted);

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          AAIController* OwnerController, APawn* ControlledPawn,
                          EBTNodeResult::Type TaskResult) override;
    void StartMontage(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController* OwnerController,
                      APawn* ControlledPawn) override;
    EBTNodeResult::Type ResolveFinishResult(EBTNodeResult::Type Result) const override;
    bool IsInMontageState() const override;
    bool ShouldConfirmMontageState() const override { return !bDeferToCurrentAnimation; }
    bool IsEndSuppressed() const override { return bDeferToCurrentAnimation && !bReacted; }

private:
    void StartStance();
    void WriteLoop(UBehaviorTreeComponent& OwnerComp) const;

    TWeakObjectPtr<UBehaviorTreeComponent> OwnerComponent;
    bool bLoopReaction = false;
    bool bReacted = false;
    bool bDeflectWindowOpened = false;
    bool bUseTaskDefaultLogged = false;
};
