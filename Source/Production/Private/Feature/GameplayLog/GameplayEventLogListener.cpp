/*
 * Turns the delegates of one character, and of the components and subsystem around it, into lines
 * of the gameplay event log. Bind stores the log and the character and subscribes the handlers,
 * which check the log pointer and hand Write an event name with ordered JSON fields. The animation
 * instance and the input actions may not be ready at that point, so they are tried again on state
 * changes. Unbind undoes the subscriptions through the stored pointers and handles, then clears
 * them, and must run before the listener is bound to another character.
 */
#include "Feature/GameplayLog/GameplayEventLogListener.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Component/SMStateMachineComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Enemy/BodyPartCutComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/FSM/FSMAIStateNodeBase.h"
#include "Feature/GameCore/Types/FloatVariable.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/GameplayLog/GameplayEventLog.h"
#include "Feature/HitModel/HitStopRunnerComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/ControllableCharacter.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/PlayerIgniteSkillComponent.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "Feature/TimeEffect/WitchTimeSubsystem.h"
#include "Feature/Traversal/LedgeLandingAssistComponent.h"
#include "InputAction.h"
#include "Nodes/SMInfo_Base.h"
#include "UObject/Class.h"
#include "UObject/Reflection.h"

#include <cmath>
#include <nlohmann/json.hpp>

IMPLEMENT_CLASS(UGameplayEventLogListener, "/Script/Production")
{
    // Dynamic delegates and BindUFunction find their handlers by name, so the handlers bound that
    // way are registered here. Those bound with AddUObject, such as HandleBodyPartCut and
    // HandleHitStop, go by member pointer and need no entry.
    REFLECT_FUNCTION(Class, HandleStateChanged, {"Instance", "NewState", "PreviousState"});
    REFLECT_FUNCTION(Class, HandleMontageStarted, {"Montage"});
    REFLECT_FUNCTION(Class, HandleMontageBlendingOut, {"Montage", "bInterrupted"});
    REFLECT_FUNCTION(Class, HandleMontageEnded, {"Montage", "bInterrupted"});
    REFLECT_FUNCTION(Class, HandleHitPoint, {"NewValue", "LastValue", "MaxValue"});
    REFLECT_FUNCTION(Class, HandleGuardPoint, {"Variable"});
    REFLECT_FUNCTION(Class, HandleMovementTypeChanged, {"NewType"});
    REFLECT_FUNCTION(Class, HandleDead, {"DeadCharacter", "bHit"});
    // This name and the next are also spelled as text in BindInput, so renaming either handler
    // means changing it in both places.
    REFLECT_FUNCTION(Class, HandleInputStarted, {"Instance"});
    REFLECT_FUNCTION(Class, HandleInputCompleted, {"Instance"});
    REFLECT_FUNCTION(Class, HandleQi, {"NewValue", "NewMinValue", "NewMaxValue"});
    REFLECT_FUNCTION(Class, HandleIgniteGauge, {"NewValue", "NewMinValue", "NewMaxValue"});
    REFLECT_FUNCTION(Class, HandleIgniteStacks, {"NewValue", "NewMinValue", "NewMaxValue"});
    REFLECT_FUNCTION(Class, HandleCurrencyChanged, {"CurrencyType", "OldValue", "NewValue"});
    REFLECT_FUNCTION(Class, HandleStatusBuildUp, {"TypeTag", "Progress"});
    REFLECT_FUNCTION(Class, HandleWitchTime, {"bActive"});
}

