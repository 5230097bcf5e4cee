// FStringTable: a named collection of texts, each entry a key and a source string, shared by the
// code and content that show them (FText::FromStringTable, LOCTABLE). The entries translate
// like localisable texts whose namespace is the table's namespace and whose key is the entry's.
//
// Rules a caller must know:
// - Keys are case-sensitive; entries enumerate in the order they were first set.
// - Tables are reached through FStringTableRegistry and shared by pointer; a table may be read
//   from any thread while the game thread changes it.
// - ImportStrings reads a CSV file through IFileSystem. Its first row names the columns and must
//   hold "Key" and "SourceString" (other columns, such as "Comment", are ignored). Fields may be
//   quoted with '"' (a doubled quote inside stands for one, and a quoted field may span lines);
//   in source strings \n, \r, \t, \" and \\ stand for their characters. A row that is malformed
//   (an unterminated quote, text after a closing quote, too few fields, an empty or repeated key)
//   is skipped with a warning naming the file and line; the other rows are imported.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Logging/LogMacros.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"

#include <memory>

CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogStringTable, Log, All);

class FStringTable;
using FStringTableRef = TSharedRef<FStringTable>;
using FStringTablePtr = TSharedPtr<FStringTable>;
using FStringTableConstRef = TSharedRef<const FStringTable>;
using FStringTableConstPtr = TSharedPtr<const FStringTable>;

class CORE_API FStringTable
{
public:
    FStringTable();
    ~FStringTable();
    FStringTable(const FStringTable&) = delete;
    FStringTable& operator=(const FStringTable&) = delete;

    static FStringTableRef NewStringTable();

    FString GetNamespace() const;
    void SetNamespace(const FString& InNamespace);

    bool GetSourceString(const FString& InKey, FString& OutSourceString) const;
    // Adds the entry or replaces its source string.
    void SetSourceString(const FString& InKey, const FString& InSourceString);
    void RemoveSourceString(const FString& InKey);
    void ClearSourceStrings();
    int32 Num() const;
    // Calls the enumerator for each entry (key, source string) until it returns false.
    void EnumerateSourceStrings(const TFunctionRef<bool(const FString&, const FString&)>& Enumerator) const;

    // Adds the entries of a CSV file (see above). False, with an error, when the file cannot be
    // read or its header lacks a column; true otherwise, even when some rows were skipped.
    bool ImportStrings(const FString& InFilename);
    // The same for CSV text already in memory; SourceName names it in messages. OutSkippedRows,
    // when given, receives the number of rows skipped.
    bool ImportStringsFromCsv(const FString& CsvText, const FString& SourceName,
                              int32* OutSkippedRows = nullptr);

private:
    struct FEntries;
    std::unique_ptr<FEntries> Entries;
};
