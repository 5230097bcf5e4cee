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

using namespace UE::CoreUObject::Private;

bool FPropertyJsonWriter::Struct(const UStruct* InStruct, const void* Container, bool bTopLevel)
{
    const FJsonDepthGuard Guard(Depth, Options.MaxDepth);
    if (!Guard.IsWithin())
    {
        return false;
    }
    Sink.BeginObject();
    for (const FMember& Member : MembersOf(InStruct))
    {
        if (Member.bSkipped || (bTopLevel && Member.bSkippedAtTop))
        {
            continue;
        }
        const FProperty* Property = Member.Property;
        // The key checked once: no string is made or checked per property written.
        Sink.CheckedKey(Member.Key);
        if (!(this->*Member.Write)(Property, Property->ContainerPtrToValuePtr(Container)))
        {
            return false;
        }
    }
    Sink.EndObject();
    return true;
}

const std::vector<FPropertyJsonWriter::FMember>& FPropertyJsonWriter::MembersOf(const UStruct* InStruct)
{
    if (InStruct != LastStruct)
    {
        auto [Found, bAdded] = Members.try_emplace(InStruct);
        if (bAdded)
        {
            for (const FProperty* Property : InStruct->GetPropertyLink())
            {
                Found->second.push_back(FMember{
                    Property, FJsonKey(Property->GetFName().View()), WriterOf(Property),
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

bool FPropertyJsonWriter::Value(const FProperty* Property, const void* Value)
{
    return (this->*WriterOf(Property))(Property, Value);
}

void FPropertyJsonWriter::Number(double Value, bool bSingle)
{
    if (!std::isfinite(Value))
    {
        Sink.String((bSingle ? FormatFloat(static_cast<float>(Value)) : FormatDouble(Value)).View());
        return;
    }
    if (bSingle)
    {
        // The shortest text of the float, so 0.1f is written as 0.1.
        Sink.Float(static_cast<float>(Value));
        return;
    }
    Sink.Double(Value);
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
    if (!Struct(Object->GetClass(), Object, true))
    {
        return false;
    }
    Sink.EndObject();
    return true;
}

bool FPropertyJsonWriter::Bool(const FProperty*, const void* Value)
{
    Sink.Bool(*static_cast<const bool*>(Value));
    return true;
}

bool FPropertyJsonWriter::Integer(const FProperty* Property, const void* Value)
{
    // The most common kind read in place.
    if (Property->GetKind() == EPropertyKind::Int32)
    {
        Sink.Int(*static_cast<const int32*>(Value));
        return true;
    }
    const FNumericProperty* Numeric = static_cast<const FNumericProperty*>(Property);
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
    Number(*static_cast<const float*>(Value), true);
    return true;
}

bool FPropertyJsonWriter::Double(const FProperty*, const void* Value)
{
    Number(*static_cast<const double*>(Value), false);
    return true;
}

bool FPropertyJsonWriter::Enum(const FProperty* Property, const void* Value)
{
    const FEnumProperty* EnumProperty = static_cast<const FEnumProperty*>(Property);
    const int64 Number = EnumProperty->GetValue(Value);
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
    if (Name.IsNone())
    {
        Sink.String("None");
        return true;
    }
    // No string is made, and a numbered name gets no text of its own in the name table. Names of
    // one base come in runs (numbered ids): the base's text is looked up once per run.
    if (Name.GetComparisonIndex() != LastNameIndex)
    {
        LastNameIndex = Name.GetComparisonIndex();
        LastNameBase = FName(Name, 0).View();
    }
    Sink.NameString(LastNameBase, Name.GetNumber());
    return true;
}

bool FPropertyJsonWriter::Str(const FProperty*, const void* Value)
{
    Sink.String(static_cast<const FString*>(Value)->View());
    return true;
}

bool FPropertyJsonWriter::Text(const FProperty*, const void* Value)
{
    const FText& Text = *static_cast<const FText*>(Value);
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

bool FPropertyJsonWriter::StructValue(const FProperty* Property, const void* Value)
{
    const UScriptStruct* InStruct = static_cast<const FStructProperty*>(Property)->Struct;
    if (InStruct->HasCustomJsonForm())
    {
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
    if (Property->HasAnyPropertyFlags(CPF_InstancedReference) && Property->GetKind() == EPropertyKind::Object)
    {
        return InstancedObject(Object);
    }
    Path(Object);
    return true;
}

bool FPropertyJsonWriter::WeakObject(const FProperty*, const void* Value)
{
    Path(static_cast<const FWeakObjectPtr*>(Value)->Get());
    return true;
}

bool FPropertyJsonWriter::SoftObject(const FProperty*, const void* Value)
{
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
    Sink.BeginArray();
    const int32 Num = ArrayProperty->Num(Value);
    const FWriteFn WriteElement = WriterOf(ArrayProperty->Inner);
    for (int32 Index = 0; Index < Num; ++Index)
    {
        if (!(this->*WriteElement)(ArrayProperty->Inner, ArrayProperty->GetElementPtr(Value, Index)))
        {
            return false;
        }
    }
    Sink.EndArray();
    return true;
}

bool FPropertyJsonWriter::Set(const FProperty* Property, const void* Value)
{
    const FSetProperty* SetProperty = static_cast<const FSetProperty*>(Property);
    Sink.BeginArray();
    bool bOk = true;
    SetProperty->SetOps->ForEach(const_cast<void*>(Value), [&](void* Element)
                                 { bOk = bOk && this->Value(SetProperty->ElementProp, Element); });
    Sink.EndArray();
    return bOk;
}

bool FPropertyJsonWriter::Map(const FProperty* Property, const void* Value)
{
    const FMapProperty* MapProperty = static_cast<const FMapProperty*>(Property);
    Sink.BeginArray();
    bool bOk = true;
    const FWriteFn WriteKey = WriterOf(MapProperty->KeyProp);
    const FWriteFn WriteValue = WriterOf(MapProperty->ValueProp);
    const FJsonKey& PairKey = FJsonKey::MapPairKey();
    const FJsonKey& PairValue = FJsonKey::MapPairValue();
    MapProperty->MapOps->ForEach(const_cast<void*>(Value),
                                 [&](void* Key, void* MapValue)
                                 {
                                     if (!bOk)
                                     {
                                         return;
                                     }
                                     Sink.BeginObject();
                                     Sink.CheckedKey(PairKey);
                                     bOk = (this->*WriteKey)(MapProperty->KeyProp, Key);
                                     Sink.CheckedKey(PairValue);
                                     bOk = bOk && (this->*WriteValue)(MapProperty->ValueProp, MapValue);
                                     Sink.EndObject();
                                 });
    Sink.EndArray();
    return bOk;
}

bool FPropertyJsonWriter::Delegate(const FProperty*, const void* Value)
{
    Binding(*static_cast<const FScriptDelegate*>(Value), true);
    return true;
}

bool FPropertyJsonWriter::MulticastDelegate(const FProperty*, const void* Value)
{
    Sink.BeginArray();
    for (const FScriptDelegate& Bound : static_cast<const FMulticastScriptDelegate*>(Value)->GetBindings())
    {
        Binding(Bound, false);
    }
    Sink.EndArray();
    return true;
}