namespace
{
using FFields = nlohmann::ordered_json;

// An enum value by its entry name alone ("Attacking", not "EFSMPlayerStateType::Attacking").
template <class TEnum> std::string EnumName(TEnum Value)
{
    // In "EFSMPlayerStateType::Attacking" the last colon is at index 20, so Mid(21) leaves
    // "Attacking". Text without a colon is passed on unchanged.
    FString Name = UEnum::GetValueAsString(Value);
    int32 Colon = INDEX_NONE;
    if (Name.FindLastChar(TEXT(':'), Colon))
    {
        Name = Name.Mid(Colon + 1);
    }
    return std::string(*Name);
}

// To the hundredth, so that float noise does not reach the log.
double Rounded(double Value)
{
    // Scales, rounds and scales back: 12.3456 becomes 1234.56, then 1235, then 12.35. Halves round
    // away from zero.
    return std::round(Value * 100.0) / 100.0;
}

// A null object gives an empty string, so a line about a missing target or attacker still carries
// its field.
std::string NameOf(const UObject* Object)
{
    return Object ? std::string(*Object->GetName()) : std::string();
}

// The state's type: the player's or the enemy's state type, none for other states.
std::string StateTypeOf(const FSMStateInfo& State)
{
    // Cast returns null for a null instance as well as for another class, so a state without a
    // node instance falls through both tests and gets an empty type.
    if (const UFSMPlayerStateNodeBase* Player = Cast<UFSMPlayerStateNodeBase>(State.NodeInstance))
    {
        return EnumName(Player->GetPlayerStateType());
    }
    if (const UFSMAIStateNodeBase* Enemy = Cast<UFSMAIStateNodeBase>(State.NodeInstance))
    {
        return EnumName(Enemy->GetAIStateType());
    }
    return std::string();
}

FFields StateFields(const FSMStateInfo& State)
{
    return FFields{{"state", std::string(*State.NodeName)}, {"type", StateTypeOf(State)}};
}
} // namespace

// AddUniqueDynamic ignores a repeated subscription, but AddUObject does not, and its handle is
// overwritten by a second call. Call Unbind before binding again, or the earlier native bindings
// can no longer be removed.
void UGameplayEventLogListener::Bind(UGameplayEventLog& InLog, ACharacterBase& InCharacter)
{
    Log = &InLog;
    Character = &InCharacter;
    // The state machine's event also drives the later tries of BindAnimInstance and BindInput, so
    // a character without this component gets no such retries from it.
    if (InCharacter.FSMComponent)
    {
        InCharacter.FSMComponent->OnStateMachineStateChangedEvent.AddUniqueDynamic(
            this, &UGameplayEventLogListener::HandleStateChanged);
    }
    InCharacter.OnUpdateHitPointEvent.AddUniqueDynamic(this, &UGameplayEventLogListener::HandleHitPoint);
    InCharacter.OnCharacterDead.AddUniqueDynamic(this, &UGameplayEventLogListener::HandleDead);
    // Guard points, movement type and body part cuts exist on enemies alone; for another character
    // the cast is null and the block is skipped.
    if (ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(&InCharacter))
    {
        Enemy->OnGuardPointChangeEvent.AddUniqueDynamic(this, &UGameplayEventLogListener::HandleGuardPoint);
        Enemy->OnCharacterMovementTypeChanged.AddUniqueDynamic(this,
                                                               &UGameplayEventLogListener::HandleMovementTypeChanged);
        if (Enemy->BodyPartCutComp)
        {
            BodyPartCutHandle = Enemy->BodyPartCutComp->OnBodyPartCut.AddUObject(
                this, &UGameplayEventLogListener::HandleBodyPartCut);
        }
    }
    // Native delegates are unsubscribed by handle and not by function, so the handle has to be
    // kept for Unbind.
    AttackWindowHandle =
        InCharacter.OnAttackCollisionChanged.AddUObject(this, &UGameplayEventLogListener::HandleAttackWindow);
    DamageReceivedHandle =
        InCharacter.OnDamageReceived.AddUObject(this, &UGameplayEventLogListener::HandleDamageReceived);
    if (UHitStopRunnerComponent* Runner = InCharacter.FindComponentByClass<UHitStopRunnerComponent>())
    {
        // The component was found by a search, so it is remembered and Unbind removes the handler
        // from this same one without searching again.
        HitStopRunner = Runner;
        HitStopHandle =
            Runner->OnHitStopRunChanged.AddUObject(this, &UGameplayEventLogListener::HandleHitStop);
    }
    if (UStatusEffectComponent* StatusEffects = InCharacter.GetStatusEffectComponent())
    {
        StatusEffects->OnStatusEffectBuildUp.AddUniqueDynamic(
            this, &UGameplayEventLogListener::HandleStatusBuildUp);
    }
    // Qi, currency, the ignite gauge and stacks, ledge pushes and witch time are followed for
    // player characters only.
    if (ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(&InCharacter))
    {
        Player->Qi.OnEventVariableUpdate.AddUniqueDynamic(this, &UGameplayEventLogListener::HandleQi);
        if (UPlayerCurrencyComponent* Purse = Player->GetPlayerCurrencyComponent())
        {
            Purse->OnCurrencyChanged.AddUniqueDynamic(this,
                                                      &UGameplayEventLogListener::HandleCurrencyChanged);
        }
        if (UPlayerIgniteSkillComponent* Ignite = Player->IgniteSkillComponent)
        {
            Ignite->IgniteSkillGauge.OnEventVariableUpdate.AddUniqueDynamic(
                this, &UGameplayEventLogListener::HandleIgniteGauge);
            Ignite->StacksCount.OnEventVariableUpdate.AddUniqueDynamic(
                this, &UGameplayEventLogListener::HandleIgniteStacks);
        }
        if (ULedgeLandingAssistComponent* Assist = Player->LedgeLandingAssistComp)
        {
            LedgeAssist = Assist;
            LedgePushHandle =
                Assist->OnLandingPushEnded.AddUObject(this, &UGameplayEventLogListener::HandleLedgePush);
        }
        if (UWitchTimeSubsystem* Subsystem = UWitchTimeSubsystem::Get(Player))
        {
            // The subsystem is not part of the character, so its own pointer lets Unbind reach it
            // even when the character is already gone.
            WitchTime = Subsystem;
            Subsystem->OnWitchTimeStateChanged.AddUniqueDynamic(this,
                                                                &UGameplayEventLogListener::HandleWitchTime);
        }
    }
    // First try only. If the mesh has no animation instance yet this does nothing, and
    // HandleStateChanged calls it again.
    BindAnimInstance();
}

