/*
 * Walks reflected properties and sends their values to a JSON sink. A struct's members come from a
 * table built once per type, and each value is then written either by a short inline path or
 * through a member function chosen by its property kind. The busiest functions are templates, run
 * on the concrete text sink when the sink is one and on the base interface otherwise; both write
 * to the same object, so their output keeps its order. Nested structs and instanced objects share
 * one depth counter. A false result is passed up through the callers and can leave objects or
 * arrays open, so the output is complete only after true.
 */
#include "PropertyJsonWriter.h"

#include "../UObject/PropertyTextUtils.h"
#include "Internationalization/Text.h"
#include "JsonDepthGuard.h"
#include "JsonSink.h"
#include "PropertyJsonKinds.h"
#include "UObject/Class.h"
#include "UObject/Interface.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtr.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string_view>
#include <type_traits>

using namespace UE::CoreUObject::Private;

namespace
{
// The text sink's form of a plain key (,"Name":), empty when the key is not plain or too long.
FJsonShortText KeyTextOf(const FJsonKey& Key)
{
    FJsonShortText Text;
    // The 4 extra bytes are the comma and quote before the name and the quote and colon after it:
    // a plain key Health of 6 bytes becomes ,"Health": of 10. A text left empty here tells PutKey
    // to use the checked key.
    if (Key.bPlain && FJsonShortText::Fits(Key.Name.size() + 4))
    {
        Text.Append(",\"");
        Text.Append(Key.Name);
        Text.Append("\":");
    }
    return Text;
}

// Calls the text sink's plain-key form where the sink is one and the key has it, else the checked
// key.
template <class TSink> void PutKey(TSink& To, const FJsonKey& Key, const FJsonShortText& KeyText)
{
    // The test is on the static type, so a text sink passed as its base interface takes the
    // checked key. For other sinks the branch is discarded at compile time and they need no
    // KeyText function.
    if constexpr (std::is_same_v<TSink, FJsonTextSink>)
    {
        if (KeyText.Size > 0)
        {
            To.KeyText(KeyText);
            return;
        }
    }
    To.CheckedKey(Key);
}
} // namespace

// The cast gives null for a sink that is not a text sink. It is done once here, so the functions
// below choose their path by testing a pointer.
FPropertyJsonWriter::FPropertyJsonWriter(FJsonSink& InSink, const FJsonSerializeOptions& InOptions)
    : Sink(InSink), TextSink(dynamic_cast<FJsonTextSink*>(&InSink)), Options(InOptions)
{
}

// Also the way back in for nested values: StructValue and InstancedObject call it for the structs
// and objects they meet. bTopLevel only decides whether the required flags filter the members.
bool FPropertyJsonWriter::Struct(const UStruct* InStruct, const void* Container, bool bTopLevel)
{
    return TextSink ? StructTo(*TextSink, InStruct, Container, bTopLevel)
                    : StructTo(Sink, InStruct, Container, bTopLevel);
}

template <class TSink>
bool FPropertyJsonWriter::StructTo(TSink& To, const UStruct* InStruct, const void* Container, bool bTopLevel)
{
    // Tested before the brace is sent, so a struct past the limit writes nothing itself, though
    // the key or bracket its caller has sent stays in the sink.
    const FJsonDepthGuard Guard(Depth, Options.MaxDepth);
    if (!Guard.IsWithin())
    {
        return false;
    }
    To.BeginObject();
    // Nested writes can add other types to Members and repoint LastMembers while this loop still
    // walks its own vector. Members must therefore be a map whose values stay in place when it
    // grows.
    for (const FMember& Member : MembersOf(InStruct))
    {
        if (Member.bSkipped || (bTopLevel && Member.bSkippedAtTop))
        {
            continue;
        }
        const FProperty* Property = Member.Property;
        // The key checked once: no string is made or checked per property written.
        PutKey(To, Member.Key, Member.KeyText);
        if (!ValueTo(To, Member.Inline, Member.Write, Property, Property->ContainerPtrToValuePtr(Container)))
        {
            return false;
        }
    }
    To.EndObject();
    return true;
}

