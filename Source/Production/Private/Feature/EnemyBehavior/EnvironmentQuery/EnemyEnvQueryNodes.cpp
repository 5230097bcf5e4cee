/*
 * Supplies environment query nodes: one generator, one test and two contexts. The generator asks a
 * context for centre actors, fans rows of points out from each and passes the whole set to
 * StoreNavPoints in one call. The test gives an item a random score. The contexts hand actors to a
 * query, either AI pawns around an anchor or the player's pawn, and leave the context data
 * untouched when they lack usable input.
 */
#include "Feature/EnemyBehavior/EnvironmentQuery/EnemyEnvQueryNodes.h"

#include "AIController.h"
#include "Camera/CameraComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/OverlapResult.h"
#include "Engine/World.h"
#include "EnvironmentQuery/Contexts/EnvQueryContext_Querier.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/PlayerController.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

#include <limits>

DEFINE_LOG_CATEGORY_STATIC(LogEnemyEnvQuery, Log, All);

IMPLEMENT_CLASS(UEQGenerator_CloneGroup, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit;
    REFLECT_PROPERTY(Class, AlignedPointsDistance, Edit);
    REFLECT_PROPERTY(Class, AngleStep, Edit);
    REFLECT_PROPERTY(Class, Range, Edit);
    REFLECT_PROPERTY(Class, CenterActor, Edit);
    REFLECT_PROPERTY(Class, bIncludeContextLocation, Edit);
    REFLECT_PROPERTY(Class, FirstStep, Edit);
    REFLECT_PROPERTY(Class, NextStep, Edit);
    REFLECT_PROPERTY(Class, MaxStep, Edit);
}

IMPLEMENT_CLASS(UEnvQueryTest_RandomScore, "/Script/Production")
{
    REFLECT_PROPERTY(Class, MaxRandomScore, CPF_Edit);
}

IMPLEMENT_CLASS(UEnvQueryContext_OtherAINearAnchor, "/Script/Production")
{
    // Selects the centre of the search; with no class set, ProvideContext returns at once.
    REFLECT_PROPERTY(Class, AnchorContext, CPF_Edit);
    REFLECT_PROPERTY(Class, SearchRadius, CPF_Edit);
}

IMPLEMENT_CLASS(UEnvQueryContext_Player, "/Script/Production") {}

namespace
{
// A context class as descriptions show it: its name without the context prefix.
FString DescribeContext(TSubclassOf<UEnvQueryContext> Context)
{
    // Names are matched with and without the leading U, and only one prefix is cut:
    // UEnvQueryContext_Player becomes Player, while a name with neither prefix is returned whole.
    const UClass* Class = Context.Get();
    if (!Class)
    {
        return TEXT("None");
    }
    FString Name = Class->GetName();
    for (const TCHAR* Prefix : {TEXT("UEnvQueryContext_"), TEXT("EnvQueryContext_")})
    {
        if (Name.StartsWith(Prefix, ESearchCase::CaseSensitive))
        {
            return Name.RightChop(FString(Prefix).Len());
        }
    }
    return Name;
}

// The direction the rows fan out along for one centre actor.
FVector ForwardOf(const AActor& Actor)
{
    if (const auto* Player = Cast<ACharacterPlayerBase>(&Actor))
    {
        // The camera's view decides, not the body's facing. Its pitch is kept, so looking up or
        // down tilts the fan with it. Without a valid camera the zero vector puts the row points
        // of this centre on its origin.
        const UCameraComponent* Camera = Player->GetCameraComponent();
        return IsValid(Camera) ? Camera->GetForwardVector() : FVector::ZeroVector;
    }
    const USceneComponent* Root = Actor.GetRootComponent();
    // An actor without a root has no facing, so world X stands in.
    return Root ? Root->GetForwardVector() : FVector(1.0, 0.0, 0.0);
}
} // namespace

// ---- Clone group ---------------------------------------------------------------------------------

