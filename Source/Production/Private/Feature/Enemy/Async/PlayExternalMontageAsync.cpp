/*
 * Two asynchronous actions that play a montage on a character and report how it went through
 * delegates. In both, a static factory stores the arguments and registers the action with the game
 * instance, and nothing plays until Activate runs. The external montage asks the enemy's active
 * state for permission, announces a command, then plays through the montage component and reports
 * recovery, completion or interruption. The forced montage goes through the character's own
 * ForcePlayAnimMontage and reports completion. Each action removes its handlers from the character
 * when it finishes, because the character's events outlive it.
 */
#include "Feature/Enemy/Async/PlayExternalMontageAsync.h"

#include "Animation/AnimMontage.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/Component/CharacterPlayMontageComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/FSM/FSMAIStateNodeBase.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Feature/StateMachine/FSMStateMachineBase.h"
#include "Instance/SMStateInstance_Base.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayExternalMontageAsync, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnRecovery, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnCompleted, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnInterrupted, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, CharacterAI, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, AnimMontage, CPF_BlueprintVisible);
    REFLECT_STATIC_FUNCTION(Class, PlayExternalMontageAsync, {"CharacterAI", "AnimMontage", "SectionName"},
                            FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnAnimationRecovery, {});
    REFLECT_FUNCTION(Class, OnMontageEnded, {"InAnimMontage", "bInterrupted"});
}

IMPLEMENT_CLASS(UForcePlayAnimMontageAsync, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnCompleted, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, Character, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Params, CPF_BlueprintVisible);
    REFLECT_STATIC_FUNCTION(Class, ForcePlayAnimMontageAsync, {"Character", "Params"},
                            FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnForcePlayAnimMontageCompleted, {});
}

// ---- External montage -----------------------------------------------------------------------------------

UPlayExternalMontageAsync* UPlayExternalMontageAsync::PlayExternalMontageAsync(ACharacterAIBase* CharacterAI,
                                                                               UAnimMontage* AnimMontage,
                                                                               FName SectionName)
{
    // A null character gives no action at all, while a null montage is accepted here and reported
    // through OnInterrupted in Activate.
    if (!CharacterAI)
    {
        return nullptr;
    }
    UPlayExternalMontageAsync* Action = NewObject<UPlayExternalMontageAsync>(CharacterAI);
    Action->CharacterAI = CharacterAI;
    Action->AnimMontage = AnimMontage;
    Action->SectionName = SectionName;
    Action->RegisterWithGameInstance(CharacterAI);
    return Action;
}

void UPlayExternalMontageAsync::Activate()
{
    if (!CharacterAI || !AnimMontage)
    {
        Interrupt();
        return;
    }
    const UFSMStateMachineBase* Machine = CharacterAI->GetStateMachineBase();
    const UFSMAIStateNodeBase* State =
        Machine ? Cast<UFSMAIStateNodeBase>(Machine->GetSingleActiveStateInstance(true)) : nullptr;
    // The state is asked with the command class's default object, so no command is created for a
    // request that may be refused. With no state machine, or an active state of another class, the
    // montage is allowed.
    if (State &&
        !State->CanAcceptCommand(
            UCommandPlayExternalMontage::StaticClass()->GetDefaultObject<UCommandPlayExternalMontage>()))
    {
        Interrupt();
        return;
    }
    // Listeners hear of the command before the montage starts, and they hear of it even if playing
    // then fails.
    CharacterAI->OnExecuteCommand.Broadcast(NewObject<UCommandPlayExternalMontage>(CharacterAI));
    CharacterAI->OnEventAnimationRecovery.AddUniqueDynamic(this,
                                                           &UPlayExternalMontageAsync::OnAnimationRecovery);

    CharacterPlayMontageInfo PlayInfo(AnimMontage, SectionName, 1.0f, true);
    // The end callback has to be bound before the play info is handed over. The PlayID is kept so
    // that OnAnimationRecovery can tell this playback from a later one.
    PlayInfo.OnEnded.BindUObject(this, &UPlayExternalMontageAsync::OnMontageEnded);
    PlayID = PlayInfo.PlayID;
    UCharacterPlayMontageComponent* PlayMontage = CharacterAI->CharacterPlayMontageComponent;
    const float Length = PlayMontage ? PlayMontage->PlayMontage(PlayInfo, FVector::ZeroVector) : 0.0f;
    // A length of zero covers both a missing montage component and a montage that did not start.
    // The recovery handler is already bound by now, so it is removed before the action is
    // released.
    if (Length <= 0.0f)
    {
        UnbindRecovery();
        OnInterrupted.Broadcast();
        SetReadyToDestroy();
    }
}

