// UChooserTable: content that picks results by rules: ordered rows, each with conditions over
// the evaluation's parameter structure (every condition must hold), optional code predicates,
// a result object and metadata. Evaluating answers the matching rows in row order, or the first
// one; StableSortByRank orders several matches by how well their metadata fits a request.
//
// Rules a caller must know:
// - A condition names a property of the parameter structure, or a path through its struct
//   properties ("LastMontageMetadata.Tags").
// - A condition on a property the parameter structure does not have fails (and is logged once
//   per table and name), so a mistyped column never matches silently.
// - A row whose result is not of the asked result class is skipped.
// - A table loaded from content whose rows (or fallback) lead back to the table itself, directly or
//   through other tables, is refused: such a table can never give a result.
#pragma once

#include "ChooserTypes.h"
#include "Data/DataAsset.h"

struct CHOOSER_API FChooserRow
{
    DECLARE_STRUCT(FChooserRow)

    TArray<FChooserColumnCondition> Conditions;
    UObject* Result = nullptr;
    FChooserRowMetadata Metadata;
    bool bDisabled = false;
    // Code predicates (tables built in code); not saved.
    TArray<TFunction<bool(const FChooserEvaluationContext&)>> Predicates;
};

class CHOOSER_API UChooserTable : public UDataAsset
{
    DECLARE_CLASS(UChooserTable, UDataAsset)
public:
    // The class results are expected to be (null: any object).
    UClass* ResultClass = nullptr;
    // The parameter structure the columns read (null: the first parameter of the context).
    UScriptStruct* ParameterStruct = nullptr;
    TArray<FChooserRow> Rows;
    // Returned by EvaluateChooserSingle when no row matches.
    UObject* FallbackResult = nullptr;

    FChooserRow& AddRow(UObject* Result);
    void EvaluateChooser(const FChooserEvaluationContext& Context, TArray<FChooserResult>& OutResults,
                         UClass* InResultClass = nullptr) const;
    UObject* EvaluateChooserSingle(const FChooserEvaluationContext& Context,
                                   UClass* InResultClass = nullptr) const;
    bool RowMatches(const FChooserRow& Row, const FChooserEvaluationContext& Context) const;

    // The score of a row's metadata against a request: its tags found (exactly) among the
    // request's tags, plus one when its direction is set and equal to the request's.
    static int32 ScoreMetadata(const FChooserRowMetadata& Row, const FChooserRowMetadata& Request);
    // Highest score first; equal scores keep their row order.
    static void StableSortByRank(TArray<FChooserResult>& Results, const FChooserRowMetadata& Request);

    bool IsLoadedDataValid(FString& OutError) const override;

private:
    const FInstancedStruct* FindParam(const FChooserEvaluationContext& Context) const;
    bool ConditionHolds(const FChooserColumnCondition& Condition, const FInstancedStruct& Param) const;
    mutable TSet<FName> ReportedMissingColumns;
};
