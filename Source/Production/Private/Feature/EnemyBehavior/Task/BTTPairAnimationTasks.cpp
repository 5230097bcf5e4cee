/*
 * Three latent tasks that stage an enemy together with another character: a montage pair played by
 * two enemies, a pair animation shared with the player, and a grab cutscene. Each starts its
 * presentation in ExecuteTaskAI and returns InProgress; the first two then finish from delegates,
 * the third by polling in TickTaskAI. Characters and the tree may disappear while a task runs, so
 * they are looked up and checked again in the later calls. The node instance outlives a run, so
 * the event bindings made at the start have to come off when it ends.
 */
#include "Feature/EnemyBehavior/Task/BTTPairAnimationTasks.h"

#include "AIController.h"
#include "Animation/AnimMontage.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "Feature/EnemyBehavior/BlackboardKeyResolve.h"
#include "Data/DataTable.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Feature/EnemyBehavior/Task/BTTPresentationTasks.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

namespace
{
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;

const TCHAR* NameOr(const UObject* Object)
{
    return Object ? *Object->GetName() : TEXT("None");
}

const TCHAR* YesNo(bool bValue)
{
    return bValue ? TEXT("Yes") : TEXT("No");
}
} // namespace

// ==== Sync montage ==========================================================================================

IMPLEMENT_CLASS(UBTTPlaySyncMontage, "/Script/Production")
{
    REFLECT_PROPERTY(Class, MounterActorKey, Edit);
    REFLECT_PROPERTY(Class, SelfMontage, Edit);
    REFLECT_PROPERTY(Class, MounterMontage, Edit);
    REFLECT_PROPERTY(Class, bIsEndOnRecovery, Edit);
    REFLECT_PROPERTY(Class, bIsWaitOnlyOne, Edit);
    REFLECT_PROPERTY(Class, bEnableSyncGetDeflect, Edit);
    REFLECT_PROPERTY(Class, SelfGetDeflectMontage, Edit);
    REFLECT_PROPERTY(Class, MounterGetDeflectMontage, Edit);
    REFLECT_FUNCTION(Class, OnSelfRecovery, {});
    REFLECT_FUNCTION(Class, OnMounterRecovery, {});
    REFLECT_FUNCTION(Class, OnSelfGetDeflected, {});
}

UBTTPlaySyncMontage::UBTTPlaySyncMontage()
{
    // The done flags, both characters and the tree are members, so enemies running the same tree
    // asset must not share one node object.
    bCreateNodeInstance = true;
    bNotifyTick = true;
    bNotifyTaskFinished = true;
    MounterActorKey.AddObjectFilter(ACharacterAIBase::StaticClass());
}

void UBTTPlaySyncMontage::InitializeFromAsset(UBehaviorTree& Asset)
{
    // The base call comes first because it records the tree asset on the node, before the key is
    // dealt with.
    Super::InitializeFromAsset(Asset);
    EnemyBehavior::ResolveNamedKeys(*this, {&MounterActorKey});
}

EBTNodeResult::Type UBTTPlaySyncMontage::ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                                       AAIController* OwnerController, APawn* ControlledPawn)
{
    (void)NodeMemory;
    (void)OwnerController;
    OwnerTreeComponent = &OwnerComp;
    SelfCharacter = Cast<ACharacterAIBase>(ControlledPawn);
    const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
    // A missing blackboard, an unset key, an empty value and an object of another class all end up
    // as null, and the check below then fails the task.
    MounterCharacter = Blackboard && !MounterActorKey.SelectedKeyName.IsNone()
                           ? Cast<ACharacterAIBase>(Blackboard->GetValueAsObject(MounterActorKey.SelectedKeyName))
                           : nullptr;
    if (!SelfCharacter.IsValid() || !MounterCharacter.IsValid())
    {
        return EBTNodeResult::Failed;
    }
    // Cleared before playing, because PlayBothMontages and the montage callbacks write these
    // flags.
    bSelfDone = false;
    bMounterDone = false;
    bGotDeflected = false;
    // A side that may not play (or has no montage) counts as done; the task fails below only when
    // neither side plays.
    PlayBothMontages();
    // If only one side plays, the other is already done. With a self montage and no mounter
    // montage the task therefore waits for self alone, with or without bIsWaitOnlyOne, since
    // CheckFinish is run by the callbacks and not from here.
    if (bSelfDone && bMounterDone)
    {
        return EBTNodeResult::Failed;
    }
    // Reached only once at least one side has started, so a failed start changes no deflect
    // setting on either character.
    if (bEnableSyncGetDeflect)
    {
        ACharacterAIBase* Self = SelfCharacter.Get();
        Self->OnGetDeflectEvent.AddUniqueDynamic(this, &UBTTPlaySyncMontage::OnSelfGetDeflected);
        if (SelfGetDeflectMontage)
        {
            // Stays on for the length of the task; OnTaskFinishedAI switches it off again.
            Self->bGetDeflectAlways = true;
            Self->OnGetDeflectMontageOverrideEvent.Broadcast(SelfGetDeflectMontage);
        }
        if (ACharacterAIBase* Mounter = MounterCharacter.Get(); Mounter && MounterGetDeflectMontage)
        {
            Mounter->OnGetDeflectMontageOverrideEvent.Broadcast(MounterGetDeflectMontage);
        }
    }
    return EBTNodeResult::InProgress;
}

