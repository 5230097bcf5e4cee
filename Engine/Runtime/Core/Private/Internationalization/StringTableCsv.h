// Reads the rows of a string-table CSV file (the format is described in
// Internationalization/StringTableCore.h).
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Templates/Tuple.h"

namespace StringTableCsv
{
// Appends the good rows as (key, source string) in file order and counts the skipped ones; each
// problem is logged as "<SourceName>(<line>): <what>". False when the header is missing or lacks
// a needed column (nothing is read then).
bool ParseRows(const FString& CsvText, const FString& SourceName, TArray<TPair<FString, FString>>& OutRows,
               int32& OutSkippedRows);
} // namespace StringTableCsv
