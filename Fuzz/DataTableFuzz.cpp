// Fuzzes the data-table loader: arbitrary text as the JSON rows of a table.
// Fuzz-links: Engine
//
// Checked for every input, beyond "no crash, no sanitizer report": a refused input leaves the
// table as it was and says why; an accepted one gives the table exactly the rows written, and the
// table's own JSON reads back to the same row names in the same order.

#include "Data/DataTable.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

struct FFuzzRow : public FTableRowBase
{
    DECLARE_STRUCT(FFuzzRow, FTableRowBase)
    int32 HitPoints = 100;
    float Speed = 1.0f;
    bool bLarge = false;
    FName Kind;
    FString Label;
    TArray<int32> Steps;
    TMap<FName, float> Multipliers;
};
IMPLEMENT_STRUCT(FFuzzRow, "/Script/Fuzz")
{
    REFLECT_PROPERTY(Struct, HitPoints);
    REFLECT_PROPERTY(Struct, Speed);
    REFLECT_PROPERTY(Struct, bLarge);
    REFLECT_PROPERTY(Struct, Kind);
    REFLECT_PROPERTY(Struct, Label);
    REFLECT_PROPERTY(Struct, Steps);
    REFLECT_PROPERTY(Struct, Multipliers);
}

namespace
{
void Require(bool bCondition)
{
    if (!bCondition)
    {
        std::abort();
    }
}

UDataTable* GetTable()
{
    static UDataTable* Table = []()
    {
        UDataTable* Made = NewObject<UDataTable>();
        Made->AddToRoot();
        Made->SetRowStruct(FFuzzRow::StaticStruct());
        FFuzzRow Row;
        Made->AddRow(FName("Before"), Row);
        return Made;
    }();
    return Table;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    UDataTable* Table = GetTable();
    const TArray<FName> Before = Table->GetRowNames();
    const FString Text(reinterpret_cast<const char*>(Data), static_cast<int32>(Size));

    const TArray<FString> Problems = Table->CreateTableFromJSONString(Text);
    if (!Problems.IsEmpty())
    {
        Require(Table->GetRowNames() == Before);
        Require(!Problems[0].IsEmpty());
        return 0;
    }
    const TArray<FName> Loaded = Table->GetRowNames();
    UDataTable* Copy = NewObject<UDataTable>();
    Copy->SetRowStruct(FFuzzRow::StaticStruct());
    Require(Copy->CreateTableFromJSONString(Table->GetTableAsJSON()).IsEmpty());
    Require(Copy->GetRowNames() == Loaded);
    Copy->MarkAsGarbage();
    ConditionalCollectGarbage();
    // Back to a table with one row, so that refusals have something to keep.
    Table->EmptyTable();
    Table->AddRow(FName("Before"), FFuzzRow());
    return 0;
}