// The one-entry cache in front of the map serves runs of one type, such as an array of structs.
// The flags are worked out from the options when the table is built, so a later change of the
// options would not reach a type already in it.
const std::vector<FPropertyJsonWriter::FMember>& FPropertyJsonWriter::MembersOf(const UStruct* InStruct)
{
    if (InStruct != LastStruct)
    {
        auto [Found, bAdded] = Members.try_emplace(InStruct);
        if (bAdded)
        {
            for (const FProperty* Property : InStruct->GetPropertyLink())
            {
                const FJsonKey Key(Property->GetFName().View());
                // The values are given by position and must follow the order of FMember's fields.
                // One skip flag is enough to leave a member out, while the top level asks for all
                // the required flags: with two required, a property holding one of them is left
                // out there. CPF_None turns the required test off.
                Found->second.push_back(FMember{
                    Property, Key, KeyTextOf(Key), WriterOf(Property), InlineKindOf(Property),
                    Property->HasAnyPropertyFlags(Options.SkipFlags),
                    Options.RequiredFlags != CPF_None && !Property->HasAllPropertyFlags(Options.RequiredFlags)});
            }
        }
        LastStruct = InStruct;
        LastMembers = &Found->second;
    }
    return *LastMembers;
}

FPropertyJsonWriter::FWriteFn FPropertyJsonWriter::WriterOf(const FProperty* Property)
{
    return GetPropertyJsonKind(Property->GetKind()).Write;
}

// A kind listed here needs a case in ValueTo that writes the same as its function from WriterOf,
// or the output would depend on the sink. Other kinds, doubles and the remaining integers among
// them, go through that function.
FPropertyJsonWriter::EInlineKind FPropertyJsonWriter::InlineKindOf(const FProperty* Property)
{
    switch (Property->GetKind())
    {
    case EPropertyKind::Int32:
        return EInlineKind::Int32;
    case EPropertyKind::Float:
        return EInlineKind::Float;
    case EPropertyKind::Bool:
        return EInlineKind::Bool;
    case EPropertyKind::Name:
        return EInlineKind::Name;
    case EPropertyKind::Str:
        return EInlineKind::Str;
    default:
        return EInlineKind::None;
    }
}

// Write sends to the writer's own sink and not to To, so To has to be that same object. With any
// sink but the text sink, Kind is ignored and Write handles every value, which is why both are
// passed.
template <class TSink>
inline bool FPropertyJsonWriter::ValueTo(TSink& To, EInlineKind Kind, FWriteFn Write,
                                         const FProperty* Property, const void* Value)
{
    if constexpr (std::is_same_v<TSink, FJsonTextSink>)
    {
        // The same as the kinds' functions below write.
        switch (Kind)
        {
        case EInlineKind::Int32:
            To.Int(*static_cast<const int32*>(Value));
            return true;
        case EInlineKind::Float:
            Number(To, *static_cast<const float*>(Value), true);
            return true;
        case EInlineKind::Bool:
            To.Bool(*static_cast<const bool*>(Value));
            return true;
        case EInlineKind::Name:
            NameTo(To, *static_cast<const FName*>(Value));
            return true;
        case EInlineKind::Str:
            To.String(static_cast<const FString*>(Value)->View());
            return true;
        case EInlineKind::None:
            break;
        }
    }
    return (this->*Write)(Property, Value);
}

// Looks the function up on each call. The array and map loops look it up once and call ValueTo
// instead.
bool FPropertyJsonWriter::Value(const FProperty* Property, const void* Value)
{
    return (this->*WriterOf(Property))(Property, Value);
}

// JSON has no number for NaN or infinity, so these become strings. A float comes in widened to
// double, which is exact, so casting it back loses nothing; the cast matters because 0.1f as a
// double is 0.10000000149011612.
template <class TSink> void FPropertyJsonWriter::Number(TSink& To, double Value, bool bSingle)
{
    if (!std::isfinite(Value))
    {
        To.String((bSingle ? FormatFloat(static_cast<float>(Value)) : FormatDouble(Value)).View());
        return;
    }
    if (bSingle)
    {
        // The shortest text of the float, so 0.1f is written as 0.1.
        To.Float(static_cast<float>(Value));
        return;
    }
    To.Double(Value);
}

void FPropertyJsonWriter::Path(const UObject* Object)
{
    if (!Object)
    {
        Sink.Null();
        return;
    }
    Sink.String(Object->GetPathName().View());
}

// The result says whether a binding was written, not whether the write went well. Without a target
// or a function name it is false, and null is sent only if asked for, so a caller that passes
// false gets no output at all for an unbound delegate.
bool FPropertyJsonWriter::Binding(const FScriptDelegate& Delegate, bool bWriteNullWhenUnbound)
{
    const UObject* Target = Delegate.GetUObject();
    if (!Target || Delegate.GetFunctionName().IsNone())
    {
        if (bWriteNullWhenUnbound)
        {
            Sink.Null();
        }
        return false;
    }
    Sink.BeginObject();
    Sink.Key("Function");
    Sink.String(Delegate.GetFunctionName().ToString().View());
    Sink.Key("Object");
    Sink.String(Target->GetPathName().View());
    Sink.EndObject();
    return true;
}

