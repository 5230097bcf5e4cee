/*
 * Records a component's status effect broadcasts, and on request a character's montage and freeze
 * events, as short text lines in the order they arrive. Listen creates the log and binds its
 * handlers, which append to Lines; some also keep the payload for checks on exact values. Take
 * hands over the lines gathered so far and starts a new list. StopListening has to come last,
 * since it unbinds the handlers and then marks the log as garbage.
 */
#include "StatusEffectEventLog.h"

#include "Animation/AnimMontage.h"
#include "UObject/Reflection.h"

// Dynamic delegates call their targets through reflection, so a handler bound with AddDynamic
// needs an entry here. A new handler has to be added in this list as well as in Listen or
// ListenToCharacter.
IMPLEMENT_CLASS(UStatusEffectEventLog, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleBegin, {"TypeTag"}, FUNC_None);
    REFLECT_FUNCTION(Class, HandleEnd, {"TypeTag"}, FUNC_None);
    REFLECT_FUNCTION(Class, HandleApplied, {"ApplicationData"}, FUNC_None);
    REFLECT_FUNCTION(Class, HandleActivated, {"ActivationData"}, FUNC_None);
    REFLECT_FUNCTION(Class, HandleDeactivated, {"TypeTag"}, FUNC_None);
    REFLECT_FUNCTION(Class, HandleCooldownEnd, {"TypeTag"}, FUNC_None);
    REFLECT_FUNCTION(Class, HandleReset, {}, FUNC_None);
    REFLECT_FUNCTION(Class, HandleBuildUp, {"TypeTag", "Progress"}, FUNC_None);
    REFLECT_FUNCTION(Class, HandleTick, {"TypeTag", "RemainTime"}, FUNC_None);
    REFLECT_FUNCTION(Class, HandleForcedMontage, {"Params"}, FUNC_None);
    REFLECT_FUNCTION(Class, HandleStartFreeze, {}, FUNC_None);
    REFLECT_FUNCTION(Class, HandleEndFreeze, {"bHit"}, FUNC_None);
}

// InComponent must not be null. Build-up and tick events are bound only on request, because their
// lines would otherwise mix into the exact lists that tests compare.
UStatusEffectEventLog* UStatusEffectEventLog::Listen(UStatusEffectComponent* InComponent, bool bBuildUps,
                                                     bool bTicks)
{
    UStatusEffectEventLog* Log = NewObject<UStatusEffectEventLog>();
    Log->Component = InComponent;
    InComponent->OnStatusEffectBegin.AddDynamic(Log, &UStatusEffectEventLog::HandleBegin);
    InComponent->OnStatusEffectEnd.AddDynamic(Log, &UStatusEffectEventLog::HandleEnd);
    InComponent->OnStatusEffectApplied.AddDynamic(Log, &UStatusEffectEventLog::HandleApplied);
    InComponent->OnStatusEffectActivated.AddDynamic(Log, &UStatusEffectEventLog::HandleActivated);
    InComponent->OnStatusEffectDeactivated.AddDynamic(Log, &UStatusEffectEventLog::HandleDeactivated);
    InComponent->OnStatusEffectCooldownEnd.AddDynamic(Log, &UStatusEffectEventLog::HandleCooldownEnd);
    InComponent->OnResetStatusEffects.AddDynamic(Log, &UStatusEffectEventLog::HandleReset);
    if (bBuildUps)
    {
        InComponent->OnStatusEffectBuildUp.AddDynamic(Log, &UStatusEffectEventLog::HandleBuildUp);
    }
    if (bTicks)
    {
        InComponent->OnStatusEffectTick.AddDynamic(Log, &UStatusEffectEventLog::HandleTick);
    }
    return Log;
}

// Meant for one character per log: Character holds a single pointer, and StopListening unbinds
// only from the one it holds.
void UStatusEffectEventLog::ListenToCharacter(ACharacterBase* InCharacter)
{
    Character = InCharacter;
    InCharacter->OnForcePlayAnimMontageEvent.AddDynamic(this, &UStatusEffectEventLog::HandleForcedMontage);
    InCharacter->OnStartFreeze.AddDynamic(this, &UStatusEffectEventLog::HandleStartFreeze);
    InCharacter->OnEndFreeze.AddDynamic(this, &UStatusEffectEventLog::HandleEndFreeze);
}

