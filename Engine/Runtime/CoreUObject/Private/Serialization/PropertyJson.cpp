#include "Serialization/PropertyJson.h"

#include "../UObject/PropertyTextUtils.h"
#include "Internationalization/Text.h"
#include "UObject/Class.h"
#include "UObject/CoreUObjectLog.h"
#include "UObject/Interface.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtr.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <mutex>
#include <vector>

using nlohmann::json;
using namespace UE::CoreUObject::Private;

namespace
{
struct FClassHooks
{
    const UClass* Class = nullptr;
    FPropertyJson::FExportHook Export;
    FPropertyJson::FImportHook Import;
};

std::vector<FClassHooks>& GetClassHooks()
{
    static std::vector<FClassHooks>* Hooks = new std::vector<FClassHooks>();
    return *Hooks;
}

std::mutex& GetHooksLock()
{
    static std::mutex* Lock = new std::mutex();
    return *Lock;
}

std::string ToStd(const FString& Text)
{
    return Text.ToStdString();
}

FString FromStd(const std::string& Text)
{
    return FString(Text);
}

// ---- Writing ----------------------------------------------------------------------------------------

struct FWriter
{
    explicit FWriter(const FJsonSerializeOptions& InOptions) : Options(InOptions) {}
    const FJsonSerializeOptions& Options;
    int32 Depth = 0;

