/*
 * Turns CSV text into key and source-string pairs. FCsvReader cuts the text into records while
 * counting lines, and ParseRows finds the two needed columns in the first record that isn't blank,
 * then checks each later record. A bad row is logged and skipped without stopping the rest,
 * whereas a bad header ends the parse before any row is read.
 */
#include "StringTableCsv.h"

#include "Internationalization/StringTableCore.h"
#include "Misc/QuotedString.h"

#include <string_view>
#include <unordered_map>

namespace
{
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr const char* KeyColumn = "Key";
constexpr const char* SourceStringColumn = "SourceString";

struct FRecord
{
    int32 Line = 0;
    TArray<FString> Fields;
    FString Error; // empty for a well-formed record

    // A blank line reads as one field holding nothing but whitespace. A record with an error is
    // never blank, so its problem still gets reported.
    bool IsBlank() const
    {
        return Error.IsEmpty() && Fields.Num() == 1 && Fields[0].TrimStartAndEnd().IsEmpty();
    }
};

// Splits CSV text into records, one per line except where a quoted field spans lines.
class FCsvReader
{
public:
    // Keeps only a view, so the characters must outlive the reader.
    explicit FCsvReader(std::string_view InText) : Text(InText) {}

    bool AtEnd() const { return Position >= Text.size(); }

    // Each call consumes at least one field and its line end, or skips to the next line after an
    // error. Fields read before the error stay in the record.
    FRecord ReadRecord()
    {
        FRecord Record;
        Record.Line = Line;
        while (true)
        {
            FString Field;
            if (!ReadField(Field, Record))
            {
                SkipRestOfLine();
                return Record;
            }
            Record.Fields.Add(Field);
            if (Position < Text.size() && Text[Position] == ',')
            {
                // After a comma another field is always read, even at the end of the text, so "a,"
                // gives two fields, the second empty.
                ++Position;
                continue;
            }
            ConsumeLineEnd();
            return Record;
        }
    }

private:
    bool ReadField(FString& OutField, FRecord& Record)
    {
        // A quote is special only as the very first character of a field; in a"b it is kept as
        // ordinary text. Unquoted fields keep their surrounding spaces.
        if (Position >= Text.size() || Text[Position] != '"')
        {
            const size_t End = Text.find_first_of(",\r\n", Position);
            const size_t Stop = End == std::string_view::npos ? Text.size() : End;
            OutField = FString(Text.substr(Position, Stop - Position));
            Position = Stop;
            return true;
        }
        ++Position; // the opening quote
        while (true)
        {
            if (Position >= Text.size())
            {
                Record.Error = TEXT("unterminated quoted field; the rest of the file is ignored");
                return false;
            }
            const char Character = Text[Position];
            if (Character == '"')
            {
                // Two quotes in a row inside a quoted field stand for one, so "a""b" reads as a"b.
                // This must be tested before the quote is taken as the closing one.
                if (Position + 1 < Text.size() && Text[Position + 1] == '"')
                {
                    OutField.AppendChar('"');
                    Position += 2;
                    continue;
                }
                ++Position; // the closing quote
                break;
            }
            if (Character == '\n')
            {
                ++Line;
            }
            OutField.AppendChar(Character);
            ++Position;
        }
        if (Position < Text.size() && Text[Position] != ',' && Text[Position] != '\r' &&
            Text[Position] != '\n')
        {
            Record.Error = TEXT("text after the closing quote of a field");
            return false;
        }
        return true;
    }

    void SkipRestOfLine()
    {
        const size_t End = Text.find('\n', Position);
        Position = End == std::string_view::npos ? Text.size() : End;
        ConsumeLineEnd();
    }

    // Takes "\r\n" as a single line end, so that Line goes up once and not twice.
    void ConsumeLineEnd()
    {
        if (Position < Text.size() && Text[Position] == '\r')
        {
            ++Position;
        }
        if (Position < Text.size() && Text[Position] == '\n')
        {
            ++Position;
        }
        ++Line;
    }