bool FPropertyJsonWriter::InstancedObject(const UObject* Object)
{
    if (!Object)
    {
        Sink.Null();
        return true;
    }
    // Struct enters a guard of its own below, so each instanced object passes two. Objects that
    // refer back to each other end here with false instead of recursing without end.
    const FJsonDepthGuard Guard(Depth, Options.MaxDepth);
    if (!Guard.IsWithin())
    {
        return false;
    }
    Sink.BeginObject();
    Sink.Key("Class");
    Sink.String(Object->GetClass()->GetPathName().View());
    Sink.Key("Name");
    Sink.String(Object->GetName().View());
    Sink.Key("Properties");
    // Written as a top level, so the required flags filter the object's members too, unlike those
    // of a struct value.
    if (!Struct(Object->GetClass(), Object, true))
    {
        return false;
    }
    Sink.EndObject();
    return true;
}

bool FPropertyJsonWriter::Bool(const FProperty*, const void* Value)
{
    const bool bValue = *static_cast<const bool*>(Value);
    TextSink ? TextSink->Bool(bValue) : Sink.Bool(bValue);
    return true;
}

bool FPropertyJsonWriter::Integer(const FProperty* Property, const void* Value)
{
    // The most common kind read in place.
    if (Property->GetKind() == EPropertyKind::Int32)
    {
        const int32 Number = *static_cast<const int32*>(Value);
        TextSink ? TextSink->Int(Number) : Sink.Int(Number);
        return true;
    }
    const FNumericProperty* Numeric = static_cast<const FNumericProperty*>(Property);
    // The sign decides the call: the largest uint64, 18446744073709551615, would come out as -1 if
    // it were read as signed.
    if (Numeric->IsSigned())
    {
        Sink.Int(Numeric->GetSignedIntPropertyValue(Value));
    }
    else
    {
        Sink.UInt(Numeric->GetUnsignedIntPropertyValue(Value));
    }
    return true;
}

bool FPropertyJsonWriter::Float(const FProperty*, const void* Value)
{
    const float Number = *static_cast<const float*>(Value);
    // The local Number hides the member function of that name, hence the this-> in the call.
    TextSink ? this->Number(*TextSink, Number, true) : this->Number(Sink, Number, true);
    return true;
}

bool FPropertyJsonWriter::Double(const FProperty*, const void* Value)
{
    const double Number = *static_cast<const double*>(Value);
    TextSink ? this->Number(*TextSink, Number, false) : this->Number(Sink, Number, false);
    return true;
}

bool FPropertyJsonWriter::Enum(const FProperty* Property, const void* Value)
{
    const FEnumProperty* EnumProperty = static_cast<const FEnumProperty*>(Property);
    const int64 Number = EnumProperty->GetValue(Value);
    // A property without an enum, or a value the enum has no name for, leaves the name empty and
    // is written as its number, so the value is not lost.
    const FString Name =
        EnumProperty->GetEnum() ? EnumProperty->GetEnum()->GetNameStringByValue(Number) : FString();
    if (Name.IsEmpty())
    {
        Sink.Int(Number);
    }
    else
    {
        Sink.String(Name.View());
    }
    return true;
}

bool FPropertyJsonWriter::Name(const FProperty*, const void* Value)
{
    const FName& Name = *static_cast<const FName*>(Value);
    TextSink ? NameTo(*TextSink, Name) : NameTo(Sink, Name);
    return true;
}

template <class TSink> void FPropertyJsonWriter::NameTo(TSink& To, const FName& Name)
{
    // Handled before the run state is touched, so a None between two names of one base does not
    // break their run.
    if (Name.IsNone())
    {
        To.String("None");
        return;
    }
    // No string is made, and a numbered name gets no text of its own in the name table. Names of
    // one base come in runs (numbered ids): the base's text is looked up, and checked for
    // characters to escape, once per run.
    if (Name.GetComparisonIndex() != LastNameIndex)
    {
        StartNameRun(Name);
    }
    if constexpr (std::is_same_v<TSink, FJsonTextSink>)
    {
        if (LastNamePrefix.Size > 0)
        {
            To.PlainNameString(LastNamePrefix, Name.GetNumber());
            return;
        }
    }
    // Taken for other sinks, and for a base that is too long or has characters to escape, as its
    // prefix is empty.
    To.NameString(LastNameBase, Name.GetNumber());
}