void UGameplayEventLogListener::Unbind()
{
    ACharacterBase* Owner = Character.Get();
    // Delegates that belong to the character can be reached only while it exists. The hit stop
    // runner, witch time, ledge assist and animation instance have pointers of their own and are
    // handled after this block.
    if (Owner)
    {
        if (Owner->FSMComponent)
        {
            Owner->FSMComponent->OnStateMachineStateChangedEvent.RemoveDynamic(
                this, &UGameplayEventLogListener::HandleStateChanged);
        }
        Owner->OnUpdateHitPointEvent.RemoveDynamic(this, &UGameplayEventLogListener::HandleHitPoint);
        Owner->OnCharacterDead.RemoveDynamic(this, &UGameplayEventLogListener::HandleDead);
        if (ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Owner))
        {
            Enemy->OnGuardPointChangeEvent.RemoveDynamic(this, &UGameplayEventLogListener::HandleGuardPoint);
            Enemy->OnCharacterMovementTypeChanged.RemoveDynamic(
                this, &UGameplayEventLogListener::HandleMovementTypeChanged);
            if (Enemy->BodyPartCutComp)
            {
                Enemy->BodyPartCutComp->OnBodyPartCut.Remove(BodyPartCutHandle);
            }
        }
        Owner->OnAttackCollisionChanged.Remove(AttackWindowHandle);
        Owner->OnDamageReceived.Remove(DamageReceivedHandle);
        if (UStatusEffectComponent* StatusEffects = Owner->GetStatusEffectComponent())
        {
            StatusEffects->OnStatusEffectBuildUp.RemoveDynamic(
                this, &UGameplayEventLogListener::HandleStatusBuildUp);
        }
        if (ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(Owner))
        {
            Player->Qi.OnEventVariableUpdate.RemoveDynamic(this, &UGameplayEventLogListener::HandleQi);
            if (UPlayerIgniteSkillComponent* Ignite = Player->IgniteSkillComponent)
            {
                Ignite->IgniteSkillGauge.OnEventVariableUpdate.RemoveDynamic(
                    this, &UGameplayEventLogListener::HandleIgniteGauge);
                Ignite->StacksCount.OnEventVariableUpdate.RemoveDynamic(
                    this, &UGameplayEventLogListener::HandleIgniteStacks);
            }
            if (UPlayerCurrencyComponent* Purse = Player->GetPlayerCurrencyComponent())
            {
                Purse->OnCurrencyChanged.RemoveDynamic(this,
                                                       &UGameplayEventLogListener::HandleCurrencyChanged);
            }
        }
    }
    if (UHitStopRunnerComponent* Runner = HitStopRunner.Get())
    {
        Runner->OnHitStopRunChanged.Remove(HitStopHandle);
    }
    if (UWitchTimeSubsystem* Subsystem = WitchTime.Get())
    {
        Subsystem->OnWitchTimeStateChanged.RemoveDynamic(this, &UGameplayEventLogListener::HandleWitchTime);
    }
    if (ULedgeLandingAssistComponent* Assist = LedgeAssist.Get())
    {
        Assist->OnLandingPushEnded.Remove(LedgePushHandle);
    }
    LedgeAssist.Reset();
    HitStopRunner.Reset();
    WitchTime.Reset();
    // This is the instance BindAnimInstance last stored, which may differ from the one the mesh
    // holds now.
    if (UAnimInstance* Instance = AnimInstance.Get())
    {
        Instance->OnMontageStarted.RemoveDynamic(this, &UGameplayEventLogListener::HandleMontageStarted);
        Instance->OnMontageBlendingOut.RemoveDynamic(this,
                                                     &UGameplayEventLogListener::HandleMontageBlendingOut);
        Instance->OnMontageEnded.RemoveDynamic(this, &UGameplayEventLogListener::HandleMontageEnded);
    }
    // Casting a null Owner gives null, so when the character is gone the loop unsubscribes nothing
    // and the handles are simply dropped.
    AControllableCharacter* Controllable = Cast<AControllableCharacter>(Owner);
    for (const FInputHandlerId& Handle : InputHandles)
    {
        if (Controllable)
        {
            Controllable->UnsubscribeFromAction(Handle);
        }
    }
    // BindInput does nothing while this array has entries, so emptying it is what allows the input
    // to be subscribed again after a new Bind.
    InputHandles.Reset();
    AnimInstance.Reset();
    Character.Reset();
    // With the log pointer cleared, a handler that is still called finds no log and writes
    // nothing.
    Log.Reset();
}

