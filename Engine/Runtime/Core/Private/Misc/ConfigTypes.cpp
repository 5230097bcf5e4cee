// Ini reading and writing for FConfigFile: the line parser, the layering rules and the writer of
// the saved override.

#include "Misc/ConfigTypes.h"

#include "Misc/AsciiCase.h"
#include "Misc/QuotedString.h"
#include "Misc/TrimmedView.h"

#include <string_view>
#include <unordered_set>

DEFINE_LOG_CATEGORY(LogConfig);

namespace
{
// Values are quoted for either line-break character; names only need to avoid '\n', which is
// what splits the lines.
bool HasLineBreak(std::string_view Text)
{
    return Text.find_first_of("\r\n") != std::string_view::npos;
}

bool HasNewline(std::string_view Text)
{
    return Text.find('\n') != std::string_view::npos;
}

// Such text would not survive a round trip unquoted, because the reader trims names and values.
bool HasOuterWhitespace(std::string_view Text)
{
    return !Text.empty() && (FChar::IsWhitespace(Text.front()) || FChar::IsWhitespace(Text.back()));
}

// The line operators of the ini syntax.
enum class EConfigOp : char
{
    // A plain "Key=Value" line has no operator character. The other enumerators equal their
    // character, which lets OpOf cast directly.
    Set = 0,
    AddUnique = '+',
    Add = '.',
    Remove = '-',
    Clear = '!',
};

EConfigOp OpOf(char Character)
{
    switch (Character)
    {
    case '+':
    case '.':
    case '-':
    case '!':
        return static_cast<EConfigOp>(Character);
    default:
        return EConfigOp::Set;
    }
}

// Reads one layer of ini text into a file.
class FConfigLayerReader
{
public:
    // Keeps references to the file and the source name, so both must outlive the reader.
    // CombineFromBuffer meets this by using the reader within one expression.
    FConfigLayerReader(FConfigFile& InFile, const FString& InSourceName, bool bInSavedLayer)
        : File(InFile), SourceName(InSourceName), bSavedLayer(bInSavedLayer)
    {
    }

    // Drops a UTF-8 byte order mark, feeds the text line by line to ReadLine and returns the
    // number of lines warned about. Key values reach the file only in Commit, so that call must
    // follow the last line.
    int32 Read(std::string_view Text)
    {
        if (Text.starts_with("\xEF\xBB\xBF"))
        {
            Text.remove_prefix(3);
        }
        int32 LineNumber = 0;
        while (!Text.empty())
        {
            const SIZE_T LineEnd = Text.find('\n');
            const std::string_view Line = Text.substr(0, LineEnd);
            // A last line without '\n' is still read: LineEnd is npos, Line takes all that is left
            // and Text becomes empty.
            Text.remove_prefix(LineEnd == std::string_view::npos ? Text.size() : LineEnd + 1);
            ReadLine(TrimmedView(Line), ++LineNumber);
        }
        Commit();
        return MalformedLines;
    }

private:
    // Every warning also counts its line as malformed, and LoadConfig treats a nonzero count as
    // damage to the saved file.
    void Warn(int32 LineNumber, const FString& Message)
    {
        ++MalformedLines;
        UE_LOG(LogConfig, Warning, "%s:%d: %s", *SourceName, LineNumber, *Message);
    }

    void ReadLine(std::string_view Line, int32 LineNumber)
    {
        // Comments are whole lines only; a ';' or '#' later in a line belongs to the value.
        if (Line.empty() || Line.front() == ';' || Line.front() == '#')
        {
            return;
        }
        if (Line.front() == '[')
        {
            ReadSectionHeader(Line, LineNumber);
            return;
        }
        ReadKeyLine(Line, LineNumber);
    }

    void ReadSectionHeader(std::string_view Line, int32 LineNumber)
    {
        // Reset before the header is checked, so that keys under a bad header are skipped and do
        // not fall into the section before it.
        CurrentSection = nullptr;
        bSkippingSection = true;
        if (Line.size() < 2 || Line.back() != ']')
        {
            Warn(LineNumber, "section header does not end with ']'; its keys are skipped");
            return;
        }
        const std::string_view SectionName = TrimmedView(Line.substr(1, Line.size() - 2));
        if (SectionName.empty())
        {
            Warn(LineNumber, "empty section name; its keys are skipped");
            return;
        }
        // A name seen before, in any letter case, continues that section, and a header without
        // keys still creates one.
        CurrentSection = &File.FindOrAddSection(FString(SectionName));
        bSkippingSection = false;
    }

