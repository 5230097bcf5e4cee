#include "UObject/NameTypes.h"

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
// ---- Text in eight-byte words, folding ASCII letters to lower case -----------------------------

uint64 LoadWord(const char* Text, SIZE_T Count)
{
    uint64 Word = 0;
    if (Count >= 8)
    {
        std::memcpy(&Word, Text, 8);
        return Word;
    }
    for (SIZE_T Byte = 0; Byte < Count; ++Byte)
    {
        Word |= static_cast<uint64>(static_cast<unsigned char>(Text[Byte])) << (8 * Byte);
    }
    return Word;
}

// Sets the lower-case bit of every byte in 'A'..'Z'; other bytes (UTF-8 ones too) stay.
uint64 FoldWord(uint64 Word)
{
    constexpr uint64 HighBits = 0x8080808080808080ull;
    const uint64 Low7 = Word & 0x7F7F7F7F7F7F7F7Full;
    const uint64 AtLeastA = Low7 + 0x3F3F3F3F3F3F3F3Full;
    const uint64 AboveZ = Low7 + 0x2525252525252525ull;
    const uint64 Upper = AtLeastA & ~AboveZ & ~Word & HighBits;
    return Word | (Upper >> 2);
}

uint32 HashIgnoringCase(std::string_view Text)
{
    uint64 Hash = 0x9E3779B97F4A7C15ull ^ Text.size();
    for (SIZE_T Offset = 0; Offset < Text.size(); Offset += 8)
    {
        Hash =
            (Hash ^ FoldWord(LoadWord(Text.data() + Offset, Text.size() - Offset))) * 0xBF58476D1CE4E5B9ull;
        Hash ^= Hash >> 31;
    }
    Hash *= 0x94D049BB133111EBull;
    return static_cast<uint32>(Hash ^ (Hash >> 32));
}