// Starts one side and tells whether it did. False means that nothing was broadcast, bound or
// played for that character, so no callback will come and the caller has to mark the side done
// itself.
bool UBTTPlaySyncMontage::PlaySide(ACharacterAIBase* Character, UAnimMontage* Montage, bool bSelf)
{
    if (!Character || !Montage || !Character->CanPlayExternalMontage())
    {
        return false;
    }
    Character->OnExecuteCommand.Broadcast(NewObject<UCommandPlayExternalMontage>(this));
    // With bIsEndOnRecovery a side is done at its recovery event or at its montage's end,
    // whichever comes first. The end callback is bound in either mode, so a montage that never
    // raises the recovery event still completes its side.
    if (bIsEndOnRecovery)
    {
        if (bSelf)
        {
            Character->OnEventAnimationRecovery.AddUniqueDynamic(this, &UBTTPlaySyncMontage::OnSelfRecovery);
        }
        else
        {
            Character->OnEventAnimationRecovery.AddUniqueDynamic(this, &UBTTPlaySyncMontage::OnMounterRecovery);
        }
    }
    CharacterPlayMontageInfo PlayInfo(Montage, NAME_None, 1.0f, true);
    // The callback's arguments do not say which character the montage belonged to, so each side
    // gets its own handler and its own flag.
    PlayInfo.OnEnded = bSelf ? FOnCharacterMontageEnded::CreateUObject(this, &UBTTPlaySyncMontage::OnSelfMontageEnded)
                             : FOnCharacterMontageEnded::CreateUObject(this, &UBTTPlaySyncMontage::OnMounterMontageEnded);
    Character->PlayMontage(PlayInfo, FVector::ZeroVector);
    return true;
}

void UBTTPlaySyncMontage::PlayBothMontages()
{
    if (!PlaySide(SelfCharacter.Get(), SelfMontage, true))
    {
        bSelfDone = true;
    }
    if (!PlaySide(MounterCharacter.Get(), MounterMontage, false))
    {
        bMounterDone = true;
    }
}

// Finishes the task once enough sides are done. It returns early after a deflect, which finishes
// the task itself, and after OnTaskFinishedAI has cleared OwnerTreeComponent. The second guard
// matters because montage end callbacks are not unbound: with bIsWaitOnlyOne the slower side ends
// when the task is already over.
void UBTTPlaySyncMontage::CheckFinish()
{
    UBehaviorTreeComponent* Tree = OwnerTreeComponent.Get();
    if (bGotDeflected || !Tree)
    {
        return;
    }
    // With self done and the mounter still playing, this finishes at once if bIsWaitOnlyOne is on
    // and otherwise waits for the mounter.
    if ((bIsWaitOnlyOne && (bSelfDone || bMounterDone)) || (bSelfDone && bMounterDone))
    {
        FinishLatentTask(*Tree, EBTNodeResult::Succeeded);
    }
}

// An interrupted montage counts as done just like one played to its end, so cutting a side short
// cannot leave the task waiting for it.
void UBTTPlaySyncMontage::OnSelfMontageEnded(UAnimMontage* Montage, bool bInterrupted)
{
    (void)Montage;
    (void)bInterrupted;
    bSelfDone = true;
    CheckFinish();
}

void UBTTPlaySyncMontage::OnMounterMontageEnded(UAnimMontage* Montage, bool bInterrupted)
{
    (void)Montage;
    (void)bInterrupted;
    bMounterDone = true;
    CheckFinish();
}

void UBTTPlaySyncMontage::OnSelfRecovery()
{
    if (ACharacterAIBase* Self = SelfCharacter.Get())
    {
        // One recovery event is enough for a side, so the handler takes itself off. The montage's
        // end will still set the same flag later, which changes nothing.
        Self->OnEventAnimationRecovery.RemoveDynamic(this, &UBTTPlaySyncMontage::OnSelfRecovery);
    }
    bSelfDone = true;
    CheckFinish();
}