    std::string_view Text;
    size_t Position = 0;
    int32 Line = 1;
};

// Ignores case and surrounding spaces; if a name occurs twice, the leftmost column wins.
int32 FindColumn(const FRecord& Header, const char* Name)
{
    for (int32 Index = 0; Index < Header.Fields.Num(); ++Index)
    {
        if (Header.Fields[Index].TrimStartAndEnd().Equals(FString(Name), ESearchCase::IgnoreCase))
        {
            return Index;
        }
    }
    return INDEX_NONE;
}

void ReportSkippedRow(const FString& SourceName, int32 Line, const FString& Reason)
{
    UE_LOG(LogStringTable, Warning, TEXT("%s(%d): %s; row skipped"), *SourceName, Line, *Reason);
}
} // namespace

namespace StringTableCsv
{
bool ParseRows(const FString& CsvText, const FString& SourceName, TArray<TPair<FString, FString>>& OutRows,
               int32& OutSkippedRows)
{
    OutSkippedRows = 0;
    std::string_view Text = CsvText.View();
    // Left in place, the byte order mark would become part of the first header field.
    if (Text.starts_with(Utf8Bom))
    {
        Text.remove_prefix(Utf8Bom.size());
    }
    FCsvReader Reader(Text);

    FRecord Header;
    Header.Line = 1;
    while (!Reader.AtEnd() && (Header = Reader.ReadRecord()).IsBlank())
    {
    }
    const int32 KeyIndex = FindColumn(Header, KeyColumn);
    const int32 SourceIndex = FindColumn(Header, SourceStringColumn);
    if (!Header.Error.IsEmpty() || KeyIndex == INDEX_NONE || SourceIndex == INDEX_NONE)
    {
        UE_LOG(LogStringTable, Error,
               TEXT("%s(%d): the header row must name the columns \"Key\" and \"SourceString\"; nothing "
                    "imported"),
               *SourceName, Header.Line);
        return false;
    }
    // Rows need only reach the further of the two columns: with Key at 0 and SourceString at 2,
    // three fields are enough and extra ones are ignored.
    const int32 NeededFields = (KeyIndex > SourceIndex ? KeyIndex : SourceIndex) + 1;

    std::unordered_map<std::string, int32> FirstLineOfKey;
    while (!Reader.AtEnd())
    {
        const FRecord Record = Reader.ReadRecord();
        if (Record.IsBlank())
        {
            continue;
        }
        // The checks run in order and each is skipped once a problem is found, so a row gets one
        // message and Fields is indexed only after its length was checked.
        FString Problem = Record.Error;
        if (Problem.IsEmpty() && Record.Fields.Num() < NeededFields)
        {
            Problem = FString::Printf(TEXT("expected at least %d fields, found %d"), NeededFields,
                                      Record.Fields.Num());
        }
        if (Problem.IsEmpty() && Record.Fields[KeyIndex].IsEmpty())
        {
            Problem = TEXT("empty key");
        }
        if (Problem.IsEmpty())
        {
            // Only rows that passed the earlier checks claim a key. The first such row wins, and
            // keys are compared exactly, without trimming or case folding.
            const auto [Existing, bInserted] =
                FirstLineOfKey.emplace(Record.Fields[KeyIndex].ToStdString(), Record.Line);
            if (!bInserted)
            {
                Problem = FString::Printf(TEXT("repeated key '%s' (first on line %d)"),
                                          *Record.Fields[KeyIndex], Existing->second);
            }
        }
        if (!Problem.IsEmpty())
        {
            ReportSkippedRow(SourceName, Record.Line, Problem);
            ++OutSkippedRows;
            continue;
        }
        // Escapes are resolved in the source string only; the key is stored as read.
        OutRows.Add(TPair<FString, FString>(Record.Fields[KeyIndex],
                                            QuotedString::Unescape(Record.Fields[SourceIndex].View())));
    }
    return true;
}
} // namespace StringTableCsv