    bool Struct(const UStruct* Struct, const void* Container, json& Out, bool bTopLevel);
    bool Value(const FProperty* Property, const void* Value, json& Out);
    bool Object(const UObject* Object, json& Out);
};

json FloatJson(double Value, bool bSingle)
{
    if (std::isfinite(Value))
    {
        if (bSingle)
        {
            // The shortest text of the float, so 0.1f is written as 0.1.
            double Shortest = 0.0;
            ParseDouble(FormatFloat(static_cast<float>(Value)), Shortest);
            return json(Shortest);
        }
        return json(Value);
    }
    return json(ToStd(bSingle ? FormatFloat(static_cast<float>(Value)) : FormatDouble(Value)));
}

json PathJson(const UObject* Object)
{
    return Object ? json(ToStd(Object->GetPathName())) : json(nullptr);
}

json DelegateJson(const FScriptDelegate& Delegate)
{
    const UObject* Target = Delegate.GetUObject();
    if (!Target || Delegate.GetFunctionName().IsNone())
    {
        return json(nullptr);
    }
    json Out = json::object();
    Out["Object"] = ToStd(Target->GetPathName());
    Out["Function"] = ToStd(Delegate.GetFunctionName().ToString());
    return Out;
}

bool FWriter::Object(const UObject* Object, json& Out)
{
    if (!Object)
    {
        Out = nullptr;
        return true;
    }
    Out = json::object();
    Out["Class"] = ToStd(Object->GetClass()->GetPathName());
    Out["Name"] = ToStd(Object->GetName());
    json Properties = json::object();
    if (!Struct(Object->GetClass(), Object, Properties, true))
    {
        return false;
    }
    Out["Properties"] = std::move(Properties);
    return true;
}

bool FWriter::Struct(const UStruct* InStruct, const void* Container, json& Out, bool bTopLevel)
{
    if (++Depth > Options.MaxDepth)
    {
        --Depth;
        return false;
    }
    Out = json::object();
    for (const FProperty* Property : InStruct->GetPropertyLink())
    {
        if (Property->HasAnyPropertyFlags(Options.SkipFlags))
        {
            continue;
        }
        if (bTopLevel && Options.RequiredFlags != CPF_None &&
            !Property->HasAllPropertyFlags(Options.RequiredFlags))
        {
            continue;
        }
        json Field;
        if (!Value(Property, Property->ContainerPtrToValuePtr(Container), Field))
        {
            --Depth;
            return false;
        }
        Out[ToStd(Property->GetName())] = std::move(Field);
    }
    --Depth;
    return true;
}

bool FWriter::Value(const FProperty* Property, const void* Value, json& Out)
{
    switch (Property->GetKind())
    {
    case EPropertyKind::Bool:
        Out = *static_cast<const bool*>(Value);
        return true;
    case EPropertyKind::Int8:
    case EPropertyKind::Int16:
    case EPropertyKind::Int32:
    case EPropertyKind::Int64:
    case EPropertyKind::Byte:
    case EPropertyKind::UInt16:
    case EPropertyKind::UInt32:
    case EPropertyKind::UInt64:
    {
        const FNumericProperty* Numeric = static_cast<const FNumericProperty*>(Property);
        Out = Numeric->IsSigned() ? json(Numeric->GetSignedIntPropertyValue(Value))
                                  : json(Numeric->GetUnsignedIntPropertyValue(Value));
        return true;
    }
    case EPropertyKind::Float:
        Out = FloatJson(*static_cast<const float*>(Value), true);
        return true;
    case EPropertyKind::Double:
        Out = FloatJson(*static_cast<const double*>(Value), false);
        return true;
    case EPropertyKind::Enum:
    {
        const FEnumProperty* EnumProperty = static_cast<const FEnumProperty*>(Property);
        const int64 Number = EnumProperty->GetValue(Value);
        const FString Name =
            EnumProperty->GetEnum() ? EnumProperty->GetEnum()->GetNameStringByValue(Number) : FString();
        Out = Name.IsEmpty() ? json(Number) : json(ToStd(Name));
        return true;
    }
    case EPropertyKind::Name:
    {
        const FName& Name = *static_cast<const FName*>(Value);
        Out = Name.IsNone() ? std::string("None") : ToStd(Name.ToString());
        return true;
    }
    case EPropertyKind::Str:
        Out = ToStd(*static_cast<const FString*>(Value));
        return true;
    case EPropertyKind::Text:
    {
        const FText& Text = *static_cast<const FText*>(Value);
        if (IsTextStoredByIdentity(Text))
        {
            FString Literal;
            FTextStringHelper::WriteToBuffer(Literal, Text, true);
            Out = ToStd(Literal);
        }
        else
        {
            Out = ToStd(Text.ToString());
        }
        return true;
    }
    case EPropertyKind::Struct:
    {
        const UScriptStruct* Struct = static_cast<const FStructProperty*>(Property)->Struct;
        if (Struct->HasCustomJsonForm())
        {
            return Struct->JsonForm->Export(Value, Out);
        }
        if (Struct->HasCustomTextForm())
        {
            FString Text;
            Struct->ExportTextFn(Text, Value);
            Out = ToStd(Text);
            return true;
        }
        return this->Struct(Struct, Value, Out, false);
    }
    case EPropertyKind::Object:
    case EPropertyKind::Class:
    {
        const UObject* Object = *static_cast<UObject* const*>(Value);
        if (Property->HasAnyPropertyFlags(CPF_InstancedReference) &&
            Property->GetKind() == EPropertyKind::Object)
        {
            if (++Depth > Options.MaxDepth)
            {
                --Depth;
                return false;
            }
            const bool bWritten = this->Object(Object, Out);
            --Depth;
            return bWritten;
        }
        Out = PathJson(Object);
        return true;
    }
    case EPropertyKind::WeakObject:
        Out = PathJson(static_cast<const FWeakObjectPtr*>(Value)->Get());
        return true;
    case EPropertyKind::SoftObject:
    case EPropertyKind::SoftClass:
    {
        const FSoftObjectPath& Path = static_cast<const FSoftObjectPtr*>(Value)->ToSoftObjectPath();
        Out = Path.IsNull() ? json(nullptr) : json(ToStd(Path.ToString()));
        return true;
    }
    case EPropertyKind::Interface:
        Out = PathJson(static_cast<const FScriptInterface*>(Value)->GetObject());
        return true;
    case EPropertyKind::Array:
    {
        const FArrayProperty* ArrayProperty = static_cast<const FArrayProperty*>(Property);
        Out = json::array();
        const int32 Num = ArrayProperty->Num(Value);
        for (int32 Index = 0; Index < Num; ++Index)
        {
            json Element;
            if (!this->Value(ArrayProperty->Inner, ArrayProperty->GetElementPtr(Value, Index), Element))
            {
                return false;
            }
            Out.push_back(std::move(Element));
        }
        return true;
    }
    case EPropertyKind::Set:
    {
        const FSetProperty* SetProperty = static_cast<const FSetProperty*>(Property);
        Out = json::array();
        bool bOk = true;
        SetProperty->SetOps->ForEach(const_cast<void*>(Value),
                                     [&](void* Element)
                                     {
                                         json Item;
                                         bOk = bOk && this->Value(SetProperty->ElementProp, Element, Item);
                                         Out.push_back(std::move(Item));
                                     });
        return bOk;
    }
    case EPropertyKind::Map:
    {
        const FMapProperty* MapProperty = static_cast<const FMapProperty*>(Property);
        Out = json::array();
        bool bOk = true;
        MapProperty->MapOps->ForEach(const_cast<void*>(Value),
                                     [&](void* Key, void* MapValue)
                                     {
                                         json Pair = json::object();
                                         json KeyJson;
                                         json ValueJson;
                                         bOk = bOk && this->Value(MapProperty->KeyProp, Key, KeyJson) &&
                                               this->Value(MapProperty->ValueProp, MapValue, ValueJson);
                                         Pair["Key"] = std::move(KeyJson);
                                         Pair["Value"] = std::move(ValueJson);
                                         Out.push_back(std::move(Pair));
                                     });
        return bOk;
    }
    case EPropertyKind::Delegate:
        Out = DelegateJson(*static_cast<const FScriptDelegate*>(Value));
        return true;
    case EPropertyKind::MulticastDelegate:
    {
        Out = json::array();
        for (const FScriptDelegate& Binding :
             static_cast<const FMulticastScriptDelegate*>(Value)->GetBindings())
        {
            json Item = DelegateJson(Binding);
            if (!Item.is_null())
            {
                Out.push_back(std::move(Item));
            }
        }
        return true;
    }
    }
    return false;
}

// ---- Reading ----------------------------------------------------------------------------------------

struct FReader
{
    explicit FReader(const FJsonSerializeOptions& InOptions) : Options(InOptions) {}
    const FJsonSerializeOptions& Options;
    UObject* Owner = nullptr;
    FString Error;
    TArray<FString> Path;
    int32 Depth = 0;

