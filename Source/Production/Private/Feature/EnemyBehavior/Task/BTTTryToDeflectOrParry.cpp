/*
 * Puts an enemy into a deflect or parry stance, waits for hits, and answers the first one that
 * resolves as deflected or parried with a reaction. Normally the stance is entered by a command;
 * with bDeferToCurrentAnimation it instead opens a deflect window over the animation already
 * playing. Damage, state and montage events then drive the task, with bReacted recording whether a
 * reaction took place. A run that would succeed without a reaction fails instead. OnTaskFinishedAI
 * undoes the bindings, window and guard, and writes bLoopReaction to the blackboard for the tree
 * to read.
 */
#include "Feature/EnemyBehavior/Task/BTTTryToDeflectOrParry.h"

#include "Animation/AnimMontage.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "Engine/HitResult.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/FSM/FSMAIDeflectParryStates.h"
#include "Feature/EnemyAI/Command/CommandDeflectParry.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogTryToDeflectOrParry, Log, All);

IMPLEMENT_ENUM(EDeflectParryActionType, "/Script/Production")
{
    Enum.Value(EDeflectParryActionType::Deflect, "Deflect");
    Enum.Value(EDeflectParryActionType::Parry, "Parry");
    Enum.Value(EDeflectParryActionType::UseTaskDefault, "UseTaskDefault");
}

IMPLEMENT_STRUCT(CustomReactionMontageData, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, HitTags, Edit);
    REFLECT_PROPERTY(Struct, CustomReactionMontage, Edit);
    REFLECT_PROPERTY(Struct, CustomActionType, Edit);
    REFLECT_PROPERTY(Struct, bLoop, Edit);
    REFLECT_PROPERTY(Struct, SpecialMontageDamageData, Edit);
}

IMPLEMENT_CLASS(UBTTTryToDeflectOrParry, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, DefaultActionType, Edit);
    REFLECT_PROPERTY(Class, bUseParryWindow, Edit);
    REFLECT_PROPERTY(Class, bDoParryTimeDilation, Edit);
    REFLECT_PROPERTY(Class, LoopTaskBlackboardKey, Edit);
    REFLECT_PROPERTY(Class, EffectiveHitTags, Edit);
    REFLECT_PROPERTY(Class, DefaultSpecialMontageDamageData, Edit);
    REFLECT_PROPERTY(Class, CustomGuardUpMontage, Edit);
    REFLECT_PROPERTY(Class, bGuardingUp, Edit);
    REFLECT_PROPERTY(Class, CustomReactionMontageDataArray, Edit);
    // AddUniqueDynamic binds handlers by function name, so OnTakeDamage and OnStateTypeChanged
    // must be registered here under exactly those names.
    REFLECT_FUNCTION(Class, OnTakeDamage, {"HitResult", "DamageProperty", "DamageResult"});
    REFLECT_FUNCTION(Class, OnStateTypeChanged, {"StateType"});
    REFLECT_FUNCTION(Class, OnCustomGuardUpMontageEnded, {"Montage", "bInterrupted"});
    REFLECT_FUNCTION(Class, OnDeflectOrParryEnded, {"Montage", "bInterrupted"});
}

UBTTTryToDeflectOrParry::UBTTTryToDeflectOrParry()
{
    bCustomDefendFlagWhilePlaying = true;
    DefendFlagWhilePlaying = ECharacterDefendFlag::SuperArmor;
    LoopTaskBlackboardKey.SelectedKeyName = FName(TEXT("LoopTaskBlackboardKey"));
    LoopTaskBlackboardKey.AddBoolFilter();
}

FString UBTTTryToDeflectOrParry::GetStaticDescription() const
{
    FString Description = FString::Printf(
        TEXT("Try to %s"), DefaultActionType == EDeflectParryActionType::Deflect ? TEXT("Deflect") : TEXT("Parry"));
    if (bDeferToCurrentAnimation)
    {
        Description += TEXT("\nDeferred: rides the current animation");
    }
    return Description;
}

// Called at the start of a run to clear a loop request left by the last one, and at the end to
// publish the chosen reaction's bLoop. A key named None turns it off.
void UBTTTryToDeflectOrParry::WriteLoop(UBehaviorTreeComponent& OwnerComp) const
{
    UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
    if (Blackboard && !LoopTaskBlackboardKey.SelectedKeyName.IsNone())
    {
        Blackboard->SetValueAsBool(LoopTaskBlackboardKey.SelectedKeyName, bLoopReaction);
    }
}

