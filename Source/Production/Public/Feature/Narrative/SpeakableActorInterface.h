// SpeakableActorInterface: An actor that speaks lines: the slot its voice and subtitles attach to.
#pragma once

#include "CoreMinimal.h"
class USceneComponent;
#include "UObject/Interface.h"

class PRODUCTION_API USpeakableActorInterface : public UInterface
{
    DECLARE_CLASS(USpeakableActorInterface, UInterface)
};

class PRODUCTION_API ISpeakableActorInterface
{
    DECLARE_INTERFACE(ISpeakableActorInterface, USpeakableActorInterface)

    // The socket name and the component it lies on; false when the actor has none.
    virtual bool GetSpeakSlotNameAttached(FName& OutSlotName, USceneComponent*& OutAttachedToComponent) const
    {
        (void)OutSlotName;
        (void)OutAttachedToComponent;
        return false;
    }
};
