// A running game for point-chain tests: chains on actors of their own, set up before they
// register, an event recorder for their delegates, and floors to fall on.
#pragma once

#include "ChainComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"
#include "Templates/Function.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <type_traits>

// Records what a chain broadcasts.
class UChainEventRecorder : public UObject
{
    DECLARE_CLASS(UChainEventRecorder, UObject)
public:
    void HandleCollide(const TArray<FHitResult>& hits) { Collisions.Add(hits); }
    void HandleSound(FVector velocity)
    {
        Sounds.Add(velocity);
        SoundTicks.Add(Tick);
    }

    void Listen(UChainComponent& Chain)
    {
        Chain.onCollide.AddDynamic(this, &UChainEventRecorder::HandleCollide);
        Chain.onSoundReached.AddDynamic(this, &UChainEventRecorder::HandleSound);
    }

    TArray<TArray<FHitResult>> Collisions;
    TArray<FVector> Sounds;
    // The frame counter of the test when each sound came.
    TArray<int32> SoundTicks;
    int32 Tick = 0;
};

class FChainTestGame
{
public:
    // The world's gravity is -1000 cm/s^2, so a chain's gravity factor is its fall per step.
    FChainTestGame()
    {
        if (Game.IsReady())
        {
            AWorldSettings* Settings = Game.World()->GetWorldSettings();
            Settings->bGlobalGravitySet = true;
            Settings->GlobalGravityZ = -1000.0f;
        }
    }

    bool IsReady() const { return Game.IsReady(); }
    FEngineTestFixture& Fixture() { return Game; }
    UWorld* World() const { return Game.World(); }

    // A chain of class T as the root of a new actor at Location, set up by Configure before it
    // registers (and begins play).
    template <class T = UChainComponent>
    T* SpawnChain(const FVector& Location, std::type_identity_t<TFunctionRef<void(T&)>> Configure)
    {
        AActor* Actor = Game.World()->SpawnActor<AActor>();
        T* Chain = NewObject<T>(Actor, T::StaticClass(), FName(TEXT("chain")));
        Actor->SetRootComponent(Chain);
        Chain->SetWorldLocation(Location);
        Configure(*Chain);
        Chain->RegisterComponent();
        return Chain;
    }

    // Collision of a chain that blocks everything with queries.
    static void Collides(UChainComponent& Chain)
    {
        Chain.SetCollisionEnabled(ECollisionEnabled::QueryOnly);
        Chain.SetCollisionObjectType(ECC_WorldDynamic);
        Chain.SetCollisionResponseToAllChannels(ECR_Block);
    }

    // A static block of HalfExtent centred at Location (BlockAll).
    UStaticMeshComponent* SpawnBlock(const FVector& Location, const FVector& HalfExtent)
    {
        AActor* Actor = Game.World()->SpawnActor<AActor>();
        UStaticMeshComponent* Block = NewObject<UStaticMeshComponent>(Actor);
        UStaticMesh* Mesh = NewObject<UStaticMesh>();
        Mesh->Bounds = FBox(-HalfExtent, HalfExtent);
        Block->SetStaticMesh(Mesh);
        Actor->SetRootComponent(Block);
        Block->RegisterComponent();
        Block->SetWorldLocation(Location);
        return Block;
    }

    void Steps(int32 Count, UChainEventRecorder* Recorder = nullptr)
    {
        for (int32 Index = 0; Index < Count; ++Index)
        {
            if (Recorder)
            {
                ++Recorder->Tick;
            }
            Game.Tick(1.0 / 60.0);
        }
    }

private:
    FEngineTestFixture Game;
};
