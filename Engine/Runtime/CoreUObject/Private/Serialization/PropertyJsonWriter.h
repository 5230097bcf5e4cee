// FPropertyJsonWriter: property values to JSON events (JsonSink.h), one function per kind of
// property; PropertyJsonKinds.h says which function serves which kind. The form of each value is
// described in Serialization/PropertyJson.h.
#pragma once

#include "CoreTypes.h"
#include "JsonSink.h"
#include "JsonTextSink.h"
#include "Serialization/PropertyJson.h"

#include <string_view>
#include <unordered_map>
#include <vector>

class FArrayProperty;
class FMapProperty;
class FProperty;
class UObject;
class UStruct;

class FPropertyJsonWriter
{
public:
    FPropertyJsonWriter(FJsonSink& InSink, const FJsonSerializeOptions& InOptions);

    // The properties of a struct or object as one JSON object. False when nested too deeply or a
    // struct's own form could not be written.
    bool Struct(const UStruct* InStruct, const void* Container, bool bTopLevel);
    // One property value (dispatched on its kind).
    bool Value(const FProperty* Property, const void* Value);

    bool Bool(const FProperty* Property, const void* Value);
    bool Integer(const FProperty* Property, const void* Value);
    bool Float(const FProperty* Property, const void* Value);
    bool Double(const FProperty* Property, const void* Value);
    bool Enum(const FProperty* Property, const void* Value);
    bool Name(const FProperty* Property, const void* Value);
    bool Str(const FProperty* Property, const void* Value);
    bool Text(const FProperty* Property, const void* Value);
    bool StructValue(const FProperty* Property, const void* Value);
    bool ObjectReference(const FProperty* Property, const void* Value);
    bool WeakObject(const FProperty* Property, const void* Value);
    bool SoftObject(const FProperty* Property, const void* Value);
    bool Interface(const FProperty* Property, const void* Value);
    bool Array(const FProperty* Property, const void* Value);
    bool Set(const FProperty* Property, const void* Value);
    bool Map(const FProperty* Property, const void* Value);
    bool Delegate(const FProperty* Property, const void* Value);
    bool MulticastDelegate(const FProperty* Property, const void* Value);

private:
    // The common events go to the text sink by its own type where the events go to one (so its
    // calls are bound and inlined here), else to the sink through its interface: each function of
    // these comes in both forms.
    template <class TSink>
    bool StructTo(TSink& To, const UStruct* InStruct, const void* Container, bool bTopLevel);
    template <class TSink> void NameTo(TSink& To, const FName& Name);
    // Looks up the base of a name not of the last run and makes its text sink form.
    void StartNameRun(const FName& Name);
    template <class TSink> bool ArrayTo(TSink& To, const FArrayProperty* Property, const void* Value);
    template <class TSink> bool MapTo(TSink& To, const FMapProperty* Property, const void* Value);
    template <class TSink> void Number(TSink& To, double Value, bool bSingle);
    void Path(const UObject* Object);
    // A binding as {"Object", "Function"}; false (nothing written) for an unbound one.
    bool Binding(const class FScriptDelegate& Delegate, bool bWriteNullWhenUnbound);
    bool InstancedObject(const UObject* Object);

    // How a value of one property is written: the function of its kind, looked up once per member
    // (and per container), not per value.
    using FWriteFn = bool (FPropertyJsonWriter::*)(const FProperty* Property, const void* Value);
    static FWriteFn WriterOf(const FProperty* Property);

    // The most common kinds, which the text sink gets written in place, with no call through the
    // kind's function.
    enum class EInlineKind : uint8
    {
        None,
        Int32,
        Float,
        Bool,
        Name,
        Str,
    };
    static EInlineKind InlineKindOf(const FProperty* Property);
    // One value: in place for an inline kind and the text sink, else through Write.
    template <class TSink>
    bool ValueTo(TSink& To, EInlineKind Kind, FWriteFn Write, const FProperty* Property, const void* Value);

    struct FMember
    {
        const FProperty* Property = nullptr;
        FJsonKey Key;
        // The key as the text sink writes it, comma first (,"Name":); empty when it needs escapes
        // or is too long for that form.
        FJsonShortText KeyText;
        FWriteFn Write = nullptr;
        EInlineKind Inline = EInlineKind::None;
        // Not written (the options' skip flags), and not written at the top level (required flags).
        bool bSkipped = false;
        bool bSkippedAtTop = false;
    };
    // The properties of a struct with their keys, checked once per write.
    const std::vector<FMember>& MembersOf(const UStruct* InStruct);

    FJsonSink& Sink;
    // The sink by its own type when it is a text sink, else null.
    FJsonTextSink* const TextSink;
    const FJsonSerializeOptions& Options;
    int32 Depth = 0;
    std::unordered_map<const UStruct*, std::vector<FMember>> Members;
    // The comparison index of the name last written and its base text (names' texts never move).
    uint32 LastNameIndex = ~0u;
    std::string_view LastNameBase;
    // The text sink's form of that base (,"Base), empty when it needs escapes or is long.
    FJsonShortText LastNamePrefix;
    // The members last looked up, as consecutive structs are mostly of one type.
    const UStruct* LastStruct = nullptr;
    const std::vector<FMember>* LastMembers = nullptr;
};