    bool Fail(const FString& Message)
    {
        if (Error.IsEmpty())
        {
            FString Where = FString::Join(Path, TEXT("."));
            Error = Where.IsEmpty() ? Message : Where + TEXT(": ") + Message;
        }
        return false;
    }

    bool Enter()
    {
        if (++Depth > Options.MaxDepth)
        {
            return Fail(FString::Printf(TEXT("nested deeper than %d"), Options.MaxDepth));
        }
        return true;
    }

    // Checks the size of a container whose JSON type the caller checked, then enters it.
    bool EnterContainer(const json& In)
    {
        if (In.size() > static_cast<SIZE_T>(Options.MaxContainerElements))
        {
            return Fail(FString::Printf(TEXT("more than %d elements"), Options.MaxContainerElements));
        }
        return Enter();
    }

    bool Struct(const json& In, const UStruct* Struct, void* Container, bool bTopLevel);
    bool StructValue(const json& In, const UScriptStruct* Struct, void* Value);
    bool Value(const json& In, const FProperty* Property, void* Value);
    bool Number(const json& In, const FNumericProperty* Property, void* Value);
    bool ObjectReference(const json& In, const FObjectPropertyBase* Property, void* Value);
    bool Instanced(const json& In, const FObjectProperty* Property, void* Value);
    bool Delegate(const json& In, FScriptDelegate& Out);
    bool String(const json& In, FString& Out, const TCHAR* What);
};

bool FReader::String(const json& In, FString& Out, const TCHAR* What)
{
    if (!In.is_string())
    {
        return Fail(FString::Printf(TEXT("expected a string for %s"), What));
    }
    const std::string& Text = In.get_ref<const std::string&>();
    if (Text.size() > static_cast<SIZE_T>(Options.MaxStringLength))
    {
        return Fail(FString::Printf(TEXT("string longer than %d"), Options.MaxStringLength));
    }
    Out = FromStd(Text);
    return true;
}

bool FReader::Struct(const json& In, const UStruct* InStruct, void* Container, bool bTopLevel)
{
    if (!In.is_object())
    {
        return Fail(FString::Printf(TEXT("expected an object for %s"), *InStruct->GetName()));
    }
    if (!Enter())
    {
        return false;
    }
    for (auto It = In.begin(); It != In.end(); ++It)
    {
        const FProperty* Property = InStruct->FindPropertyByName(FName(It.key().c_str(), FNAME_Find));
        if (!Property || Property->HasAnyPropertyFlags(Options.SkipFlags))
        {
            continue; // a field this version does not have
        }
        if (bTopLevel && Options.RequiredFlags != CPF_None &&
            !Property->HasAllPropertyFlags(Options.RequiredFlags))
        {
            continue;
        }
        Path.Add(Property->GetName());
        const bool bRead = Value(It.value(), Property, Property->ContainerPtrToValuePtr(Container));
        Path.Pop();
        if (!bRead)
        {
            --Depth;
            return false;
        }
    }
    --Depth;
    return true;
}

// A struct value in its own JSON form, its text form, or field by field.
bool FReader::StructValue(const json& In, const UScriptStruct* InStruct, void* Value)
{
    if (InStruct->HasCustomJsonForm())
    {
        FString StructError;
        if (!InStruct->JsonForm->Import(In, Value, StructError))
        {
            return Fail(StructError.IsEmpty() ? FString::Printf(TEXT("not a %s"), *InStruct->GetName())
                                              : StructError);
        }
        return true;
    }
    if (!InStruct->HasCustomTextForm())
    {
        return Struct(In, InStruct, Value, false);
    }
    FString Text;
    if (!String(In, Text, *InStruct->GetName()))
    {
        return false;
    }
    const TCHAR* End = InStruct->ImportTextFn(*Text, Value);
    if (!End || *SkipWhitespace(End) != '\0')
    {
        return Fail(FString::Printf(TEXT("'%s' is not a %s"), *Text, *InStruct->GetName()));
    }
    return true;
}

bool FReader::Number(const json& In, const FNumericProperty* Property, void* Value)
{
    if (Property->IsFloatingPoint())
    {
        if (In.is_number())
        {
            Property->SetFloatingPointPropertyValue(Value, In.get<double>());
            return true;
        }
        double Parsed = 0.0;
        if (In.is_string() && ParseDouble(FromStd(In.get_ref<const std::string&>()), Parsed) &&
            !std::isfinite(Parsed))
        {
            Property->SetFloatingPointPropertyValue(Value, Parsed);
            return true;
        }
        return Fail(TEXT("expected a number"));
    }
    if (In.is_number_unsigned())
    {
        const uint64 Number = In.get<uint64>();
        if (!Property->SetIntPropertyValue(Value, Number))
        {
            return Fail(FString::Printf(TEXT("%llu is out of range for %s"),
                                        static_cast<unsigned long long>(Number), *Property->GetTypeName()));
        }
        return true;
    }
    if (In.is_number_integer())
    {
        const int64 Number = In.get<int64>();
        if (!Property->SetIntPropertyValue(Value, Number))
        {
            return Fail(FString::Printf(TEXT("%lld is out of range for %s"), static_cast<long long>(Number),
                                        *Property->GetTypeName()));
        }
        return true;
    }
    if (In.is_number_float())
    {
        const double Number = In.get<double>();
        if (!std::isfinite(Number) || std::trunc(Number) != Number || std::fabs(Number) > 9.0e15)
        {
            return Fail(TEXT("expected a whole number"));
        }
        if (!Property->SetIntPropertyValue(Value, static_cast<int64>(Number)))
        {
            return Fail(FString::Printf(TEXT("out of range for %s"), *Property->GetTypeName()));
        }
        return true;
    }
    return Fail(TEXT("expected a number"));
}

bool FReader::Delegate(const json& In, FScriptDelegate& Out)
{
    Out.Unbind();
    if (In.is_null())
    {
        return true;
    }
    if (!In.is_object() || !In.contains("Object") || !In.contains("Function"))
    {
        return Fail(TEXT("expected {\"Object\", \"Function\"}"));
    }
    FString ObjectPath;
    FString FunctionName;
    if (!String(In["Object"], ObjectPath, TEXT("Object")) ||
        !String(In["Function"], FunctionName, TEXT("Function")))
    {
        return false;
    }
    UObject* Target = StaticFindObject(nullptr, nullptr, *ObjectPath);
    if (!Target)
    {
        UE_LOG(LogSerialization, Warning, TEXT("Delegate target %s not found; binding dropped"), *ObjectPath);
        return true;
    }
    Out.BindUFunction(Target, FName(FunctionName));
    return true;
}

bool FReader::ObjectReference(const json& In, const FObjectPropertyBase* Property, void* Value)
{
    if (In.is_null())
    {
        Property->SetObjectPropertyValue(Value, nullptr);
        return true;
    }
    FString Text;
    if (!String(In, Text, TEXT("an object path")))
    {
        return false;
    }
    if (Text.IsEmpty() || Text == TEXT("None"))
    {
        Property->SetObjectPropertyValue(Value, nullptr);
        return true;
    }
    const EPropertyKind Kind = Property->GetKind();
    if (Kind == EPropertyKind::SoftObject || Kind == EPropertyKind::SoftClass)
    {
        static_cast<FSoftObjectPtr*>(Value)->SetPath(FSoftObjectPath(Text));
        return true;
    }
    if (const FClassProperty* ClassProperty = CastField<FClassProperty>(Property))
    {
        UClass* Class = Cast<UClass>(StaticLoadObject(UClass::StaticClass(), nullptr, *Text));
        if (!Class)
        {
            return Fail(FString::Printf(TEXT("no class %s"), *Text));
        }
        if (!Class->IsChildOf(ClassProperty->MetaClass))
        {
            return Fail(
                FString::Printf(TEXT("class %s is not a %s"), *Text, *GetNameSafe(ClassProperty->MetaClass)));
        }
        *static_cast<UObject**>(Value) = Class;
        return true;
    }
    UObject* Object = StaticFindObject(nullptr, nullptr, *Text);
    if (!Object && Kind == EPropertyKind::Object)
    {
        Object = StaticLoadObject(UObject::StaticClass(), nullptr, *Text);
    }
    if (!Object)
    {
        UE_LOG(LogSerialization, Warning, TEXT("%s: object %s not found; the reference is cleared"),
               *FString::Join(Path, TEXT(".")), *Text);
        Property->SetObjectPropertyValue(Value, nullptr);
        return true;
    }
    if (!Object->IsA(Property->PropertyClass))
    {
        return Fail(FString::Printf(TEXT("%s is not a %s"), *Text, *GetNameSafe(Property->PropertyClass)));
    }
    Property->SetObjectPropertyValue(Value, Object);
    return true;
}

bool FReader::Instanced(const json& In, const FObjectProperty* Property, void* Value)
{
    UObject*& Slot = *static_cast<UObject**>(Value);
    if (In.is_null())
    {
        Slot = nullptr;
        return true;
    }
    if (In.is_string())
    {
        return ObjectReference(In, Property, Value);
    }
    if (!In.is_object() || !In.contains("Class"))
    {
        return Fail(TEXT("expected {\"Class\", \"Name\", \"Properties\"} for an instanced object"));
    }
    if (!Owner)
    {
        return Fail(TEXT("an instanced object needs an owning object"));
    }
    FString ClassPath;
    if (!String(In["Class"], ClassPath, TEXT("Class")))
    {
        return false;
    }
    UClass* Class = Cast<UClass>(StaticLoadObject(UClass::StaticClass(), nullptr, *ClassPath));
    if (!Class || !Class->IsChildOf(Property->PropertyClass) || Class->HasAnyClassFlags(CLASS_Abstract))
    {
        return Fail(FString::Printf(TEXT("%s is not a concrete %s"), *ClassPath,
                                    *GetNameSafe(Property->PropertyClass)));
    }
    FString Name;
    if (In.contains("Name") && !String(In["Name"], Name, TEXT("Name")))
    {
        return false;
    }
    UObject* Target = nullptr;
    if (Slot && Slot->GetClass() == Class && Slot->GetOuter() == Owner &&
        (Name.IsEmpty() || Slot->GetName() == Name))
    {
        Target = Slot;
    }
    if (!Target && !Name.IsEmpty())
    {
        UObject* Existing = StaticFindObjectFast(nullptr, Owner, FName(Name));
        Target = Existing && Existing->GetClass() == Class ? Existing : nullptr;
        if (!Target)
        {
            Target = NewObject<UObject>(Owner, Class, Existing ? NAME_None : FName(Name));
        }
    }
    if (!Target)
    {
        Target = NewObject<UObject>(Owner, Class);
    }
    if (!Target)
    {
        return Fail(FString::Printf(TEXT("could not make a %s"), *ClassPath));
    }
    Slot = Target;
    if (!In.contains("Properties"))
    {
        return true;
    }
    if (!Enter())
    {
        return false;
    }
    UObject* const PreviousOwner = Owner;
    Owner = Target;
    const bool bRead = Struct(In["Properties"], Class, Target, true);
    Owner = PreviousOwner;
    --Depth;
    return bRead;
}

bool FReader::Value(const json& In, const FProperty* Property, void* Value)
{
    switch (Property->GetKind())
    {
    case EPropertyKind::Bool:
        if (In.is_boolean())
        {
            *static_cast<bool*>(Value) = In.get<bool>();
            return true;
        }
        if (In.is_number_integer() && (In.get<int64>() == 0 || In.get<int64>() == 1))
        {
            *static_cast<bool*>(Value) = In.get<int64>() == 1;
            return true;
        }
        return Fail(TEXT("expected true or false"));
    case EPropertyKind::Int8:
    case EPropertyKind::Int16:
    case EPropertyKind::Int32:
    case EPropertyKind::Int64:
    case EPropertyKind::Byte:
    case EPropertyKind::UInt16:
    case EPropertyKind::UInt32:
    case EPropertyKind::UInt64:
    case EPropertyKind::Float:
    case EPropertyKind::Double:
        return Number(In, static_cast<const FNumericProperty*>(Property), Value);
    case EPropertyKind::Enum:
    {
        const FEnumProperty* EnumProperty = static_cast<const FEnumProperty*>(Property);
        const UEnum* Enum = EnumProperty->GetEnum();
        int64 Number = INDEX_NONE;
        if (In.is_string())
        {
            Number = Enum->GetValueByNameString(FromStd(In.get_ref<const std::string&>()));
            if (Number == INDEX_NONE && !Enum->IsValidEnumValue(INDEX_NONE))
            {
                return Fail(FString::Printf(TEXT("'%s' is not a value of %s"),
                                            In.get_ref<const std::string&>().c_str(), *Enum->GetName()));
            }
        }
        else if (In.is_number_integer())
        {
            Number = In.get<int64>();
            if (!Enum->IsValidEnumValue(Number))
            {
                return Fail(FString::Printf(TEXT("%lld is not a value of %s"), static_cast<long long>(Number),
                                            *Enum->GetName()));
            }
        }
        else
        {
            return Fail(FString::Printf(TEXT("expected a name of %s"), *Enum->GetName()));
        }
        if (!EnumProperty->SetValue(Value, Number))
        {
            return Fail(TEXT("enum value out of range"));
        }
        return true;
    }
    case EPropertyKind::Name:
    {
        if (In.is_null())
        {
            *static_cast<FName*>(Value) = NAME_None;
            return true;
        }
        FString Text;
        if (!String(In, Text, TEXT("a name")))
        {
            return false;
        }
        if (Text.Len() > 1023)
        {
            return Fail(TEXT("name longer than 1023 characters"));
        }
        *static_cast<FName*>(Value) = Text == TEXT("None") ? NAME_None : FName(Text);
        return true;
    }
    case EPropertyKind::Str:
        return String(In, *static_cast<FString*>(Value), TEXT("a string"));
    case EPropertyKind::Text:
    {
        FString Text;
        if (!String(In, Text, TEXT("a text")))
        {
            return false;
        }
        FText& Out = *static_cast<FText*>(Value);
        if (FTextStringHelper::IsComplexText(*Text))
        {
            if (!FTextStringHelper::ReadFromString(Text, Out))
            {
                return Fail(TEXT("malformed text literal"));
            }
            return true;
        }
        Out = FText::FromString(Text);
        return true;
    }
    case EPropertyKind::Struct:
    {
        const UScriptStruct* Struct = static_cast<const FStructProperty*>(Property)->Struct;
        if (!StructValue(In, Struct, Value))
        {
            return false;
        }
        Struct->PostImport(Value);
        return true;
    }
    case EPropertyKind::Object:
        if (Property->HasAnyPropertyFlags(CPF_InstancedReference))
        {
            return Instanced(In, static_cast<const FObjectProperty*>(Property), Value);
        }
        return ObjectReference(In, static_cast<const FObjectPropertyBase*>(Property), Value);
    case EPropertyKind::Class:
    case EPropertyKind::WeakObject:
    case EPropertyKind::SoftObject:
    case EPropertyKind::SoftClass:
        return ObjectReference(In, static_cast<const FObjectPropertyBase*>(Property), Value);
    case EPropertyKind::Interface:
    {
        FScriptInterface* Interface = static_cast<FScriptInterface*>(Value);
        const UClass* InterfaceClass = static_cast<const FInterfaceProperty*>(Property)->InterfaceClass;
        if (In.is_null())
        {
            Interface->SetObject(nullptr);
            return true;
        }
        FString Text;
        if (!String(In, Text, TEXT("an object path")))
        {
            return false;
        }
        UObject* Object = StaticFindObject(nullptr, nullptr, *Text);
        if (Object && !Object->ImplementsInterface(InterfaceClass))
        {
            return Fail(
                FString::Printf(TEXT("%s does not implement %s"), *Text, *GetNameSafe(InterfaceClass)));
        }
        Interface->SetObject(Object);
        Interface->SetInterface(Object ? Object->GetNativeInterfaceAddress(InterfaceClass) : nullptr);
        return true;
    }
    case EPropertyKind::Array:
    {
        const FArrayProperty* ArrayProperty = static_cast<const FArrayProperty*>(Property);
        if (!In.is_array())
        {
            return Fail(TEXT("expected an array"));
        }
        if (!EnterContainer(In))
        {
            return false;
        }
        const int32 Num = static_cast<int32>(In.size());
        ArrayProperty->Resize(Value, Num);
        for (int32 Index = 0; Index < Num; ++Index)
        {
            Path.Add(FString::Printf(TEXT("[%d]"), Index));
            const bool bRead = this->Value(In[static_cast<SIZE_T>(Index)], ArrayProperty->Inner,
                                           ArrayProperty->GetElementPtr(Value, Index));
            Path.Pop();
            if (!bRead)
            {
                --Depth;
                return false;
            }
        }
        --Depth;
        return true;
    }
    case EPropertyKind::Set:
    {
        const FSetProperty* SetProperty = static_cast<const FSetProperty*>(Property);
        if (!In.is_array())
        {
            return Fail(TEXT("expected an array"));
        }
        if (!EnterContainer(In))
        {
            return false;
        }
        SetProperty->SetOps->Empty(Value);
        for (const json& Item : In)
        {
            FPropertyValueBuffer Element(SetProperty->ElementProp);
            if (!this->Value(Item, SetProperty->ElementProp, Element.Get()))
            {
                --Depth;
                return false;
            }
            SetProperty->SetOps->Add(Value, Element.Get());
        }
        --Depth;
        return true;
    }
    case EPropertyKind::Map:
    {
        const FMapProperty* MapProperty = static_cast<const FMapProperty*>(Property);
        if (!In.is_array() && !In.is_object())
        {
            return Fail(TEXT("expected an array of {\"Key\", \"Value\"}"));
        }
        if (!EnterContainer(In))
        {
            return false;
        }
        MapProperty->MapOps->Empty(Value);
        bool bOk = true;
        for (auto It = In.begin(); It != In.end() && bOk; ++It)
        {
            FPropertyValueBuffer Key(MapProperty->KeyProp);
            FPropertyValueBuffer PairValue(MapProperty->ValueProp);
            if (In.is_object())
            {
                FString KeyError;
                if (!MapProperty->KeyProp->ImportTextWhole(FromStd(It.key()), Key.Get(), &KeyError))
                {
                    bOk = Fail(FString::Printf(TEXT("bad key '%s': %s"), It.key().c_str(), *KeyError));
                    break;
                }
                bOk = this->Value(It.value(), MapProperty->ValueProp, PairValue.Get());
            }
            else
            {
                const json& Pair = *It;
                if (!Pair.is_object() || !Pair.contains("Key") || !Pair.contains("Value"))
                {
                    bOk = Fail(TEXT("expected {\"Key\", \"Value\"} in a map"));
                    break;
                }
                bOk = this->Value(Pair["Key"], MapProperty->KeyProp, Key.Get()) &&
                      this->Value(Pair["Value"], MapProperty->ValueProp, PairValue.Get());
            }
            if (bOk)
            {
                MapProperty->MapOps->Add(Value, Key.Get(), PairValue.Get());
            }
        }
        --Depth;
        return bOk;
    }
    case EPropertyKind::Delegate:
        return Delegate(In, *static_cast<FScriptDelegate*>(Value));
    case EPropertyKind::MulticastDelegate:
    {
        FMulticastScriptDelegate& Multicast = *static_cast<FMulticastScriptDelegate*>(Value);
        if (!In.is_array())
        {
            return Fail(TEXT("expected an array of bindings"));
        }
        if (In.size() > static_cast<SIZE_T>(Options.MaxContainerElements))
        {
            return Fail(TEXT("too many bindings"));
        }
        Multicast.Clear();
        for (const json& Item : In)
        {
            FScriptDelegate Binding;
            if (!Delegate(Item, Binding))
            {
                return false;
            }
            Multicast.Add(Binding);
        }
        return true;
    }
    }
    return Fail(TEXT("unsupported property"));
}

bool ReportFailure(const FReader& Reader, FString* OutError, const TCHAR* What)
{
    UE_LOG(LogSerialization, Warning, TEXT("%s: %s"), What, *Reader.Error);
    if (OutError)
    {
        *OutError = Reader.Error;
    }
    return false;
}
} // namespace

