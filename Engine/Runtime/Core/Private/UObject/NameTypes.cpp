#include "UObject/NameTypes.h"

#include <deque>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace
{
bool EqualsIgnoringCase(std::string_view A, std::string_view B)
{
    if (A.size() != B.size())
    {
        return false;
    }
    for (SIZE_T Index = 0; Index < A.size(); ++Index)
    {
        if (FChar::ToLower(A[Index]) != FChar::ToLower(B[Index]))
        {
            return false;
        }
    }
    return true;
}

// The order of FString::Compare ignoring case: by lower-case byte, then the shorter first.
int32 CompareIgnoringCase(std::string_view A, std::string_view B)
{
    const SIZE_T Common = A.size() < B.size() ? A.size() : B.size();
    for (SIZE_T Index = 0; Index < Common; ++Index)
    {
        const unsigned char CharA = static_cast<unsigned char>(FChar::ToLower(A[Index]));
        const unsigned char CharB = static_cast<unsigned char>(FChar::ToLower(B[Index]));
        if (CharA != CharB)
        {
            return CharA < CharB ? -1 : 1;
        }
    }
    if (A.size() == B.size())
    {
        return 0;
    }
    return A.size() < B.size() ? -1 : 1;
}

// Hashes and matches names ignoring case, so that a lookup needs no lower-case copy of the text.
struct FNameKeyHash
{
    SIZE_T operator()(std::string_view Text) const
    {
        uint64 Hash = 14695981039346656037ull;
        for (const char Character : Text)
        {
            Hash = (Hash ^ static_cast<unsigned char>(FChar::ToLower(Character))) * 1099511628211ull;
        }
        return static_cast<SIZE_T>(Hash);
    }
};

struct FNameKeyEqual
{
    bool operator()(std::string_view A, std::string_view B) const { return EqualsIgnoringCase(A, B); }
};

// Entry 0 is the empty name (None). Entries live in a deque so that their text stays put while the
// table grows: the views that key the lookup and those handed out by FName::View point into it.
class FNameTable
{
public:
    FNameTable() { Entries.emplace_back(); }

    uint32 FindOrAdd(std::string_view Text, bool bAdd)
    {
        if (Text.empty() || EqualsIgnoringCase(Text, "None"))
        {
            return 0;
        }
        {
            std::shared_lock Lock(Mutex);
            if (const auto It = ByKey.find(Text); It != ByKey.end())
            {
                return It->second;
            }
        }
        if (!bAdd)
        {
            return 0;
        }
        std::unique_lock Lock(Mutex);
        if (const auto It = ByKey.find(Text); It != ByKey.end())
        {
            return It->second;
        }
        const uint32 NewIndex = static_cast<uint32>(Entries.size());
        const std::string& Stored = Entries.emplace_back(Text);
        ByKey.emplace(std::string_view(Stored), NewIndex);
        return NewIndex;
    }

    std::string_view Get(uint32 Index) const
    {
        std::shared_lock Lock(Mutex);
        return Index < Entries.size() ? std::string_view(Entries[Index]) : std::string_view();
    }

    int32 Num() const
    {
        std::shared_lock Lock(Mutex);
        return static_cast<int32>(Entries.size());
    }

private:
    mutable std::shared_mutex Mutex;
    std::deque<std::string> Entries;
    // "None" in any letter case is the empty name and never a key, as names read back from text
    // expect.
    std::unordered_map<std::string_view, uint32, FNameKeyHash, FNameKeyEqual> ByKey;
};

FNameTable& Table()
{
    static FNameTable Instance;
    return Instance;
}
} // namespace

FName::FName(std::string_view Text, EFindName FindType)
    : Index(Table().FindOrAdd(Text, FindType == FNAME_Add))
{
}

std::string_view FName::View() const
{
    return Index == 0 ? std::string_view("None") : Table().Get(Index);
}

FString FName::ToString() const
{
    return FString(View());
}

bool FName::operator==(const char* Text) const
{
    if (!Text || !*Text)
    {
        return Index == 0;
    }
    return EqualsIgnoringCase(View(), Text);
}

int32 FName::Compare(const FName& Other) const
{
    if (Index == Other.Index)
    {
        return 0;
    }
    return CompareIgnoringCase(View(), Other.View());
}

bool FName::LexicalLess(const FName& Other) const
{
    return Compare(Other) < 0;
}

int32 FName::GetNumNames()
{
    return Table().Num();
}
