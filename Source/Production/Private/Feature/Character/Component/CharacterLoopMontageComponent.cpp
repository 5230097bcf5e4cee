/*
 * Plays a looping montage on the owner until its end trigger fires, then an optional end montage,
 * and then runs the finish callback. LoopState goes from Idle to Looping, through Ending if there
 * is an end montage, to Finished; StopAndReset returns to Idle without a callback. Ticking polls
 * for landing and times the end montage. The montage handlers carry the PlayCounter value of their
 * play, which changes on a stop, start or finish, so late events of an older play are ignored.
 */
#include "Feature/Character/Component/CharacterLoopMontageComponent.h"

#include "Animation/AnimMontage.h"
#include "EngineGlobals.h"
#include "Feature/Character/CharacterBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ELoopMontageState, "/Script/Production")
{
    Enum.Value(ELoopMontageState::Idle, "Idle");
    Enum.Value(ELoopMontageState::Looping, "Looping");
    Enum.Value(ELoopMontageState::Ending, "Ending");
    Enum.Value(ELoopMontageState::Finished, "Finished");
}

IMPLEMENT_CLASS(UCharacterLoopMontageComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, LoopMontage, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, EndMontage, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CurrentMontage, CPF_BlueprintVisible);
}

UCharacterLoopMontageComponent::UCharacterLoopMontageComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

UCharacterLoopMontageComponent::UCharacterLoopMontageComponent(const FObjectInitializer& ObjectInitializer)
    : UCharacterLoopMontageComponent()
{
    (void)ObjectInitializer;
}

void UCharacterLoopMontageComponent::OnRegister()
{
    Super::OnRegister();
    // Known from registration on, so that a state machine started at begin play (before this
    // component's own begin play) can already play through it.
    OwnerCharacter = Cast<ACharacterBase>(GetOwner());
}

void UCharacterLoopMontageComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    StopAndReset(false);
    Super::EndPlay(EndPlayReason);
}

// Works from the current state and trigger alone, so it can be called after any change, including
// one made inside a callback.
void UCharacterLoopMontageComponent::ApplyTickingRule()
{
    const bool bTick =
        (LoopState == ELoopMontageState::Looping && EndTrigger == ELoopMontageEndTrigger::OnLanded) ||
        LoopState == ELoopMontageState::Ending;
    SetComponentTickEnabled(bTick);
}

bool UCharacterLoopMontageComponent::PlayLoopMontage(const LoopMontagePlayParams& Params)
{
    StopAndReset(false);
    ACharacterBase* Owner = OwnerCharacter.Get();
    if (!Owner)
    {
        return false;
    }
    LoopMontage = Params.PlayInfo.GetMontage();
    EndMontage = Params.EndMontage;
    EndTrigger = Params.EndTrigger;
    EndEventTag = Params.EndEventTag;
    bHasEndMontage = EndMontage != nullptr;
    LoopState = ELoopMontageState::Looping;
    ++PlayCounter;
    LoopPassCount = 0;
    EndMontageDuration = 0.0f;
    EndMontageElapsed = 0.0f;
    if (LoopMontage)
    {
        CharacterPlayMontageInfo Record = Params.PlayInfo;
        Record.bIsSkipPreviousMontageEndedEvent = false;
        Record.OnEnded.BindUObject(this, &UCharacterLoopMontageComponent::HandleLoopMontageEnded,
                                   PlayCounter);
        if (Owner->PlayMontageWithPushBackTag(Record, Params.PushDirection, Params.PushConfigurationTag) >
            0.0f)
        {
            CurrentMontage = LoopMontage;
            CurrentPlayID = Record.PlayID;
        }
    }
    // A loop without a montage can still run if its trigger can end it. With Never it would depend
    // on the montage being interrupted, so the call fails instead.
    if (!CurrentMontage && EndTrigger == ELoopMontageEndTrigger::Never)
    {
        StopAndReset(false);
        return false;
    }
    OnLoopFinished = Params.OnLoopFinished;
    StartFrame = GFrameCounter;
    ApplyTickingRule();
    return true;
}

void UCharacterLoopMontageComponent::StopAndReset(bool bStopMontage)
{
    OnLoopFinished.Unbind();
    ++PlayCounter;
    LoopState = ELoopMontageState::Idle;
    SetComponentTickEnabled(false);
    // Both are taken before the fields are cleared. Comparing the ID keeps a newer play on the
    // owner from being stopped in its place.
    UAnimMontage* StoppedMontage = CurrentMontage;
    const FGuid StoppedPlayID = CurrentPlayID;
    LoopMontage = nullptr;
    EndMontage = nullptr;
    CurrentMontage = nullptr;
    CurrentPlayID = FGuid();
    ACharacterBase* Owner = OwnerCharacter.Get();
    if (bStopMontage && StoppedMontage && Owner && Owner->GetLastPlayMontageInfo().PlayID == StoppedPlayID)
    {
        Owner->StopAnimMontage(StoppedMontage);
    }
}

// Asks the loop to end and swaps in a new callback; the old one is then dropped without a call.
// During Ending the new callback just waits for the end montage. With the trigger Never the loop
// goes on, the old callback is put back and the result is false.
bool UCharacterLoopMontageComponent::StopLoopMontage(FOnLoopMontageFinished NewOnLoopFinished)
{
    if (LoopState == ELoopMontageState::Idle || LoopState == ELoopMontageState::Finished)
    {
        return false;
    }
    FOnLoopMontageFinished OldOnLoopFinished = MoveTemp(OnLoopFinished);
    OnLoopFinished = MoveTemp(NewOnLoopFinished);
    if (LoopState == ELoopMontageState::Ending)
    {
        return true;
    }
    if (EndTrigger == ELoopMontageEndTrigger::Never)
    {
        OnLoopFinished = MoveTemp(OldOnLoopFinished);
        return false;
    }
    EndLoop();
    return true;
}

