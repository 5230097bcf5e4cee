/*
 * Evaluates rule tables and checks loaded ones for loops. EvaluateChooser walks the rows in order
 * and asks RowMatches about each one whose result passes the class test; RowMatches takes one
 * parameter from the context through FindParam, and ConditionHolds resolves a column in it and
 * compares by the property's type. EvaluateChooserSingle builds on the same walk, so both agree on
 * what matches. A result that is itself a table is handed out as an object and not evaluated here.
 * Evaluation changes nothing in the table except the set of column names already reported as
 * missing.
 */
#include "ChooserTable.h"

#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"
#include "UObject/UnrealType.h"

DEFINE_LOG_CATEGORY_STATIC(LogChooser, Log, All);

IMPLEMENT_ENUM(EChooserCompare, "/Script/Chooser")
{
    Enum.Value(EChooserCompare::Equal, "Equal");
    Enum.Value(EChooserCompare::NotEqual, "NotEqual");
    Enum.Value(EChooserCompare::Less, "Less");
    Enum.Value(EChooserCompare::LessOrEqual, "LessOrEqual");
    Enum.Value(EChooserCompare::Greater, "Greater");
    Enum.Value(EChooserCompare::GreaterOrEqual, "GreaterOrEqual");
    Enum.Value(EChooserCompare::HasAnyTag, "HasAnyTag");
    Enum.Value(EChooserCompare::HasAllTags, "HasAllTags");
    Enum.Value(EChooserCompare::HasNoTags, "HasNoTags");
}

IMPLEMENT_STRUCT(FChooserColumnCondition, "/Script/Chooser")
{
    REFLECT_PROPERTY(Struct, PropertyName);
    REFLECT_PROPERTY(Struct, Compare);
    REFLECT_PROPERTY(Struct, Value);
    REFLECT_PROPERTY(Struct, Tags);
}

IMPLEMENT_STRUCT(FChooserRowMetadata, "/Script/Chooser")
{
    REFLECT_PROPERTY(Struct, Tags);
    REFLECT_PROPERTY(Struct, Direction);
}

IMPLEMENT_STRUCT(FChooserRow, "/Script/Chooser")
{
    REFLECT_PROPERTY(Struct, Conditions);
    REFLECT_PROPERTY(Struct, Result);
    REFLECT_PROPERTY(Struct, Metadata);
    REFLECT_PROPERTY(Struct, bDisabled);
}

IMPLEMENT_CLASS(UChooserTable, "/Script/Chooser")
{
    REFLECT_PROPERTY(Class, ResultClass);
    REFLECT_PROPERTY(Class, ParameterStruct);
    REFLECT_PROPERTY(Class, Rows);
    REFLECT_PROPERTY(Class, FallbackResult);
}

namespace
{
// Tag comparisons land in the default case, so HasAnyTag on a numeric column never holds. Equality
// is exact, with no tolerance, and a NaN value satisfies NotEqual only.
bool CompareNumbers(EChooserCompare Compare, double Actual, double Expected)
{
    switch (Compare)
    {
    case EChooserCompare::Equal:
        return Actual == Expected;
    case EChooserCompare::NotEqual:
        return Actual != Expected;
    case EChooserCompare::Less:
        return Actual < Expected;
    case EChooserCompare::LessOrEqual:
        return Actual <= Expected;
    case EChooserCompare::Greater:
        return Actual > Expected;
    case EChooserCompare::GreaterOrEqual:
        return Actual >= Expected;
    default:
        return false;
    }
}

// The mirror of CompareNumbers: numeric comparisons fail on a tag column. Matching is exact, so a
// parent tag does not count: with Actual {A.B} and Expected {A}, HasAnyTag is false and HasNoTags,
// its plain negation, is true.
bool CompareTags(EChooserCompare Compare, const FGameplayTagContainer& Actual,
                 const FGameplayTagContainer& Expected)
{
    switch (Compare)
    {
    case EChooserCompare::HasAnyTag:
        return Actual.HasAnyExact(Expected);
    case EChooserCompare::HasAllTags:
        return Actual.HasAllExact(Expected);
    case EChooserCompare::HasNoTags:
        return !Actual.HasAnyExact(Expected);
    default:
        return false;
    }
}
} // namespace

namespace
{
// The tables a table's rows and fallback name as results.
TArray<const UChooserTable*> ResultTables(const UChooserTable& Table)
{
    TArray<const UChooserTable*> Tables;
    for (const FChooserRow& Row : Table.Rows)
    {
        if (const UChooserTable* Inner = Cast<UChooserTable>(Row.Result))
        {
            // A table named by several rows is listed once, which spares Reaches repeated visits.
            Tables.AddUnique(Inner);
        }
    }
    if (const UChooserTable* Fallback = Cast<UChooserTable>(Table.FallbackResult))
    {
        Tables.AddUnique(Fallback);
    }
    return Tables;
}

// True when Target can be reached from From through result tables.
bool Reaches(const UChooserTable* From, const UChooserTable* Target, TArray<const UChooserTable*>& Seen)
{
    // Seen is shared by the whole recursion and ends it on loops that bypass Target. With A -> B
    // -> C -> B and Target A, the walk from B visits C, meets B again and answers false. Target
    // must be non-null, or a null From would count as reaching it.
    if (From == Target)
    {
        return true;
    }
    if (!From || Seen.Contains(From))
    {
        return false;
    }
    Seen.Add(From);
    for (const UChooserTable* Next : ResultTables(*From))
    {
        if (Reaches(Next, Target, Seen))
        {
            return true;
        }
    }
    return false;
}
} // namespace

