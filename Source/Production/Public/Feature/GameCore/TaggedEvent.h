// TaggedEvent: a small authored message (a gameplay tag with one value of each basic kind) that
// content sends to an actor without knowing its class. The receiver decides what the tag means and
// which payload field it reads.
#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ScriptDelegates.h"

struct PRODUCTION_API TaggedEvent
{
    DECLARE_STRUCT(TaggedEvent)
    FGameplayTag EventTag;
    bool BoolValue = false;
    int32 IntValue = 0;
    float FloatValue = 0.f;
    FName NameValue;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(OnTaggedEventExecutedDelegate, const TaggedEvent&, Event);

// One "\t<tag>\n" line per event, in order: the event lists of node descriptions.
PRODUCTION_API FString DescribeTaggedEventTags(const TArray<TaggedEvent>& Events);
