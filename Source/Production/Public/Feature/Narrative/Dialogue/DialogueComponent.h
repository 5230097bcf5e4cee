// UDialogueComponent: runs the conversations of the actor it sits on (a non-player character):
// the conversation's life events and the speaker's name shown with its lines.
//
// Rules a caller must know:
// - A conversation goes InitializeDialogueSession -> StartDialogueSession -> EndDialogueSession;
//   each step broadcasts its event (OnDialogueSessionInitialized, ...Started, ...Ended) and logs
//   it with the speaker's name. The speaking actor starts the conversation from its handler of
//   OnDialogueSessionInitialized (after turning to the player, say).
// - The lines themselves, the dialogue widget and the input context of the conversation are not
//   run here yet: a started conversation lasts until EndDialogueSession.
// - It never ticks. Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Internationalization/Text.h"
#include "UObject/ScriptDelegates.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE(DialogueSessionEvent);

class PRODUCTION_API UDialogueComponent : public UActorComponent
{
    DECLARE_CLASS(UDialogueComponent, UActorComponent)
public:
    UDialogueComponent();
    explicit UDialogueComponent(const FObjectInitializer& ObjectInitializer);

    DialogueSessionEvent OnDialogueSessionInitialized;
    DialogueSessionEvent OnDialogueSessionStarted;
    DialogueSessionEvent OnDialogueSessionEnded;
    // The speaker's name, shown with the speaker's lines and on its prompt.
    FText CharacterName;

    void InitializeDialogueSession();
    void StartDialogueSession();
    void EndDialogueSession();
    FText GetCharacterName() const { return CharacterName; }
    // Between InitializeDialogueSession and EndDialogueSession.
    bool IsInDialogueSession() const { return bInSession; }

private:
    bool bInSession = false;
};