void UStatusEffectEventLog::StopListening()
{
    // Null when ListenToCharacter was never called, so a log bound to a component alone skips this
    // part.
    if (ACharacterBase* Listened = Character.Get())
    {
        Listened->OnForcePlayAnimMontageEvent.RemoveAll(this);
        Listened->OnStartFreeze.RemoveAll(this);
        Listened->OnEndFreeze.RemoveAll(this);
    }
    if (UStatusEffectComponent* Target = Component.Get())
    {
        Target->OnStatusEffectBegin.RemoveAll(this);
        Target->OnStatusEffectEnd.RemoveAll(this);
        Target->OnStatusEffectApplied.RemoveAll(this);
        Target->OnStatusEffectActivated.RemoveAll(this);
        Target->OnStatusEffectDeactivated.RemoveAll(this);
        Target->OnStatusEffectCooldownEnd.RemoveAll(this);
        Target->OnResetStatusEffects.RemoveAll(this);
        // Removed without checking whether Listen bound them; RemoveAll does nothing when this
        // object has no binding.
        Target->OnStatusEffectBuildUp.RemoveAll(this);
        Target->OnStatusEffectTick.RemoveAll(this);
    }
    MarkAsGarbage();
}

// Copies the lines before clearing them, so two calls in a row give the second caller an empty
// list. Applications, Activations and BuildUps are left alone and go on growing, so tests index
// them from the start of the log or use the last entry.
TArray<FString> UStatusEffectEventLog::Take()
{
    TArray<FString> Result = Lines;
    Lines.Reset();
    return Result;
}

void UStatusEffectEventLog::HandleBegin(FGameplayTag TypeTag)
{
    Lines.Add(TEXT("Begin ") + TypeTag.ToString());
}
void UStatusEffectEventLog::HandleEnd(FGameplayTag TypeTag)
{
    Lines.Add(TEXT("End ") + TypeTag.ToString());
}

// %g drops trailing zeros, so a forced build-up of 7.0 on burn reads "Applied StatusEffect.Burn 7
// forced"; an unforced one ends after the number.
void UStatusEffectEventLog::HandleApplied(const StatusEffectApplicationData& ApplicationData)
{
    Applications.Add(ApplicationData);
    Lines.Add(FString::Printf(TEXT("Applied %s %g%s"), *ApplicationData.TypeTag.ToString(),
                              ApplicationData.BuildUpDamage,
                              ApplicationData.bForceActivate ? TEXT(" forced") : TEXT("")));
}

// Keeps the whole request, since the line names only the type and tests also need the requested
// duration.
void UStatusEffectEventLog::HandleActivated(const StatusEffectActivationData& ActivationData)
{
    Activations.Add(ActivationData);
    Lines.Add(TEXT("Activated ") + ActivationData.TypeTag.ToString());
}

void UStatusEffectEventLog::HandleDeactivated(FGameplayTag TypeTag)
{
    Lines.Add(TEXT("Deactivated ") + TypeTag.ToString());
}

void UStatusEffectEventLog::HandleCooldownEnd(FGameplayTag TypeTag)
{
    Lines.Add(TEXT("CooldownEnd ") + TypeTag.ToString());
}

void UStatusEffectEventLog::HandleReset()
{
    Lines.Add(TEXT("Reset"));
}

// The progress is stored by tag as a number as well, so a test can check it without parsing the
// line.
void UStatusEffectEventLog::HandleBuildUp(FGameplayTag TypeTag, float Progress)
{
    BuildUps.Add(TypeTag, Progress);
    Lines.Add(FString::Printf(TEXT("BuildUp %s %g"), *TypeTag.ToString(), Progress));
}

void UStatusEffectEventLog::HandleTick(FGameplayTag TypeTag, float RemainTime)
{
    Lines.Add(FString::Printf(TEXT("Tick %s %g"), *TypeTag.ToString(), RemainTime));
}

// GetNameSafe writes "None" for a null montage, so an event without one is still logged.
void UStatusEffectEventLog::HandleForcedMontage(const ForcePlayAnimMontageParams& Params)
{
    Lines.Add(FString::Printf(TEXT("Montage %s %s %d"), *GetNameSafe(Params.AnimMontage),
                              *Params.SectionName.ToString(), Params.Priority));
}

void UStatusEffectEventLog::HandleStartFreeze()
{
    Lines.Add(TEXT("StartFreeze"));
}

void UStatusEffectEventLog::HandleEndFreeze(bool bHit)
{
    Lines.Add(bHit ? TEXT("EndFreeze hit") : TEXT("EndFreeze"));
}
