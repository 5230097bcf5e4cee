// Objects and structs to and from JSON, by property name. Save games, content files and data
// tables use this one format.
//
// The form of each value:
//   bool true/false; integers and floats as numbers (non-finite floats as "NaN", "Inf", "-Inf");
//   enums by entry name ("Async"; numbers accepted); names and strings as strings; texts as
//   strings (localised ones as NSLOCTEXT("Ns","Key","Source")); structs as {"Field": value} (or a
//   string for structs with a text form: guids, date-times, soft paths); object, class, weak,
//   soft and interface references as path strings or null; instanced references as
//   {"Class": path, "Name": name, "Properties": {...}} made inside the owning object; arrays and
//   sets as arrays; maps as [{"Key": k, "Value": v}, ...] (an object {"k": v} is accepted too, the
//   keys read as the key's text form); delegates as {"Object": path, "Function": name}. A struct
//   with a JSON form of its own (FStructJsonForm, registered with Struct.JsonForm) is written and
//   read by it wherever it is a property value; StructToJson/JsonToStruct of the struct itself
//   stay field by field.
//
// Rules a caller must know:
// - Writing skips properties with any of SkipFlags (transient by default) and, at the top level,
//   those without all of RequiredFlags (e.g. CPF_SaveGame).
// - Reading ignores fields the type does not have and leaves properties missing from the input
//   as they are. A value of the wrong JSON type, out of range for its property, an unknown enum
//   name, a class that does not fit, nesting deeper than MaxDepth or a container or string
//   larger than its limit fails the whole read: false, with the reason (and where) in OutError.
//   The object may then be partly written; read into a fresh object when that matters.
// - A struct's post-import hook (Struct.PostImport) runs on each struct value that was read
//   successfully, inner values first.
// - Nothing here throws or aborts on bad input.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Templates/Function.h"
#include "UObject/ObjectMacros.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

class UObject;
class UClass;
class UStruct;
class FProperty;

// A struct's own JSON form. Registered in IMPLEMENT_STRUCT: Struct.JsonForm(&Export, &Import).
struct COREUOBJECT_API FStructJsonForm
{
    // Writes the value; false fails the whole write.
    using FExportFn = bool (*)(const void* Value, nlohmann::json& Out);
    // Reads the value from any form the struct accepts; false, with OutError saying why, fails the
    // whole read (the value may be partly written). Must not throw on any input.
    using FImportFn = bool (*)(const nlohmann::json& In, void* Value, FString& OutError);

    FExportFn Export = nullptr;
    FImportFn Import = nullptr;
};

struct COREUOBJECT_API FJsonSerializeOptions
{
    // Top-level properties must have all of these (CPF_None: every property).
    EPropertyFlags RequiredFlags = CPF_None;
    // Properties with any of these are neither written nor read.
    EPropertyFlags SkipFlags = CPF_Transient;
    int32 MaxDepth = 64;
    int32 MaxContainerElements = 1 << 20;
    int32 MaxStringLength = 16 * 1024 * 1024;
    // Content is read with this set: a floating-point field given "Inf", "-Infinity", "NaN" (or a
    // number too large for it) is refused with the field's path. Saves keep their written
    // non-finite values.
    bool bRefuseNonFiniteNumbers = false;

    // The options content (assets, data-table rows, map and actor values) is read with.
    static FJsonSerializeOptions ForContent()
    {
        FJsonSerializeOptions Options;
        Options.bRefuseNonFiniteNumbers = true;
        return Options;
    }
};

// Why a read of JSON text into an object failed.
enum class EJsonTextReadError : uint8
{
    None,
    NotJsonObject, // the text is not one valid JSON object (or is nested too deeply)
    DoesNotFit,    // the text is JSON, but a value does not fit its property
};