EBTNodeResult::Type UBTTTryToDeflectOrParry::ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                                           AAIController* OwnerController, APawn* ControlledPawn)
{
    OwnerComponent = &OwnerComp;
    // Reset before the base call, since clearing these afterwards would wipe a window or reaction
    // recorded while it runs.
    bLoopReaction = false;
    bReacted = false;
    bDeflectWindowOpened = false;
    const EBTNodeResult::Type Result = Super::ExecuteTaskAI(OwnerComp, NodeMemory, OwnerController, ControlledPawn);
    if (Result != EBTNodeResult::InProgress)
    {
        return Result;
    }
    WriteLoop(OwnerComp);
    return EBTNodeResult::InProgress;
}

void UBTTTryToDeflectOrParry::StartMontage(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*)
{
    ACharacterAIBase* Enemy = GetOwnerCharacter();
    if (!Enemy)
    {
        return;
    }
    Enemy->OnAIStateTypeChangedEvent.AddUniqueDynamic(this, &UBTTTryToDeflectOrParry::OnStateTypeChanged);
    StartStance();
}

// Splits the hit tags into those to deflect and those to parry, moving an entry's tags out of the
// opposite set. With Deflect as default, EffectiveHitTags {A, B} and a Parry entry {B}, the sets
// start as {A, B} and {} and end as {A} and {B}. Entries are applied in order, so a later one
// overrides an earlier one.
void UBTTTryToDeflectOrParry::BuildTagSets(FGameplayTagContainer& OutDeflect, FGameplayTagContainer& OutParry) const
{
    OutDeflect.Reset();
    OutParry.Reset();
    if (DefaultActionType == EDeflectParryActionType::Deflect)
    {
        OutDeflect.AppendTags(EffectiveHitTags);
    }
    else if (DefaultActionType == EDeflectParryActionType::Parry)
    {
        OutParry.AppendTags(EffectiveHitTags);
    }
    for (const CustomReactionMontageData& Entry : CustomReactionMontageDataArray)
    {
        // An entry without a montage is ignored here and in ChooseReaction alike, so its tags stay
        // in whichever set they already were.
        if (!Entry.CustomReactionMontage)
        {
            continue;
        }
        if (Entry.CustomActionType == EDeflectParryActionType::Deflect)
        {
            OutDeflect.AppendTags(Entry.HitTags);
            OutParry.RemoveTags(Entry.HitTags);
        }
        else if (Entry.CustomActionType == EDeflectParryActionType::Parry)
        {
            OutParry.AppendTags(Entry.HitTags);
            OutDeflect.RemoveTags(Entry.HitTags);
        }
    }
}

void UBTTTryToDeflectOrParry::StartStance()
{
    ACharacterAIBase* Enemy = GetOwnerCharacter();
    if (!Enemy)
    {
        return;
    }
    FGameplayTagContainer DeflectSet;
    FGameplayTagContainer ParrySet;
    BuildTagSets(DeflectSet, ParrySet);
    if (bDeferToCurrentAnimation)
    {
        Enemy->OpenDeflectWindow(DeflectSet, ParrySet);
        bDeflectWindowOpened = true;
        Enemy->OnEventCharacterTakeDamage.AddUniqueDynamic(this, &UBTTTryToDeflectOrParry::OnTakeDamage);
        return;
    }
    UCommandBase* Command = nullptr;
    if (DefaultActionType == EDeflectParryActionType::Deflect)
    {
        UCommandDeflect* Deflect = NewObject<UCommandDeflect>(this);
        Deflect->DeflectHitTags = DeflectSet;
        Deflect->ParryHitTags = ParrySet;
        Command = Deflect;
    }
    else if (DefaultActionType == EDeflectParryActionType::Parry)
    {
        UCommandParry* Parry = NewObject<UCommandParry>(this);
        Parry->DeflectHitTags = DeflectSet;
        Parry->ParryHitTags = ParrySet;
        Parry->bUseParryWindow = bUseParryWindow;
        Parry->bDoParryTimeDilation = bDoParryTimeDilation;
        Command = Parry;
    }
    else
    {
        // Logged once per node object, because a looping tree would otherwise repeat it on each
        // run. The return comes before the damage binding, so no hit can trigger a reaction.
        if (!bUseTaskDefaultLogged)
        {
            bUseTaskDefaultLogged = true;
            UE_LOG(LogTryToDeflectOrParry, Error,
                   TEXT("%s: DefaultActionType UseTaskDefault is no stance: the task sends no command and fails"),
                   *GetNodeName());
        }
        return;
    }
    Enemy->OnExecuteCommand.Broadcast(Command);
    Enemy->OnEventCharacterTakeDamage.AddUniqueDynamic(this, &UBTTTryToDeflectOrParry::OnTakeDamage);
    if (bGuardingUp)
    {
        Enemy->GuardUp();
    }
    if (CustomGuardUpMontage)
    {
        CharacterPlayMontageInfo PlayInfo(CustomGuardUpMontage, NAME_None, 1.0f, true);
        PlayInfo.OnEnded.BindUObject(this, &UBTTTryToDeflectOrParry::OnCustomGuardUpMontageEnded);
        Enemy->PlayMontage(PlayInfo, FVector::ZeroVector);
    }
}