void UGameplayEventLogListener::BindAnimInstance()
{
    const ACharacterBase* Owner = Character.Get();
    UAnimInstance* Instance = Owner && Owner->GetMesh() ? Owner->GetMesh()->GetAnimInstance() : nullptr;
    // Comparing with the stored instance makes repeated calls cheap, and lets a different instance
    // on the mesh be picked up at the next state change.
    if (!Instance || AnimInstance.Get() == Instance)
    {
        return;
    }
    AnimInstance = Instance;
    Instance->OnMontageStarted.AddUniqueDynamic(this, &UGameplayEventLogListener::HandleMontageStarted);
    Instance->OnMontageBlendingOut.AddUniqueDynamic(this,
                                                    &UGameplayEventLogListener::HandleMontageBlendingOut);
    Instance->OnMontageEnded.AddUniqueDynamic(this, &UGameplayEventLogListener::HandleMontageEnded);
}

// The player's input actions, as its handlers see them: every action it has, pressed and let go.
void UGameplayEventLogListener::BindInput()
{
    AControllableCharacter* Controllable = Cast<AControllableCharacter>(Character.Get());
    // Characters that are not controllable have no input to follow. If an earlier pass got no
    // valid handle the array is still empty, so the next state change tries again.
    if (!Controllable || !InputHandles.IsEmpty())
    {
        return;
    }
    const UEnum* Actions = StaticEnum<EPlayerInputAction>();
    // A missing enum ends the loop before its first step. Entries for which the character has no
    // input action are skipped below, so the enum may list more actions than the character uses.
    for (int32 Index = 0; Actions && Index < Actions->NumEnums(); ++Index)
    {
        const auto Action = static_cast<EPlayerInputAction>(Actions->GetValueByIndex(Index));
        if (!Controllable->GetInputAction(Action))
        {
            continue;
        }
        const TPair<ETriggerEvent, const TCHAR*> Subscriptions[] = {
            {ETriggerEvent::Started, TEXT("HandleInputStarted")},
            {ETriggerEvent::Completed, TEXT("HandleInputCompleted")},
        };
        // An action gets up to two subscriptions, one per trigger, so five usable actions give at
        // most ten handles.
        for (const auto& [Event, Handler] : Subscriptions)
        {
            InputActionDelegate Delegate;
            Delegate.BindUFunction(this, FName(Handler));
            const FInputHandlerId Handle = Controllable->SubscribeToAction(Action, Event, Delegate);
            // Invalid handles are left out, because a stored one would make the input look bound
            // and stop later tries.
            if (Controllable->IsHandlerValid(Handle))
            {
                InputHandles.Add(Handle);
            }
        }
    }
}

