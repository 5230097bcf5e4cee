// A running game for physics-chain tests: link meshes sized for a given spacing, chains spawned
// along straight legs with their settings made before construction and begin play, and blocks
// (posts, walls) of static meshes.
#pragma once

#include "ChainLink.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SplineComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"
#include "Math/UnrealMathUtility.h"
#include "PhysicsChain.h"
#include "Templates/Function.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <type_traits>

// Makes FMath::Rand() answer Draws in turn (the last one again once they run out), counting the
// calls, while it lives.
class FInjectedRandom
{
public:
    explicit FInjectedRandom(TArray<int32> Draws)
    {
        FMath::SetRandomGenerator(
            [this, Draws]()
            {
                const int32 Index = FMath::Min(Calls++, Draws.Num() - 1);
                return Draws[Index];
            });
    }
    ~FInjectedRandom() { FMath::ResetRandomGenerator(); }
    FInjectedRandom(const FInjectedRandom&) = delete;
    FInjectedRandom& operator=(const FInjectedRandom&) = delete;

    int32 Calls = 0;
};

class FPhysicsChainTestGame
{
public:
    explicit FPhysicsChainTestGame(bool bRigidBodies)
    {
        if (Game.IsReady())
        {
            Game.World()->GetWorldSettings()->bEnableRigidBodies = bRigidBodies;
        }
    }

    bool IsReady() const { return Game.IsReady(); }
    FEngineTestFixture& Fixture() { return Game; }
    UWorld* World() const { return Game.World(); }

    // A link mesh whose links lie Spacing apart at the default scale of 0.1: bone "ChainLink" at its
    // origin, bounds 10 x Spacing long along X and 100 across (a body of radius 5 at that scale).
    static USkeletalMesh* MakeLinkMesh(double Spacing = 30.0)
    {
        USkeletalMesh* Mesh = NewObject<USkeletalMesh>();
        Mesh->AddBone(FName(TEXT("ChainLink")), FTransform::Identity);
        Mesh->Bounds = FBox(FVector(-10.0 * Spacing, -50.0, -50.0), FVector(10.0 * Spacing, 50.0, 50.0));
        return Mesh;
    }

    static UStaticMesh* MakePreviewMesh()
    {
        UStaticMesh* Mesh = NewObject<UStaticMesh>();
        Mesh->Bounds = FBox(FVector(-300.0, -50.0, -50.0), FVector(300.0, 50.0, 50.0));
        return Mesh;
    }

    // A chain of class T through Points (world space, linear legs), set up by Configure before it
    // is built.
    template <class T = APhysicsChain>
    T* SpawnChain(const TArray<FVector>& Points, std::type_identity_t<TFunctionRef<void(T&)>> Configure)
    {
        T* Chain = Game.World()->SpawnActorDeferred<T>(T::StaticClass(), FTransform::Identity);
        if (!Chain)
        {
            return nullptr;
        }
        Chain->linkMesh = MakeLinkMesh();
        Configure(*Chain);
        USplineComponent* Spline = Chain->spline;
        Spline->ClearSplinePoints(false);
        for (const FVector& Point : Points)
        {
            Spline->AddSplinePoint(Point, ESplineCoordinateSpace::World, false);
        }
        for (int32 Index = 0; Index < Points.Num(); ++Index)
        {
            Spline->SetSplinePointType(Index, ESplinePointType::Linear, false);
        }
        Spline->UpdateSpline();
        Chain->FinishSpawning(FTransform::Identity);
        return Chain;
    }

    template <class T = APhysicsChain>
    T* SpawnStraightChain(double Length, std::type_identity_t<TFunctionRef<void(T&)>> Configure)
    {
        return SpawnChain<T>({FVector::ZeroVector, FVector(Length, 0.0, 0.0)}, Configure);
    }

    // An actor at Location whose root is a static mesh with box bounds of HalfExtent (BlockAll)
    // and the given sockets: a post, a wall, a weight.
    UStaticMeshComponent* SpawnBlock(const FVector& Location, const FVector& HalfExtent,
                                     const TArray<TPair<FName, FVector>>& Sockets = {})
    {
        AActor* Actor = Game.World()->SpawnActor<AActor>();
        UStaticMeshComponent* Block = NewObject<UStaticMeshComponent>(Actor);
        Block->SetStaticMesh(MakeBlockMesh(HalfExtent, Sockets));
        Actor->SetRootComponent(Block);
        Block->RegisterComponent();
        Block->SetWorldLocation(Location);
        return Block;
    }

    static UStaticMesh* MakeBlockMesh(const FVector& HalfExtent,
                                      const TArray<TPair<FName, FVector>>& Sockets = {})
    {
        UStaticMesh* Mesh = NewObject<UStaticMesh>();
        Mesh->Bounds = FBox(-HalfExtent, HalfExtent);
        for (const TPair<FName, FVector>& Socket : Sockets)
        {
            Mesh->Sockets.Add(Socket.Key, FTransform(Socket.Value));
        }
        return Mesh;
    }

    void Run(double Seconds, double Step = 1.0 / 60.0)
    {
        const int32 Frames = FMath::RoundToInt(Seconds / Step);
        for (int32 Index = 0; Index < Frames; ++Index)
        {
            Game.Tick(Step);
        }
    }

private:
    FEngineTestFixture Game;
};
