#include "JsonTextSink.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace
{
// Well-formed UTF-8 (shortest forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::string_view Text)
{
    const auto* Bytes = reinterpret_cast<const unsigned char*>(Text.data());
    const size_t Size = Text.size();
    for (size_t Index = 0; Index < Size;)
    {
        const unsigned char Lead = Bytes[Index];
        if (Lead < 0x80)
        {
            ++Index;
            continue;
        }
        size_t Length = 0;
        uint32 Code = 0;
        if ((Lead & 0xE0) == 0xC0)
        {
            Length = 2;
            Code = Lead & 0x1F;
        }
        else if ((Lead & 0xF0) == 0xE0)
        {
            Length = 3;
            Code = Lead & 0x0F;
        }
        else if ((Lead & 0xF8) == 0xF0)
        {
            Length = 4;
            Code = Lead & 0x07;
        }
        else
        {
            return false;
        }
        if (Index + Length > Size)
        {
            return false;
        }
        for (size_t Next = 1; Next < Length; ++Next)
        {
            const unsigned char Continuation = Bytes[Index + Next];
            if ((Continuation & 0xC0) != 0x80)
            {
                return false;
            }
            Code = (Code << 6) | (Continuation & 0x3F);
        }
        constexpr uint32 Smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (Code < Smallest[Length] || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
        {
            return false;
        }
        Index += Length;
    }
    return true;
}

template <class T> void AppendNumber(std::string& Out, T Value)
{
    char Buffer[32];
    const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
    Out.append(Buffer, Result.ptr);
}
} // namespace

void FJsonTextSink::Separate()
{
    if (bAfterKey)
    {
        bAfterKey = false;
        return;
    }
    if (!bFirst.empty())
    {
        if (!bFirst.back())
        {
            Out.push_back(',');
        }
        bFirst.back() = false;
    }
}

void FJsonTextSink::Quoted(std::string_view Value)
{
    // Most strings are plain ASCII with nothing to escape: those go in whole.
    bool bPlain = true;
    for (const char Character : Value)
    {
        const auto Byte = static_cast<unsigned char>(Character);
        if (Byte < 0x20 || Byte >= 0x80 || Byte == '"' || Byte == '\\')
        {
            bPlain = false;
            break;
        }
    }
    if (bPlain)
    {
        Out.push_back('"');
        Out.append(Value);
        Out.push_back('"');
        return;
    }
    if (!IsValidUtf8(Value))
    {
        Out +=
            nlohmann::json(std::string(Value)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    static constexpr char Hex[] = "0123456789abcdef";
    Out.push_back('"');
    for (const char Character : Value)
    {
        const auto Byte = static_cast<unsigned char>(Character);
        switch (Character)
        {
        case '"':
            Out += "\\\"";
            continue;
        case '\\':
            Out += "\\\\";
            continue;
        case '\b':
            Out += "\\b";
            continue;
        case '\f':
            Out += "\\f";
            continue;
        case '\n':
            Out += "\\n";
            continue;
        case '\r':
            Out += "\\r";
            continue;
        case '\t':
            Out += "\\t";
            continue;
        default:
            break;
        }
        if (Byte < 0x20)
        {
            Out += "\\u00";
            Out.push_back(Hex[Byte >> 4]);
            Out.push_back(Hex[Byte & 0x0F]);
            continue;
        }
        Out.push_back(Character);
    }
    Out.push_back('"');
}

void FJsonTextSink::Null()
{
    Separate();
    Out += "null";
}

void FJsonTextSink::Bool(bool Value)
{
    Separate();
    Out += Value ? "true" : "false";
}

void FJsonTextSink::Int(int64 Value)
{
    Separate();
    AppendNumber(Out, Value);
}

void FJsonTextSink::UInt(uint64 Value)
{
    Separate();
    AppendNumber(Out, Value);
}

void FJsonTextSink::Double(double Value)
{
    Separate();
    const size_t Start = Out.size();
    AppendNumber(Out, Value);
    // A whole number keeps a fraction, so that it reads back as a floating-point number.
    if (Out.find_first_of(".e", Start) == std::string::npos)
    {
        Out += ".0";
    }
}

void FJsonTextSink::String(std::string_view Value)
{
    Separate();
    Quoted(Value);
}

void FJsonTextSink::Document(const nlohmann::json& Value)
{
    Separate();
    Out += Value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void FJsonTextSink::BeginObject()
{
    Separate();
    Out.push_back('{');
    bFirst.push_back(true);
}

void FJsonTextSink::Key(std::string_view Key)
{
    Separate();
    Quoted(Key);
    Out.push_back(':');
    bAfterKey = true;
}

void FJsonTextSink::EndObject()
{
    Out.push_back('}');
    bFirst.pop_back();
    SpillIfFull();
}

void FJsonTextSink::BeginArray()
{
    Separate();
    Out.push_back('[');
    bFirst.push_back(true);
}

void FJsonTextSink::EndArray()
{
    Out.push_back(']');
    bFirst.pop_back();
    SpillIfFull();
}

void FJsonTextSink::SpillIfFull()
{
    if (Spill && Out.size() >= SpillBytes)
    {
        Finish();
    }
}

void FJsonTextSink::Finish()
{
    if (Spill && !Out.empty())
    {
        Spill->Append(reinterpret_cast<const uint8*>(Out.data()), static_cast<int32>(Out.size()));
        Out.clear();
    }
}
