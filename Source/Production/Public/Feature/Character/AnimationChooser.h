// The routines the animation choosers of the player and the enemies share: the metadata of the
// montage a character played last, and the evaluation of a chooser table with the character as
// context object and a parameter structure, ranked against a request metadata.
//
// Rules a caller must know:
// - A missing table (or one being destroyed) chooses nothing.
// - Several matching rows are ranked by how many of the result's metadata tags are in the
//   request's tags (exact match), plus one for an equal direction other than None; equal scores
//   keep the table's row order.
#pragma once

#include "ChooserTable.h"
#include "CoreMinimal.h"
#include "Feature/Character/CharacterMontageTypes.h"

class ACharacterBase;

struct PRODUCTION_API FAnimationChooser
{
    // The metadata of the character's last played montage info when it has a montage and either
    // bForce is set or the montage still plays and is not blending out; else empty tags and None.
    static AnimMontageMetadata GetLastMontageMetadata(const ACharacterBase* Character, bool bForce);

    // The score of a chosen montage info's metadata against a request.
    static int32 ScoreMetadata(const AnimMontageMetadata& Candidate, const AnimMontageMetadata& Request);

    // Evaluates Table for every matching UAnimMontageInfo row with ContextObject and Param, and
    // answers the best ranked; null without a table or a match.
    template <class ParamType>
    static UAnimMontageInfo* ChooseAnimMontageInfo(UObject* ContextObject, const UChooserTable* Table,
                                                   const AnimMontageMetadata& Request, const ParamType& Param)
    {
        if (!IsUsableTable(Table))
        {
            return nullptr;
        }
        FChooserEvaluationContext Context(ContextObject);
        Context.AddStructParam(Param);
        return ChooseFromContext(Table, Context, Request);
    }

    // Evaluates Table for a single result with ContextObject and Param; the result when it is of
    // ResultClass, else null.
    template <class ParamType>
    static UObject* ChooseObject(UObject* ContextObject, const UChooserTable* Table, const ParamType& Param,
                                 UClass* ResultClass)
    {
        if (!IsUsableTable(Table))
        {
            return nullptr;
        }
        FChooserEvaluationContext Context(ContextObject);
        Context.AddStructParam(Param);
        return ChooseSingleFromContext(Table, Context, ResultClass);
    }

private:
    static bool IsUsableTable(const UChooserTable* Table);
    static UAnimMontageInfo* ChooseFromContext(const UChooserTable* Table,
                                               const FChooserEvaluationContext& Context,
                                               const AnimMontageMetadata& Request);
    static UObject* ChooseSingleFromContext(const UChooserTable* Table,
                                            const FChooserEvaluationContext& Context, UClass* ResultClass);
};
