/*
 * Stores rows of a structure chosen at run time as raw heap blocks keyed by name, and converts
 * them to and from JSON. The table owns the blocks, and RowStruct supplies their size, alignment,
 * construction and destruction. It must therefore be set before rows are added and stay the same
 * until they are freed. JSON import builds a separate set of rows through ReadJsonRow and swaps it
 * in once all have succeeded. Property loading and saving reach the same code through the
 * registered hooks.
 */
#include "Data/DataTable.h"

#include "Serialization/PropertyJson.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <nlohmann/json.hpp>

#include <new>

DEFINE_LOG_CATEGORY(LogDataTable);

IMPLEMENT_STRUCT(FTableRowBase, "/Script/Engine") {}

// The row structure and the rows are not plain properties: a new row structure must free the old
// rows with the old structure first. They travel as "RowStruct" (a path) and "Rows" next to the
// properties.
struct FDataTableReflection
{
    static bool Export(const UObject* Object, nlohmann::json& Properties)
    {
        const UDataTable* Table = static_cast<const UDataTable*>(Object);
        nlohmann::json Rows;
        // Rows are converted first, so a failure leaves Properties untouched.
        if (!Table->WriteRowsToJson(Rows))
        {
            return false;
        }
        Properties["RowStruct"] =
            Table->RowStruct ? Table->RowStruct->GetPathName().ToStdString() : std::string();
        Properties["Rows"] = std::move(Rows);
        return true;
    }

    static bool Import(UObject* Object, const nlohmann::json& Properties, FString& OutError)
    {
        UDataTable* Table = static_cast<UDataTable*>(Object);
        const auto RowStruct = Properties.find("RowStruct");
        // The structure has to be settled before the rows, since CreateTableFromJSON allocates and
        // parses with it.
        if (RowStruct != Properties.end() && !ImportRowStruct(*Table, *RowStruct, OutError))
        {
            return false;
        }
        const auto Rows = Properties.find("Rows");
        // A table without a structure exports an empty array, which CreateTableFromJSON would
        // refuse, so that pair counts as success. When Rows is absent, the row import is skipped.
        if (Rows == Properties.end() || (!Table->RowStruct && Rows->is_array() && Rows->empty()))
        {
            return true;
        }
        const TArray<FString> Problems = Table->CreateTableFromJSON(*Rows);
        if (!Problems.IsEmpty())
        {
            // Only the first problem is passed on.
            OutError = FString::Printf(TEXT("data table %s: %s"), *Table->GetPathName(), *Problems[0]);
            return false;
        }
        return true;
    }

    static bool ImportRowStruct(UDataTable& Table, const nlohmann::json& Value, FString& OutError)
    {
        if (!Value.is_string())
        {
            OutError = TEXT("RowStruct is not a string");
            return false;
        }
        const FString Path(Value.get<std::string>());
        if (Path.IsEmpty())
        {
            // Written by a table without a row structure: nothing to change.
            return true;
        }
        UScriptStruct* Struct =
            Cast<UScriptStruct>(StaticFindObject(UScriptStruct::StaticClass(), nullptr, *Path));
        // The text is tried as an object path first, then as a name to search for.
        if (!Struct)
        {
            Struct = FindFirstObject<UScriptStruct>(*Path);
        }
        if (!Struct || !Struct->IsChildOf(FTableRowBase::StaticStruct()))
        {
            OutError = FString::Printf(TEXT("RowStruct \"%s\" is not a known table row structure"), *Path);
            return false;
        }
        // An unchanged structure bypasses SetRowStruct, which would empty the table. The old rows
        // thus survive if the row import then fails.
        return Struct == Table.RowStruct || Table.SetRowStruct(Struct);
    }
};

IMPLEMENT_CLASS(UDataTable, "/Script/Engine")
{
    FPropertyJson::RegisterClassHooks(UDataTable::StaticClass(), &FDataTableReflection::Export,
                                      &FDataTableReflection::Import);
}

IMPLEMENT_STRUCT(FDataTableRowHandle, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, DataTable);
    REFLECT_PROPERTY(Struct, RowName);
}

namespace
{
// The options rows are read and written with: every non-transient field; rows are content, so a
// field that is not a finite number is refused.
FJsonSerializeOptions RowOptions()
{
    FJsonSerializeOptions Options = FJsonSerializeOptions::ForContent();
    Options.SkipFlags = CPF_Transient | CPF_SkipSerialization;
    return Options;
}

const TCHAR* const RowNameField = TEXT("Name");
} // namespace

UDataTable::~UDataTable()
{
    // The map holds bare pointers, so dropping it would not release the rows.
    EmptyTable();
}

bool UDataTable::SetRowStruct(UScriptStruct* NewRowStruct)
{
    if (!NewRowStruct || !NewRowStruct->IsChildOf(FTableRowBase::StaticStruct()))
    {
        UE_LOG(LogDataTable, Error,
               TEXT("Data table %s: %s is not a table row structure (derived from TableRowBase)"),
               *GetPathName(), NewRowStruct ? *NewRowStruct->GetPathName() : TEXT("None"));
        return false;
    }
    // Must run before the assignment, because FreeRow destroys with the current RowStruct. Setting
    // the same structure again also empties the table.
    EmptyTable();
    RowStruct = NewRowStruct;
    return true;
}

