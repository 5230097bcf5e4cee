// The action states of a dialogue graph: play a cutscene, hand the player an item with its
// inspect screen, grant experience, save, change progression tags or the current level's object
// identifiers, and end the conversation. None is a line: each is left as soon as it can advance.
//
// Rules a caller must know:
// - The sequence state plays its sequence as an instant sequence of the cutscene manager and
//   moves on when the manager announces the cutscene's end; in a world without a manager it logs
//   and moves on at once (the conversation must not hang).
// - The receive-item state closes the dialogue widget (when it is on screen) while the inspect
//   screen shows and reopens it afterwards; it waits at most 2 s for the screen to appear (10 s
//   while the inspect widget class is still to load). Without an item row or an inspect widget
//   class it moves on at once.
// - The experience, object-progress and object-identifier states mark the conversation's save as
//   pending only for what they changed; the end of the conversation then writes it once. The
//   save-game state writes at once and clears the mark.
// - The end state closes the conversation through the widget's animated close.
// - Game thread only.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "Feature/NarrativeBehavior/Dialogue/FSMDialogueStates.h"
#include "GameplayTagContainer.h"
#include "MovieScene/LevelSequencePlayer.h"

class ULevelSequence;

class PRODUCTION_API UFSMDialogueStateSequence : public UFSMDialogueStateBase
{
    DECLARE_CLASS(UFSMDialogueStateSequence, UFSMDialogueStateBase)
public:
    ULevelSequence* Sequence = nullptr;
    FMovieSceneSequencePlaybackSettings LSSettings;
    // The cutscene keeps the dialogue's input context and restores it when it ends.
    bool bKeepInputContext = false;

    // The cutscene manager announced the end of its cutscene.
    void OnCutsceneFinished();

protected:
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;
};

class PRODUCTION_API UFSMDialogueStateReceiveItem : public UFSMDialogueStateBase
{
    DECLARE_CLASS(UFSMDialogueStateReceiveItem, UFSMDialogueStateBase)
public:
    static constexpr float LoadedClassWait = 2.0f;
    static constexpr float UnloadedClassWait = 10.0f;

    enum class EPhase : uint8
    {
        Idle = 0,
        WaitingForInspect = 1,
        InspectShown = 2,
    };

    FGameplayTag ItemTag;

    EPhase GetPhase() const { return Phase; }

protected:
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;

private:
    void Finish();

    EPhase Phase = EPhase::Idle;
    float LoadedClassTimer = 0.0f;
    float UnloadedClassTimer = 0.0f;
};

class PRODUCTION_API UFSMDialogueStateRewardExp : public UFSMDialogueStateBase
{
    DECLARE_CLASS(UFSMDialogueStateRewardExp, UFSMDialogueStateBase)
public:
    float ExpAmount = 0.0f;

protected:
    void OnStateBegin_Implementation() override;
};

class PRODUCTION_API UFSMDialogueStateSaveGame : public UFSMDialogueStateBase
{
    DECLARE_CLASS(UFSMDialogueStateSaveGame, UFSMDialogueStateBase)
protected:
    void OnStateBegin_Implementation() override;
};

class PRODUCTION_API UFSMDialogueStateObjectProgress : public UFSMDialogueStateBase
{
    DECLARE_CLASS(UFSMDialogueStateObjectProgress, UFSMDialogueStateBase)
public:
    bool bRemove = false;
    FGameplayTagContainer ObjectProgressTags;

protected:
    void OnStateBegin_Implementation() override;
};

class PRODUCTION_API UFSMDialogueStateCurrentLevelObjectID : public UFSMDialogueStateBase
{
    DECLARE_CLASS(UFSMDialogueStateCurrentLevelObjectID, UFSMDialogueStateBase)
public:
    bool bRemove = false;
    TArray<FName> ObjectIDs;

protected:
    void OnStateBegin_Implementation() override;
};

class PRODUCTION_API UFSMDialogueStateEnd : public UFSMDialogueStateBase
{
    DECLARE_CLASS(UFSMDialogueStateEnd, UFSMDialogueStateBase)
protected:
    void OnStateBegin_Implementation() override;
};
