// UFSMDialogueStateMachine: the machine class of dialogue graphs (a graph file names it as its
// "Machine"). Its context is the dialogue component that runs it; it adds nothing to the runtime
// but the accessors its nodes and content use.
#pragma once

#include "CoreMinimal.h"
#include "Instance/SMInstance.h"

class ACharacterPlayerBase;
class AActor;
class UDialogueComponent;

class PRODUCTION_API UFSMDialogueStateMachine : public USMInstance
{
    DECLARE_CLASS(UFSMDialogueStateMachine, USMInstance)
public:
    // The context as a dialogue component, else null.
    UDialogueComponent* GetDialogueComponent() const;
    // The player character of the context's world when it is the game's player, else null.
    ACharacterPlayerBase* GetCharacterPlayer() const;
    // The dialogue component's owner, else null.
    AActor* GetOwnerActor() const;
};
