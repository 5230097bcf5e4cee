/*
 * Fills property values from a JSON document by recursion: Struct matches keys to properties,
 * Value picks the function for the property's kind, and structs and containers come back through
 * these two. The functions share the path to the current value, used in messages, the depth that
 * guards hold against Options.MaxDepth, and Owner, the object in which instanced objects are
 * created. Fail records the reason for a failure, and callers pass its false up at once. Values
 * are written in place with no rollback, so those read before a failure remain.
 */
#include "PropertyJsonReader.h"

#include "../UObject/PropertyTextUtils.h"
#include "Serialization/PropertyJsonNames.h"
#include "Internationalization/Text.h"
#include "JsonDepthGuard.h"
#include "JsonPullParser.h"
#include "Logging/LogSafeText.h"
#include "PropertyJsonKinds.h"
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

using nlohmann::json;
using namespace UE::CoreUObject::Private;

namespace
{
// One level of the read's path for as long as it lives.
class FPathEntry
{
public:
    FPathEntry(TArray<FString>& InPath, FString Entry) : Path(InPath) { Path.Add(std::move(Entry)); }
    // Runs on every way out of the scope, early returns included. Fail has already built its
    // message from the full path by then.
    ~FPathEntry() { Path.Pop(); }
    // A copy would take the same entry off the path twice.
    FPathEntry(const FPathEntry&) = delete;
    FPathEntry& operator=(const FPathEntry&) = delete;

private:
    TArray<FString>& Path;
};
} // namespace

// Keeps the first message, the one closest to the cause, and always returns false. With Items, [2]
// and Count on the path it stores "Items.[2].Count: expected a number".
bool FPropertyJsonReader::Fail(const FString& Message)
{
    if (Error.IsEmpty())
    {
        const FString Where = GetWhere();
        Error = Where.IsEmpty() ? Message : Where + TEXT(": ") + Message;
    }
    return false;
}

FString FPropertyJsonReader::GetWhere() const
{
    return FString::Join(Path, TEXT("."));
}

bool FPropertyJsonReader::TooDeep()
{
    return Fail(FString::Printf(TEXT("nested deeper than %d"), Options.MaxDepth));
}

// Checks type, then size, then depth for Array, Set and Map; bObjectToo admits the object form of
// a map. The guard is made by the caller because it has to live while the elements are read, not
// just during this check.
bool FPropertyJsonReader::IsContainer(const json& In, bool bObjectToo, const TCHAR* Expected,
                                      const FJsonDepthGuard& Guard)
{
    if (!In.is_array() && !(bObjectToo && In.is_object()))
    {
        return Fail(Expected);
    }
    if (In.size() > static_cast<SIZE_T>(Options.MaxContainerElements))
    {
        return Fail(FString::Printf(TEXT("more than %d elements"), Options.MaxContainerElements));
    }
    return Guard.IsWithin() || TooDeep();
}

bool FPropertyJsonReader::String(const json& In, FString& Out, const TCHAR* What)
{
    if (!In.is_string())
    {
        return Fail(FString::Printf(TEXT("expected a string for %s"), What));
    }
    const std::string& Text = In.get_ref<const std::string&>();
    // The size is in bytes of UTF-8, not in characters. A string of exactly MaxStringLength
    // passes.
    if (Text.size() > static_cast<SIZE_T>(Options.MaxStringLength))
    {
        return Fail(FString::Printf(TEXT("string longer than %d"), Options.MaxStringLength));
    }
    Out = FString(Text);
    return true;
}

