// UDataTable: rows of one reflected row structure (RowStruct, derived from FTableRowBase), by
// name, in table order. Content loads tables from JSON ("/Game/Data/DT_Items.json":
// {"Class": "/Script/Engine.DataTable", "Properties": {"RowStruct": "/Script/Production.ItemData",
// "Rows": [{"Name": "Sword", "Damage": 10}, ...]}}); tests build them in code with AddRow.
//
//   if (const FItemData* Row = Table->FindRow<FItemData>(TEXT("Sword"), TEXT("Shop"))) { ... }
//
// Rules a caller must know:
// - FindRow<T>, GetAllRows<T> and ForeachRow<T> answer only when T is the table's row structure
//   or a parent of it; otherwise they log an error with the context string and answer nothing.
//   A missing row logs a warning unless bWarnIfRowMissing is false.
// - Row pointers stay valid until that row is removed or replaced or the table is emptied.
// - Table order is the order rows were added; a removed row's place is reused by the next add
//   (the engine's map order).
// - The JSON loaders take a whole table or nothing: on any problem the table is left as it was
//   and the problems are returned (and logged by the content loader).
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Data/TableRowBase.h"
#include "Templates/Function.h"
#include "UObject/Class.h"
#include "UObject/Object.h"

#include <nlohmann/json_fwd.hpp>

ENGINE_API DECLARE_LOG_CATEGORY_EXTERN(LogDataTable, Log, All);

class ENGINE_API UDataTable : public UObject
{
    DECLARE_CLASS(UDataTable, UObject)
public:
    ~UDataTable() override;

    // Largest number of rows a loader accepts.
    static constexpr int32 MaxRows = 1 << 20;

    // ---- Row structure -----------------------------------------------------------------------
    const UScriptStruct* GetRowStruct() const { return RowStruct; }
    // Empties the table and sets the row structure (which must derive from FTableRowBase; null
    // or another struct is refused with an error).
    bool SetRowStruct(UScriptStruct* NewRowStruct);

    // ---- Reading -----------------------------------------------------------------------------
    int32 Num() const { return RowMap.Num(); }
    const TMap<FName, uint8*>& GetRowMap() const { return RowMap; }
    TArray<FName> GetRowNames() const;
    // The row's memory, unchecked; null when absent.
    uint8* FindRowUnchecked(FName RowName) const;

    template <class T>
    T* FindRow(FName RowName, const FString& ContextString, bool bWarnIfRowMissing = true) const
    {
        return reinterpret_cast<T*>(
            FindRowChecked(T::StaticStruct(), RowName, ContextString, bWarnIfRowMissing));
    }
    template <class T> void GetAllRows(const FString& ContextString, TArray<T*>& OutRowArray) const
    {
        if (!CheckRowType(T::StaticStruct(), ContextString, TEXT("GetAllRows")))
        {
            return;
        }
        OutRowArray.Reserve(OutRowArray.Num() + RowMap.Num());
        for (const auto& Pair : RowMap)
        {
            OutRowArray.Add(reinterpret_cast<T*>(Pair.Value));
        }
    }
    template <class T>
    void ForeachRow(const FString& ContextString,
                    TFunctionRef<void(const FName& Key, const T& Value)> Predicate) const
    {
        if (!CheckRowType(T::StaticStruct(), ContextString, TEXT("ForeachRow")))
        {
            return;
        }
        for (const auto& Pair : RowMap)
        {
            Predicate(Pair.Key, *reinterpret_cast<const T*>(Pair.Value));
        }
    }

    // ---- Changing ----------------------------------------------------------------------------
    // Adds a copy of the row, replacing a row of the same name in its place. The row's type must
    // be the row structure or derive from it (only the row structure's part is kept).
    template <class T> bool AddRow(FName RowName, const T& RowData)
    {
        return AddRow(RowName, &RowData, T::StaticStruct());
    }
    bool AddRow(FName RowName, const void* RowData, const UScriptStruct* DataStruct);
    bool RemoveRow(FName RowName);
    void EmptyTable();

    // ---- JSON --------------------------------------------------------------------------------
    // Rows from [{"Name": "Row", "Field": value, ...}, ...] with the current row structure.
    // Returns the problems; empty means the table now holds exactly these rows.
    TArray<FString> CreateTableFromJSONString(const FString& JsonText);
    TArray<FString> CreateTableFromJSON(const nlohmann::json& Rows);
    // The rows in the same form.
    FString GetTableAsJSON(bool bPretty = false) const;
    bool WriteRowsToJson(nlohmann::json& OutRows) const;

private:
    friend struct FDataTableReflection;

    uint8* FindRowChecked(const UScriptStruct* Requested, FName RowName, const FString& ContextString,
                          bool bWarnIfRowMissing) const;
    bool CheckRowType(const UScriptStruct* Requested, const FString& ContextString,
                      const TCHAR* Operation) const;
    void ReadJsonRow(const nlohmann::json& Entry, int32 Index, TMap<FName, uint8*>& Staged,
                     TArray<FString>& OutProblems);
    uint8* AllocateRow() const;
    void FreeRow(uint8* Row) const;

    // Read and written with the rows ("RowStruct": path), never as a plain property.
    NOT_OWNED UScriptStruct* RowStruct = nullptr;
    TMap<FName, uint8*> RowMap;
};

// A row of a table by name, for properties that pick one row.
struct ENGINE_API FDataTableRowHandle
{
    DECLARE_STRUCT(FDataTableRowHandle)

    const UDataTable* DataTable = nullptr;
    FName RowName;

    bool IsNull() const { return DataTable == nullptr && RowName.IsNone(); }
    template <class T> T* GetRow(const FString& ContextString) const
    {
        if (!DataTable)
        {
            return nullptr;
        }
        return DataTable->FindRow<T>(RowName, ContextString);
    }
    FString ToDebugString(bool bUseFullPath = false) const;

    bool operator==(const FDataTableRowHandle& Other) const
    {
        return DataTable == Other.DataTable && RowName == Other.RowName;
    }
    bool operator!=(const FDataTableRowHandle& Other) const { return !(*this == Other); }
};