void UGameplayEventLogListener::HandleStateChanged(USMInstance* Instance, const FSMStateInfo& NewState,
                                                   const FSMStateInfo& PreviousState)
{
    (void)Instance;
    // Both calls come before the log check and return early once their work is done, so running
    // them at every state change costs little.
    BindAnimInstance();
    BindInput();
    UGameplayEventLog* Owner = Log.Get();
    if (!Owner)
    {
        return;
    }
    // The first state entered has no predecessor and its previous name is empty, so only
    // StateEntered is written. Otherwise the state left is logged before the one entered.
    if (!PreviousState.NodeName.IsEmpty())
    {
        Owner->Write(Character.Get(), "StateLeft", StateFields(PreviousState));
    }
    Owner->Write(Character.Get(), "StateEntered", StateFields(NewState));
}

void UGameplayEventLogListener::HandleMontageStarted(UAnimMontage* Montage)
{
    if (UGameplayEventLog* Owner = Log.Get())
    {
        Owner->Write(Character.Get(), "MontageStarted", FFields{{"montage", NameOf(Montage)}});
    }
}

void UGameplayEventLogListener::HandleMontageBlendingOut(UAnimMontage* Montage, bool bInterrupted)
{
    // Blending out is reported when the montage starts to fade, ahead of its end, so an ordinary
    // montage gives this line and later a MontageEnded line.
    if (UGameplayEventLog* Owner = Log.Get())
    {
        Owner->Write(Character.Get(), "MontageBlendingOut",
                     FFields{{"montage", NameOf(Montage)}, {"interrupted", bInterrupted}});
    }
}

void UGameplayEventLogListener::HandleMontageEnded(UAnimMontage* Montage, bool bInterrupted)
{
    if (UGameplayEventLog* Owner = Log.Get())
    {
        Owner->Write(Character.Get(), "MontageEnded",
                     FFields{{"montage", NameOf(Montage)}, {"interrupted", bInterrupted}});
    }
}

// The character reports the value it was asked to set and the one it kept (clamped to its range).
void UGameplayEventLogListener::HandleHitPoint(float NewValue, float LastValue, float MaxValue)
{
    if (UGameplayEventLog* Owner = Log.Get())
    {
        // LastValue is the value kept and is logged as "value", while NewValue is the request and
        // is logged as "asked". A request for -20 that was clamped to 0 with a maximum of 100
        // gives value 0, asked -20, max 100.
        Owner->Write(
            Character.Get(), "HitPoints",
            FFields{{"value", Rounded(LastValue)}, {"asked", Rounded(NewValue)}, {"max", Rounded(MaxValue)}});
    }
}