// Goes by the keys of the document, so a property without a key keeps the value it had.
bool FPropertyJsonReader::Struct(const json& In, const UStruct* InStruct, void* Container, bool bTopLevel)
{
    if (!In.is_object())
    {
        return Fail(FString::Printf(TEXT("expected an object for %s"), *InStruct->GetName()));
    }
    const FJsonDepthGuard Guard(Depth, Options.MaxDepth);
    if (!Guard.IsWithin())
    {
        return TooDeep();
    }
    for (auto It = In.begin(); It != In.end(); ++It)
    {
        // FNAME_Find looks the key up without adding it, so unknown keys do not grow the global
        // name table.
        const FProperty* Property = InStruct->FindPropertyByName(FName(It.key().c_str(), FNAME_Find));
        // A single flag out of SkipFlags is enough to pass over a property, silently, just like an
        // unknown key.
        if (!Property || Property->HasAnyPropertyFlags(Options.SkipFlags))
        {
            continue; // a field this version does not have
        }
        // Here all of the required flags must be set. Fields of nested structs are let through, as
        // the choice was already made at the property that holds them.
        if (bTopLevel && Options.RequiredFlags != CPF_None &&
            !Property->HasAllPropertyFlags(Options.RequiredFlags))
        {
            continue;
        }
        const FPathEntry Entry(Path, Property->GetName());
        if (!Value(It.value(), Property, Property->ContainerPtrToValuePtr(Container)))
        {
            return false;
        }
    }
    return true;
}

bool FPropertyJsonReader::Value(const json& In, const FProperty* Property, void* Value)
{
    // The functions in the table cast Property and Value without a check. Choosing them by the
    // property's own kind is what makes those casts right.
    return (this->*GetPropertyJsonKind(Property->GetKind()).Read)(In, Property, Value);
}

bool FPropertyJsonReader::Bool(const json& In, const FProperty*, void* Value)
{
    if (In.is_boolean())
    {
        *static_cast<bool*>(Value) = In.get<bool>();
        return true;
    }
    // Of the numbers only the integers 0 and 1 pass; 2 and 1.0 are refused.
    if (In.is_number_integer() && (In.get<int64>() == 0 || In.get<int64>() == 1))
    {
        *static_cast<bool*>(Value) = In.get<int64>() == 1;
        return true;
    }
    return Fail(TEXT("expected true or false"));
}

bool FPropertyJsonReader::Number(const json& In, const FProperty* InProperty, void* Value)
{
    FJsonPullParser::FNumber Number;
    // Unsigned is asked first because is_number_integer is true for unsigned numbers as well, and
    // int64 cannot hold those above 9223372036854775807.
    if (In.is_number_unsigned())
    {
        Number.Kind = FJsonPullParser::FNumber::EKind::Unsigned;
        Number.Unsigned = In.get<uint64>();
    }
    else if (In.is_number_integer())
    {
        Number.Kind = FJsonPullParser::FNumber::EKind::Integer;
        Number.Integer = In.get<int64>();
    }
    else if (In.is_number_float())
    {
        Number.Kind = FJsonPullParser::FNumber::EKind::Float;
        Number.Float = In.get<double>();
    }
    else
    {
        const FNumericProperty* Property = static_cast<const FNumericProperty*>(InProperty);
        double Parsed = 0.0;
        // JSON has no number notation for infinity or NaN, so these arrive as strings. Other
        // strings are refused even if they parse: "1.5" in quotes ends in "expected a number".
        if (Property->IsFloatingPoint() && In.is_string() &&
            ParseDouble(FString(In.get_ref<const std::string&>()), Parsed) && !std::isfinite(Parsed))
        {
            if (Options.bRefuseNonFiniteNumbers)
            {
                return Fail(FString::Printf(TEXT("\"%s\" is not a finite number"),
                                            *LogSafeText::Escape(In.get_ref<const std::string&>(), 64)));
            }
            Property->SetFloatingPointPropertyValue(Value, Parsed);
            return true;
        }
        return Fail(TEXT("expected a number"));
    }
    return SetNumber(Number, InProperty, Value);
}

