/*
 * Defines commands that carry data for an enemy's actions: attacking, spawning and moving to a
 * location. The attack is set up through editable properties, while the spawn and reposition
 * commands are filled by a call to Initialize and then read through getters. Stopping a reposition
 * needs no data, so the type itself is the message. The summaries turn a command into readable
 * text.
 */
#include "Feature/EnemyAI/Command/CommandActions.h"

#include "Animation/AnimMontage.h"
#include "Data/CurveFloat.h"
#include "Data/CurveVector.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCommandAttack, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, AnimationMontage, Edit);
    REFLECT_PROPERTY(Class, AttackName, Edit);
    REFLECT_PROPERTY(Class, DamageCalculation, Edit);
    REFLECT_FUNCTION(Class, GetAnimationMontage, {}, Pure);
    REFLECT_FUNCTION(Class, GetAttackName, {}, Pure);
    REFLECT_FUNCTION(Class, GetDamageCalculation, {}, Pure);
}

IMPLEMENT_CLASS(UCommandSpawnState, "/Script/Production")
{
    // Initialize changes the command, so it is callable but not pure; the getters have no side
    // effects and can be pure nodes.
    REFLECT_FUNCTION(Class, Initialize, {"InAnimMontage"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetAnimMontage, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

IMPLEMENT_ENUM(EDirectionTransformType, "/Script/Production")
{
    Enum.Value(EDirectionTransformType::None, "None");
    Enum.Value(EDirectionTransformType::RotateToTargetDirection, "RotateToTargetDirection");
    Enum.Value(EDirectionTransformType::RotateToOppositeDirection, "RotateToOppositeDirection");
}

IMPLEMENT_CLASS(UCommandRepositionToLocation, "/Script/Production")
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    // The names pair with the parameters of Initialize by position. All twelve have to stay in the
    // order of the signature, or Blueprint pins would carry the wrong labels.
    REFLECT_FUNCTION(Class, Initialize,
                     {"InWaypointLocation", "InCurveVector", "InAnimMontage", "InStartAnimTurnCurve",
                      "InStartSection", "InRepositionSection", "InEndSection", "InEarlyEndTime",
                      "InTimeOutTime", "InRepositionTime", "InDirectionTransformType",
                      "bInEnableRootMotionOnEndSection"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetWaypointLocation, {}, Pure);
    REFLECT_FUNCTION(Class, GetCurveVector, {}, Pure);
    REFLECT_FUNCTION(Class, GetAnimMontage, {}, Pure);
    REFLECT_FUNCTION(Class, GetStartAnimTurnCurve, {}, Pure);
    REFLECT_FUNCTION(Class, GetStartSection, {}, Pure);
    REFLECT_FUNCTION(Class, GetRepositionSection, {}, Pure);
    REFLECT_FUNCTION(Class, GetEndSection, {}, Pure);
    REFLECT_FUNCTION(Class, GetEarlyEndTime, {}, Pure);
    REFLECT_FUNCTION(Class, GetTimeOutTime, {}, Pure);
    REFLECT_FUNCTION(Class, GetRepositionTime, {}, Pure);
    REFLECT_FUNCTION(Class, GetDirectionTransformType, {}, Pure);
    REFLECT_FUNCTION(Class, GetEnableRootMotionOnEndSection, {}, Pure);
}

IMPLEMENT_CLASS(UCommandStopRepositionToLocation, "/Script/Production") {}

// Overwrites all twelve values in one go and checks none of them, so a reused command keeps
// nothing of its previous move. The three section names stand side by side, as do the three times,
// and share a type; swapping two of them still compiles.
void UCommandRepositionToLocation::Initialize(const FVector& InWaypointLocation, UCurveVector* InCurveVector,
                                              UAnimMontage* InAnimMontage, UCurveFloat* InStartAnimTurnCurve,
                                              FName InStartSection, FName InRepositionSection,
                                              FName InEndSection, float InEarlyEndTime, float InTimeOutTime,
                                              float InRepositionTime,
                                              EDirectionTransformType InDirectionTransformType,
                                              bool bInEnableRootMotionOnEndSection)
{
    WaypointLocation = InWaypointLocation;
    // Null is accepted for the curve; the summary then prints None.
    CurveVector = InCurveVector;
    AnimMontage = InAnimMontage;
    StartAnimTurnCurve = InStartAnimTurnCurve;
    StartSection = InStartSection;
    RepositionSection = InRepositionSection;
    EndSection = InEndSection;
    EarlyEndTime = InEarlyEndTime;
    TimeOutTime = InTimeOutTime;
    RepositionTime = InRepositionTime;
    DirectionTransformType = InDirectionTransformType;
    bEnableRootMotionOnEndSection = bInEnableRootMotionOnEndSection;
}

// Usable on a half-configured command: a missing montage prints as None.
FString UCommandAttack::GetSummary() const
{
    // The temporary name string lives until the end of the full expression, so the pointer taken
    // from it stays valid for the Printf call.
    return FString::Printf(TEXT("Animation Montage: %s\nAttack Name: %s"),
                           AnimationMontage ? *AnimationMontage->GetName() : TEXT("None"),
                           *AttackName.ToString());
}

// Coordinates are printed with three decimals, so an X of 1200.5 reads as 1200.500.
FString UCommandRepositionToLocation::GetSummary() const
{
    const UCurveVector* Curve = CurveVector.Get();
    return FString(TEXT("Reposition to ")) +
           FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f"), WaypointLocation.X, WaypointLocation.Y,
                           WaypointLocation.Z) +
           (Curve ? Curve->GetName() : FString(TEXT("None")));
}