void UGameplayEventLogListener::HandleGuardPoint(const FloatVariable& Variable)
{
    // Guard points are compared as whole numbers to keep small changes out of the log. Going from
    // 49.9 to 49.2 stays at 49 and writes nothing; reaching 48.9 gives 48 and a new line.
    const int32 Whole = FMath::FloorToInt(Variable.Value);
    UGameplayEventLog* Owner = Log.Get();
    if (!Owner || Whole == LastGuardPoints)
    {
        return;
    }
    // Stored after the early return, so a value counts as seen only when a line is written for it.
    LastGuardPoints = Whole;
    Owner->Write(Character.Get(), "GuardPoints",
                 FFields{{"value", Whole}, {"max", Rounded(Variable.MaxValue)}});
}

void UGameplayEventLogListener::HandleMovementTypeChanged(ECharacterMovementType NewType)
{
    UGameplayEventLog* Owner = Log.Get();
    const ACharacterBase* Moving = Character.Get();
    if (!Owner || !Moving)
    {
        return;
    }
    const AActor* Target = Moving->GetAttackingTarget();
    // Height is ignored: a target 300 and 400 units away along X and Y is logged at 500, however
    // far above it stands. Without a target the distance is 0 and the name empty, so a 0 has to be
    // read together with the name.
    const int32 Distance =
        Target ? FMath::RoundToInt(FVector::Dist2D(Moving->GetActorLocation(), Target->GetActorLocation())) : 0;
    Owner->Write(Moving, "GaitChanged",
                 FFields{{"gait", EnumName(NewType)}, {"target", NameOf(Target)},
                         {"distance", Distance}});
}

void UGameplayEventLogListener::HandleDead(ACharacterBase* DeadCharacter, bool bHit)
{
    if (UGameplayEventLog* Owner = Log.Get())
    {
        // Falls back to the bound character when the event names none.
        Owner->Write(DeadCharacter ? DeadCharacter : Character.Get(), "Death", FFields{{"hit", bHit}});
    }
}

void UGameplayEventLogListener::HandleInputStarted(const FInputActionInstance& Instance)
{
    WriteInput(Instance, "Started");
}

void UGameplayEventLogListener::HandleInputCompleted(const FInputActionInstance& Instance)
{
    WriteInput(Instance, "Completed");
}

void UGameplayEventLogListener::WriteInput(const FInputActionInstance& Instance, const char* Trigger)
{
    if (UGameplayEventLog* Owner = Log.Get())
    {
        // The action is logged by the name of its input action object, not by the
        // EPlayerInputAction entry it was subscribed with.
        Owner->Write(Character.Get(), "Input",
                     FFields{{"action", NameOf(Instance.GetSourceAction())}, {"trigger", Trigger}});
    }
}

void UGameplayEventLogListener::HandleAttackWindow(bool bOpen)
{
    if (UGameplayEventLog* Owner = Log.Get())
    {
        // The event name carries all the information, so the fields are an explicit empty object;
        // a default-made JSON value would be null instead.
        Owner->Write(Character.Get(), bOpen ? "AttackWindowOpened" : "AttackWindowClosed", FFields::object());
    }
}

void UGameplayEventLogListener::HandleDamageReceived(const FHitResult& HitResult,
                                                     const DamageProperty& Damage, const DamageResult& Result)
{
    (void)HitResult;
    if (UGameplayEventLog* Owner = Log.Get())
    {
        // The line belongs to the character that was hit, and "from" names the damage owner or is
        // empty. "attackDamage" is taken from the incoming damage, while the two point losses and
        // "resolve" come from the result.
        Owner->Write(Character.Get(), "Damage",
                     FFields{{"from", NameOf(Damage.DamageOwner.Get())},
                             {"resolve", EnumName(Result.Resolve)},
                             {"attackDamage", Rounded(Damage.AttackDamage)},
                             {"hitPointDamage", Rounded(Result.HitPointDamage)},
                             {"guardPointDamage", Rounded(Result.GuardPointDamage)}});
    }
}

