/*
 * Turns an interaction by a controllable character into the start of the roguelike run named by
 * RunId. OnBeginInteract marks the gateway as used, switches the character's input off if so
 * configured, and asks the subsystem to start the run. If the run is not in progress afterwards,
 * Abandon reverses those changes so that the gateway can be used again.
 */
#include "Feature/RoguelikeBehavior/World/RoguelikeRunGateway.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/Player/ControllableCharacter.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogRoguelikeGateway, Log, All);

IMPLEMENT_CLASS(ARoguelikeRunGateway, "/Script/Production")
{
    REFLECT_PROPERTY(Class, RunId, CPF_Edit | CPF_BlueprintVisible);
}

ARoguelikeRunGateway::ARoguelikeRunGateway() = default;

void ARoguelikeRunGateway::OnBeginInteract(AActor* InInteractor)
{
    if (IsInteracted())
    {
        return;
    }
    URoguelikeSubsystem* Found = URoguelikeSubsystem::GetRoguelikeSubsystem(this);
    AControllableCharacter* Character = Cast<AControllableCharacter>(InInteractor);
    const UWorld* GameWorld = Found ? Found->GetActiveWorld() : nullptr;
    // All of this is checked before any state changes, so a refused interaction leaves the gateway
    // unused and the input untouched.
    if (!Found || RunId.IsNone() || !GameWorld || !GameWorld->GetFirstPlayerController() || !Character)
    {
        return;
    }
    bInteracted = true;
    Subsystem = Found;
    Interactor = Character;
    // The setting is read once, so Abandon gives the input back exactly when this interaction took
    // it, even if bIsDisableAllInput changes while StartRun runs.
    const bool bInputTaken = bIsDisableAllInput;
    if (bInputTaken)
    {
        Character->DisableAllInput();
    }
    if (!Subsystem.IsValid())
    {
        Abandon(bInputTaken);
        return;
    }
    Found->StartRun(RunId, false, 0);
    if (!Found->RunState.bRunInProgress)
    {
        // Nothing travels away from the hub: the gateway must not stay used with the input off.
        UE_LOG(LogRoguelikeGateway, Warning, TEXT("%s: run \"%s\" did not start; the gateway is usable again"),
               *GetName(), *RunId.ToString());
        Abandon(bInputTaken);
    }
}

void ARoguelikeRunGateway::Abandon(bool bInputTaken)
{
    // The character has to be fetched before Interactor is reset below; a character that is gone
    // by now is skipped.
    if (AControllableCharacter* Character = Interactor.Get(); Character && bInputTaken)
    {
        Character->EnableAllInput();
    }
    Interactor.Reset();
    Subsystem.Reset();
    bInteracted = false;
}
