#include "UObject/NameTypes.h"

#include <deque>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace
{
// Entry 0 is the empty name (None). Entries live in a deque so that views of their text stay
// valid while the table grows.
class FNameTable
{
public:
    FNameTable() { Entries.emplace_back(); }

    uint32 FindOrAdd(std::string_view Text, bool bAdd)
    {
        if (Text.empty() || EqualsNone(Text))
        {
            return 0;
        }
        std::string Key = Lower(Text);
        {
            std::shared_lock Lock(Mutex);
            if (const auto It = ByKey.find(Key); It != ByKey.end())
            {
                return It->second;
            }
        }
        if (!bAdd)
        {
            return 0;
        }
        std::unique_lock Lock(Mutex);
        if (const auto It = ByKey.find(Key); It != ByKey.end())
        {
            return It->second;
        }
        const uint32 NewIndex = static_cast<uint32>(Entries.size());
        Entries.emplace_back(Text);
        ByKey.emplace(std::move(Key), NewIndex);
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
    static std::string Lower(std::string_view Text)
    {
        std::string Result(Text);
        for (char& C : Result)
        {
            C = FChar::ToLower(C);
        }
        return Result;
    }

    // "None" in any letter case is the empty name, as names read back from text expect.
    static bool EqualsNone(std::string_view Text)
    {
        return Text.size() == 4 && FChar::ToLower(Text[0]) == 'n' && FChar::ToLower(Text[1]) == 'o' &&
               FChar::ToLower(Text[2]) == 'n' && FChar::ToLower(Text[3]) == 'e';
    }

    mutable std::shared_mutex Mutex;
    std::deque<std::string> Entries;
    std::unordered_map<std::string, uint32> ByKey;
};

FNameTable& Table()
{
    static FNameTable Instance;
    return Instance;
}
} // namespace

FName::FName(std::string_view Text, EFindName FindType) : Index(Table().FindOrAdd(Text, FindType == FNAME_Add)) {}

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
    return FString(View()).Equals(FString(Text ? Text : ""), ESearchCase::IgnoreCase) ||
           (Index == 0 && (!Text || !*Text));
}

int32 FName::Compare(const FName& Other) const
{
    if (Index == Other.Index)
    {
        return 0;
    }
    return FString(View()).Compare(FString(Other.View()), ESearchCase::IgnoreCase);
}

bool FName::LexicalLess(const FName& Other) const
{
    return Compare(Other) < 0;
}

int32 FName::GetNumNames()
{
    return Table().Num();
}