void FPropertyJsonWriter::StartNameRun(const FName& Name)
{
    LastNameIndex = Name.GetComparisonIndex();
    // Number 0 drops the numeric suffix, leaving the text the whole run shares.
    LastNameBase = FName(Name, 0).View();
    // Cleared before the test below: a base that fails it would otherwise keep the previous run's
    // prefix and be written under the wrong name.
    LastNamePrefix = FJsonShortText();
    // The 2 bytes are the comma and the opening quote: Item gives ,"Item of 6 bytes. The closing
    // quote is left off because the number still has to follow. The scan reaches the end of the
    // base only when no character needs escaping.
    if (FJsonShortText::Fits(LastNameBase.size() + 2) &&
        JsonByteScan::PlainStringRunEnd(LastNameBase, 0) == LastNameBase.size())
    {
        LastNamePrefix.Append(",\"");
        LastNamePrefix.Append(LastNameBase);
    }
}

bool FPropertyJsonWriter::Str(const FProperty*, const void* Value)
{
    const std::string_view Text = static_cast<const FString*>(Value)->View();
    TextSink ? TextSink->String(Text) : Sink.String(Text);
    return true;
}

bool FPropertyJsonWriter::Text(const FProperty*, const void* Value)
{
    const FText& Text = *static_cast<const FText*>(Value);
    // Such a text is written in its literal form, which carries the identity; the display string
    // used for the others would keep only the words.
    if (IsTextStoredByIdentity(Text))
    {
        FString Literal;
        FTextStringHelper::WriteToBuffer(Literal, Text, true);
        Sink.String(Literal.View());
        return true;
    }
    Sink.String(Text.ToString().View());
    return true;
}

// The forms are tried in a fixed order, so a struct with both a JSON and a text form uses the JSON
// one, and its members are written one by one only when it has neither.
bool FPropertyJsonWriter::StructValue(const FProperty* Property, const void* Value)
{
    const UScriptStruct* InStruct = static_cast<const FStructProperty*>(Property)->Struct;
    if (InStruct->HasCustomJsonForm())
    {
        // Exported into a document of its own first, so an export that fails sends nothing to the
        // sink.
        nlohmann::json Own;
        if (!InStruct->JsonForm->Export(Value, Own))
        {
            return false;
        }
        Sink.Document(Own);
        return true;
    }
    if (InStruct->HasCustomTextForm())
    {
        FString Text;
        InStruct->ExportTextFn(Text, Value);
        Sink.String(Text.View());
        return true;
    }
    return Struct(InStruct, Value, false);
}

bool FPropertyJsonWriter::ObjectReference(const FProperty* Property, const void* Value)
{
    const UObject* Object = *static_cast<UObject* const*>(Value);
    // Both tests are needed: a property of another kind that reaches this function is written as a
    // path even with the instanced flag set.
    if (Property->HasAnyPropertyFlags(CPF_InstancedReference) && Property->GetKind() == EPropertyKind::Object)
    {
        return InstancedObject(Object);
    }
    Path(Object);
    return true;
}

bool FPropertyJsonWriter::WeakObject(const FProperty*, const void* Value)
{
    // Get gives null once the object is gone, so a stale pointer is written as null.
    Path(static_cast<const FWeakObjectPtr*>(Value)->Get());
    return true;
}

bool FPropertyJsonWriter::SoftObject(const FProperty*, const void* Value)
{
    // Only the stored path is used and the object is not resolved, so a target that is not loaded
    // still keeps its reference.
    const FSoftObjectPath& SoftPath = static_cast<const FSoftObjectPtr*>(Value)->ToSoftObjectPath();
    if (SoftPath.IsNull())
    {
        Sink.Null();
    }
    else
    {
        Sink.String(SoftPath.ToString().View());
    }
    return true;
}

bool FPropertyJsonWriter::Interface(const FProperty*, const void* Value)
{
    Path(static_cast<const FScriptInterface*>(Value)->GetObject());
    return true;
}

bool FPropertyJsonWriter::Array(const FProperty* Property, const void* Value)
{
    const FArrayProperty* ArrayProperty = static_cast<const FArrayProperty*>(Property);
    return TextSink ? ArrayTo(*TextSink, ArrayProperty, Value) : ArrayTo(Sink, ArrayProperty, Value);
}

