/*
 * Maps table ids to shared string tables for the whole process and remembers the order of
 * registration. One reader-writer lock guards the map and the order, but not the contents of the
 * tables. The Internal_ methods build or fill tables through the same register and find calls, so
 * they must not hold the lock themselves.
 */
#include "Internationalization/StringTableRegistry.h"

#include "Misc/Paths.h"

#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

// Invariant: each id in Order has an entry in ById. Enumeration relies on it, as at() throws on a
// missing key, so both must change under one exclusive lock.
struct FStringTableRegistry::FTables
{
    mutable std::shared_mutex Mutex;
    // By the id's comparison index (names equal ignoring case share it), plus registration order.
    std::unordered_map<uint64, FStringTableRef> ById;
    std::vector<FName> Order;
};

FStringTableRegistry& FStringTableRegistry::Get()
{
    // Never destroyed, so that texts displayed during shutdown still find their tables.
    static FStringTableRegistry* Instance = new FStringTableRegistry();
    return *Instance;
}

FStringTableRegistry::FStringTableRegistry() : Tables(std::make_unique<FTables>()) {}

FStringTableRegistry::~FStringTableRegistry() = default;

void FStringTableRegistry::RegisterStringTable(const FName& InTableId, FStringTableRef InTable)
{
    std::unique_lock<std::shared_mutex> Lock(Tables->Mutex);
    // Registering an id again replaces its table but keeps its place in Order. Code still holding
    // the old table keeps it alive.
    const auto [Existing, bInserted] = Tables->ById.insert_or_assign(InTableId.ToUnstableInt(), InTable);
    (void)Existing;
    if (bInserted)
    {
        Tables->Order.push_back(InTableId);
    }
}

void FStringTableRegistry::UnregisterStringTable(const FName& InTableId)
{
    std::unique_lock<std::shared_mutex> Lock(Tables->Mutex);
    if (Tables->ById.erase(InTableId.ToUnstableInt()) == 0)
    {
        return;
    }
    std::erase(Tables->Order, InTableId);
}

// Gives a null pointer for an unknown id. The result shares ownership, so it stays usable after
// the table is unregistered.
FStringTablePtr FStringTableRegistry::FindMutableStringTable(const FName& InTableId) const
{
    std::shared_lock<std::shared_mutex> Lock(Tables->Mutex);
    const auto Found = Tables->ById.find(InTableId.ToUnstableInt());
    return Found == Tables->ById.end() ? FStringTablePtr() : FStringTablePtr(Found->second);
}

FStringTableConstPtr FStringTableRegistry::FindStringTable(const FName& InTableId) const
{
    return FindMutableStringTable(InTableId);
}

void FStringTableRegistry::EnumerateStringTables(
    const TFunctionRef<bool(const FName&, const FStringTableConstRef&)>& Enumerator) const
{
    // The copy holds references, not entries: the enumerator may register or unregister tables,
    // and a table removed midway is still visited and kept alive.
    std::vector<std::pair<FName, FStringTableConstRef>> Copy;
    {
        std::shared_lock<std::shared_mutex> Lock(Tables->Mutex);
        for (const FName& Id : Tables->Order)
        {
            Copy.emplace_back(Id, Tables->ById.at(Id.ToUnstableInt()));
        }
    }
    for (const auto& [Id, Table] : Copy)
    {
        if (!Enumerator(Id, Table))
        {
            return;
        }
    }
}

// Answers from the text alone and does not check that the table is registered.
bool FStringTableRegistry::FindTableIdAndKey(const FText& InText, FName& OutTableId, FString& OutKey) const
{
    return FTextInspector::GetTableIdAndKey(InText, OutTableId, OutKey);
}

// An existing table under this id is replaced by the empty one, so its entries are no longer found
// through the registry.
void FStringTableRegistry::Internal_NewLocTable(const FName& InTableId, const FString& InNamespace)
{
    FStringTableRef Table = FStringTable::NewStringTable();
    Table->SetNamespace(InNamespace);
    RegisterStringTable(InTableId, Table);
}

bool FStringTableRegistry::Internal_LocTableFromFile(const FName& InTableId, const FString& InNamespace,
                                                     const FString& InFilePath, const FString& InRootPath)
{
    FStringTableRef Table = FStringTable::NewStringTable();
    Table->SetNamespace(InNamespace);
    // Importing comes before registering, so other threads never find a half-loaded table. A
    // failed import still registers the table, with its namespace and no entries.
    const bool bImported = Table->ImportStrings(FPaths::Combine(InRootPath, InFilePath));
    RegisterStringTable(InTableId, Table);
    return bImported;
}

void FStringTableRegistry::Internal_SetLocTableEntry(const FName& InTableId, const FString& InKey,
                                                     const FString& InSourceString)
{
    FStringTablePtr Table = FindMutableStringTable(InTableId);
    if (!Table)
    {
        // An entry set before its table exists creates the table with an empty namespace. A later
        // Internal_NewLocTable for the same id would drop that entry.
        Internal_NewLocTable(InTableId, FString());
        Table = FindMutableStringTable(InTableId);
    }
    Table->SetSourceString(InKey, InSourceString);
}

// Makes a text that refers to the entry by id and key; an unknown table is not reported here.
FText FStringTableRegistry::Internal_FindLocTableEntry(const FName& InTableId, const FString& InKey) const
{
    return FText::FromStringTable(InTableId, InKey);
}