struct COREUOBJECT_API FPropertyJson
{
    // Properties of the object as a JSON object {"Name": value, ...}.
    static bool ObjectToJson(const UObject* Object, nlohmann::json& OutProperties,
                             const FJsonSerializeOptions& Options = FJsonSerializeOptions());
    static bool JsonToObject(const nlohmann::json& Properties, UObject* Object, FString* OutError = nullptr,
                             const FJsonSerializeOptions& Options = FJsonSerializeOptions());
    // The same properties as compact JSON text appended to Out, written as they are visited (no
    // document in between, unless the class has extra data hooks).
    static bool AppendObjectJsonText(const UObject* Object, std::string& Out,
                                     const FJsonSerializeOptions& Options = FJsonSerializeOptions());
    // The same appended to bytes, staged in small pieces, so that no second copy of the whole text
    // is held (reserve the array when its size can be told beforehand). On a failure Out may hold
    // part of the text.
    static bool AppendObjectJsonText(const UObject* Object, TArray<uint8>& Out,
                                     const FJsonSerializeOptions& Options = FJsonSerializeOptions());
    // The same, also giving the CRC-32 (FCrc::MemCrc32) of the text appended, taken piece by piece
    // as it is written, so that the caller need not read the text again for it.
    static bool AppendObjectJsonText(const UObject* Object, TArray<uint8>& Out, const FJsonSerializeOptions& Options,
                                     uint32& OutTextCrc);

    // A struct value (Owner is the outer of instanced objects inside it; may be null).
    static bool StructToJson(const UStruct* Struct, const void* Value, nlohmann::json& Out,
                             const FJsonSerializeOptions& Options = FJsonSerializeOptions());
    static bool JsonToStruct(const nlohmann::json& In, const UStruct* Struct, void* Value,
                             FString* OutError = nullptr,
                             const FJsonSerializeOptions& Options = FJsonSerializeOptions(),
                             UObject* Owner = nullptr);

    // One property value (its address, not its container).
    static bool PropertyToJson(const FProperty* Property, const void* Value, nlohmann::json& Out,
                               const FJsonSerializeOptions& Options = FJsonSerializeOptions());
    static bool JsonToProperty(const nlohmann::json& In, const FProperty* Property, void* Value,
                               FString* OutError = nullptr,
                               const FJsonSerializeOptions& Options = FJsonSerializeOptions(),
                               UObject* Owner = nullptr);

    // Text. ParseJson refuses nesting deeper than MaxDepth before parsing.
    static bool ParseJson(const FString& Text, nlohmann::json& Out, FString* OutError = nullptr,
                          int32 MaxDepth = 64);
    // The same over text held elsewhere (a slot's bytes), without copying it.
    static bool ParseJsonText(std::string_view Text, nlohmann::json& Out, FString* OutError = nullptr,
                              int32 MaxDepth = 64);
    static FString WriteJson(const nlohmann::json& Value, bool bPretty = false);
    static bool ObjectToJsonString(const UObject* Object, FString& OutText, bool bPretty = false,
                                   const FJsonSerializeOptions& Options = FJsonSerializeOptions());
    static bool JsonStringToObject(const FString& Text, UObject* Object, FString* OutError = nullptr,
                                   const FJsonSerializeOptions& Options = FJsonSerializeOptions());
    // The properties of the object straight from JSON text held elsewhere (a slot's bytes), read
    // as the text is parsed, with no document in between (unless the class has extra data hooks).
    // Accepts what JsonToObject accepts of a parsed document. On a failure the object may be
    // partly written; OutKind tells invalid text from a value that does not fit.
    static bool JsonTextToObject(std::string_view Text, UObject* Object, FString* OutError = nullptr,
                                 const FJsonSerializeOptions& Options = FJsonSerializeOptions(),
                                 EJsonTextReadError* OutKind = nullptr);

    // Extra data of a class beyond its properties (data table rows, ...): the export hook adds to
    // the properties object, the import hook reads from it; both run after the properties.
    using FExportHook = TFunction<bool(const UObject* Object, nlohmann::json& Properties)>;
    using FImportHook = TFunction<bool(UObject* Object, const nlohmann::json& Properties, FString& OutError)>;
    static void RegisterClassHooks(const UClass* Class, FExportHook Export, FImportHook Import);
};
