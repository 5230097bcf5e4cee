// FName: an interned, immutable name. Two names are equal when their texts are equal ignoring
// case; a name displays the text it was first created with. Comparison and hashing are O(1)
// (one index), so names serve as keys everywhere. The name table is shared by all threads and
// never shrinks; create names at initialisation, not per frame.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"

#include <string_view>

enum EFindName
{
    FNAME_Find, // look the name up only; None when it does not exist yet
    FNAME_Add,  // create the name when it does not exist
};

class FName
{
public:
    constexpr FName() = default;
    FName(const char* Text, EFindName FindType = FNAME_Add) : FName(std::string_view(Text ? Text : ""), FindType) {}
    FName(const FString& Text, EFindName FindType = FNAME_Add) : FName(Text.View(), FindType) {}
    explicit FName(std::string_view Text, EFindName FindType = FNAME_Add);

    bool IsNone() const { return Index == 0; }
    bool IsValid() const { return true; }
    FString ToString() const;
    void ToString(FString& Out) const { Out = ToString(); }
    FString GetPlainNameString() const { return ToString(); }
    // The interned text; the view stays valid for the life of the process.
    std::string_view View() const;
    uint32 GetComparisonIndex() const { return Index; }

    bool operator==(const FName& Other) const { return Index == Other.Index; }
    bool operator!=(const FName& Other) const { return Index != Other.Index; }
    bool operator==(const char* Text) const;
    // Lexical, ignoring case; FastLess orders by index for containers that only need some order.
    bool LexicalLess(const FName& Other) const;
    bool FastLess(const FName& Other) const { return Index < Other.Index; }
    bool operator<(const FName& Other) const { return LexicalLess(Other); }
    int32 Compare(const FName& Other) const;

    static int32 GetNumNames();

private:
    uint32 Index = 0;
};

inline constexpr FName NAME_None{};

inline uint32 GetTypeHash(const FName& Name)
{
    return Name.GetComparisonIndex();
}

inline FString LexToString(const FName& Name)
{
    return Name.ToString();
}
