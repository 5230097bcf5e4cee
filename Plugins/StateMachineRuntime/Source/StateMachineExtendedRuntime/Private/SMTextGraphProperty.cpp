/*
 * Registers the text graph property structs with reflection, hashes the text serializer and stores
 * new results. Results arrive as untyped byte pointers, so both SetResult methods rely on the
 * caller to pass the address of an FText.
 */
#include "SMTextGraphProperty.h"

#include "Data/DataTable.h"
#include "Templates/TypeHash.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(FSMTextSerializer, "/Script/StateMachineExtendedRuntime")
{
    REFLECT_PROPERTY(Struct, ToTextDynamicFunctionName);
    REFLECT_PROPERTY(Struct, ToTextFunctionNames);
}

IMPLEMENT_STRUCT(FSMTextGraphProperty_Runtime, "/Script/StateMachineExtendedRuntime")
{
    REFLECT_PROPERTY(Struct, Result);
    REFLECT_PROPERTY(Struct, TextSerializer);
}

IMPLEMENT_STRUCT(FSMTextNodeWidgetInfo, "/Script/StateMachineExtendedRuntime")
{
    REFLECT_PROPERTY(Struct, WrapTextAt);
}

IMPLEMENT_STRUCT(FSMTextNodeRichTextInfo, "/Script/StateMachineExtendedRuntime")
{
    REFLECT_PROPERTY(Struct, RichTextStyleSet);
    REFLECT_PROPERTY(Struct, RichTextDecoratorClasses);
}

IMPLEMENT_STRUCT(FSMTextGraphProperty, "/Script/StateMachineExtendedRuntime")
{
    REFLECT_PROPERTY(Struct, Result);
    REFLECT_PROPERTY(Struct, TextSerializer);
    REFLECT_PROPERTY(Struct, WidgetInfo);
    REFLECT_PROPERTY(Struct, RichTextInfo);
}

uint32 GetTypeHash(const FSMTextSerializer& Serializer)
{
    // The combination depends on order, so the same names listed in another order generally hash
    // differently. With an empty list the hash is that of the dynamic name alone.
    uint32 Hash = GetTypeHash(Serializer.ToTextDynamicFunctionName);
    for (const FName& Name : Serializer.ToTextFunctionNames)
    {
        Hash = HashCombine(Hash, GetTypeHash(Name));
    }
    return Hash;
}

void FSMTextGraphProperty_Runtime::SetResult(uint8* NewResult)
{
    // A null pointer keeps the previous text. Otherwise the text is copied, so the caller keeps
    // its own.
    if (NewResult)
    {
        Result = *reinterpret_cast<const FText*>(NewResult);
    }
}

void FSMTextGraphProperty::SetResult(uint8* NewResult)
{
    if (NewResult)
    {
        Result = *reinterpret_cast<const FText*>(NewResult);
    }
}
