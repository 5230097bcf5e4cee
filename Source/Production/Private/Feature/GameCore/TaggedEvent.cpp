/*
 * Registers an event made of a tag and four payload values, and formats lists of such events as
 * text.
 */
#include "Feature/GameCore/TaggedEvent.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(TaggedEvent, "/Script/Production")
{
    constexpr EPropertyFlags Flags = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, EventTag, Flags);
    REFLECT_PROPERTY(Struct, BoolValue, Flags);
    REFLECT_PROPERTY(Struct, IntValue, Flags);
    REFLECT_PROPERTY(Struct, FloatValue, Flags);
    REFLECT_PROPERTY(Struct, NameValue, Flags);
}

// Writes one tab-indented line per event, tag only, without payload values. An empty array gives
// an empty string.
FString DescribeTaggedEventTags(const TArray<TaggedEvent>& Events)
{
    FString Description;
    for (const TaggedEvent& Event : Events)
    {
        Description += FString::Printf(TEXT("\t%s\n"), *Event.EventTag.ToString());
    }
    return Description;
}
