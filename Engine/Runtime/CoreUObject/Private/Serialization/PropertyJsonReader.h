// FPropertyJsonReader: JSON values into properties, one function per kind of property;
// PropertyJsonKinds.h says which function serves which kind. A failure stops the read and keeps
// the first reason, prefixed with where it happened ("Inners.[2].Label: expected a string").
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "JsonPullParser.h"
#include "Serialization/PropertyJson.h"

#include <nlohmann/json_fwd.hpp>

class FObjectProperty;
class FObjectPropertyBase;
class FProperty;
class FScriptDelegate;
class UObject;
class UScriptStruct;
class UStruct;

class FPropertyJsonReader
{
public:
    explicit FPropertyJsonReader(const FJsonSerializeOptions& InOptions) : Options(InOptions) {}
    virtual ~FPropertyJsonReader() = default;
    FPropertyJsonReader(const FPropertyJsonReader&) = delete;
    FPropertyJsonReader& operator=(const FPropertyJsonReader&) = delete;

    // The outer of instanced objects made while reading.
    UObject* Owner = nullptr;
    // Where the read is, one entry per level ("Inners", "[2]").
    TArray<FString> Path;

    const FString& GetError() const { return Error; }
    FString& GetMutableError() { return Error; }

    bool Struct(const nlohmann::json& In, const UStruct* InStruct, void* Container, bool bTopLevel);
    // One property value (dispatched on its kind).
    bool Value(const nlohmann::json& In, const FProperty* Property, void* Value);

    bool Bool(const nlohmann::json& In, const FProperty* Property, void* Value);
    bool Number(const nlohmann::json& In, const FProperty* Property, void* Value);
    bool Enum(const nlohmann::json& In, const FProperty* Property, void* Value);
    bool Name(const nlohmann::json& In, const FProperty* Property, void* Value);
    bool Str(const nlohmann::json& In, const FProperty* Property, void* Value);
    bool Text(const nlohmann::json& In, const FProperty* Property, void* Value);
    bool StructValue(const nlohmann::json& In, const FProperty* Property, void* Value);
    bool ObjectOrInstanced(const nlohmann::json& In, const FProperty* Property, void* Value);
    bool ObjectReference(const nlohmann::json& In, const FProperty* Property, void* Value);
    bool Interface(const nlohmann::json& In, const FProperty* Property, void* Value);
    bool Array(const nlohmann::json& In, const FProperty* Property, void* Value);
    bool Set(const nlohmann::json& In, const FProperty* Property, void* Value);
    bool Map(const nlohmann::json& In, const FProperty* Property, void* Value);
    bool Delegate(const nlohmann::json& In, const FProperty* Property, void* Value);
    bool MulticastDelegate(const nlohmann::json& In, const FProperty* Property, void* Value);

protected:
    // Where the read is, as a reason shows it ("Inners.[2].Label").
    virtual FString GetWhere() const;
    bool Fail(const FString& Message);
    bool TooDeep();
    // A number as the parser reads it into a numeric property (integers in range, whole floats
    // into integers, anything into floating point).
    bool SetNumber(const FJsonPullParser::FNumber& Number, const FProperty* Property, void* Value);

    const FJsonSerializeOptions& Options;
    FString Error;
    int32 Depth = 0;

private:
    // An array (or an object, when bObjectToo) within the element limit, entered within the depth
    // limit (the caller's guard); else fails.
    bool IsContainer(const nlohmann::json& In, bool bObjectToo, const TCHAR* Expected,
                     const class FJsonDepthGuard& Guard);
    bool String(const nlohmann::json& In, FString& Out, const TCHAR* What);
    bool ScriptStruct(const nlohmann::json& In, const UScriptStruct* InStruct, void* Value);
    bool Instanced(const nlohmann::json& In, const FObjectProperty* Property, void* Value);
    bool Binding(const nlohmann::json& In, FScriptDelegate& Out);
};
