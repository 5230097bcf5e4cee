// FName: an interned, immutable name. Two names are equal when their texts are equal ignoring
// case; a name displays the text it was first created with. Comparison and hashing are O(1)
// (an index and a number), so names serve as keys everywhere.
//
// A text ending in "_<digits>" (no leading zero unless the digits are "0", at most a 32-bit number)
// stores the part before the underscore in the table and the number beside it, so "Actor_1"
// and "Actor_1234" share one entry. The number is kept plus one: 0 means "no number".
//
// The name table is shared by all threads and never shrinks. Reading an existing name (its text,
// or finding it from a text) takes no lock; only adding a new entry does.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

enum EFindName
{
    FNAME_Find, // look the name up only; None when it does not exist yet
    FNAME_Add,  // create the name when it does not exist
};

class CORE_API FName
{
public:
    constexpr FName() = default;
    FName(const char* Text, EFindName FindType = FNAME_Add)
        : FName(std::string_view(Text ? Text : ""), FindType)
    {
    }
    FName(const FString& Text, EFindName FindType = FNAME_Add) : FName(Text.View(), FindType) {}
    explicit FName(std::string_view Text, EFindName FindType = FNAME_Add);
    // The name Base with the stored number InNumber (the displayed number plus one; 0: none):
    // FName(FName("Actor"), 1235) is "Actor_1234".
    constexpr FName(FName Base, int32 InNumber) : Index(Base.Index), Number(InNumber) {}

    bool IsNone() const { return Index == 0 && Number == 0; }
    bool IsValid() const { return true; }
    FString ToString() const;
    void ToString(FString& Out) const { Out = ToString(); }
    // Appends the text without building a string of its own.
    void AppendString(FString& Out) const;
    // The text without its number ("Actor" for "Actor_1234").
    FString GetPlainNameString() const;
    // The whole text; the view stays valid for the life of the process (a numbered name's text is
    // made once, on its first view).
    std::string_view View() const;
    uint32 GetComparisonIndex() const { return Index; }
    int32 GetNumber() const { return Number; }
    // Index and number in one value: a key for maps within this process.
    uint64 ToUnstableInt() const { return (static_cast<uint64>(static_cast<uint32>(Number)) << 32) | Index; }

    bool operator==(const FName& Other) const { return Index == Other.Index && Number == Other.Number; }
    bool operator!=(const FName& Other) const { return !(*this == Other); }
    bool operator==(const char* Text) const;
    // Lexical, ignoring case; FastLess orders by index for containers that only need some order.
    bool LexicalLess(const FName& Other) const;
    bool FastLess(const FName& Other) const { return ToUnstableInt() < Other.ToUnstableInt(); }
    bool operator<(const FName& Other) const { return LexicalLess(Other); }
    int32 Compare(const FName& Other) const;

    // Entries of the name table (numbered names share their base's entry).
    static int32 GetNumNames();

private:
    uint32 Index = 0;
    int32 Number = 0;
};

inline constexpr FName NAME_None{};

// A name's whole text ("Base_N-1" for a numbered name), kept on the stack unless it is long:
// reads a name's text without making a string.
class FNameText
{
public:
    FNameText(std::string_view Base, int32 Number)
    {
        if (Number == 0)
        {
            Text = Base;
            return;
        }
        char Digits[16];
        const std::to_chars_result End = std::to_chars(Digits, Digits + sizeof(Digits), Number - 1);
        const SIZE_T NumDigits = static_cast<SIZE_T>(End.ptr - Digits);
        const SIZE_T Length = Base.size() + 1 + NumDigits;
        char* Out = Length <= sizeof(Inline) ? Inline : (Heap = std::string(Length, '\0')).data();
        std::memcpy(Out, Base.data(), Base.size());
        Out[Base.size()] = '_';
        std::memcpy(Out + Base.size() + 1, Digits, NumDigits);
        Text = std::string_view(Out, Length);
    }
    std::string_view Get() const { return Text; }

private:
    char Inline[128];
    std::string Heap;
    std::string_view Text;
};

inline uint32 GetTypeHash(const FName& Name)
{
    return Name.GetComparisonIndex() ^ (static_cast<uint32>(Name.GetNumber()) * 0x9E3779B1u);
}

inline FString LexToString(const FName& Name)
{
    return Name.ToString();
}