    void ReadKeyLine(std::string_view Line, int32 LineNumber)
    {
        // "+Paths=a" gives AddUnique with key "Paths" and value "a"; without an operator the whole
        // line is the body.
        const EConfigOp Op = OpOf(Line.front());
        const std::string_view Body = Op == EConfigOp::Set ? Line : Line.substr(1);
        // Only the first '=' splits, so "Key=a=b" has the value "a=b".
        const SIZE_T Equals = Body.find('=');
        // Clearing needs no value, so "!Key" alone is accepted.
        if (Equals == std::string_view::npos && Op != EConfigOp::Clear)
        {
            Warn(LineNumber, "expected [Section], a comment or Key=Value");
            return;
        }
        const FString Key(TrimmedView(Body.substr(0, Equals)));
        const FString Value(Equals == std::string_view::npos ? std::string_view()
                                                             : TrimmedView(Body.substr(Equals + 1)));
        if (Key.IsEmpty())
        {
            Warn(LineNumber, "empty key");
            return;
        }
        // The operator is already off, so this catches a second one: "+-Key=1" leaves "-Key" and
        // is refused.
        if (!FConfigFile::IsValidKeyName(Key))
        {
            Warn(LineNumber, FString::Printf("key '%s' starts with a reserved character", *Key));
            return;
        }
        // The bad header has had its warning, so well-formed keys under it are dropped without one
        // each.
        if (bSkippingSection)
        {
            return;
        }
        // Reached only for keys before the first header, when no section is open and none is being
        // skipped.
        if (!CurrentSection)
        {
            Warn(LineNumber, FString::Printf("key '%s' is outside of any section", *Key));
            return;
        }
        Apply(Op, Key, FConfigValue(Value));
    }

    // The values of every key this layer touches are kept in a working list with a hash of the
    // live positions of each value, so that "+Key" (is it there?) and "-Key" (remove every copy)
    // cost no scan of the earlier values; removed entries are dropped when the layer ends.
    struct FWorkingKey
    {
        // Stays valid while sections are added, because FConfigFile holds each one through its own
        // pointer.
        FConfigSection* Section = nullptr;
        FString Name;
        std::vector<FConfigValue> Values;
        // Runs parallel to Values: Alive[i] tells whether Values[i] is still wanted.
        std::vector<bool> Alive;
        std::unordered_map<std::string, std::vector<SIZE_T>> LivePositions;

        void Add(const FConfigValue& Value)
        {
            // The size before push_back is the position the new value is about to take.
            LivePositions[Value.GetSavedValue().ToStdString()].push_back(Values.size());
            Values.push_back(Value);
            Alive.push_back(true);
        }
        bool Contains(const FConfigValue& Value) const
        {
            const auto Found = LivePositions.find(Value.GetSavedValue().ToStdString());
            return Found != LivePositions.end() && !Found->second.empty();
        }
        void Remove(const FConfigValue& Value)
        {
            const auto Found = LivePositions.find(Value.GetSavedValue().ToStdString());
            if (Found == LivePositions.end())
            {
                return;
            }
            for (const SIZE_T Position : Found->second)
            {
                // Marked instead of erased, because erasing would shift the positions stored for
                // other values.
                Alive[Position] = false;
            }
            LivePositions.erase(Found);
        }
        void Clear()
        {
            Values.clear();
            Alive.clear();
            LivePositions.clear();
        }
    };

    FWorkingKey& Working(const FString& Key)
    {
        // The text is split at '\n', so neither name can contain one and two different pairs
        // cannot form the same Id.
        const std::string Id =
            AsciiCase::ToLower(CurrentSection->GetName().View()) + '\n' + AsciiCase::ToLower(Key.View());
        const auto [Found, bAdded] = WorkingIndex.try_emplace(Id, WorkingKeys.size());
        if (bAdded)
        {
            FWorkingKey& Added = WorkingKeys.emplace_back();
            Added.Section = CurrentSection;
            // The list starts with the values of earlier layers, so "+" and "-" lines act on those
            // too.
            FConfigKey& Entry = CurrentSection->FindOrAddKey(Key);
            Added.Name = Entry.Name;
            for (const FConfigValue& Existing : Entry.Values)
            {
                Added.Add(Existing);
            }
            bFirstSetPending.push_back(true);
        }
        // The reference points into a vector and holds only until the next call that adds a key.
        return WorkingKeys[Found->second];
    }