TArray<FName> UDataTable::GetRowNames() const
{
    TArray<FName> Names;
    Names.Reserve(RowMap.Num());
    for (const auto& Pair : RowMap)
    {
        Names.Add(Pair.Key);
    }
    return Names;
}

uint8* UDataTable::FindRowUnchecked(FName RowName) const
{
    // Find yields a pointer to the map's value, hence the double pointer. The row address returned
    // stays valid until that row is removed or the table is emptied or refilled.
    uint8* const* Found = RowMap.Find(RowName);
    return Found ? *Found : nullptr;
}

bool UDataTable::CheckRowType(const UScriptStruct* Requested, const FString& ContextString,
                              const TCHAR* Operation) const
{
    if (!RowStruct)
    {
        UE_LOG(LogDataTable, Error, TEXT("%s (%s): data table %s has no row structure"), Operation,
               *ContextString, *GetPathName());
        return false;
    }
    // Rows may be read as their own structure or a base of it: a table of B, derived from A,
    // accepts a request for A, but a table of A refuses one for B.
    if (!Requested || !RowStruct->IsChildOf(Requested))
    {
        UE_LOG(LogDataTable, Error,
               TEXT("%s (%s): rows of %s are %s, which is neither %s nor derived from it"), Operation,
               *ContextString, *GetPathName(), *RowStruct->GetName(),
               Requested ? *Requested->GetName() : TEXT("None"));
        return false;
    }
    return true;
}

uint8* UDataTable::FindRowChecked(const UScriptStruct* Requested, FName RowName, const FString& ContextString,
                                  bool bWarnIfRowMissing) const
{
    // A type mismatch is logged as an error even when bWarnIfRowMissing is false; that flag covers
    // just the missing row.
    if (!CheckRowType(Requested, ContextString, TEXT("FindRow")))
    {
        return nullptr;
    }
    uint8* Row = FindRowUnchecked(RowName);
    UE_CLOG(!Row && bWarnIfRowMissing, LogDataTable, Warning,
            TEXT("FindRow (%s): row \"%s\" is not in data table %s"), *ContextString, *RowName.ToString(),
            *GetPathName());
    return Row;
}

uint8* UDataTable::AllocateRow() const
{
    // The aligned form of new is used because a row structure may need more than the default
    // alignment. FreeRow has to pass the same alignment to delete.
    const std::align_val_t Alignment{static_cast<size_t>(RowStruct->GetMinAlignment())};
    uint8* Row =
        static_cast<uint8*>(::operator new(static_cast<size_t>(RowStruct->GetPropertiesSize()), Alignment));
    // The block is raw memory until this call; copying or parsing into it needs constructed
    // fields.
    RowStruct->InitializeStruct(Row);
    return Row;
}

void UDataTable::FreeRow(uint8* Row) const
{
    // Fields are destroyed before the memory goes, so strings and arrays inside the row release
    // their own storage. RowStruct must still be the structure the row was allocated with.
    RowStruct->DestroyStruct(Row);
    ::operator delete (Row, std::align_val_t{static_cast<size_t>(RowStruct->GetMinAlignment())});
}

bool UDataTable::AddRow(FName RowName, const void* RowData, const UScriptStruct* DataStruct)
{
    if (RowName.IsNone() || !RowData)
    {
        UE_LOG(LogDataTable, Error, TEXT("AddRow: data table %s needs a row name and row data"),
               *GetPathName());
        return false;
    }
    // This check runs the opposite way to CheckRowType: the data must be of RowStruct or derived
    // from it, since the copy reads every RowStruct field. Fields that a derived structure adds
    // are not stored.
    if (!RowStruct || !DataStruct || !DataStruct->IsChildOf(RowStruct))
    {
        UE_LOG(LogDataTable, Error, TEXT("AddRow: a %s row does not fit data table %s (rows of %s)"),
               DataStruct ? *DataStruct->GetName() : TEXT("None"), *GetPathName(),
               RowStruct ? *RowStruct->GetName() : TEXT("None"));
        return false;
    }
    if (uint8* Existing = FindRowUnchecked(RowName))
    {
        // An existing row is overwritten in place, so pointers obtained earlier stay valid and see
        // the new values.
        RowStruct->CopyScriptStruct(Existing, RowData);
        return true;
    }
    uint8* Row = AllocateRow();
    RowStruct->CopyScriptStruct(Row, RowData);
    RowMap.Add(RowName, Row);
    return true;
}

bool UDataTable::RemoveRow(FName RowName)
{
    uint8* Row = FindRowUnchecked(RowName);
    if (!Row)
    {
        return false;
    }
    // The pointer was fetched beforehand, as the map entry is lost here and FreeRow still needs
    // it.
    RowMap.Remove(RowName);
    FreeRow(Row);
    return true;
}

void UDataTable::EmptyTable()
{
    for (auto& Pair : RowMap)
    {
        FreeRow(Pair.Value);
    }
    RowMap.Empty();
}