UEQGenerator_CloneGroup::UEQGenerator_CloneGroup() : CenterActor(UEnvQueryContext_Querier::StaticClass()) {}

// Lays out Rows arcs per centre, the nth at n times AlignedPointsDistance. The point count starts
// at FirstStep, grows by NextStep per row and is capped by MaxStep. With 3, 2 and 6 the first four
// rows hold 3, 5, 6 and 6 points.
void UEQGenerator_CloneGroup::GenerateItems(FEnvQueryInstance& QueryInstance) const
{
    TArray<AActor*> Centers;
    if (!QueryInstance.PrepareContext(CenterActor, Centers))
    {
        return;
    }
    // The cast lets this const method call BindData on its own members. All six are bound before
    // the first GetValue, so the values read belong to this query.
    auto* Self = const_cast<UEQGenerator_CloneGroup*>(this);
    Self->AlignedPointsDistance.BindData(QueryInstance);
    Self->AngleStep.BindData(QueryInstance);
    Self->Range.BindData(QueryInstance);
    Self->FirstStep.BindData(QueryInstance);
    Self->NextStep.BindData(QueryInstance);
    Self->MaxStep.BindData(QueryInstance);

    const float Distance = AlignedPointsDistance.GetValue();
    // Kept between 1 and 359 degrees, so neighbours in a row can't share a direction through a
    // zero or full-circle step.
    const float Step = FMath::Clamp(AngleStep.GetValue(), 1.0f, 359.0f);
    int32 Rows = 0;
    if (Distance > 0.0f && FMath::IsFinite(Distance))
    {
        // A negative range counts as zero and gives no rows. Otherwise only whole rows fit: 1000
        // over a distance of 300 gives 3 rows, at 300, 600 and 900.
        const double Depth = FMath::Max(double(Range.GetValue()), 0.0);
        // The limit is applied while the value is still a double, because converting one beyond
        // the int32 range is undefined.
        Rows = int32(FMath::Min(FMath::TruncToDouble(Depth / Distance), double(std::numeric_limits<int32>::max())));
    }
    else
    {
        // Dividing the range by it would give no end of rows.
        UE_LOG(LogEnemyEnvQuery, Warning,
               TEXT("%s: AlignedPointsDistance %g is not above 0; no rows are generated"), *GetName(), Distance);
    }
    const int32 MaxPoints = MaxStep.GetValue();
    const int32 Growth = NextStep.GetValue();

    TArray<FVector> Points;
    for (const AActor* Center : Centers)
    {
        const FVector Forward = ForwardOf(*Center);
        const USceneComponent* Root = Center->GetRootComponent();
        const FVector Origin = Root ? Root->GetComponentLocation() : FVector::ZeroVector;
        int32 Count = FirstStep.GetValue();
        for (int32 Row = 1; Row <= Rows; ++Row)
        {
            // Capping before the growth is added keeps Count from climbing further with each row.
            // A cap or count of zero or less leaves the row empty.
            Count = FMath::Min(Count, MaxPoints);
            if (Count > 0)
            {
                // Integer division keeps one point exactly on the forward direction. With a step
                // of 10, three points sit at -10, 0 and 10 degrees; four sit at -10, 0, 10 and 20,
                // the spare one on the positive side.
                const float FirstAngle = -float((Count - 1) / 2) * Step;
                for (int32 Point = 0; Point < Count; ++Point)
                {
                    const FVector Direction = Forward.RotateAngleAxis(FirstAngle + Point * Step, FVector::UpVector);
                    Points.Add(Origin + Direction * (double(Row) * Distance));
                }
            }
            Count += Growth;
        }
        // Added once per centre, after its rows, and even when Rows is 0.
        if (bIncludeContextLocation)
        {
            Points.Add(Origin);
        }
    }
    StoreNavPoints(Points, QueryInstance);
}

FText UEQGenerator_CloneGroup::GetDescriptionTitle() const
{
    return FText::Format(FText::FromString(TEXT("{0}: generate in front of {1}")), Super::GetDescriptionTitle(),
                         FText::FromString(DescribeContext(CenterActor)));
}

