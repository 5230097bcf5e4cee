// FJsonSink: where the property writer puts JSON, one event at a time (a value, or the start and
// end of an object or array, with a key before each member). FJsonDocumentSink builds a document;
// FJsonTextSink writes the text as it goes, with no document in between.
#pragma once

#include "CoreTypes.h"
#include "UObject/NameTypes.h"

#include <nlohmann/json_fwd.hpp>

#include <charconv>
#include <string_view>

// A member name, checked once: a plain name (printable ASCII without quotes or backslashes) is
// written between quotes as it is, and text holding it between quotes is a key of this name, so
// neither the writer nor the reader looks at a plain name's bytes one by one per member.
struct FJsonKey
{
    // Name must outlive the key (names' views and literals do).
    explicit FJsonKey(std::string_view InName);

    // The members of a map's pair in its array form, {"Key": k, "Value": v}.
    static const FJsonKey& MapPairKey();
    static const FJsonKey& MapPairValue();

    std::string_view Name;
    bool bPlain = false;
};

class FJsonSink
{
public:
    virtual ~FJsonSink() = default;

    virtual void Null() = 0;
    virtual void Bool(bool Value) = 0;
    virtual void Int(int64 Value) = 0;
    virtual void UInt(uint64 Value) = 0;
    // A finite number.
    virtual void Double(double Value) = 0;
    // A finite single-precision number, as the double its shortest text gives (0.1f as 0.1).
    virtual void Float(float Value)
    {
        char Buffer[64];
        const std::to_chars_result Written = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
        double Shortest = Value;
        std::from_chars(Buffer, Written.ptr, Shortest);
        Double(Shortest);
    }
    virtual void String(std::string_view Value) = 0;
    // A name's whole text as a string: Base, with "_<Number - 1>" after it when Number is not 0.
    virtual void NameString(std::string_view Base, int32 Number) { String(FNameText(Base, Number).Get()); }
    // A value that is already a document (a struct's own JSON form).
    virtual void Document(const nlohmann::json& Value) = 0;

    virtual void BeginObject() = 0;
    // The key of the next value inside an object.
    virtual void Key(std::string_view Key) = 0;
    // The same, for a key checked beforehand.
    virtual void CheckedKey(const FJsonKey& Key) { this->Key(Key.Name); }
    virtual void EndObject() = 0;
    virtual void BeginArray() = 0;
    virtual void EndArray() = 0;
};