template <class TSink>
bool FPropertyJsonWriter::ArrayTo(TSink& To, const FArrayProperty* ArrayProperty, const void* Value)
{
    To.BeginArray();
    const int32 Num = ArrayProperty->Num(Value);
    // Function and inline kind depend only on the inner property, so they are looked up once for
    // all elements. An empty array skips the loop and is still written as [].
    const FWriteFn WriteElement = WriterOf(ArrayProperty->Inner);
    const EInlineKind ElementKind = InlineKindOf(ArrayProperty->Inner);
    for (int32 Index = 0; Index < Num; ++Index)
    {
        const void* Element = ArrayProperty->GetElementPtr(Value, Index);
        if (!ValueTo(To, ElementKind, WriteElement, ArrayProperty->Inner, Element))
        {
            return false;
        }
    }
    To.EndArray();
    return true;
}

bool FPropertyJsonWriter::Set(const FProperty* Property, const void* Value)
{
    const FSetProperty* SetProperty = static_cast<const FSetProperty*>(Property);
    Sink.BeginArray();
    // ForEach is not stopped from inside the callback, so after a failure it goes on over the
    // remaining elements while bOk keeps them from being written. The array is closed either way.
    // The const_cast only serves ForEach's signature, as the elements are just read.
    bool bOk = true;
    SetProperty->SetOps->ForEach(const_cast<void*>(Value), [&](void* Element)
                                 { bOk = bOk && this->Value(SetProperty->ElementProp, Element); });
    Sink.EndArray();
    return bOk;
}

bool FPropertyJsonWriter::Map(const FProperty* Property, const void* Value)
{
    const FMapProperty* MapProperty = static_cast<const FMapProperty*>(Property);
    return TextSink ? MapTo(*TextSink, MapProperty, Value) : MapTo(Sink, MapProperty, Value);
}

// Written as an array of pair objects because a JSON object takes only strings as keys, while a
// map's key here can be of another kind, such as a struct.
template <class TSink>
bool FPropertyJsonWriter::MapTo(TSink& To, const FMapProperty* MapProperty, const void* Value)
{
    To.BeginArray();
    bool bOk = true;
    const FWriteFn WriteKey = WriterOf(MapProperty->KeyProp);
    const FWriteFn WriteValue = WriterOf(MapProperty->ValueProp);
    const EInlineKind KeyKind = InlineKindOf(MapProperty->KeyProp);
    const EInlineKind ValueKind = InlineKindOf(MapProperty->ValueProp);
    const FJsonKey& PairKey = FJsonKey::MapPairKey();
    const FJsonKey& PairValue = FJsonKey::MapPairValue();
    // Built on the first call and kept for the program's life, once per sink type. That works
    // because the two pair keys are the same for every map.
    static const FJsonShortText PairKeyText = KeyTextOf(PairKey);
    static const FJsonShortText PairValueText = KeyTextOf(PairValue);
    const FProperty* const KeyProp = MapProperty->KeyProp;
    const FProperty* const ValueProp = MapProperty->ValueProp;
    MapProperty->MapOps->ForEach(const_cast<void*>(Value),
                                 [&](void* Key, void* MapValue)
                                 {
                                     if (!bOk)
                                     {
                                         return;
                                     }
                                     To.BeginObject();
                                     PutKey(To, PairKey, PairKeyText);
                                     // If the key fails, the value's key and the closing brace are
                                     // still sent but the value is not. With three pairs and a
                                     // failure in the second, the first is whole, the second is
                                     // cut short and the third is skipped by the test above.
                                     bOk = ValueTo(To, KeyKind, WriteKey, KeyProp, Key);
                                     PutKey(To, PairValue, PairValueText);
                                     bOk = bOk && ValueTo(To, ValueKind, WriteValue, ValueProp, MapValue);
                                     To.EndObject();
                                 });
    To.EndArray();
    return bOk;
}

bool FPropertyJsonWriter::Delegate(const FProperty*, const void* Value)
{
    // The result is dropped on purpose: false only means unbound, and null has then been written
    // in its place.
    Binding(*static_cast<const FScriptDelegate*>(Value), true);
    return true;
}

bool FPropertyJsonWriter::MulticastDelegate(const FProperty*, const void* Value)
{
    Sink.BeginArray();
    for (const FScriptDelegate& Bound : static_cast<const FMulticastScriptDelegate*>(Value)->GetBindings())
    {
        // Unbound entries leave nothing behind, so three bindings of which one has lost its target
        // give an array of two.
        Binding(Bound, false);
    }
    Sink.EndArray();
    return true;
}