void UPlayExternalMontageAsync::Interrupt()
{
    // Broadcast first, while the action is still registered, and cancel afterwards.
    OnInterrupted.Broadcast();
    Cancel();
}

void UPlayExternalMontageAsync::UnbindRecovery()
{
    // Activate can reach Interrupt with no character, so the pointer is not taken for granted in
    // this class.
    if (CharacterAI)
    {
        CharacterAI->OnEventAnimationRecovery.RemoveDynamic(this,
                                                            &UPlayExternalMontageAsync::OnAnimationRecovery);
    }
}

void UPlayExternalMontageAsync::OnAnimationRecovery()
{
    // Unbinding first makes this a one-time handler. The action itself goes on after OnRecovery
    // and finishes in OnMontageEnded.
    UnbindRecovery();
    // A montage that replaced this one owns the recovery now.
    if (!CharacterAI || CharacterAI->GetLastPlayMontageInfo().PlayID != PlayID)
    {
        return;
    }
    OnRecovery.Broadcast();
}

void UPlayExternalMontageAsync::OnMontageEnded(UAnimMontage* InAnimMontage, bool bInterrupted)
{
    // An end reported for another montage neither broadcasts nor finishes this action.
    if (InAnimMontage != AnimMontage)
    {
        return;
    }
    // Covers a montage that ended before any recovery event arrived; removing an absent binding
    // does nothing.
    UnbindRecovery();
    if (bInterrupted)
    {
        OnInterrupted.Broadcast();
    }
    else
    {
        OnCompleted.Broadcast();
    }
    SetReadyToDestroy();
}

// ---- Forced montage -------------------------------------------------------------------------------------

UForcePlayAnimMontageAsync*
UForcePlayAnimMontageAsync::ForcePlayAnimMontageAsync(ACharacterBase* Character,
                                                      const ForcePlayAnimMontageParams& Params)
{
    if (!IsValid(Character))
    {
        return nullptr;
    }
    UForcePlayAnimMontageAsync* Action = NewObject<UForcePlayAnimMontageAsync>(Character);
    Action->Character = Character;
    Action->Params = Params;
    Action->RegisterWithGameInstance(Character);
    return Action;
}

void UForcePlayAnimMontageAsync::Activate()
{
    ACharacterBase* Owner = Character.Get();
    // Without an owner or a montage the action ends with no broadcast, so a caller waiting on
    // OnCompleted hears nothing.
    if (!Owner || !Params.AnimMontage)
    {
        Cancel();
        return;
    }
    // Bound before the call below, so a completion raised while ForcePlayAnimMontage is still
    // running is not missed.
    Owner->OnForcePlayAnimMontageCompleted.AddUniqueDynamic(
        this, &UForcePlayAnimMontageAsync::OnForcePlayAnimMontageCompleted);
    Owner->ForcePlayAnimMontage(Params);
}

// Takes the handler off the character before the base class cancels, so a later completion cannot
// reach a cancelled action. OnCompleted is not broadcast.
void UForcePlayAnimMontageAsync::Cancel()
{
    if (ACharacterBase* Owner = Character.Get())
    {
        Owner->OnForcePlayAnimMontageCompleted.RemoveDynamic(
            this, &UForcePlayAnimMontageAsync::OnForcePlayAnimMontageCompleted);
    }
    Super::Cancel();
}

void UForcePlayAnimMontageAsync::OnForcePlayAnimMontageCompleted()
{
    // The event carries no montage, so the first forced completion on this character finishes the
    // action. The handler is removed before OnCompleted, so a listener may start another forced
    // montage without coming back here.
    if (ACharacterBase* Owner = Character.Get())
    {
        Owner->OnForcePlayAnimMontageCompleted.RemoveDynamic(
            this, &UForcePlayAnimMontageAsync::OnForcePlayAnimMontageCompleted);
    }
    OnCompleted.Broadcast();
    SetReadyToDestroy();
}