bool FPropertyJsonReader::SetNumber(const FJsonPullParser::FNumber& Number, const FProperty* InProperty,
                                    void* Value)
{
    using EKind = FJsonPullParser::FNumber::EKind;
    const FNumericProperty* Property = static_cast<const FNumericProperty*>(InProperty);
    if (Property->IsFloatingPoint())
    {
        // Only the Float kind needs the test, since a 64-bit integer always converts to a finite
        // double.
        if (Options.bRefuseNonFiniteNumbers && Number.Kind == EKind::Float && !std::isfinite(Number.Float))
        {
            return Fail(TEXT("the number is not finite"));
        }
        Property->SetFloatingPointPropertyValue(
            Value, Number.Kind == EKind::Unsigned  ? static_cast<double>(Number.Unsigned)
                   : Number.Kind == EKind::Integer ? static_cast<double>(Number.Integer)
                                                   : Number.Float);
        return true;
    }
    // Signed and unsigned numbers go to the setter in their own type, so neither loses part of its
    // range on the way. Its false is reported as out of range.
    switch (Number.Kind)
    {
    case EKind::Unsigned:
        if (!Property->SetIntPropertyValue(Value, Number.Unsigned))
        {
            return Fail(FString::Printf(TEXT("%llu is out of range for %s"),
                                        static_cast<unsigned long long>(Number.Unsigned),
                                        *Property->GetTypeName()));
        }
        return true;
    case EKind::Integer:
        if (!Property->SetIntPropertyValue(Value, Number.Integer))
        {
            return Fail(FString::Printf(TEXT("%lld is out of range for %s"),
                                        static_cast<long long>(Number.Integer), *Property->GetTypeName()));
        }
        return true;
    case EKind::Float:
        break;
    }
    const double Whole = Number.Float;
    // Lets 3.0 and 1e3 into an integer property but not 2.5. The limit lies just below 2^53
    // (9007199254740992), up to which a double holds every whole number exactly, and it keeps the
    // cast to int64 well defined.
    if (!std::isfinite(Whole) || std::trunc(Whole) != Whole || std::fabs(Whole) > 9.0e15)
    {
        return Fail(TEXT("expected a whole number"));
    }
    if (!Property->SetIntPropertyValue(Value, static_cast<int64>(Whole)))
    {
        return Fail(FString::Printf(TEXT("out of range for %s"), *Property->GetTypeName()));
    }
    return true;
}

bool FPropertyJsonReader::Enum(const json& In, const FProperty* Property, void* Value)
{
    const FEnumProperty* EnumProperty = static_cast<const FEnumProperty*>(Property);
    const UEnum* InEnum = EnumProperty->GetEnum();
    int64 Number = INDEX_NONE;
    if (In.is_string())
    {
        Number = InEnum->GetValueByNameString(FString(In.get_ref<const std::string&>()));
        // INDEX_NONE is the lookup's answer for an unknown name but also a number an enum can
        // define, so it counts as a failure only for an enum without that value.
        if (Number == INDEX_NONE && !InEnum->IsValidEnumValue(INDEX_NONE))
        {
            return Fail(FString::Printf(TEXT("'%s' is not a value of %s"),
                                        In.get_ref<const std::string&>().c_str(), *InEnum->GetName()));
        }
    }
    else if (In.is_number_integer())
    {
        Number = In.get<int64>();
        if (!InEnum->IsValidEnumValue(Number))
        {
            return Fail(FString::Printf(TEXT("%lld is not a value of %s"), static_cast<long long>(Number),
                                        *InEnum->GetName()));
        }
    }
    else
    {
        return Fail(FString::Printf(TEXT("expected a name of %s"), *InEnum->GetName()));
    }
    if (!EnumProperty->SetValue(Value, Number))
    {
        return Fail(TEXT("enum value out of range"));
    }
    return true;
}

bool FPropertyJsonReader::Name(const json& In, const FProperty*, void* Value)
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
    // Tested before the FName is made: 1023 passes, 1024 does not.
    if (Text.Len() > 1023)
    {
        return Fail(TEXT("name longer than 1023 characters"));
    }
    *static_cast<FName*>(Value) = Text == TEXT("None") ? NAME_None : FName(Text);
    return true;
}

bool FPropertyJsonReader::Str(const json& In, const FProperty*, void* Value)
{
    return String(In, *static_cast<FString*>(Value), TEXT("a string"));
}