    void Apply(EConfigOp Op, const FString& Key, const FConfigValue& Value)
    {
        FWorkingKey& Entry = Working(Key);
        const SIZE_T Index = static_cast<SIZE_T>(&Entry - WorkingKeys.data());
        if (bSavedLayer)
        {
            // The key is looked up again because adding keys to the section can move its key
            // array. The flag makes BuildSavedText write the key.
            Entry.Section->FindOrAddKey(Entry.Name).bSaved = true;
        }
        switch (Op)
        {
        case EConfigOp::Set:
            // The first plain value of a key in this layer replaces what earlier layers gave it.
            if (bFirstSetPending[Index])
            {
                // With the defaults P=a and P=b, the lines P=c and P=d give c, d: the first
                // clears, the second adds. If "+P=c" comes first, P=d no longer clears and the
                // result is a, b, c, d.
                Entry.Clear();
            }
            Entry.Add(Value);
            break;
        case EConfigOp::AddUnique:
            if (!Entry.Contains(Value))
            {
                Entry.Add(Value);
            }
            break;
        case EConfigOp::Add:
            Entry.Add(Value);
            break;
        case EConfigOp::Remove:
            Entry.Remove(Value);
            break;
        case EConfigOp::Clear:
            Entry.Clear();
            break;
        }
        // Only the key's first line in the layer may replace earlier layers, whatever its kind.
        bFirstSetPending[Index] = false;
    }

    // Writes the working lists back into their keys, in order, without the removed entries.
    void Commit()
    {
        for (FWorkingKey& Entry : WorkingKeys)
        {
            TArray<FConfigValue> Values;
            Values.Reserve(static_cast<int32>(Entry.Values.size()));
            for (SIZE_T Position = 0; Position < Entry.Values.size(); ++Position)
            {
                if (Entry.Alive[Position])
                {
                    Values.Add(std::move(Entry.Values[Position]));
                }
            }
            // An empty list is stored as well, so a key whose values were all removed remains as a
            // key without values.
            Entry.Section->FindOrAddKey(Entry.Name).Values = std::move(Values);
        }
        WorkingKeys.clear();
        WorkingIndex.clear();
        bFirstSetPending.clear();
    }

    FConfigFile& File;
    const FString& SourceName;
    const bool bSavedLayer;
    FConfigSection* CurrentSection = nullptr;
    // Separates keys under a bad header from keys before the first header; CurrentSection is null
    // in both cases.
    bool bSkippingSection = false;
    int32 MalformedLines = 0;
    // Section and key (lower case) of every key this layer has touched -> its working list.
    std::vector<FWorkingKey> WorkingKeys;
    std::unordered_map<std::string, SIZE_T> WorkingIndex;
    // One flag per entry of WorkingKeys, at the same index; true until the key's first line has
    // been applied.
    std::vector<bool> bFirstSetPending;
};
} // namespace

// ---- FConfigValue ----

FString FConfigValue::QuoteIfNeeded(const FString& Value)
{
    const std::string_view Text = Value.View();
    // A leading quote forces quoting too, since Unquote would otherwise take quotes that belong to
    // the value for delimiters. A quote further in, as in a"b, needs none.
    if (!Text.starts_with('"') && !HasOuterWhitespace(Text) && !HasLineBreak(Text))
    {
        return Value;
    }
    FString Quoted;
    QuotedString::AppendQuoted(Quoted, Text, false);
    return Quoted;
}

FString FConfigValue::Unquote(const FString& SavedValue)
{
    const std::string_view Text = SavedValue.View();
    // The size check keeps a lone quote character from serving as both opening and closing quote.
    if (Text.size() < 2 || Text.front() != '"' || Text.back() != '"')
    {
        return SavedValue;
    }
    return QuotedString::Unescape(Text.substr(1, Text.size() - 2));
}

// ---- FConfigSection ----

const FConfigKey* FConfigSection::FindKey(const FString& Key) const
{
    const auto Found = KeyIndex.find(AsciiCase::ToLower(Key.View()));
    return Found != KeyIndex.end() ? &Keys[Found->second] : nullptr;
}

FConfigKey* FConfigSection::FindKey(const FString& Key)
{
    return const_cast<FConfigKey*>(static_cast<const FConfigSection*>(this)->FindKey(Key));
}

FConfigKey& FConfigSection::FindOrAddKey(const FString& Key)
{
    // Keys.Num() is the index the new key will get. An existing key keeps the spelling it was
    // first added with, and the returned reference holds only until another key is added.
    const auto [Found, bAdded] = KeyIndex.try_emplace(AsciiCase::ToLower(Key.View()), Keys.Num());
    if (bAdded)
    {
        FConfigKey& NewKey = Keys.AddDefaulted_GetRef();
        NewKey.Name = Key;
    }
    return Keys[Found->second];
}

const FConfigValue* FConfigSection::FindFirstValue(const FString& Key) const
{
    const FConfigKey* Found = FindKey(Key);
    return Found && Found->Values.Num() > 0 ? &Found->Values[0] : nullptr;
}

// ---- FConfigFile ----

