// FJsonTextSink: writes the events as compact JSON text as they come, appended to a string or to
// bytes. The text reads back as the same values as the document form would give (numbers in their
// shortest form, strings as UTF-8 with the control characters escaped, invalid UTF-8 replaced).
// The text is staged in a small buffer of the sink's own and moves to the string or bytes each
// time the buffer fills, so no second copy of the whole text is held; Finish (or the destructor)
// moves the rest.
#pragma once

#include "Containers/Array.h"
#include "JsonByteScan.h"
#include "JsonSink.h"

#include <cstring>
#include <string>
#include <string_view>

class FJsonTextSink final : public FJsonSink
{
public:
    static constexpr SIZE_T StagingBytes = 4096;

    explicit FJsonTextSink(std::string& InOut) : OutText(&InOut) {}
    explicit FJsonTextSink(TArray<uint8>& InOut) : OutBytes(&InOut) {}
    ~FJsonTextSink() override { Finish(); }
    FJsonTextSink(const FJsonTextSink&) = delete;
    FJsonTextSink& operator=(const FJsonTextSink&) = delete;

    // Moves what the staging buffer still holds to the output.
    void Finish();

    void Null() override;
    void Bool(bool Value) override;
    void Int(int64 Value) override;
    void UInt(uint64 Value) override;
    void Double(double Value) override;
    // The float's own shortest text: the text of the double the base class would write.
    void Float(float Value) override;
    void String(std::string_view Value) override;
    void NameString(std::string_view Base, int32 Number) override;
    void Document(const nlohmann::json& Value) override;

    void BeginObject() override;
    void Key(std::string_view Key) override;
    void CheckedKey(const FJsonKey& Key) override
    {
        if (!Key.bPlain || Key.Name.size() + 4 > StagingBytes - Used)
        {
            this->Key(Key.Name);
            return;
        }
        // The comma, the quoted name and the colon, with nothing to check.
        char* At = Staging + Used;
        *At = ',';
        At += bAfterValue ? 1 : 0;
        *At = '"';
        JsonByteScan::CopyBytes(At + 1, Key.Name.data(), Key.Name.size());
        At += Key.Name.size() + 1;
        At[0] = '"';
        At[1] = ':';
        Used = static_cast<SIZE_T>(At + 2 - Staging);
        bAfterValue = false;
    }
    void EndObject() override;
    void BeginArray() override;
    void EndArray() override;

private:
    // The comma before a value or key that is not the first of its container.
    void Separate()
    {
        if (bAfterValue)
        {
            Put(',');
        }
    }
    void Put(char Character)
    {
        if (Used == StagingBytes)
        {
            Finish();
        }
        Staging[Used++] = Character;
    }
    void Put(std::string_view Text)
    {
        if (Text.size() > StagingBytes - Used)
        {
            Finish();
            if (Text.size() > StagingBytes)
            {
                Write(Text);
                return;
            }
        }
        JsonByteScan::CopyBytes(Staging + Used, Text.data(), Text.size());
        Used += Text.size();
    }
    void Write(std::string_view Text);
    void Quoted(std::string_view Value);
    template <class T> void Number(T Value);

    std::string* OutText = nullptr;
    TArray<uint8>* OutBytes = nullptr;
    SIZE_T Used = 0;
    // True after a value or a closed container, false after an opening bracket or a key: a comma
    // goes before the next value or key exactly when it is true.
    bool bAfterValue = false;
    char Staging[StagingBytes] = {};
};