bool FPropertyJsonReader::Text(const json& In, const FProperty*, void* Value)
{
    FString Text;
    if (!String(In, Text, TEXT("a text")))
    {
        return false;
    }
    FText& Out = *static_cast<FText*>(Value);
    // An ordinary string becomes the text as it stands. One in the form of a text literal must
    // parse, and a malformed one is an error rather than shown as plain text.
    if (!FTextStringHelper::IsComplexText(*Text))
    {
        Out = FText::FromString(Text);
        return true;
    }
    if (!FTextStringHelper::ReadFromString(Text, Out))
    {
        return Fail(TEXT("malformed text literal"));
    }
    return true;
}

bool FPropertyJsonReader::StructValue(const json& In, const FProperty* Property, void* Value)
{
    const UScriptStruct* InStruct = static_cast<const FStructProperty*>(Property)->Struct;
    if (!ScriptStruct(In, InStruct, Value))
    {
        return false;
    }
    // Runs only after a successful read. Inner structs come first, since their own StructValue
    // calls return before this line is reached.
    InStruct->PostImport(Value);
    return true;
}

// A struct value in its own JSON form, its text form, or field by field.
bool FPropertyJsonReader::ScriptStruct(const json& In, const UScriptStruct* InStruct, void* Value)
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
    // The import returns where it stopped, and only whitespace may follow. If it stops after the 2
    // in "1,2 x", the x makes the value an error.
    if (!End || *SkipWhitespace(End) != '\0')
    {
        return Fail(FString::Printf(TEXT("'%s' is not a %s"), *Text, *InStruct->GetName()));
    }
    return true;
}

bool FPropertyJsonReader::ObjectOrInstanced(const json& In, const FProperty* Property, void* Value)
{
    // The flag decides whether the JSON may describe an object to build or can only name one.
    if (Property->HasAnyPropertyFlags(CPF_InstancedReference))
    {
        return Instanced(In, static_cast<const FObjectProperty*>(Property), Value);
    }
    return ObjectReference(In, Property, Value);
}