void UBTTPlaySyncMontage::OnMounterRecovery()
{
    if (ACharacterAIBase* Mounter = MounterCharacter.Get())
    {
        Mounter->OnEventAnimationRecovery.RemoveDynamic(this, &UBTTPlaySyncMontage::OnMounterRecovery);
    }
    bMounterDone = true;
    CheckFinish();
}

// Ends the pair as a unit when self is deflected: both montages are stopped, the mounter is told,
// and the task succeeds without waiting for the done flags.
void UBTTPlaySyncMontage::OnSelfGetDeflected()
{
    UBehaviorTreeComponent* Tree = OwnerTreeComponent.Get();
    if (bGotDeflected || !Tree)
    {
        return;
    }
    // Must be set before the montages are stopped. Stopping them can raise their end callbacks,
    // and CheckFinish would then finish the task a second time.
    bGotDeflected = true;
    RemoveBindings();
    ACharacterAIBase* Self = SelfCharacter.Get();
    ACharacterAIBase* Mounter = MounterCharacter.Get();
    if (Self && SelfMontage)
    {
        Self->StopAnimMontage(SelfMontage);
    }
    if (Mounter && MounterMontage)
    {
        Mounter->StopAnimMontage(MounterMontage);
    }
    if (Mounter)
    {
        // Passes the deflect on to the listeners of the mounter's own event. This node's binding
        // is already gone by now, so the broadcast cannot lead back here.
        Mounter->OnGetDeflectEvent.Broadcast();
    }
    FinishLatentTask(*Tree, EBTNodeResult::Succeeded);
}

// Can run twice in one run, first on a deflect and then from OnTaskFinishedAI. Removing a binding
// that was never made or is already gone does nothing, so no caller has to know which ones exist.
void UBTTPlaySyncMontage::RemoveBindings()
{
    if (ACharacterAIBase* Self = SelfCharacter.Get())
    {
        Self->OnGetDeflectEvent.RemoveDynamic(this, &UBTTPlaySyncMontage::OnSelfGetDeflected);
        Self->OnEventAnimationRecovery.RemoveDynamic(this, &UBTTPlaySyncMontage::OnSelfRecovery);
    }
    if (ACharacterAIBase* Mounter = MounterCharacter.Get())
    {
        Mounter->OnEventAnimationRecovery.RemoveDynamic(this, &UBTTPlaySyncMontage::OnMounterRecovery);
    }
}

void UBTTPlaySyncMontage::OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                           AAIController* OwnerController, APawn* ControlledPawn,
                                           EBTNodeResult::Type TaskResult)
{
    RemoveBindings();
    if (bEnableSyncGetDeflect)
    {
        ACharacterAIBase* Self = SelfCharacter.Get();
        ACharacterAIBase* Mounter = MounterCharacter.Get();
        if (Self)
        {
            Self->bGetDeflectAlways = false;
        }
        // After a deflect the montage overrides are left as they were broadcast. On any other
        // ending a null montage is broadcast to both characters in their place.
        if (!bGotDeflected)
        {
            if (Self)
            {
                Self->OnGetDeflectMontageOverrideEvent.Broadcast(nullptr);
            }
            if (Mounter)
            {
                Mounter->OnGetDeflectMontageOverrideEvent.Broadcast(nullptr);
            }
        }
    }
    // From here on a late montage callback finds no tree, and CheckFinish returns without touching
    // a finished task.
    OwnerTreeComponent.Reset();
    Super::OnTaskFinishedAI(OwnerComp, NodeMemory, OwnerController, ControlledPawn, TaskResult);
}

FString UBTTPlaySyncMontage::GetStaticDescription() const
{
    FString Description = FString::Printf(
        TEXT("Mounter Key: %s"),
        MounterActorKey.SelectedKeyName.IsNone() ? TEXT("None") : *MounterActorKey.SelectedKeyName.ToString());
    Description += FString::Printf(TEXT("\nSelf Montage: %s"), NameOr(SelfMontage));
    Description += FString::Printf(TEXT("\nMounter Montage: %s"), NameOr(MounterMontage));
    Description += FString::Printf(TEXT("\nEnd On Recovery: %s"), YesNo(bIsEndOnRecovery));
    Description += FString::Printf(TEXT("\nWait Only One: %s"), YesNo(bIsWaitOnlyOne));
    Description += FString::Printf(TEXT("\nSync Get Deflect: %s"), YesNo(bEnableSyncGetDeflect));
    if (bEnableSyncGetDeflect)
    {
        Description += FString::Printf(TEXT("\nSelf Deflect Montage: %s"), NameOr(SelfGetDeflectMontage));
        Description += FString::Printf(TEXT("\nMounter Deflect Montage: %s"), NameOr(MounterGetDeflectMontage));
    }
    return Description;
}

