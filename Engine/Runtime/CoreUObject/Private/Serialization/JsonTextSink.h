// FJsonTextSink: writes the events as compact JSON text, appended to a string as they come. The
// text reads back as the same values as the document form would give (numbers in their shortest
// form, strings as UTF-8 with the control characters escaped, invalid UTF-8 replaced). With a
// spill array, the string is a staging buffer: whenever a container closes and the buffer holds
// SpillBytes or more, its text moves to the end of the array, and Finish moves the rest.
#pragma once

#include "Containers/Array.h"
#include "JsonSink.h"

#include <string>
#include <vector>

class FJsonTextSink final : public FJsonSink
{
public:
    static constexpr SIZE_T SpillBytes = 512;

    explicit FJsonTextSink(std::string& InOut, TArray<uint8>* InSpill = nullptr) : Out(InOut), Spill(InSpill)
    {
    }
    // Moves what the staging buffer still holds to the spill array (nothing without one).
    void Finish();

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
    void SpillIfFull();

    std::string& Out;
    TArray<uint8>* Spill = nullptr;
    // One entry per open container: true until its first value.
    std::vector<bool> bFirst;
    bool bAfterKey = false;
};
