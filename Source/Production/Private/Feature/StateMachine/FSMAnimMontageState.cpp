/*
 * Plays a montage for as long as a state lasts and reports when it is over. Entering the state
 * starts the montage and loads its length into CurrentSecond, updates count that down, and
 * bIsAnimationEnd rises once the rest is no more than EndTimeOffset. Leaving the state can stop
 * the montage early.
 */
#include "Feature/StateMachine/FSMAnimMontageState.h"

#include "Animation/AnimMontage.h"
#include "Feature/StateMachine/FSMCharacterInterface.h"
#include "GameFramework/Character.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMAnimMontageState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AnimMontage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bStopMontageOnExitState, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CurrentSecond, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsAnimationEnd, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, EndTimeOffset, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, IsAnimationEnd, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

namespace
{
// The context as an engine character when it is one of the game's characters.
ACharacter* GameCharacter(UObject* Context)
{
    // The context must both implement the state machine's character interface and be an
    // ACharacter; otherwise the result is null and no montage is played or stopped.
    return Cast<IFSMCharacterInterface>(Context) ? Cast<ACharacter>(Context) : nullptr;
}
} // namespace

void UFSMAnimMontageState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacter* Character = GameCharacter(GetContext());
    if (!AnimMontage || !Character)
    {
        return;
    }
    // PlayAnimMontage returns the length in seconds, or 0 if it could not play; with 0 and an
    // offset of 0, the first update already reports the end.
    CurrentSecond = Character->PlayAnimMontage(AnimMontage, 1.0f, NAME_None);
    bIsAnimationEnd = false;
}

void UFSMAnimMontageState::OnStateUpdate_Implementation(float DeltaSeconds)
{
    UpdateFloorProofing();
    // The test comes before the subtraction, so the flag rises one update after the limit is
    // crossed. With 1.0 s, an offset of 0.2 and steps of 0.3, the time runs 0.7, 0.4, 0.1, and the
    // fourth update sets the flag.
    if (CurrentSecond > EndTimeOffset)
    {
        CurrentSecond -= DeltaSeconds;
    }
    else
    {
        bIsAnimationEnd = true;
    }
}

void UFSMAnimMontageState::OnStateEnd_Implementation()
{
    ACharacter* Character = GameCharacter(GetContext());
    if (Character && AnimMontage && bStopMontageOnExitState)
    {
        // Naming the montage leaves a different one, started in the meantime, running.
        Character->StopAnimMontage(AnimMontage);
    }
}