// ==== External pair animation ===============================================================================

IMPLEMENT_CLASS(UBTTPlayExternalPairAnimation, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Params, Edit);
    REFLECT_PROPERTY(Class, bKillEnemyOnFinish, Edit);
    REFLECT_FUNCTION(Class, OnPairFinished, {"PairTarget"});
}

UBTTPlayExternalPairAnimation::UBTTPlayExternalPairAnimation()
{
    bCreateNodeInstance = true;
    // Nothing has to be polled: the result comes from OnPairFinished, or from an abort.
    bNotifyTick = false;
    bNotifyTaskFinished = true;
    NodeName = TEXT("Play External Pair Animation");
}

EBTNodeResult::Type UBTTPlayExternalPairAnimation::ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp,
                                                                 uint8* NodeMemory, AAIController* OwnerController,
                                                                 APawn* ControlledPawn)
{
    (void)NodeMemory;
    (void)OwnerController;
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    // In Params the roles are seen from the player: SelfMontage is the player's and TargetMontage
    // this enemy's. Both are required.
    if (!Enemy || !Params.SelfMontage || !Params.TargetMontage)
    {
        return EBTNodeResult::Failed;
    }
    auto* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(Enemy, 0));
    UPairAnimationComponent* Pair = Player ? Player->GetPairAnimationComponent() : nullptr;
    // A pair animation already running is not interrupted; the task fails instead. The test comes
    // before the binding below, as the end of that other animation would otherwise be heard here
    // and taken for this task's own.
    if (!Pair || Player->IsPlayingPairAnimation())
    {
        return EBTNodeResult::Failed;
    }
    PlayerCharacter = Player;
    EnemyCharacter = Enemy;
    OwnerTreeComponent = &OwnerComp;
    // The members are stored and the handler bound before the animation starts, so a finish event
    // raised during the call already finds all it needs.
    Pair->OnFinishPairAnimation.AddUniqueDynamic(this, &UBTTPlayExternalPairAnimation::OnPairFinished);
    Player->PlayExternalPairAnimation(Enemy, Params);
    return EBTNodeResult::InProgress;
}

// Reaches the component through PlayerCharacter, so it has to run before that pointer is reset;
// afterwards it would silently remove nothing.
void UBTTPlayExternalPairAnimation::Unbind()
{
    ACharacterPlayerBase* Player = PlayerCharacter.Get();
    if (UPairAnimationComponent* Pair = Player ? Player->GetPairAnimationComponent() : nullptr)
    {
        Pair->OnFinishPairAnimation.RemoveDynamic(this, &UBTTPlayExternalPairAnimation::OnPairFinished);
    }
}

// The event carries the character the animation was played with. This enemy means success; null or
// any other character means the pair did not end with it, and the task fails.
void UBTTPlayExternalPairAnimation::OnPairFinished(ACharacterBase* PairTarget)
{
    ACharacterAIBase* Enemy = EnemyCharacter.Get();
    // The null test is needed because Enemy is null too once the enemy is gone, and two nulls
    // would compare equal and pass for a success.
    if (PairTarget && PairTarget == Enemy)
    {
        if (UBehaviorTreeComponent* Tree = OwnerTreeComponent.Get())
        {
            Unbind();
            FinishLatentTask(*Tree, EBTNodeResult::Succeeded);
        }
        if (bKillEnemyOnFinish && IsValid(Enemy) && !Enemy->IsDead())
        {
            // Both permissions are switched on before the damage is dealt, and the amount is the
            // enemy's current hit points: one with 350 left takes 350. An enemy that is already
            // dead is skipped above.
            Enemy->SetCanDie(true);
            Enemy->SetCanTakeHitPointDamage(true);
            Enemy->AITakeHitPointDamage(Enemy->GetHitPoint(), false);
        }
        return;
    }
    Unbind();
    PlayerCharacter.Reset();
    EnemyCharacter.Reset();
    if (UBehaviorTreeComponent* Tree = OwnerTreeComponent.Get())
    {
        FinishLatentTask(*Tree, EBTNodeResult::Failed);
    }
}

