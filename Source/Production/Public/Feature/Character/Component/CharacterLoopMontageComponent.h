// UCharacterLoopMontageComponent: plays a looping montage until its end trigger, then its end
// montage, and reports the end of the loop once. Characters create it in their constructor.
//
// Rules a caller must know:
// - Idle -> Looping (PlayLoopMontage) -> Ending (end requested, end event, the loop-end notify's
//   passes, landing) -> Finished; Looping -> Finished directly without an end montage or on the
//   interruption of a loop that never ends by itself. StopAndReset goes back to Idle from any
//   state, and every PlayLoopMontage resets first.
// - OnLoopFinished is called once per loop, on entering Finished, and never after StopAndReset or
//   after StopLoopMontage replaced it. Callbacks of older loops are told apart by PlayCounter.
// - Ticks exactly while Looping with the OnLanded trigger, or Ending. An OnLanded loop never ends
//   in the frame it started in.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
class UAnimSequenceBase;

enum class ELoopMontageState : uint8
{
    Idle = 0,
    Looping = 1,
    Ending = 2,
    Finished = 3,
};
DECLARE_ENUM(ELoopMontageState)

class PRODUCTION_API UCharacterLoopMontageComponent : public UActorComponent
{
    DECLARE_CLASS(UCharacterLoopMontageComponent, UActorComponent)
public:
    UCharacterLoopMontageComponent();
    explicit UCharacterLoopMontageComponent(const FObjectInitializer& ObjectInitializer);

    TWeakObjectPtr<ACharacterBase> OwnerCharacter;
    UAnimMontage* LoopMontage = nullptr;
    UAnimMontage* EndMontage = nullptr;
    UAnimMontage* CurrentMontage = nullptr;

    // False when the owner is gone, or when a loop that never ends by itself did not play.
    bool PlayLoopMontage(const LoopMontagePlayParams& Params);
    // Drops the callback without a call; with bStopMontage also stops the montage it started when
    // that is still the owner's last play.
    void StopAndReset(bool bStopMontage);
    // Hands the running loop a new completion callback and ends it (false in Idle and Finished,
    // and for a loop that never ends by itself, which keeps its old callback).
    bool StopLoopMontage(FOnLoopMontageFinished NewOnLoopFinished);
    bool RequestLoopEnd();
    // Taken when EndEventTag is set and Tag is it or one of its children.
    bool ReceiveLoopEndEvent(const FGameplayTag& Tag);
    // One pass of the loop-end notify on the loop montage; the loop ends at max(passes, 1).
    void NotifyLoopMontageEnd(const UAnimSequenceBase* Animation, int32 RequiredPasses);
    bool IsLoopActive() const
    {
        return LoopState == ELoopMontageState::Looping || LoopState == ELoopMontageState::Ending;
    }
    // Step 1 plays the end montage; steps 2 and 3 call the callback (3: interrupted).
    void EndLoopMontage(int32 Step);
    void PlayEndMontage();

    ELoopMontageState GetLoopState() const { return LoopState; }
    int32 GetLoopPassCount() const { return LoopPassCount; }
    int32 GetPlayCounter() const { return PlayCounter; }
    const FGuid& GetCurrentPlayID() const { return CurrentPlayID; }

    void OnRegister() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    void ApplyTickingRule();
    // Leaves Looping: to Ending with an end montage, else finished.
    void EndLoop();
    void Finish(bool bInterrupted);
    bool CanLeaveLooping() const
    {
        return LoopState == ELoopMontageState::Looping && EndTrigger != ELoopMontageEndTrigger::Never;
    }
    void HandleLoopMontageEnded(UAnimMontage* Montage, bool bInterrupted, int32 BoundCounter);
    void HandleEndMontageEnded(UAnimMontage* Montage, bool bInterrupted, int32 BoundCounter);

    FGuid CurrentPlayID;
    ELoopMontageState LoopState = ELoopMontageState::Idle;
    ELoopMontageEndTrigger EndTrigger = ELoopMontageEndTrigger::OnLanded;
    FGameplayTag EndEventTag;
    int32 LoopPassCount = 0;
    float EndMontageDuration = 0.0f;
    float EndMontageElapsed = 0.0f;
    int32 PlayCounter = 0;
    bool bHasEndMontage = false;
    FOnLoopMontageFinished OnLoopFinished;
    uint64 StartFrame = 0;
};
