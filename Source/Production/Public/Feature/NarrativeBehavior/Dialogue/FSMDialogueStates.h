// The states of a dialogue graph: the common base, a spoken line, a line drawn from a list, the
// player's choice and the choice items it lists. The graph's context is the dialogue component
// (UDialogueComponent) that runs the conversation.
//
// Rules a caller must know:
// - Every state's begin clears its can-advance flag and copies its allow-return and mouse-visible
//   flags into the component (only the choice shows the cursor).
// - A line (IsDialogueLine) is left by the player's select once its advance delay
//   (DialogueDefaultAdvanceDelay) has passed, or by auto-advance when the component's auto-advance
//   and the line's bAutoAdvance are on, its sound is over (its own end and its duration at its
//   pitch) and then its auto-advance delay has passed. Every other state is left as soon as its
//   can-advance flag is set.
// - The random line never plays the same line twice in a row, across the bag's refills too: the
//   line skipped for that is played on the next visit. Its bag survives between visits.
// - The choice lists its outgoing choice transitions that lead to a choice item and whose
//   condition holds, sorted by the item's Priority (lowest first, ties in transition order), and
//   numbers them 0.. in that order: the index BroadcastSelected sends.
// - Without a dialogue component as context (or, for a line, without a player) a state does
//   nothing: a line then never becomes advanceable, a choice lists nothing.
// - Game thread only.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "Feature/Narrative/Dialogue/UniqueRandomIndex.h"
#include "Instance/SMStateInstance.h"
#include "Internationalization/Text.h"

class ACharacterPlayerBase;
class AActor;
class UAnimMontage;
class UAudioComponent;
class UDialogueComponent;
class USoundBase;

class PRODUCTION_API UFSMDialogueStateBase : public USMStateInstance
{
    DECLARE_CLASS(UFSMDialogueStateBase, USMStateInstance)
public:
    bool CanAdvance() const { return bCanAdvance; }
    bool CanAutoAdvance() const { return bCanAutoAdvance; }
    bool IsAllowReturn() const { return bAllowReturn; }
    bool IsMouseVisible() const { return bMouseVisible; }
    // A spoken line, advanced by input or auto-advance; other states move on by themselves.
    virtual bool IsDialogueLine() const { return false; }

    // The context as a dialogue component, else null.
    UDialogueComponent* GetDialogueComponent() const;
    // The dialogue component's owner (null without a component).
    AActor* GetOwnerActor() const;
    // The player character of the context's world when it is the game's player, else null.
    ACharacterPlayerBase* GetCharacterPlayer() const;

protected:
    // The common begin: can-advance cleared, allow-return and mouse-visible copied into the
    // component.
    void OnStateBegin_Implementation() override;
    // Clears the widget (the default, empty data).
    void ClearWidget() const;

    bool bCanAdvance = false;
    bool bCanAutoAdvance = false;
    bool bMouseVisible = false;
    bool bAllowReturn = false;
};

class PRODUCTION_API UFSMDialogueStateDialogue : public UFSMDialogueStateBase
{
    DECLARE_CLASS(UFSMDialogueStateDialogue, UFSMDialogueStateBase)
public:
    // The player speaks the line (else the component's owner).
    bool bPlayer = false;
    FText Text;
    USoundBase* Sound = nullptr;
    float VolumeMultiplier = 1.0f;
    float PitchMultiplier = 1.0f;
    UAnimMontage* OwnerAnimMontage = nullptr;
    UAnimMontage* PlayerAnimMontage = nullptr;
    bool bAutoAdvance = false;
    // Use the two delays below instead of the configuration's.
    bool bOverrideAutoAdvanceDuration = false;
    float AutoAdvanceDelayNoSound = 3.0f;
    float AutoAdvanceDelayAfterSound = 0.5f;
    UAudioComponent* AudioComponent = nullptr;

    bool IsDialogueLine() const override { return true; }
    // The spoken sound ended (bound to its audio component).
    void OnAudioFinished();
    bool IsWaitingForSound() const { return bWaitingForSound; }

protected:
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;
    // The line's begin after the common step.
    void BeginLine();

private:
    void ForgetAudioComponent(bool bStop);

    bool bWaitingForSound = false;
    float RemainingAdvanceDelay = 0.0f;
    float RemainingAutoAdvanceDelay = 0.0f;
    float RemainingSoundTime = 0.0f;
};

struct PRODUCTION_API RandomDialogueLine
{
    DECLARE_STRUCT(RandomDialogueLine)
    FText Text;
    USoundBase* Sound = nullptr;
    bool bPlayer = false;
};

class PRODUCTION_API UFSMDialogueStateRandomDialogue : public UFSMDialogueStateDialogue
{
    DECLARE_CLASS(UFSMDialogueStateRandomDialogue, UFSMDialogueStateDialogue)
public:
    TArray<RandomDialogueLine> Lines;
    UniqueRandomIndex LineBag;

    // The line of the last visit (-1 before the first).
    int32 GetLastIndex() const { return LastIndex; }

protected:
    void OnStateBegin_Implementation() override;

private:
    // Picks this visit's line and copies it into the line's fields.
    void PickLine();

    int32 LastIndex = -1;
    // A line drawn but held back because it had just been played; it is the next visit's.
    int32 DeferredIndex = -1;
};

class PRODUCTION_API UFSMDialogueStateChoice : public UFSMDialogueStateBase
{
    DECLARE_CLASS(UFSMDialogueStateChoice, UFSMDialogueStateBase)
public:
    UFSMDialogueStateChoice() { bMouseVisible = true; }

protected:
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;

private:
    float RemainingAdvanceDelay = 0.0f;
};

// A pass-through node after a choice: it moves on at once to the branch of the choice.
class PRODUCTION_API UFSMDialogueStateChoiceItem : public UFSMDialogueStateBase
{
    DECLARE_CLASS(UFSMDialogueStateChoiceItem, UFSMDialogueStateBase)
public:
    // Lower priorities are listed first.
    int32 Priority = 0;
    FText Text;

protected:
    void OnStateBegin_Implementation() override;
};
