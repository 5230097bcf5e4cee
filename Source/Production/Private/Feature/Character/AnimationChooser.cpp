/*
 * Picks animation montages from chooser tables and reads the metadata of the montage a character
 * played last. When a table yields several results, ChooseFromContext ranks them by how well their
 * metadata matches the request.
 */
#include "Feature/Character/AnimationChooser.h"

#include "Animation/AnimInstance.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Character/CharacterBase.h"

// Empty metadata stands for no character, no montage or, unless bForce is set, a montage that is
// no longer playing or has been stopped.
AnimMontageMetadata FAnimationChooser::GetLastMontageMetadata(const ACharacterBase* Character, bool bForce)
{
    if (!Character)
    {
        return AnimMontageMetadata();
    }
    const CharacterPlayMontageInfo Last = Character->GetLastPlayMontageInfo();
    UAnimMontage* Montage = Last.GetMontage();
    if (!Montage)
    {
        return AnimMontageMetadata();
    }
    if (!bForce)
    {
        const UAnimInstance* AnimInstance = Character->GetAnimInstanceCharacter();
        if (!AnimInstance || !AnimInstance->Montage_IsPlaying(Montage) ||
            AnimInstance->Montage_GetIsStopped(Montage))
        {
            return AnimMontageMetadata();
        }
    }
    return Last.MontageInfo->Metadata;
}

// Counts one point for each candidate tag found exactly in the request and one for an equal
// direction. Two shared tags and the same direction give 3. A direction of None earns nothing,
// even when both sides have it.
int32 FAnimationChooser::ScoreMetadata(const AnimMontageMetadata& Candidate,
                                       const AnimMontageMetadata& Request)
{
    int32 Score = 0;
    for (const FGameplayTag& Tag : Candidate.Tags)
    {
        if (Request.Tags.HasTagExact(Tag))
        {
            ++Score;
        }
    }
    if (Candidate.Direction != ESimpleDirection::None && Candidate.Direction == Request.Direction)
    {
        ++Score;
    }
    return Score;
}

bool FAnimationChooser::IsUsableTable(const UChooserTable* Table)
{
    return Table && IsValid(Table);
}

// Table is used without a null test, so it has to pass IsUsableTable first.
UAnimMontageInfo* FAnimationChooser::ChooseFromContext(const UChooserTable* Table,
                                                       const FChooserEvaluationContext& Context,
                                                       const AnimMontageMetadata& Request)
{
    TArray<FChooserResult> Results;
    Table->EvaluateChooser(Context, Results, UAnimMontageInfo::StaticClass());
    if (Results.IsEmpty())
    {
        return nullptr;
    }
    if (Results.Num() > 1)
    {
        // A result that is no montage info ranks below every montage info.
        auto Score = [&Request](const FChooserResult& Result)
        {
            const UAnimMontageInfo* Info = Cast<UAnimMontageInfo>(Result.Object);
            return Info ? ScoreMetadata(Info->Metadata, Request) : -1;
        };
        // The sort is stable, so among equal scores the result that the table listed first wins.
        Results.StableSort([&Score](const FChooserResult& A, const FChooserResult& B)
                           { return Score(A) > Score(B); });
    }
    return Cast<UAnimMontageInfo>(Results[0].Object);
}

UObject* FAnimationChooser::ChooseSingleFromContext(const UChooserTable* Table,
                                                    const FChooserEvaluationContext& Context,
                                                    UClass* ResultClass)
{
    UObject* Result = Table->EvaluateChooserSingle(Context, ResultClass);
    // The result's class is checked again here, and a null ResultClass accepts any object.
    return Result && (!ResultClass || Result->IsA(ResultClass)) ? Result : nullptr;
}
