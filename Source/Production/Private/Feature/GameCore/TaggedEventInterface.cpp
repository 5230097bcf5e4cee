/*
 * Registers the tagged event interface and binds its single function as an event Blueprint can
 * implement and call.
 */
#include "Feature/GameCore/TaggedEventInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UTaggedEventInterface, "/Script/Production")
{
    Class.Function(ITaggedEventInterface::ExecuteTaggedEventName, &ITaggedEventInterface::ExecuteTaggedEvent,
                   {TEXT("Event")}, FUNC_Event | FUNC_BlueprintEvent | FUNC_BlueprintCallable);
}