// Serves hard, class, weak and soft references. Null, an empty string and "None" clear the
// reference; what happens when the path leads nowhere depends on the kind.
bool FPropertyJsonReader::ObjectReference(const json& In, const FProperty* InProperty, void* Value)
{
    const FObjectPropertyBase* Property = static_cast<const FObjectPropertyBase*>(InProperty);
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
        // A soft reference just stores the path. Nothing is looked up here, so a path to a missing
        // object is no error.
        static_cast<FSoftObjectPtr*>(Value)->SetPath(FSoftObjectPath(Text));
        return true;
    }
    // Class references are strict: a class that cannot be loaded fails the read, whereas an object
    // not found further down merely clears its reference.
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
    UObject* Object = nullptr;
    // Once a resolver has taken a bare name, both the search and the load below are skipped, even
    // if it gave no object.
    const bool bResolvedByName = FScopedJsonObjectNameResolver::IsBareName(Text) &&
                                 FScopedJsonObjectNameResolver::Resolve(Text, Property->PropertyClass, GetWhere(), Object);
    if (!bResolvedByName)
    {
        Object = StaticFindObject(nullptr, nullptr, *Text);
    }
    // Only a hard reference causes a load. A weak one is content with what is already in memory.
    if (!Object && !bResolvedByName && Kind == EPropertyKind::Object)
    {
        Object = StaticLoadObject(UObject::StaticClass(), nullptr, *Text);
    }
    if (!Object)
    {
        // A resolver that took the name has said why it is empty.
        UE_CLOG(!bResolvedByName, LogSerialization, Warning, TEXT("%s: object %s not found; the reference is cleared"),
                *GetWhere(), *Text);
        // Returns true, so one lost object does not stop the rest of the document from being read.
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

// Takes null, a string that names an existing object, or a description with Class and, if wanted,
// Name and Properties. It prefers an object that is already there over a new one, so other
// references to that object stay good.
bool FPropertyJsonReader::Instanced(const json& In, const FObjectProperty* Property, void* Value)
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
    // The class must fit the property and must not be abstract, as an object of it may have to be
    // created.
    if (!Class || !Class->IsChildOf(Property->PropertyClass) || Class->HasAnyClassFlags(CLASS_Abstract))
    {
        return Fail(FString::Printf(TEXT("%s is not a concrete %s"), *ClassPath,
                                    *GetNameSafe(Property->PropertyClass)));
    }
    FString ObjectName;
    if (In.contains("Name") && !String(In["Name"], ObjectName, TEXT("Name")))
    {
        return false;
    }
    UObject* Target = nullptr;
    // The current object is kept if its class is exactly the same, it belongs to Owner and any
    // name given is its own. A derived class is not enough.
    if (Slot && Slot->GetClass() == Class && Slot->GetOuter() == Owner &&
        (ObjectName.IsEmpty() || Slot->GetName() == ObjectName))
    {
        Target = Slot;
    }
    if (!Target && !ObjectName.IsEmpty())
    {
        UObject* Existing = StaticFindObjectFast(nullptr, Owner, FName(ObjectName));
        Target = Existing && Existing->GetClass() == Class ? Existing : nullptr;
        if (!Target)
        {
            // If the name is held by an object of another class, NAME_None lets the engine pick a
            // free one. With Weapon already taken in Owner by a different class, the new object is
            // not called Weapon.
            Target = NewObject<UObject>(Owner, Class, Existing ? NAME_None : FName(ObjectName));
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
    // Set before the properties are read, so the slot refers to the object even if they are absent
    // or fail.
    Slot = Target;
    if (!In.contains("Properties"))
    {
        return true;
    }
    // Counts the instanced object itself as a level, apart from the guard that Struct takes for
    // its properties.
    const FJsonDepthGuard Guard(Depth, Options.MaxDepth);
    if (!Guard.IsWithin())
    {
        return TooDeep();
    }
    // Objects described inside this one belong to it, so Owner is Target while its properties are
    // read. It is put back on failure too, before the result is returned, because the values that
    // follow belong to the former owner.
    UObject* const PreviousOwner = Owner;
    Owner = Target;
    const bool bRead = Struct(In["Properties"], Class, Target, true);
    Owner = PreviousOwner;
    return bRead;
}

bool FPropertyJsonReader::Interface(const json& In, const FProperty* Property, void* Value)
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
    // Searches loaded objects only. If nothing is found the interface is cleared without an error.
    UObject* Object = StaticFindObject(nullptr, nullptr, *Text);
    if (Object && !Object->ImplementsInterface(InterfaceClass))
    {
        return Fail(FString::Printf(TEXT("%s does not implement %s"), *Text, *GetNameSafe(InterfaceClass)));
    }
    Interface->SetObject(Object);
    // The address of the interface part can differ from that of the object, so it is asked for
    // separately.
    Interface->SetInterface(Object ? Object->GetNativeInterfaceAddress(InterfaceClass) : nullptr);
    return true;
}

bool FPropertyJsonReader::Array(const json& In, const FProperty* Property, void* Value)
{
    const FArrayProperty* ArrayProperty = static_cast<const FArrayProperty*>(Property);
    const FJsonDepthGuard Guard(Depth, Options.MaxDepth);
    if (!IsContainer(In, false, TEXT("expected an array"), Guard))
    {
        return false;
    }
    // IsContainer has already held the size to MaxContainerElements, so the narrowing loses
    // nothing.
    const int32 Num = static_cast<int32>(In.size());
    // Sized once, before the address of any element is taken.
    ArrayProperty->Resize(Value, Num);
    for (int32 Index = 0; Index < Num; ++Index)
    {
        const FPathEntry Entry(Path, FString::Printf(TEXT("[%d]"), Index));
        // Needs this-> because the parameter Value hides the function of that name.
        if (!this->Value(In[static_cast<SIZE_T>(Index)], ArrayProperty->Inner,
                         ArrayProperty->GetElementPtr(Value, Index)))
        {
            return false;
        }
    }
    return true;
}

bool FPropertyJsonReader::Set(const json& In, const FProperty* Property, void* Value)
{
    const FSetProperty* SetProperty = static_cast<const FSetProperty*>(Property);
    const FJsonDepthGuard Guard(Depth, Options.MaxDepth);
    if (!IsContainer(In, false, TEXT("expected an array"), Guard))
    {
        return false;
    }
    // Emptied only after the checks, so a refused value leaves the old set. From here on the JSON
    // replaces the contents instead of adding to them.
    SetProperty->SetOps->Empty(Value);
    for (const json& Item : In)
    {
        // The element is read completely in a buffer of its own before it is added, because its
        // place in the set depends on its contents.
        FPropertyValueBuffer Element(SetProperty->ElementProp);
        if (!this->Value(Item, SetProperty->ElementProp, Element.Get()))
        {
            return false;
        }
        SetProperty->SetOps->Add(Value, Element.Get());
    }
    return true;
}

// Takes an object, whose keys are imported as text, or an array of pairs, whose keys can be any
// JSON value. For a map from integers to bools, {"7": true} and [{"Key": 7, "Value": true}] give
// the same entry.
bool FPropertyJsonReader::Map(const json& In, const FProperty* Property, void* Value)
{
    const FMapProperty* MapProperty = static_cast<const FMapProperty*>(Property);
    const FJsonDepthGuard Guard(Depth, Options.MaxDepth);
    if (!IsContainer(In, true, TEXT("expected an array of {\"Key\", \"Value\"}"), Guard))
    {
        return false;
    }
    MapProperty->MapOps->Empty(Value);
    for (auto It = In.begin(); It != In.end(); ++It)
    {
        FPropertyValueBuffer Key(MapProperty->KeyProp);
        FPropertyValueBuffer PairValue(MapProperty->ValueProp);
        if (In.is_object())
        {
            FString KeyError;
            if (!MapProperty->KeyProp->ImportTextWhole(FString(It.key()), Key.Get(), &KeyError))
            {
                return Fail(FString::Printf(TEXT("bad key '%s': %s"), It.key().c_str(), *KeyError));
            }
            if (!this->Value(It.value(), MapProperty->ValueProp, PairValue.Get()))
            {
                return false;
            }
        }
        else
        {
            const json& Pair = *It;
            if (!Pair.is_object() || !Pair.contains("Key") || !Pair.contains("Value"))
            {
                return Fail(TEXT("expected {\"Key\", \"Value\"} in a map"));
            }
            if (!this->Value(Pair["Key"], MapProperty->KeyProp, Key.Get()) ||
                !this->Value(Pair["Value"], MapProperty->ValueProp, PairValue.Get()))
            {
                return false;
            }
        }
        // Reached only with both halves read, so a bad pair never enters the map, though the pairs
        // before it stay.
        MapProperty->MapOps->Add(Value, Key.Get(), PairValue.Get());
    }
    return true;
}

bool FPropertyJsonReader::Binding(const json& In, FScriptDelegate& Out)
{
    // Unbound first, so null, a missing target or a malformed entry cannot leave the old binding
    // in place.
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
        // A missing target is no failure: the delegate stays unbound and the read goes on.
        return true;
    }
    Out.BindUFunction(Target, FName(FunctionName));
    return true;
}

bool FPropertyJsonReader::Delegate(const json& In, const FProperty*, void* Value)
{
    return Binding(In, *static_cast<FScriptDelegate*>(Value));
}

bool FPropertyJsonReader::MulticastDelegate(const json& In, const FProperty*, void* Value)
{
    FMulticastScriptDelegate& Multicast = *static_cast<FMulticastScriptDelegate*>(Value);
    if (!In.is_array())
    {
        return Fail(TEXT("expected an array of bindings"));
    }
    // Size is checked here without IsContainer, as bindings hold no nested values and need no
    // depth guard.
    if (In.size() > static_cast<SIZE_T>(Options.MaxContainerElements))
    {
        return Fail(TEXT("too many bindings"));
    }
    // Cleared after the checks above, so a refused array keeps the old bindings. A bad entry later
    // on leaves just those added before it.
    Multicast.Clear();
    for (const json& Item : In)
    {
        FScriptDelegate Bound;
        if (!Binding(Item, Bound))
        {
            return false;
        }
        Multicast.Add(Bound);
    }
    return true;
}
