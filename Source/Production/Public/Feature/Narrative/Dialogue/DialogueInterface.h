// UDialogueInterface: an actor that holds a conversation exposes its dialogue component through
// it (the dialogue trigger box starts its owner's conversation this way). Implemented natively by
// the non-player characters and the interactable dialogue actor; content classes may add it.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Narrative/Dialogue/DialogueComponent.h"
#include "UObject/Interface.h"

class PRODUCTION_API UDialogueInterface : public UInterface
{
    DECLARE_CLASS(UDialogueInterface, UInterface)
};

class PRODUCTION_API IDialogueInterface
{
    DECLARE_INTERFACE(IDialogueInterface, UDialogueInterface)

    // The implementer's dialogue component, or null.
    virtual UDialogueComponent* GetDialogueComponent() const { return nullptr; }
    static UDialogueComponent* Execute_GetDialogueComponent(UObject* Object)
    {
        return ExecuteInterfaceFunction(Object, TEXT("GetDialogueComponent"),
                                        &IDialogueInterface::GetDialogueComponent);
    }
};