TArray<FString> UDataTable::CreateTableFromJSONString(const FString& JsonText)
{
    nlohmann::json Rows;
    FString Error;
    if (!FPropertyJson::ParseJson(JsonText, Rows, &Error, RowOptions().MaxDepth))
    {
        return {FString::Printf(TEXT("the text is not JSON: %s"), *Error)};
    }
    return CreateTableFromJSON(Rows);
}

TArray<FString> UDataTable::CreateTableFromJSON(const nlohmann::json& Rows)
{
    if (!RowStruct)
    {
        return {TEXT("the table has no row structure")};
    }
    if (!Rows.is_array())
    {
        return {TEXT("the rows are not a JSON array")};
    }
    // Checked before any row is allocated, so an oversized array costs no row memory.
    if (Rows.size() > static_cast<size_t>(MaxRows))
    {
        return {FString::Printf(TEXT("%d rows are more than the %d a table may hold"),
                                static_cast<int32>(Rows.size()), MaxRows)};
    }
    // Rows are staged apart, so that a bad row leaves this table as it was.
    TMap<FName, uint8*> Staged;
    TArray<FString> Problems;
    // Reading stops after the first row that reports a problem.
    for (size_t Index = 0; Index < Rows.size() && Problems.IsEmpty(); ++Index)
    {
        ReadJsonRow(Rows[Index], static_cast<int32>(Index), Staged, Problems);
    }
    if (!Problems.IsEmpty())
    {
        // This includes the row that failed, because ReadJsonRow stages a row before parsing it.
        for (auto& Pair : Staged)
        {
            FreeRow(Pair.Value);
        }
        return Problems;
    }
    // The old rows are freed first, since the move assignment replaces the map's pointers without
    // releasing their blocks. Row pointers handed out earlier are invalid from here on.
    EmptyTable();
    RowMap = std::move(Staged);
    return Problems;
}

void UDataTable::ReadJsonRow(const nlohmann::json& Entry, int32 Index, TMap<FName, uint8*>& Staged,
                             TArray<FString>& OutProblems)
{
    const auto NameField = Entry.is_object() ? Entry.find(RowNameField) : Entry.end();
    // The object test comes first, so NameField is examined only when it came from a real lookup.
    if (!Entry.is_object() || NameField == Entry.end() || !NameField->is_string())
    {
        OutProblems.Add(FString::Printf(TEXT("row %d is not an object with a \"Name\" string"), Index));
        return;
    }
    const FName RowName(FString(NameField->get<std::string>()));
    // Rejecting a duplicate before allocation keeps the staged map the sole owner of one block per
    // name.
    if (RowName.IsNone() || Staged.Contains(RowName))
    {
        OutProblems.Add(FString::Printf(TEXT("row %d: the name \"%s\" is empty, None or used twice"), Index,
                                        *RowName.ToString()));
        return;
    }
    uint8* Row = AllocateRow();
    // Staged before parsing, so the caller frees the row if a later step fails.
    Staged.Add(RowName, Row);
    FString Error;
    if (!FPropertyJson::JsonToStruct(Entry, RowStruct, Row, &Error, RowOptions(), this))
    {
        OutProblems.Add(FString::Printf(TEXT("row \"%s\": %s"), *RowName.ToString(), *Error));
        return;
    }
    // The cast relies on SetRowStruct accepting only structures derived from FTableRowBase. The
    // row can add problems here, which rejects the whole import; at this point RowMap still holds
    // the old rows.
    reinterpret_cast<FTableRowBase*>(Row)->OnPostDataImport(this, RowName, OutProblems);
}

bool UDataTable::WriteRowsToJson(nlohmann::json& OutRows) const
{
    OutRows = nlohmann::json::array();
    if (!RowStruct)
    {
        // With no structure there is nothing to describe a row, so this succeeds only for an empty
        // table.
        return RowMap.IsEmpty();
    }
    for (const auto& Pair : RowMap)
    {
        nlohmann::json Entry;
        if (!FPropertyJson::StructToJson(RowStruct, Pair.Value, Entry, RowOptions()) || !Entry.is_object())
        {
            return false;
        }
        // Written after the fields, so the row's key replaces any field exported under the same
        // name. ReadJsonRow needs this entry to restore the key.
        Entry[RowNameField] = Pair.Key.ToString().ToStdString();
        OutRows.push_back(std::move(Entry));
    }
    return true;
}

FString UDataTable::GetTableAsJSON(bool bPretty) const
{
    nlohmann::json Rows;
    // An empty string means the conversion failed; a table with no rows gives an empty JSON array
    // instead.
    return WriteRowsToJson(Rows) ? FPropertyJson::WriteJson(Rows, bPretty) : FString();
}

FString FDataTableRowHandle::ToDebugString(bool bUseFullPath) const
{
    // Only the table pointer is tested; the text does not tell whether the row exists.
    if (!DataTable)
    {
        return FString::Printf(TEXT("No Data Table Specified, Row: %s"), *RowName.ToString());
    }
    return FString::Printf(TEXT("Table: %s, Row: %s"),
                           bUseFullPath ? *DataTable->GetPathName() : *DataTable->GetName(),
                           *RowName.ToString());
}
