// FPropertyJsonStreamReader: JSON text into properties as it is parsed, with no document in
// between. Numbers, bools, names, strings, plain structs, arrays, sets and maps are read straight
// from the parser; every other value (enums, texts, references, instanced objects, structs with a
// JSON or text form of their own, and values of an unexpected kind) is read as a small document of
// that one value and handed to the document reader it derives from, so both readers accept the
// same input and give the same reasons. The read's path is kept as properties and indices and made into text
// only when a reason needs it (the document reader's own levels follow it).
#pragma once

#include "JsonPullParser.h"
#include "JsonSink.h"
#include "PropertyJsonReader.h"

#include <string>
#include <unordered_map>
#include <vector>

class FPropertyJsonStreamReader : public FPropertyJsonReader
{
public:
    FPropertyJsonStreamReader(FJsonPullParser& InParser, const FJsonSerializeOptions& InOptions)
        : FPropertyJsonReader(InOptions), Parser(InParser)
    {
    }

    // The next value, an object, into the struct's properties.
    bool Struct(const UStruct* InStruct, void* Container, bool bTopLevel);
    // The next value into one property (dispatched on its kind).
    bool Value(const FProperty* Property, void* Value);

    // Numbers and true/false straight from the parser; other values of these kinds (texts of
    // non-finite floats, 0 and 1 for bools, values of the wrong kind) through a document.
    bool Bool(const FProperty* Property, void* Value);
    bool Number(const FProperty* Property, void* Value);
    bool Name(const FProperty* Property, void* Value);
    bool Str(const FProperty* Property, void* Value);
    bool StructValue(const FProperty* Property, void* Value);
    bool Array(const FProperty* Property, void* Value);
    bool Set(const FProperty* Property, void* Value);
    bool Map(const FProperty* Property, void* Value);

private:
    struct FStep
    {
        const FProperty* Property = nullptr; // a member, else an element at Index
        int32 Index = 0;
    };
    // How a value of one property is read: the function of its kind, or null for one read as a
    // document. Looked up once per field (and per container), not per value.
    using FReadFn = bool (FPropertyJsonStreamReader::*)(const FProperty* Property, void* Value);
    static FReadFn ReaderOf(const FProperty* Property);
    bool ValueWith(FReadFn Read, const FProperty* Property, void* Value)
    {
        return Read ? (this->*Read)(Property, Value) : ValueThroughDocument(Property, Value);
    }

    struct FField
    {
        explicit FField(const FJsonKey& InKey) : Key(InKey) {}
        FJsonKey Key;
        const FProperty* Property = nullptr;
        FReadFn Read = nullptr;
        // Not read (the options' skip flags), and not read at the top level (required flags).
        bool bSkipped = false;
        bool bSkippedAtTop = false;
    };

    // The next value as a document, and read by the document reader.
    bool ValueThroughDocument(const FProperty* Property, void* Value);
    bool ReadDocument(nlohmann::json& Out);
    // A value of the wrong kind: a reason for the read, or the parser's when it is no value.
    bool Mismatch(FJsonPullParser::EToken Token, const FString& Message);
    FString GetWhere() const override;
    bool CountWithin(int64 Count);
    // Back to the type's default value.
    static void ResetValue(const FProperty* Property, void* Value);
    // The same, skipped for the kinds whose read always writes the whole value.
    static void ResetUnlessWrittenWhole(const FProperty* Property, void* Value);
    // The struct's properties with their keys, in the order they are written.
    const std::vector<FField>& FieldsOf(const UStruct* InStruct);
    // The next member's property (null for a field this version does not have), or false at the
    // end of the object or on a fault. Members come in the order they were written, so the one
    // after the last (Hint) is tried first, by its bytes.
    bool NextField(const UStruct* InStruct, const std::vector<FField>& Known, bool& bFirst, SIZE_T& Hint,
                   const FField*& OutField, const FProperty*& OutProperty);
    // The name when Text is the last numbered name's base followed by another number, as FName
    // would split it; false (Out untouched) otherwise.
    bool NameOfLastBase(std::string_view Text, FName& Out) const;
    // A value of a map's array form, {"Key": k, "Value": v}.
    bool MapPair(const class FMapProperty* MapProperty, FReadFn ReadKey, FReadFn ReadValue, void* Key,
                 void* PairValue);

    FJsonPullParser& Parser;
    std::vector<FStep> Steps;
    std::string Scratch;
    std::unordered_map<const UStruct*, std::vector<FField>> Fields;
    // The fields last looked up, as consecutive structs are mostly of one type.
    const UStruct* LastStruct = nullptr;
    std::vector<FField>* LastFields = nullptr;
    // The base of the last numbered name read and its text: names of one base come in runs
    // (numbered ids), and the next of the run is made from the base without a look-up.
    FName LastNameBase;
    std::string LastNameBaseText;
};