void UGameplayEventLogListener::HandleHitStop(bool bRunning)
{
    if (UGameplayEventLog* Owner = Log.Get())
    {
        Owner->Write(Character.Get(), bRunning ? "HitStopBegan" : "HitStopEnded", FFields::object());
    }
}

void UGameplayEventLogListener::HandleQi(int32 NewValue, int32 NewMinValue, int32 NewMaxValue)
{
    (void)NewMinValue;
    if (UGameplayEventLog* Owner = Log.Get())
    {
        // These are whole numbers and go in as they are, unlike the ignite gauge below, whose
        // floats are rounded.
        Owner->Write(Character.Get(), "Qi", FFields{{"value", NewValue}, {"max", NewMaxValue}});
    }
}

void UGameplayEventLogListener::HandleIgniteGauge(float NewValue, float NewMinValue, float NewMaxValue)
{
    (void)NewMinValue;
    if (UGameplayEventLog* Owner = Log.Get())
    {
        Owner->Write(Character.Get(), "IgniteGauge",
                     FFields{{"value", Rounded(NewValue)}, {"max", Rounded(NewMaxValue)}});
    }
}

void UGameplayEventLogListener::HandleIgniteStacks(int32 NewValue, int32 NewMinValue, int32 NewMaxValue)
{
    (void)NewMinValue;
    if (UGameplayEventLog* Owner = Log.Get())
    {
        Owner->Write(Character.Get(), "IgniteStacks", FFields{{"value", NewValue}, {"max", NewMaxValue}});
    }
}

void UGameplayEventLogListener::HandleCurrencyChanged(EPlayerCurrencyType CurrencyType, int32 OldValue,
                                                      int32 NewValue)
{
    if (UGameplayEventLog* Owner = Log.Get())
    {
        // Every type other than Exp is written as "RunExp", so a further currency type needs its
        // own name here.
        const char* Currency = CurrencyType == EPlayerCurrencyType::Exp ? "Exp" : "RunExp";
        Owner->Write(Character.Get(), "Currency",
                     FFields{{"currency", Currency}, {"old", OldValue}, {"value", NewValue}});
    }
}

void UGameplayEventLogListener::HandleBodyPartCut(EBodyPart Part)
{
    if (UGameplayEventLog* Owner = Log.Get())
    {
        Owner->Write(Character.Get(), "BodyPartCut", FFields{{"part", EnumName(Part)}});
    }
}

void UGameplayEventLogListener::HandleStatusBuildUp(FGameplayTag TypeTag, float Progress)
{
    if (UGameplayEventLog* Owner = Log.Get())
    {
        // The tag is logged as its full text, and progress to the hundredth, so 0.6667 becomes
        // 0.67.
        Owner->Write(Character.Get(), "StatusBuildUp",
                     FFields{{"status", std::string(*TypeTag.ToString())}, {"progress", Rounded(Progress)}});
    }
}

void UGameplayEventLogListener::HandleWitchTime(bool bActive)
{
    if (UGameplayEventLog* Owner = Log.Get())
    {
        // The event comes from the subsystem and names no character, so the line is written for
        // the player this listener is bound to.
        Owner->Write(Character.Get(), bActive ? "WitchTimeBegan" : "WitchTimeEnded", FFields::object());
    }
}

void UGameplayEventLogListener::HandleLedgePush(bool bReached)
{
    if (UGameplayEventLog* Owner = Log.Get())
    {
        Owner->Write(Character.Get(), "LedgePush", FFields{{"reached", bReached}});
    }
}