bool FPropertyJson::ObjectToJson(const UObject* Object, json& OutProperties,
                                 const FJsonSerializeOptions& Options)
{
    if (!Object)
    {
        return false;
    }
    FWriter Writer(Options);
    if (!Writer.Struct(Object->GetClass(), Object, OutProperties, true))
    {
        UE_LOG(LogSerialization, Warning,
               TEXT("ObjectToJson: %s is nested too deeply or holds a struct that could not be written"),
               *Object->GetPathName());
        return false;
    }
    std::vector<FClassHooks> Hooks;
    {
        std::lock_guard<std::mutex> Lock(GetHooksLock());
        Hooks = GetClassHooks();
    }
    for (const FClassHooks& Hook : Hooks)
    {
        if (Hook.Export && Object->IsA(Hook.Class) && !Hook.Export(Object, OutProperties))
        {
            return false;
        }
    }
    return true;
}

bool FPropertyJson::JsonToObject(const json& Properties, UObject* Object, FString* OutError,
                                 const FJsonSerializeOptions& Options)
{
    if (!Object)
    {
        if (OutError)
        {
            *OutError = TEXT("no object to read into");
        }
        return false;
    }
    FReader Reader(Options);
    Reader.Owner = Object;
    if (!Reader.Struct(Properties, Object->GetClass(), Object, true))
    {
        return ReportFailure(Reader, OutError, TEXT("JsonToObject"));
    }
    std::vector<FClassHooks> Hooks;
    {
        std::lock_guard<std::mutex> Lock(GetHooksLock());
        Hooks = GetClassHooks();
    }
    for (const FClassHooks& Hook : Hooks)
    {
        if (Hook.Import && Object->IsA(Hook.Class) && !Hook.Import(Object, Properties, Reader.Error))
        {
            return ReportFailure(Reader, OutError, TEXT("JsonToObject"));
        }
    }
    return true;
}