EBTNodeResult::Type UBTTPlayExternalPairAnimation::AbortTaskAI(UBehaviorTreeComponent& OwnerComp,
                                                               uint8* NodeMemory, AAIController* OwnerController,
                                                               APawn* ControlledPawn)
{
    (void)OwnerComp;
    (void)NodeMemory;
    (void)OwnerController;
    (void)ControlledPawn;
    // Comes before the stop, so that a finish event raised by stopping cannot enter OnPairFinished
    // and finish a task that is being aborted. The pointers are cleared last because both steps
    // read them.
    Unbind();
    if (ACharacterPlayerBase* Player = PlayerCharacter.Get())
    {
        Player->StopPairAnimation(true);
    }
    PlayerCharacter.Reset();
    EnemyCharacter.Reset();
    OwnerTreeComponent.Reset();
    return EBTNodeResult::Aborted;
}

FString UBTTPlayExternalPairAnimation::GetStaticDescription() const
{
    FString Description = FString::Printf(TEXT("Play External Pair Animation\nEnemy: %s\nPlayer: %s"),
                                          NameOr(Params.TargetMontage), NameOr(Params.SelfMontage));
    if (bKillEnemyOnFinish)
    {
        Description += TEXT("\nKill Enemy On Finish: true");
    }
    return Description;
}

// ==== Grab cutscene =========================================================================================

IMPLEMENT_CLASS(UBTTPlayGrabCutscene, "/Script/Production")
{
    REFLECT_PROPERTY(Class, GrabCutScene, Edit);
    REFLECT_PROPERTY(Class, GrabCutsceneDead, Edit);
    REFLECT_PROPERTY(Class, DeadHealthThreshold, Edit);
    REFLECT_PROPERTY(Class, CutsceneContext, Edit);
}

UBTTPlayGrabCutscene::UBTTPlayGrabCutscene()
{
    bCreateNodeInstance = true;
    bNotifyTick = true;
    bNotifyTaskFinished = true;
}

EBTNodeResult::Type UBTTPlayGrabCutscene::ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                                        AAIController* OwnerController, APawn* ControlledPawn)
{
    (void)OwnerComp;
    (void)NodeMemory;
    auto* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(OwnerController, 0));
    if (!Player)
    {
        bPlayedDeadVersion = false;
        return EBTNodeResult::Failed;
    }
    // The threshold is inclusive: at 50, a player with 50 hit points gets the dead version and one
    // with 50.5 the normal one. The choice is stored because TickTaskAI needs it at the end, when
    // the player's health may have changed.
    bPlayedDeadVersion = Player->GetHitPoint() <= DeadHealthThreshold;
    UDataTable* Table = UBTTPlayCutscene::ResolveCutsceneTable(bPlayedDeadVersion ? GrabCutsceneDead : GrabCutScene);
    if (!Table)
    {
        return EBTNodeResult::Failed;
    }
    UCutSceneManager* Manager = UBTTPlayCutscene::KeepCutsceneManager(CutsceneManager, OwnerController);
    if (!Manager)
    {
        return EBTNodeResult::Failed;
    }
    const EBTNodeResult::Type Result =
        UBTTPlayCutscene::StartRoomCutscene(*Manager, *Table, CutsceneContext, ControlledPawn, this);
    // Announced only for a cutscene that is really under way; with any other result the player's
    // listeners hear nothing of a grab.
    if (Result == EBTNodeResult::InProgress)
    {
        Player->OnGetGrabAttack.Broadcast();
    }
    return Result;
}

void UBTTPlayGrabCutscene::TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn, float DeltaSeconds)
{
    (void)NodeMemory;
    (void)ControlledPawn;
    (void)DeltaSeconds;
    const UBTTPlayCutscene::ECutsceneProgress Progress = UBTTPlayCutscene::PollCutscene(CutsceneManager);
    // Losing the manager is a failure of its own, since the end of the cutscene can then no longer
    // be observed.
    if (Progress == UBTTPlayCutscene::ECutsceneProgress::ManagerGone)
    {
        FinishLatentTask(OwnerComp, EBTNodeResult::Failed);
        return;
    }
    if (Progress == UBTTPlayCutscene::ECutsceneProgress::Playing)
    {
        return;
    }
    // Carries out the death once the dead version is over. A player with an active revive, or one
    // already dead in combat, is left alone, so OnDeadInCombat is not called a second time.
    if (bPlayedDeadVersion)
    {
        auto* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(OwnerController, 0));
        if (Player && !Player->IsReviveActive() && !Player->bIsDeadInCombat)
        {
            Player->SetHitPoint(0.0f);
            Player->OnDeadInCombat();
        }
    }
    // Succeeds whichever version was played, and also when the player is gone or was spared above.
    FinishLatentTask(OwnerComp, EBTNodeResult::Succeeded);
}

FString UBTTPlayGrabCutscene::GetStaticDescription() const
{
    return FString::Printf(TEXT("Play Grab Cutscene\nDead Health Threshold: %.1f"), DeadHealthThreshold);
}