// Picks the first entry whose tags the hit matches, so specific entries belong ahead of general
// ones. A hit tag also matches its parents: a hit tagged Hit.Heavy.Fire fits an entry with
// Hit.Heavy, but not the other way round. When none fits, the task's default fields are packed
// into an entry of the same shape.
CustomReactionMontageData UBTTTryToDeflectOrParry::ChooseReaction(const FGameplayTagContainer& HitTags)
{
    for (const CustomReactionMontageData& Entry : CustomReactionMontageDataArray)
    {
        if (Entry.CustomReactionMontage && HitTags.HasAny(Entry.HitTags))
        {
            return Entry;
        }
    }
    CustomReactionMontageData Default;
    Default.HitTags = EffectiveHitTags;
    Default.CustomReactionMontage = SelectMontage(true);
    Default.CustomActionType = DefaultActionType;
    Default.bLoop = false;
    Default.SpecialMontageDamageData = DefaultSpecialMontageDamageData;
    return Default;
}

// Reacts to one deflected or parried hit per run. Blocked hits only play a block montage and leave
// bReacted unset, so several may come before the reaction; other outcomes are ignored.
void UBTTTryToDeflectOrParry::OnTakeDamage(const FHitResult&, const DamageProperty& Prop, const DamageResult& Result)
{
    ACharacterAIBase* Enemy = GetOwnerCharacter();
    if (!OwnerComponent.IsValid() || bReacted || !Enemy)
    {
        return;
    }
    if (Result.Resolve == EDamageResolve::Blocked)
    {
        if (bDeferToCurrentAnimation)
        {
            // The task rides the current montage here, so tracking is dropped before the block
            // montage replaces it and then moved onto the new one. With nothing to track, the task
            // asks to finish.
            StopTrackingPreviousMontage();
            Enemy->PlayBlockMontage(Prop, FOnCharacterMontageEnded());
            if (!TrackActiveMontageAsPrevious())
            {
                RequestFinish();
            }
        }
        else
        {
            Enemy->PlayBlockMontage(Prop, FOnCharacterMontageEnded());
        }
        return;
    }
    if (Result.Resolve != EDamageResolve::Deflected && Result.Resolve != EDamageResolve::Parried)
    {
        return;
    }
    const CustomReactionMontageData Reaction = ChooseReaction(Prop.HitTags);
    bLoopReaction = Reaction.bLoop;
    // Set before the montage plays: the reaction can interrupt the guard-up montage, whose end
    // handler would otherwise finish the task.
    bReacted = true;
    if (UAnimMontage* Montage = Reaction.CustomReactionMontage)
    {
        StopTrackingPreviousMontage();
        PlayAndRecordMontage(
            Montage, NAME_None, true,
            FOnCharacterMontageEnded::CreateUObject(this, &UBTTTryToDeflectOrParry::OnDeflectOrParryEnded));
        if (bGuardingUp && !bDeferToCurrentAnimation)
        {
            Enemy->GuardDown();
        }
        if (bCustomDefendFlagWhilePlaying)
        {
            Enemy->SetTemporaryDefendFlag(DefendFlagWhilePlaying, 0.0f, 0.0f, FGameplayTagContainer());
        }
    }
    else
    {
        // The code below still runs, so a parried player gets the response even without a montage.
        RequestFinish();
    }
    DamageProperty Copy = Prop;
    Copy.SpecialMontageDamageData = Reaction.SpecialMontageDamageData;
    // Both must agree: a hit that resolved as Parried while the chosen entry says Deflect gives
    // the player no parry response.
    if (Reaction.CustomActionType == EDeflectParryActionType::Parry && Result.Resolve == EDamageResolve::Parried)
    {
        if (ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(Copy.DamageOwner.Get()))
        {
            Player->PerformGetDeflectedOrGetParried(Copy, Result, bDoParryTimeDilation);
        }
    }
}