bool EqualsIgnoringCase(std::string_view A, std::string_view B)
{
    if (A.size() != B.size())
    {
        return false;
    }
    for (SIZE_T Offset = 0; Offset < A.size(); Offset += 8)
    {
        const SIZE_T Count = A.size() - Offset;
        if (FoldWord(LoadWord(A.data() + Offset, Count)) != FoldWord(LoadWord(B.data() + Offset, Count)))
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

bool IsNoneText(std::string_view Text)
{
    return Text.empty() || EqualsIgnoringCase(Text, "None");
}

// "Actor_1234" -> "Actor" and 1235. False when the text has no number of that form.
bool SplitNumber(std::string_view Text, std::string_view& OutBase, int32& OutNumber)
{
    constexpr SIZE_T MaxDigits = 10;
    SIZE_T NumDigits = 0;
    while (NumDigits < Text.size() && FChar::IsDigit(Text[Text.size() - 1 - NumDigits]))
    {
        ++NumDigits;
    }
    const SIZE_T BaseLength = Text.size() - NumDigits;
    if (NumDigits == 0 || NumDigits > MaxDigits || BaseLength < 2 || Text[BaseLength - 1] != '_')
    {
        return false;
    }
    const std::string_view Digits = Text.substr(BaseLength);
    if (Digits.size() > 1 && Digits.front() == '0')
    {
        return false;
    }
    int64 Value = 0;
    for (const char Digit : Digits)
    {
        Value = Value * 10 + (Digit - '0');
    }
    const std::string_view Base = Text.substr(0, BaseLength - 1);
    if (Value >= std::numeric_limits<int32>::max() || IsNoneText(Base))
    {
        return false;
    }
    OutBase = Base;
    OutNumber = static_cast<int32>(Value) + 1;
    return true;
}

// ---- The table -------------------------------------------------------------------------------------

struct FNameEntry
{
    uint32 Hash;
    uint32 Length;
    char Text[1];

    std::string_view View() const { return std::string_view(Text, Length); }
};

// Entries live in blocks that never move and are published before their index is handed out, so
// a reader needs no lock. Lookup by text goes through an open-addressing table of indices (0:
// empty); it is replaced, not resized, when it fills, and replaced tables are kept, so a reader
// still probing one stays safe. Entry 0 is the empty name (None) and is never in the lookup table.
class FNameTable
{
public:
    FNameTable()
    {
        Lookup.store(MakeLookup(InitialLookupSize), std::memory_order_relaxed);
        AppendEntry("None", HashIgnoringCase("None"));
    }

    uint32 Find(std::string_view Text, uint32 Hash) const
    {
        for (const FLookup* Table = Lookup.load(std::memory_order_acquire);;)
        {
            const uint32 Found = FindIn(*Table, Text, Hash);
            const FLookup* Latest = Lookup.load(std::memory_order_acquire);
            // A miss in a table replaced meanwhile is checked again in the new one.
            if (Found != 0 || Latest == Table)
            {
                return Found;
            }
            Table = Latest;
        }
    }

    uint32 FindOrAdd(std::string_view Text, bool bAdd)
    {
        if (IsNoneText(Text))
        {
            return 0;
        }
        const uint32 Hash = HashIgnoringCase(Text);
        if (const uint32 Found = Find(Text, Hash); Found != 0 || !bAdd)
        {
            return Found;
        }
        std::lock_guard Lock(WriteMutex);
        FLookup* Table = Lookup.load(std::memory_order_relaxed);
        if (const uint32 Found = FindIn(*Table, Text, Hash))
        {
            return Found;
        }
        const uint32 NewIndex = AppendEntry(Text, Hash);
        if ((NumEntries.load(std::memory_order_relaxed) + 1) * 2 > Table->Mask + 1)
        {
            Table = Grow(*Table);
        }
        Insert(*Table, NewIndex, Hash);
        return NewIndex;
    }

    const FNameEntry& Get(uint32 Index) const
    {
        const std::atomic<const FNameEntry*>* Block =
            Blocks[Index >> BlockBits].load(std::memory_order_acquire);
        return *Block[Index & (BlockSize - 1)].load(std::memory_order_acquire);
    }

    int32 Num() const { return static_cast<int32>(NumEntries.load(std::memory_order_acquire)); }

    // The text of a numbered name, made once.
    std::string_view NumberedView(FName Name)
    {
        std::lock_guard Lock(NumberedMutex);
        auto [Found, bAdded] = NumberedTexts.try_emplace(Name.ToUnstableInt());
        if (bAdded)
        {
            Found->second =
                std::string(FNameText(Get(Name.GetComparisonIndex()).View(), Name.GetNumber()).Get());
        }
        return Found->second;
    }

private:
    static constexpr uint32 BlockBits = 14;
    static constexpr uint32 BlockSize = 1u << BlockBits;
    static constexpr uint32 MaxBlocks = 1u << 14;
    static constexpr uint32 InitialLookupSize = 8192;

    struct FLookup
    {
        uint32 Mask = 0;
        std::unique_ptr<std::atomic<uint32>[]> Slots;
    };

    static FLookup* MakeLookup(uint32 Size)
    {
        FLookup* Table = new FLookup;
        Table->Mask = Size - 1;
        Table->Slots.reset(new std::atomic<uint32>[Size]);
        for (uint32 Slot = 0; Slot < Size; ++Slot)
        {
            Table->Slots[Slot].store(0, std::memory_order_relaxed);
        }
        return Table;
    }

    uint32 FindIn(const FLookup& Table, std::string_view Text, uint32 Hash) const
    {
        for (uint32 Slot = Hash & Table.Mask;; Slot = (Slot + 1) & Table.Mask)
        {
            const uint32 Index = Table.Slots[Slot].load(std::memory_order_acquire);
            if (Index == 0)
            {
                return 0;
            }
            const FNameEntry& Entry = Get(Index);
            if (Entry.Hash == Hash && EqualsIgnoringCase(Entry.View(), Text))
            {
                return Index;
            }
        }
    }

    void Insert(FLookup& Table, uint32 Index, uint32 Hash)
    {
        uint32 Slot = Hash & Table.Mask;
        while (Table.Slots[Slot].load(std::memory_order_relaxed) != 0)
        {
            Slot = (Slot + 1) & Table.Mask;
        }
        Table.Slots[Slot].store(Index, std::memory_order_release);
    }

    FLookup* Grow(FLookup& Old)
    {
        FLookup* Table = MakeLookup((Old.Mask + 1) * 2);
        const uint32 Count = NumEntries.load(std::memory_order_relaxed);
        for (uint32 Index = 1; Index < Count; ++Index)
        {
            Insert(*Table, Index, Get(Index).Hash);
        }
        Retired.push_back(&Old);
        Lookup.store(Table, std::memory_order_release);
        return Table;
    }

    uint32 AppendEntry(std::string_view Text, uint32 Hash)
    {
        const uint32 Index = NumEntries.load(std::memory_order_relaxed);
        check((Index >> BlockBits) < MaxBlocks);
        std::atomic<const FNameEntry*>* Block = Blocks[Index >> BlockBits].load(std::memory_order_relaxed);
        if (!Block)
        {
            Block = new std::atomic<const FNameEntry*>[BlockSize];
            Blocks[Index >> BlockBits].store(Block, std::memory_order_release);
        }
        FNameEntry* Entry = static_cast<FNameEntry*>(AllocateEntry(sizeof(FNameEntry) + Text.size()));
        Entry->Hash = Hash;
        Entry->Length = static_cast<uint32>(Text.size());
        std::memcpy(Entry->Text, Text.data(), Text.size());
        Entry->Text[Text.size()] = '\0';
        Block[Index & (BlockSize - 1)].store(Entry, std::memory_order_release);
        NumEntries.store(Index + 1, std::memory_order_release);
        return Index;
    }

    // Entries are never freed: they are carved from large chunks (under the write lock) instead of
    // one heap allocation each, which start-up would pay for every one of its many thousand names.
    void* AllocateEntry(SIZE_T Size)
    {
        constexpr SIZE_T Alignment = alignof(FNameEntry);
        constexpr SIZE_T ChunkSize = 64 * 1024;
        Size = (Size + Alignment - 1) / Alignment * Alignment;
        if (Size > ChunkSize / 4)
        {
            return std::malloc(Size);
        }
        if (ChunkLeft < Size)
        {
            ChunkNext = static_cast<char*>(std::malloc(ChunkSize));
            ChunkLeft = ChunkSize;
        }
        void* Result = ChunkNext;
        ChunkNext += Size;
        ChunkLeft -= Size;
        return Result;
    }

    char* ChunkNext = nullptr;
    SIZE_T ChunkLeft = 0;
    std::atomic<std::atomic<const FNameEntry*>*> Blocks[MaxBlocks] = {};
    std::atomic<uint32> NumEntries{0};
    std::atomic<FLookup*> Lookup{nullptr};
    std::mutex WriteMutex;
    std::vector<FLookup*> Retired;
    std::mutex NumberedMutex;
    std::unordered_map<uint64, std::string> NumberedTexts;
};

FNameTable& Table()
{
    // Never destroyed: names are read until the process ends.
    static FNameTable* Instance = new FNameTable();
    return *Instance;
}

// The entry this thread found last. Names come in runs with one base ("Object_1", "Object_2",
// ...), and a text equal byte for byte to an entry's own text is that entry, so such a run is
// found without hashing. Entries never move or go away, so the pointer stays valid. The
// initial-exec model reaches the variable at a fixed offset from the thread pointer, with no call
// into the dynamic loader: this library is linked to the program, never opened at run time.
struct FLastFound
{
    const FNameEntry* Entry = nullptr;
    uint32 Index = 0;
};
#if defined(__GNUC__)
__attribute__((tls_model("initial-exec")))
#endif
thread_local FLastFound LastFound;

// Byte for byte equal; names are short, so sizes up to 32 are compared here with a few loads, not
// in a call.
bool SameBytes(const char* A, const char* B, SIZE_T Size)
{
    const auto Four = [](const char* At)
    {
        uint32 Word;
        std::memcpy(&Word, At, sizeof(Word));
        return Word;
    };
    const auto Eight = [](const char* At) { return LoadWord(At, 8); };
    if (Size >= 8)
    {
        if (Size <= 16)
        {
            return ((Eight(A) ^ Eight(B)) | (Eight(A + Size - 8) ^ Eight(B + Size - 8))) == 0;
        }
        if (Size <= 32)
        {
            const uint64 Head = (Eight(A) ^ Eight(B)) | (Eight(A + 8) ^ Eight(B + 8));
            const SIZE_T Tail = Size - 16;
            return (Head | (Eight(A + Tail) ^ Eight(B + Tail)) |
                    (Eight(A + Tail + 8) ^ Eight(B + Tail + 8))) == 0;
        }
        return std::memcmp(A, B, Size) == 0;
    }
    if (Size >= 4)
    {
        return ((Four(A) ^ Four(B)) | (Four(A + Size - 4) ^ Four(B + Size - 4))) == 0;
    }
    for (SIZE_T Byte = 0; Byte < Size; ++Byte)
    {
        if (A[Byte] != B[Byte])
        {
            return false;
        }
    }
    return true;
}

uint32 FindOrAddFast(std::string_view Text, bool bAdd)
{
    FLastFound& Last = LastFound;
    if (Last.Entry && Last.Entry->Length == Text.size() &&
        SameBytes(Last.Entry->Text, Text.data(), Text.size()))
    {
        return Last.Index;
    }
    FNameTable& Names = Table();
    const uint32 Found = Names.FindOrAdd(Text, bAdd);
    if (Found != 0)
    {
        Last.Entry = &Names.Get(Found);
        Last.Index = Found;
    }
    return Found;
}
} // namespace

FName::FName(std::string_view Text, EFindName FindType)
{
    std::string_view Base;
    int32 SplitNumberValue = 0;
    if (SplitNumber(Text, Base, SplitNumberValue))
    {
        Index = FindOrAddFast(Base, FindType == FNAME_Add);
        Number = Index != 0 ? SplitNumberValue : 0;
        return;
    }
    Index = FindOrAddFast(Text, FindType == FNAME_Add);
}

std::string_view FName::View() const
{
    if (Number != 0)
    {
        return Table().NumberedView(*this);
    }
    return Table().Get(Index).View();
}

FString FName::ToString() const
{
    return FString(FNameText(Table().Get(Index).View(), Number).Get());
}

void FName::AppendString(FString& Out) const
{
    Out.Append(FNameText(Table().Get(Index).View(), Number).Get());
}

FString FName::GetPlainNameString() const
{
    return FString(Table().Get(Index).View());
}

bool FName::operator==(const char* Text) const
{
    if (!Text || !*Text)
    {
        return IsNone();
    }
    return EqualsIgnoringCase(FNameText(Table().Get(Index).View(), Number).Get(), Text);
}

int32 FName::Compare(const FName& Other) const
{
    if (*this == Other)
    {
        return 0;
    }
    const FNameText Text(Table().Get(Index).View(), Number);
    const FNameText OtherText(Table().Get(Other.Index).View(), Other.Number);
    return CompareIgnoringCase(Text.Get(), OtherText.Get());
}

bool FName::LexicalLess(const FName& Other) const
{
    return Compare(Other) < 0;
}

int32 FName::GetNumNames()
{
    return Table().Num();
}