// Each result is walked with a fresh Seen, and the first offender alone is reported. The base
// class is asked only once the rows and the fallback have passed.
bool UChooserTable::IsLoadedDataValid(FString& OutError) const
{
    const auto LeadsBack = [this](const UObject* Result)
    {
        TArray<const UChooserTable*> Seen;
        return Reaches(Cast<UChooserTable>(Result), this, Seen);
    };
    for (int32 Index = 0; Index < Rows.Num(); ++Index)
    {
        if (LeadsBack(Rows[Index].Result))
        {
            // Dereferencing Result is fine here: LeadsBack is true only for a non-null table.
            OutError = Rows[Index].Result == this
                           ? FString::Printf(TEXT("Rows[%d]: the result is the chooser itself"), Index)
                           : FString::Printf(TEXT("Rows[%d]: the result %s leads back to the chooser"), Index,
                                             *Rows[Index].Result->GetName());
            return false;
        }
    }
    if (LeadsBack(FallbackResult))
    {
        OutError = TEXT("FallbackResult: the result leads back to the chooser");
        return false;
    }
    return Super::IsLoadedDataValid(OutError);
}

// The reference points into Rows, so finish filling the row before adding another: growth of the
// array may move its elements.
FChooserRow& UChooserTable::AddRow(UObject* Result)
{
    FChooserRow Row;
    Row.Result = Result;
    const int32 Index = Rows.Add(std::move(Row));
    return Rows[Index];
}

const FInstancedStruct* UChooserTable::FindParam(const FChooserEvaluationContext& Context) const
{
    for (const FInstancedStruct& Param : Context.Params)
    {
        // IsValid has to come first, because an empty entry has no struct to ask. Structs derived
        // from ParameterStruct are accepted too, and the earliest fit wins.
        if (Param.IsValid() && (!ParameterStruct || Param.GetScriptStruct()->IsChildOf(ParameterStruct)))
        {
            return &Param;
        }
    }
    return nullptr;
}

namespace
{
// The column's property and its value in Container: a property of Struct, or a dotted path
// through struct properties ("LastMontageMetadata.Tags"). Null when a step is missing or is not a
// struct.
const FProperty* FindColumn(const UStruct& Struct, const void* Container, FName Column, const void*& OutValue)
{
    const UStruct* Current = &Struct;
    const FString Path = Column.ToString();
    TArray<FString> Steps;
    // Passing false keeps empty pieces, so "A..B" gives three steps and is not read as "A.B".
    Path.ParseIntoArray(Steps, TEXT("."), false);
    const FProperty* Property = nullptr;
    for (int32 Index = 0; Index < Steps.Num(); ++Index)
    {
        Property = Current ? Current->FindPropertyByName(FName(Steps[Index])) : nullptr;
        if (!Property)
        {
            return nullptr;
        }
        // Offsets are relative to the enclosing struct, so Container moves along with Current. For
        // "LastMontageMetadata.Tags", step 0 moves it to the nested struct and step 1 to the Tags
        // value inside.
        Container = Property->ContainerPtrToValuePtr(Container);
        const FStructProperty* Inner = CastField<FStructProperty>(Property);
        // A non-struct in mid-path leaves Current null, which makes the next step return null.
        Current = Inner && Index + 1 < Steps.Num() ? Inner->Struct : nullptr;
    }
    OutValue = Container;
    return Property;
}
} // namespace