// Leaving the Deflect or Parry state means the stance is over. In deferred mode this task sends no
// command to enter either state, so state changes say nothing about its progress.
void UBTTTryToDeflectOrParry::OnStateTypeChanged(EFSMAIStateType StateType)
{
    if (!bDeferToCurrentAnimation && StateType != EFSMAIStateType::Deflect && StateType != EFSMAIStateType::Parry)
    {
        RequestFinish();
    }
}

// Without a reaction the stance ends with its guard-up montage; after one, OnDeflectOrParryEnded
// decides.
void UBTTTryToDeflectOrParry::OnCustomGuardUpMontageEnded(UAnimMontage*, bool)
{
    if (!bReacted)
    {
        RequestFinish();
    }
}

void UBTTTryToDeflectOrParry::OnDeflectOrParryEnded(UAnimMontage*, bool)
{
    RequestFinish();
}

// A stance that ends normally but drew no reaction is a failure for the tree, so Succeeded with
// bReacted unset becomes Failed. Aborted and Failed pass unchanged.
EBTNodeResult::Type UBTTTryToDeflectOrParry::ResolveFinishResult(EBTNodeResult::Type Result) const
{
    return Result == EBTNodeResult::Succeeded && !bReacted ? EBTNodeResult::Failed : Result;
}

bool UBTTTryToDeflectOrParry::IsInMontageState() const
{
    const ACharacterAIBase* Enemy = GetOwnerCharacter();
    if (!Enemy)
    {
        return false;
    }
    switch (DefaultActionType)
    {
    case EDeflectParryActionType::Deflect:
        return Enemy->IsCurrentStateOfClass(UFSMAIDeflectState::StaticClass());
    case EDeflectParryActionType::Parry:
        return Enemy->IsCurrentStateOfClass(UFSMAIParryState::StaticClass());
    // UseTaskDefault sends no command and has no state to be in.
    default:
        return false;
    }
}

void UBTTTryToDeflectOrParry::OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                               AAIController* OwnerController, APawn* ControlledPawn,
                                               EBTNodeResult::Type TaskResult)
{
    if (UBehaviorTreeComponent* Component = OwnerComponent.Get())
    {
        WriteLoop(*Component);
    }
    if (ACharacterAIBase* Enemy = GetOwnerCharacter())
    {
        Enemy->OnEventCharacterTakeDamage.RemoveDynamic(this, &UBTTTryToDeflectOrParry::OnTakeDamage);
        Enemy->OnAIStateTypeChangedEvent.RemoveDynamic(this, &UBTTTryToDeflectOrParry::OnStateTypeChanged);
        // The bindings go in any case, but window, guard and montage are undone only if the run
        // got as far as starting.
        if (bStarted)
        {
            if (bDeflectWindowOpened)
            {
                Enemy->CloseDeflectWindow();
            }
            if (bGuardingUp && !bDeferToCurrentAnimation)
            {
                Enemy->GuardDown();
            }
            // In deferred mode StartStance returns before it plays the guard-up montage, so there
            // is nothing of its own to stop.
            if (bStopAnimationOnExit && !bDeferToCurrentAnimation && CustomGuardUpMontage)
            {
                Enemy->StopAnimMontage(CustomGuardUpMontage);
            }
        }
    }
    bReacted = false;
    Super::OnTaskFinishedAI(OwnerComp, NodeMemory, OwnerController, ControlledPawn, TaskResult);
}