bool FPropertyJson::StructToJson(const UStruct* Struct, const void* Value, json& Out,
                                 const FJsonSerializeOptions& Options)
{
    if (!Struct || !Value)
    {
        return false;
    }
    FWriter Writer(Options);
    return Writer.Struct(Struct, Value, Out, false);
}

bool FPropertyJson::JsonToStruct(const json& In, const UStruct* Struct, void* Value, FString* OutError,
                                 const FJsonSerializeOptions& Options, UObject* Owner)
{
    if (!Struct || !Value)
    {
        return false;
    }
    FReader Reader(Options);
    Reader.Owner = Owner;
    if (!Reader.Struct(In, Struct, Value, false))
    {
        return ReportFailure(Reader, OutError, TEXT("JsonToStruct"));
    }
    if (const UScriptStruct* ScriptStruct = Cast<UScriptStruct>(Struct))
    {
        ScriptStruct->PostImport(Value);
    }
    return true;
}

bool FPropertyJson::PropertyToJson(const FProperty* Property, const void* Value, json& Out,
                                   const FJsonSerializeOptions& Options)
{
    if (!Property || !Value)
    {
        return false;
    }
    FWriter Writer(Options);
    return Writer.Value(Property, Value, Out);
}

bool FPropertyJson::JsonToProperty(const json& In, const FProperty* Property, void* Value, FString* OutError,
                                   const FJsonSerializeOptions& Options, UObject* Owner)
{
    if (!Property || !Value)
    {
        return false;
    }
    FReader Reader(Options);
    Reader.Owner = Owner;
    Reader.Path.Add(Property->GetName());
    if (!Reader.Value(In, Property, Value))
    {
        return ReportFailure(Reader, OutError, TEXT("JsonToProperty"));
    }
    return true;
}

