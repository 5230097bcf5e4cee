// The game's environment-query nodes for enemy positioning: a generator that fans rows of points out
// in front of actors, a test that scores at random, and contexts for the other AI pawns near an
// anchor and for the player.
//
// Rules a caller must know:
// - UEQGenerator_CloneGroup: rows j = 1..R at j * AlignedPointsDistance, R = whole part of
//   max(Range, 0) / AlignedPointsDistance (no rows, logged, when the distance is not above 0); row
//   sizes start at FirstStep, grow by NextStep and are capped at MaxStep; points of a row are
//   AngleStep (clamped to [1, 359]) degrees apart about the world up axis, starting at
//   -((n - 1) / 2) * AngleStep (integer halving: an even count leans to the positive side). The
//   forward of the player character is its camera's (none: the zero vector, so the rows collapse on
//   the centre), else its root's, else +X. The points are then projected as ProjectionData says.
// - UEnvQueryTest_RandomScore: each item's value is FMath::FRand() * MaxRandomScore.
// - UEnvQueryContext_OtherAINearAnchor: AI-controlled pawns (never the querier) overlapping a
//   sphere of SearchRadius at AnchorContext's first location, each once.
// - UEnvQueryContext_Player: the first player controller's pawn, else the querier actor.
#pragma once

#include "CoreMinimal.h"
#include "EnvironmentQuery/EnvQueryContext.h"
#include "EnvironmentQuery/EnvQueryTest.h"
#include "EnvironmentQuery/Generators/EnvQueryGenerator_ProjectedPoints.h"

class PRODUCTION_API UEQGenerator_CloneGroup : public UEnvQueryGenerator_ProjectedPoints
{
    DECLARE_CLASS(UEQGenerator_CloneGroup, UEnvQueryGenerator_ProjectedPoints)
public:
    UEQGenerator_CloneGroup();

    FAIDataProviderFloatValue AlignedPointsDistance{100.0f};
    FAIDataProviderFloatValue AngleStep{10.0f};
    FAIDataProviderFloatValue Range{1000.0f};
    TSubclassOf<UEnvQueryContext> CenterActor;
    bool bIncludeContextLocation = false;
    FAIDataProviderIntValue FirstStep{1};
    FAIDataProviderIntValue NextStep{2};
    FAIDataProviderIntValue MaxStep{9};

    void GenerateItems(FEnvQueryInstance& QueryInstance) const override;
    FText GetDescriptionTitle() const override;
    FText GetDescriptionDetails() const override;
};

class PRODUCTION_API UEnvQueryTest_RandomScore : public UEnvQueryTest
{
    DECLARE_CLASS(UEnvQueryTest_RandomScore, UEnvQueryTest)
public:
    // Filter bounds 0 and 1.
    UEnvQueryTest_RandomScore();

    float MaxRandomScore = 1.0f;

    FText GetDescriptionTitle() const override;
    FText GetDescriptionDetails() const override;

protected:
    void ComputeItemValues(FEnvQueryInstance& QueryInstance, TArray<float>& OutValues) const override;
};

class PRODUCTION_API UEnvQueryContext_OtherAINearAnchor : public UEnvQueryContext
{
    DECLARE_CLASS(UEnvQueryContext_OtherAINearAnchor, UEnvQueryContext)
public:
    TSubclassOf<UEnvQueryContext> AnchorContext;
    float SearchRadius = 2000.0f;

    void ProvideContext(FEnvQueryInstance& QueryInstance, FEnvQueryContextData& ContextData) const override;
};

class PRODUCTION_API UEnvQueryContext_Player : public UEnvQueryContext
{
    DECLARE_CLASS(UEnvQueryContext_Player, UEnvQueryContext)
public:
    void ProvideContext(FEnvQueryInstance& QueryInstance, FEnvQueryContextData& ContextData) const override;
};
