// A running game for foliage-interaction tests: the manager class the worlds spawn and the debug
// shapes switch are set before the world starts and put back afterwards; owners of shape sources
// are spawned with a root component and a mesh whose sockets stand in for bones.
#pragma once

#include "Components/CapsuleComponent.h"
#include "Components/SceneComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "HAL/IConsoleManager.h"
#include "PrismatiscapeDrawComponent.h"
#include "PrismatiscapeManager.h"
#include "PrismatiscapeSettings.h"
#include "PrismatiscapeWorldSubsystem.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

// Sets the manager class and "pris.DebugShapes" for the test; puts both back when it ends.
class FPrismatiscapeSettingsScope
{
public:
    explicit FPrismatiscapeSettingsScope(UClass* ManagerClass, bool bDebugShapes = false)
        : Settings(UPrismatiscapeSettings::GetPrismatiscapeSettings()),
          PreviousClass(Settings->PrismatiscapeManagerClass),
          PreviousDebugShapes(Settings->GetDrawDebugShapes())
    {
        Settings->PrismatiscapeManagerClass = ManagerClass;
        SetDebugShapes(bDebugShapes);
    }
    ~FPrismatiscapeSettingsScope()
    {
        Settings->PrismatiscapeManagerClass = PreviousClass;
        Settings->CachedManager.Reset();
        SetDebugShapes(PreviousDebugShapes);
    }

    static void SetDebugShapes(bool bOn)
    {
        IConsoleManager::Get()
            .FindConsoleVariable(TEXT("pris.DebugShapes"))
            ->Set(bOn ? TEXT("1") : TEXT("0"));
    }

private:
    UPrismatiscapeSettings* Settings;
    TSubclassOf<APrismatiscapeManager> PreviousClass;
    bool PreviousDebugShapes;
};

class FPrismatiscapeTestGame
{
public:
    explicit FPrismatiscapeTestGame(UClass* ManagerClass = APrismatiscapeManager::StaticClass())
        : Scope(ManagerClass)
    {
    }

    bool IsReady() const { return Game.IsReady(); }
    FEngineTestFixture& Fixture() { return Game; }
    UWorld* World() const { return Game.World(); }
    APrismatiscapeManager* Manager() const
    {
        return UPrismatiscapeWorldSubsystem::GetPrismatiscapeManager(World());
    }

    // An actor with a root of RootClass (none: no root) at Location, scaled by Scale.
    AActor* SpawnOwner(UClass* RootClass = USceneComponent::StaticClass(),
                       const FVector& Location = FVector::ZeroVector, double Scale = 1.0)
    {
        AActor* Owner = World()->SpawnActor<AActor>();
        if (RootClass)
        {
            USceneComponent* Root = NewObject<USceneComponent>(Owner, RootClass, TEXT("Root"));
            Owner->SetRootComponent(Root);
            Root->RegisterComponent();
            Root->SetWorldTransform(FTransform(FQuat::Identity, Location, FVector(Scale)));
        }
        return Owner;
    }

    // A mesh on Owner (attached to its root) whose sockets stand for bones.
    static UStaticMeshComponent* AddMesh(AActor* Owner)
    {
        UStaticMeshComponent* Mesh = NewObject<UStaticMeshComponent>(Owner, TEXT("Mesh"));
        if (USceneComponent* Root = Owner->GetRootComponent())
        {
            Mesh->SetupAttachment(Root);
        }
        else
        {
            Owner->SetRootComponent(Mesh);
        }
        Mesh->RegisterComponent();
        return Mesh;
    }

    // A shape source of Class on Owner, begun play; bDrawByDefault is set before it begins.
    template <class T>
    static T* AddSource(AActor* Owner, bool bDrawByDefault = true, UClass* Class = T::StaticClass())
    {
        T* Source = NewObject<T>(Owner, Class);
        Source->bDrawByDefault = bDrawByDefault;
        Source->RegisterComponent();
        return Source;
    }

    // Runs one manager tick of Seconds.
    void TickManager(double Seconds = 1.0 / 60.0)
    {
        Manager()->SetActorTickEnabled(true);
        Game.Tick(Seconds);
    }

private:
    FPrismatiscapeSettingsScope Scope;
    FEngineTestFixture Game;
};
