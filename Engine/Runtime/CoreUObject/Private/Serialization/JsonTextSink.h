// FJsonTextSink: writes the events as compact JSON text, appended to a string as they come. The
// text reads back as the same values as the document form would give (numbers in their shortest
// form, strings as UTF-8 with the control characters escaped, invalid UTF-8 replaced).
#pragma once

#include "JsonSink.h"

#include <string>
#include <vector>

class FJsonTextSink final : public FJsonSink
{
public:
    explicit FJsonTextSink(std::string& InOut) : Out(InOut) {}

    void Null() override;
    void Bool(bool Value) override;
    void Int(int64 Value) override;
    void UInt(uint64 Value) override;
    void Double(double Value) override;
    void String(std::string_view Value) override;
    void Document(const nlohmann::json& Value) override;

    void BeginObject() override;
    void Key(std::string_view Key) override;
    void EndObject() override;
    void BeginArray() override;
    void EndArray() override;

private:
    // The comma before a value that is not the first of its container (none after a key).
    void Separate();
    void Quoted(std::string_view Value);

    std::string& Out;
    // One entry per open container: true until its first value.
    std::vector<bool> bFirst;
    bool bAfterKey = false;
};