bool UCharacterLoopMontageComponent::RequestLoopEnd()
{
    if (!CanLeaveLooping())
    {
        return false;
    }
    EndLoop();
    return true;
}

bool UCharacterLoopMontageComponent::ReceiveLoopEndEvent(const FGameplayTag& Tag)
{
    // MatchesTag also accepts child tags: with an EndEventTag of A.B, the event A.B.C ends the
    // loop and the event A does not.
    if (!CanLeaveLooping() || !EndEventTag.IsValid() || !Tag.MatchesTag(EndEventTag))
    {
        return false;
    }
    EndLoop();
    return true;
}

void UCharacterLoopMontageComponent::NotifyLoopMontageEnd(const UAnimSequenceBase* Animation,
                                                          int32 RequiredPasses)
{
    if (!CanLeaveLooping() || !Animation || Animation != LoopMontage)
    {
        return;
    }
    ++LoopPassCount;
    // With RequiredPasses at 3 the first two passes are just counted and the third ends the loop.
    // Values below 1 count as 1.
    if (LoopPassCount >= FMath::Max(RequiredPasses, 1))
    {
        EndLoop();
    }
}

void UCharacterLoopMontageComponent::EndLoop()
{
    if (bHasEndMontage)
    {
        // Set before the end montage plays, since that can interrupt the loop montage.
        // HandleLoopMontageEnded then sees Ending and does not report the loop as interrupted.
        LoopState = ELoopMontageState::Ending;
        EndMontageDuration = 0.0f;
        EndMontageElapsed = 0.0f;
        EndLoopMontage(1);
        return;
    }
    Finish(false);
}

void UCharacterLoopMontageComponent::Finish(bool bInterrupted)
{
    ++PlayCounter;
    LoopState = ELoopMontageState::Finished;
    EndLoopMontage(bInterrupted ? 3 : 2);
}

void UCharacterLoopMontageComponent::EndLoopMontage(int32 Step)
{
    if (Step == 1)
    {
        PlayEndMontage();
        ApplyTickingRule();
        return;
    }
    ApplyTickingRule();
    if (Step == 2 || Step == 3)
    {
        // The callback is moved out and unbound, and the tick rule applied, before it runs. It can
        // therefore start a new loop without having that loop's callback or ticking overwritten
        // here.
        FOnLoopMontageFinished Callback = MoveTemp(OnLoopFinished);
        OnLoopFinished.Unbind();
        Callback.ExecuteIfBound(Step == 3);
    }
}

void UCharacterLoopMontageComponent::PlayEndMontage()
{
    ACharacterBase* Owner = OwnerCharacter.Get();
    float Length = 0.0f;
    if (Owner && EndMontage)
    {
        CharacterPlayMontageInfo Record(EndMontage, NAME_None, 1.0f, false);
        Record.OnEnded.BindUObject(this, &UCharacterLoopMontageComponent::HandleEndMontageEnded, PlayCounter);
        Length = Owner->PlayMontage(Record, FVector::ZeroVector);
        if (Length > 0.0f)
        {
            CurrentMontage = EndMontage;
            CurrentPlayID = Record.PlayID;
        }
    }
    // If the state changed during the play call, the ending is already over and its timing must
    // not be written.
    if (LoopState != ELoopMontageState::Ending)
    {
        return;
    }
    EndMontageElapsed = 0.0f;
    EndMontageDuration = Length;
    // An end montage that is missing or does not play finishes the loop at once, as a normal end
    // and not as an interruption.
    if (Length <= 0.0f)
    {
        Finish(false);
    }
}

void UCharacterLoopMontageComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                   FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    const ACharacterBase* Owner = OwnerCharacter.Get();
    if (LoopState == ELoopMontageState::Looping && EndTrigger == ELoopMontageEndTrigger::OnLanded)
    {
        // The starting frame is left out, because a character that is just about to leave the
        // ground is not falling yet and would count as landed.
        if (GFrameCounter != StartFrame && Owner && !Owner->IsFalling())
        {
            EndLoop();
        }
        return;
    }
    if (LoopState == ELoopMontageState::Ending)
    {
        EndMontageElapsed += DeltaTime;
        // The normal end comes from this clock, not from the montage's ended event. With a length
        // of 0.8 and ticks of 0.3, the sum passes it at 0.9 on the third tick.
        if (EndMontageDuration <= EndMontageElapsed)
        {
            Finish(false);
        }
    }
}

void UCharacterLoopMontageComponent::HandleLoopMontageEnded(UAnimMontage* Montage, bool bInterrupted,
                                                            int32 BoundCounter)
{
    (void)Montage;
    // An interruption ends the loop just for the trigger Never. With another trigger the loop goes
    // on without its montage until that trigger fires.
    if (BoundCounter == PlayCounter && LoopState == ELoopMontageState::Looping &&
        EndTrigger == ELoopMontageEndTrigger::Never && bInterrupted)
    {
        Finish(true);
        return;
    }
    ApplyTickingRule();
}

void UCharacterLoopMontageComponent::HandleEndMontageEnded(UAnimMontage* Montage, bool bInterrupted,
                                                           int32 BoundCounter)
{
    (void)Montage;
    if (BoundCounter == PlayCounter && LoopState == ELoopMontageState::Ending && bInterrupted)
    {
        Finish(true);
        return;
    }
    ApplyTickingRule();
}