bool FPropertyJson::ParseJson(const FString& Text, json& Out, FString* OutError, int32 MaxDepth)
{
    // Nesting is checked before parsing so that hostile input cannot exhaust the stack.
    int32 Depth = 0;
    bool bInString = false;
    for (int32 Index = 0; Index < Text.Len(); ++Index)
    {
        const TCHAR Character = Text[Index];
        if (bInString)
        {
            if (Character == '\\')
            {
                ++Index;
            }
            else if (Character == '"')
            {
                bInString = false;
            }
            continue;
        }
        if (Character == '"')
        {
            bInString = true;
        }
        else if (Character == '[' || Character == '{')
        {
            if (++Depth > MaxDepth)
            {
                if (OutError)
                {
                    *OutError = FString::Printf(TEXT("JSON nested deeper than %d"), MaxDepth);
                }
                return false;
            }
        }
        else if (Character == ']' || Character == '}')
        {
            --Depth;
        }
    }
    json Parsed = json::parse(Text.ToStdString(), nullptr, false);
    if (Parsed.is_discarded())
    {
        if (OutError)
        {
            *OutError = TEXT("not valid JSON");
        }
        return false;
    }
    Out = std::move(Parsed);
    return true;
}

FString FPropertyJson::WriteJson(const json& Value, bool bPretty)
{
    return FString(Value.dump(bPretty ? 2 : -1, ' ', false, json::error_handler_t::replace));
}

bool FPropertyJson::ObjectToJsonString(const UObject* Object, FString& OutText, bool bPretty,
                                       const FJsonSerializeOptions& Options)
{
    json Properties;
    if (!ObjectToJson(Object, Properties, Options))
    {
        return false;
    }
    OutText = WriteJson(Properties, bPretty);
    return true;
}

bool FPropertyJson::JsonStringToObject(const FString& Text, UObject* Object, FString* OutError,
                                       const FJsonSerializeOptions& Options)
{
    json Parsed;
    if (!ParseJson(Text, Parsed, OutError, Options.MaxDepth))
    {
        return false;
    }
    return JsonToObject(Parsed, Object, OutError, Options);
}

void FPropertyJson::RegisterClassHooks(const UClass* Class, FExportHook Export, FImportHook Import)
{
    if (!Class)
    {
        return;
    }
    std::lock_guard<std::mutex> Lock(GetHooksLock());
    GetClassHooks().push_back(FClassHooks{Class, std::move(Export), std::move(Import)});
}