// Param must be valid, which FindParam ensures for RowMatches. The property's type picks the
// comparison and which operand of the condition is used: Value for bools, enums and numbers, Tags
// for tag containers.
bool UChooserTable::ConditionHolds(const FChooserColumnCondition& Condition,
                                   const FInstancedStruct& Param) const
{
    const void* Value = nullptr;
    const FProperty* Property =
        FindColumn(*Param.GetScriptStruct(), Param.GetMemory(), Condition.PropertyName, Value);
    if (!Property)
    {
        if (!ReportedMissingColumns.Contains(Condition.PropertyName))
        {
            ReportedMissingColumns.Add(Condition.PropertyName);
            UE_LOG(LogChooser, Warning,
                   TEXT("%s: the parameter %s has no property \"%s\"; its rows never match"), *GetName(),
                   *Param.GetScriptStruct()->GetName(), *Condition.PropertyName.ToString());
        }
        return false;
    }
    if (const FBoolProperty* Bool = CastField<FBoolProperty>(Property))
    {
        // A bool reads as 1 or 0, so Equal with Value 1 asks for true.
        return CompareNumbers(Condition.Compare, Bool->GetPropertyValue(Value) ? 1.0 : 0.0, Condition.Value);
    }
    if (const FEnumProperty* Enum = CastField<FEnumProperty>(Property))
    {
        return CompareNumbers(Condition.Compare, static_cast<double>(Enum->GetValue(Value)), Condition.Value);
    }
    if (const FNumericProperty* Number = CastField<FNumericProperty>(Property))
    {
        // Reading by signedness keeps large unsigned values from turning negative. As doubles,
        // integers beyond 2^53 are rounded: 9007199254740993 compares as 9007199254740992.
        const double Actual = Number->IsFloatingPoint() ? Number->GetFloatingPointPropertyValue(Value)
                              : Number->IsSigned()
                                  ? static_cast<double>(Number->GetSignedIntPropertyValue(Value))
                                  : static_cast<double>(Number->GetUnsignedIntPropertyValue(Value));
        return CompareNumbers(Condition.Compare, Actual, Condition.Value);
    }
    if (const FStructProperty* Struct = CastField<FStructProperty>(Property);
        Struct && Struct->Struct == FGameplayTagContainer::StaticStruct())
    {
        return CompareTags(Condition.Compare, *static_cast<const FGameplayTagContainer*>(Value),
                           Condition.Tags);
    }
    // Other property types, including other structs, fail without a log line.
    return false;
}

bool UChooserTable::RowMatches(const FChooserRow& Row, const FChooserEvaluationContext& Context) const
{
    if (Row.bDisabled)
    {
        return false;
    }
    // A row without conditions needs no parameter, so it can match even an empty context.
    if (!Row.Conditions.IsEmpty())
    {
        const FInstancedStruct* Param = FindParam(Context);
        if (!Param)
        {
            return false;
        }
        for (const FChooserColumnCondition& Condition : Row.Conditions)
        {
            if (!ConditionHolds(Condition, *Param))
            {
                return false;
            }
        }
    }
    for (const auto& Predicate : Row.Predicates)
    {
        // An unset predicate is skipped and does not block the row.
        if (Predicate && !Predicate(Context))
        {
            return false;
        }
    }
    return true;
}

void UChooserTable::EvaluateChooser(const FChooserEvaluationContext& Context,
                                    TArray<FChooserResult>& OutResults, UClass* InResultClass) const
{
    OutResults.Reset();
    // The caller's class replaces the table's own; the two are not combined.
    UClass* Wanted = InResultClass ? InResultClass : ResultClass;
    for (int32 Index = 0; Index < Rows.Num(); ++Index)
    {
        const FChooserRow& Row = Rows[Index];
        if (!IsValid(Row.Result) || (Wanted && !Row.Result->IsA(Wanted)) || !RowMatches(Row, Context))
        {
            continue;
        }
        // Index records the row's position, which stays known after the results are sorted.
        OutResults.Add({Row.Result, Row.Metadata, Index});
    }
}

UObject* UChooserTable::EvaluateChooserSingle(const FChooserEvaluationContext& Context,
                                              UClass* InResultClass) const
{
    TArray<FChooserResult> Results;
    // All rows are evaluated, so predicates of rows after the first match may run too.
    EvaluateChooser(Context, Results, InResultClass);
    if (!Results.IsEmpty())
    {
        return Results[0].Object;
    }
    UClass* Wanted = InResultClass ? InResultClass : ResultClass;
    // The fallback must also be of the wanted class, otherwise the answer is null.
    return FallbackResult && (!Wanted || FallbackResult->IsA(Wanted)) ? FallbackResult : nullptr;
}

// Row tags {A, B} against request tags {B, C}, both with direction 1, score 1 + 1 = 2. Direction 0
// means unset, so two zeros add nothing.
int32 UChooserTable::ScoreMetadata(const FChooserRowMetadata& Row, const FChooserRowMetadata& Request)
{
    int32 Score = 0;
    for (const FGameplayTag& Tag : Row.Tags)
    {
        Score += Request.Tags.HasTagExact(Tag) ? 1 : 0;
    }
    Score += (Row.Direction != 0 && Row.Direction == Request.Direction) ? 1 : 0;
    return Score;
}

void UChooserTable::StableSortByRank(TArray<FChooserResult>& Results, const FChooserRowMetadata& Request)
{
    // The comparison must stay strict: with >=, equal scores would each sort before the other,
    // which breaks the ordering a sort relies on. Scores 1, 3, 1 give the order 1, 0, 2.
    Results.StableSort([&Request](const FChooserResult& A, const FChooserResult& B)
                       { return ScoreMetadata(A.Metadata, Request) > ScoreMetadata(B.Metadata, Request); });
}
