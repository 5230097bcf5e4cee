// UTaggedEventInterface: an actor that reacts to tagged events. A class may implement
// ExecuteTaggedEvent natively, in script, or both (the script body wins). Delivery goes through
// UGameLibrarySystem::ExecuteTaggedEvents.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/TaggedEvent.h"
#include "UObject/Interface.h"

class UTaggedEventInterface : public UInterface
{
    DECLARE_CLASS(UTaggedEventInterface, UInterface)
};

class ITaggedEventInterface
{
    DECLARE_INTERFACE(ITaggedEventInterface, UTaggedEventInterface)

    // The reflected name that a script implementation is looked up by.
    static constexpr const TCHAR* ExecuteTaggedEventName = TEXT("ExecuteTaggedEvent");

    virtual void ExecuteTaggedEvent(const TaggedEvent& Event) { (void)Event; }
    // The event the implementer broadcasts its executed tagged events on, for subscribers that wait
    // for one; null when it has none.
    virtual ::OnTaggedEventExecutedDelegate* GetTaggedEventExecutedDelegate() { return nullptr; }
    static void Execute_ExecuteTaggedEvent(UObject* Object, const TaggedEvent& Event)
    {
        // The script body receives its own copy of the event.
        TaggedEvent Copy = Event;
        ExecuteInterfaceFunction(Object, ExecuteTaggedEventName, &ITaggedEventInterface::ExecuteTaggedEvent,
                                 Copy);
    }
};