FText UEQGenerator_CloneGroup::GetDescriptionDetails() const
{
    const FText Details =
        FText::Format(FText::FromString(TEXT("angle step: {0}")), FText::FromString(AngleStep.ToString()));
    const FText Projection = GetProjectionDescription();
    if (Projection.IsEmpty())
    {
        return Details;
    }
    FFormatNamedArguments Arguments;
    Arguments.Add(TEXT("Description"), Details);
    Arguments.Add(TEXT("ProjectionDescription"), Projection);
    return FText::Format(FText::FromString(TEXT("{Description}, {ProjectionDescription}")), Arguments);
}

// ---- Random score ------------------------------------------------------------------------------

UEnvQueryTest_RandomScore::UEnvQueryTest_RandomScore()
{
    FloatValueMin.DefaultValue = 0.0f;
    FloatValueMax.DefaultValue = 1.0f;
}

// Appends one value per call, between 0 and MaxRandomScore.
void UEnvQueryTest_RandomScore::ComputeItemValues(FEnvQueryInstance&, TArray<float>& OutValues) const
{
    OutValues.Add(FMath::FRand() * MaxRandomScore);
}

FText UEnvQueryTest_RandomScore::GetDescriptionTitle() const
{
    return FText::FromString(TEXT("Random"));
}

FText UEnvQueryTest_RandomScore::GetDescriptionDetails() const
{
    return FText::FromString(TEXT("Random Value"));
}

// ---- Contexts ----------------------------------------------------------------------------------

void UEnvQueryContext_OtherAINearAnchor::ProvideContext(FEnvQueryInstance& QueryInstance,
                                                        FEnvQueryContextData& ContextData) const
{
    TArray<FVector> Anchors;
    if (!AnchorContext.Get() || !QueryInstance.PrepareContext(AnchorContext, Anchors) || !QueryInstance.World)
    {
        return;
    }
    const AActor* Querier = Cast<AActor>(QueryInstance.Owner);
    // A query may be owned by a controller. The overlap yields pawns, so the querier has to be its
    // pawn for the exclusion below to match.
    if (const auto* Controller = Cast<AController>(Querier); Controller && Controller->GetPawn())
    {
        Querier = Controller->GetPawn();
    }
    TArray<FOverlapResult> Overlaps;
    // Only the first anchor is searched around; further ones are ignored.
    QueryInstance.World->OverlapMultiByObjectType(Overlaps, Anchors[0], FQuat::Identity,
                                                  FCollisionObjectQueryParams(ECC_Pawn),
                                                  FCollisionShape::MakeSphere(SearchRadius), FCollisionQueryParams());
    TArray<AActor*> Others;
    for (const FOverlapResult& Overlap : Overlaps)
    {
        auto* Pawn = Cast<APawn>(Overlap.GetActor());
        // Pawns driven by a player or by nobody fail the controller cast and are left out.
        if (Pawn && Pawn != Querier && Cast<AAIController>(Pawn->GetController()))
        {
            // An overlap query can report one actor several times, once per component it touches.
            Others.AddUnique(Pawn);
        }
    }
    SetContextHelper(ContextData, Others);
}

// Falls back to the query's owner, if that is an actor, when there is no player pawn, so dependent
// queries still have something to work from.
void UEnvQueryContext_Player::ProvideContext(FEnvQueryInstance& QueryInstance,
                                             FEnvQueryContextData& ContextData) const
{
    const APlayerController* PlayerController =
        QueryInstance.World ? QueryInstance.World->GetFirstPlayerController() : nullptr;
    if (APawn* Pawn = PlayerController ? PlayerController->GetPawn() : nullptr)
    {
        SetContextHelper(ContextData, Pawn);
        return;
    }
    if (AActor* Querier = Cast<AActor>(QueryInstance.Owner))
    {
        SetContextHelper(ContextData, Querier);
    }
}
