/*
 * Holds a string table's namespace and its key-to-source entries behind one reader-writer lock,
 * and fills them from CSV. Reads take the lock shared and writes take it exclusively, each for a
 * single operation. An import goes from file to text to parsed rows, then stores the rows one at a
 * time through SetSourceString.
 */
#include "Internationalization/StringTableCore.h"

#include "Misc/FileSystem.h"
#include "StringTableCsv.h"

#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

DEFINE_LOG_CATEGORY(LogStringTable);

// Invariant: IndexByKey maps each key to the position of its pair in Ordered, and both hold the
// same keys. A writer must restore this before it releases Mutex.
struct FStringTable::FEntries
{
    mutable std::shared_mutex Mutex;
    FString Namespace;
    // Entries in the order their keys were first set, with an index by key for lookups.
    std::vector<std::pair<FString, FString>> Ordered;
    std::unordered_map<std::string, size_t> IndexByKey;

    void Reindex()
    {
        IndexByKey.clear();
        for (size_t Index = 0; Index < Ordered.size(); ++Index)
        {
            IndexByKey.emplace(Ordered[Index].first.ToStdString(), Index);
        }
    }
};

FStringTable::FStringTable() : Entries(std::make_unique<FEntries>()) {}

FStringTable::~FStringTable() = default;

FStringTableRef FStringTable::NewStringTable()
{
    return MakeShared<FStringTable>();
}

FString FStringTable::GetNamespace() const
{
    std::shared_lock<std::shared_mutex> Lock(Entries->Mutex);
    return Entries->Namespace;
}

void FStringTable::SetNamespace(const FString& InNamespace)
{
    std::unique_lock<std::shared_mutex> Lock(Entries->Mutex);
    Entries->Namespace = InNamespace;
}

// Copies the string out under the lock; on a missing key the output is left as it was.
bool FStringTable::GetSourceString(const FString& InKey, FString& OutSourceString) const
{
    std::shared_lock<std::shared_mutex> Lock(Entries->Mutex);
    const auto Found = Entries->IndexByKey.find(InKey.ToStdString());
    if (Found == Entries->IndexByKey.end())
    {
        return false;
    }
    OutSourceString = Entries->Ordered[Found->second].second;
    return true;
}

void FStringTable::SetSourceString(const FString& InKey, const FString& InSourceString)
{
    std::unique_lock<std::shared_mutex> Lock(Entries->Mutex);
    const auto Found = Entries->IndexByKey.find(InKey.ToStdString());
    if (Found != Entries->IndexByKey.end())
    {
        // A known key keeps its place in the order and only its string changes.
        Entries->Ordered[Found->second].second = InSourceString;
        return;
    }
    // The size is read before the pair is appended, so it is the index the new pair will get.
    Entries->IndexByKey.emplace(InKey.ToStdString(), Entries->Ordered.size());
    Entries->Ordered.emplace_back(InKey, InSourceString);
}

void FStringTable::RemoveSourceString(const FString& InKey)
{
    std::unique_lock<std::shared_mutex> Lock(Entries->Mutex);
    const auto Found = Entries->IndexByKey.find(InKey.ToStdString());
    if (Found == Entries->IndexByKey.end())
    {
        return;
    }
    // Erasing shifts the later entries down: with A, B, C at 0, 1, 2, removing B puts C at 1 while
    // the index still says 2, hence the rebuild.
    Entries->Ordered.erase(Entries->Ordered.begin() + static_cast<std::ptrdiff_t>(Found->second));
    Entries->Reindex();
}

void FStringTable::ClearSourceStrings()
{
    std::unique_lock<std::shared_mutex> Lock(Entries->Mutex);
    Entries->Ordered.clear();
    Entries->IndexByKey.clear();
}

int32 FStringTable::Num() const
{
    std::shared_lock<std::shared_mutex> Lock(Entries->Mutex);
    return static_cast<int32>(Entries->Ordered.size());
}

void FStringTable::EnumerateSourceStrings(
    const TFunctionRef<bool(const FString&, const FString&)>& Enumerator) const
{
    // Enumerate a copy, so that the enumerator may read or change the table.
    std::vector<std::pair<FString, FString>> Copy;
    {
        // The inner scope drops the lock before the first callback. The mutex is not recursive, so
        // an enumerator calling SetSourceString under it would block on its own thread's lock.
        std::shared_lock<std::shared_mutex> Lock(Entries->Mutex);
        Copy = Entries->Ordered;
    }
    for (const auto& [Key, Source] : Copy)
    {
        if (!Enumerator(Key, Source))
        {
            return;
        }
    }
}

bool FStringTable::ImportStrings(const FString& InFilename)
{
    FString Contents;
    if (!IFileSystem::Get().LoadFileToString(Contents, InFilename))
    {
        UE_LOG(LogStringTable, Error, TEXT("Could not read the string table file '%s'"), *InFilename);
        return false;
    }
    return ImportStringsFromCsv(Contents, InFilename);
}

// Merges into the table: imported keys overwrite existing ones and other entries stay. The result
// reflects the header alone, so skipped rows still give true.
bool FStringTable::ImportStringsFromCsv(const FString& CsvText, const FString& SourceName,
                                        int32* OutSkippedRows)
{
    TArray<TPair<FString, FString>> Rows;
    int32 Skipped = 0;
    const bool bHeaderOk = StringTableCsv::ParseRows(CsvText, SourceName, Rows, Skipped);
    if (OutSkippedRows)
    {
        *OutSkippedRows = Skipped;
    }
    // No lock may be held here, since SetSourceString takes it for each row; readers can therefore
    // see a partly imported table.
    for (const TPair<FString, FString>& Row : Rows)
    {
        SetSourceString(Row.Key, Row.Value);
    }
    return bHeaderOk;
}