int32 FConfigFile::CombineFromBuffer(const FString& Text, const FString& SourceName, bool bSavedLayer)
{
    // Each call applies one layer on top of what the file holds, so the order of calls decides
    // which layer wins.
    return FConfigLayerReader(*this, SourceName, bSavedLayer).Read(Text.View());
}

const FConfigSection* FConfigFile::FindSection(const FString& SectionName) const
{
    const auto Found = SectionIndex.find(AsciiCase::ToLower(SectionName.View()));
    return Found != SectionIndex.end() ? Sections[Found->second].get() : nullptr;
}

FConfigSection* FConfigFile::FindSection(const FString& SectionName)
{
    return const_cast<FConfigSection*>(static_cast<const FConfigFile*>(this)->FindSection(SectionName));
}

// Sections are allocated one by one, so references to them survive the growth of the vector, which
// FConfigLayerReader depends on.
FConfigSection& FConfigFile::FindOrAddSection(const FString& SectionName)
{
    const auto [Found, bAdded] =
        SectionIndex.try_emplace(AsciiCase::ToLower(SectionName.View()), static_cast<int32>(Sections.size()));
    if (bAdded)
    {
        Sections.push_back(std::make_unique<FConfigSection>(SectionName));
    }
    return *Sections[Found->second];
}

// Replaces all values of the key and marks it for the saved override; an empty list is how
// RemoveKey removes one. Names that the reader could not read back are refused before anything is
// added.
bool FConfigFile::SetValues(const FString& SectionName, const FString& Key, const TArray<FString>& Values)
{
    if (!IsValidSectionName(SectionName) || !IsValidKeyName(Key))
    {
        UE_LOG(LogConfig, Warning, "%s: cannot write [%s] '%s': invalid section or key name", *Name,
               *SectionName, *Key);
        return false;
    }
    FConfigKey& Entry = FindOrAddSection(SectionName).FindOrAddKey(Key);
    TArray<FConfigValue> NewValues;
    NewValues.Reserve(Values.Num());
    for (const FString& Value : Values)
    {
        NewValues.Emplace(FConfigValue::QuoteIfNeeded(Value));
    }
    // Writing what the saved layer already holds changes nothing, so the file stays clean.
    if (Entry.bSaved && Entry.Values == NewValues)
    {
        return true;
    }
    Entry.Values = static_cast<TArray<FConfigValue>&&>(NewValues);
    Entry.bSaved = true;
    bDirty = true;
    return true;
}

// Writes only the keys marked as saved, in the order they are held, so values that come from the
// defaults alone stay out of the file.
FString FConfigFile::BuildSavedText() const
{
    FString Text;
    for (const std::unique_ptr<FConfigSection>& Section : Sections)
    {
        bool bHeaderWritten = false;
        for (const FConfigKey& Key : Section->GetKeys())
        {
            if (!Key.bSaved)
            {
                continue;
            }
            // Appended piece by piece rather than formatted: names and values may hold NUL bytes.
            if (!bHeaderWritten)
            {
                // Written at the first saved key, so a section without any gets no header. A blank
                // line separates sections.
                Text += Text.IsEmpty() ? "[" : "\n[";
                Text += Section->GetName();
                Text += "]\n";
                bHeaderWritten = true;
            }
            // Without this line an emptied key would leave no trace, and the next load would bring
            // back its default values. The reader ignores the text after '='.
            if (Key.Values.IsEmpty())
            {
                Text += "!";
                Text += Key.Name;
                Text += "=ClearArray\n";
            }
            // Plain lines are enough for lists: on loading, the first replaces the defaults and
            // the others add to it.
            for (const FConfigValue& Value : Key.Values)
            {
                Text += Key.Name;
                Text += "=";
                Text += Value.GetSavedValue();
                Text += "\n";
            }
        }
    }
    return Text;
}

void FConfigFile::Empty()
{
    // Cleared together with the index, whose entries are positions in Sections.
    Sections.clear();
    SectionIndex.clear();
    bDirty = false;
}

bool FConfigFile::IsValidKeyName(const FString& Key)
{
    const std::string_view Text = Key.View();
    if (Text.empty() || HasOuterWhitespace(Text) || HasNewline(Text) ||
        Text.find('=') != std::string_view::npos)
    {
        return false;
    }
    // A name starting with one of these would be read back as a header, a comment or an operator.
    // Elsewhere they are fine, as in "r.Shadow".
    return std::string_view("[;#+-.!").find(Text.front()) == std::string_view::npos;
}

bool FConfigFile::IsValidSectionName(const FString& SectionName)
{
    const std::string_view Text = SectionName.View();
    // A ']' is allowed, because the reader only checks the last character of a header: "[a]b]"
    // reads as "a]b".
    return !Text.empty() && !HasOuterWhitespace(Text) && !HasNewline(Text);
}
