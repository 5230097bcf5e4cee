/*
 * Runs a server world and several client worlds in lockstep by handing each the same fixed step.
 * AddClient grows Clients and ServerEnds together, so one index finds both a client's world and
 * the server's end of its link. The other per-client calls take that index unchecked, so AddClient
 * must come first.
 */
#include "Tests/NetTestWorlds.h"

#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Tests/EngineTestFixture.h"

#include <cmath>

// Game is kept by reference, so the fixture must outlive this object.
FNetTestWorlds::FNetTestWorlds(FEngineTestFixture& InGame, ENetMode ServerMode) : Game(InGame)
{
    Driver = UNetDriver::CreateForWorld(Game.World(), ServerMode);
}

FNetTestWorlds::~FNetTestWorlds()
{
    for (UWorld* World : Clients)
    {
        if (World)
        {
            World->DestroyWorld();
        }
    }
}

UWorld* FNetTestWorlds::Server() const
{
    return Game.World();
}

int32 FNetTestWorlds::AddClient()
{
    // The count is read before the add, so the number in the name equals the index returned: the
    // first client is NetTestClient_0 at index 0.
    const FString Package = FString::Printf("/Temp/NetTestClient_%d", Clients.Num());
    UWorld* World = UWorld::CreateWorld(EWorldType::Game, Package, nullptr, Game.GameInstance());
    UNetDriver* ClientDriver = UNetDriver::CreateForWorld(World, NM_Client);
    Clients.Add(World);
    ServerEnds.Add(UNetDriver::ConnectLoopback(Driver, ClientDriver));
    return Clients.Num() - 1;
}

UNetConnection* FNetTestWorlds::ClientEnd(int32 Index) const
{
    return ServerEnds[Index] ? ServerEnds[Index]->GetPeer() : nullptr;
}

void FNetTestWorlds::BeginClientPlay(int32 Index)
{
    UWorld* World = Clients[Index];
    // A repeated call does nothing, as play begins once per world.
    if (World && !World->HasBegunPlay())
    {
        World->InitializeActorsForPlay(FURL());
        World->BeginPlay();
    }
}

bool FNetTestWorlds::OpenChannel(int32 Index, AActor* ServerActor, AActor* ClientActor, bool bOwned)
{
    if (!Driver || !ServerActor)
    {
        return false;
    }
    // Without bOwned, the actor's present connection stays as it was.
    if (bOwned)
    {
        ServerActor->SetNetConnection(ServerEnds[Index]);
    }
    return Driver->OpenActorChannel(ServerEnds[Index], ServerActor, ClientActor);
}

void FNetTestWorlds::Frame()
{
    // Clients first: the engine loop's frame ends by advancing the frame counter, so whatever
    // either side sends in this frame is delivered in the next.
    const double Step = Game.GetLoop().GetFixedStep();
    for (UWorld* World : Clients)
    {
        if (World)
        {
            World->Tick(LEVELTICK_All, Step);
        }
    }
    Game.Tick(Step);
}

void FNetTestWorlds::Frames(int32 Count)
{
    for (int32 Index = 0; Index < Count; ++Index)
    {
        Frame();
    }
}

void FNetTestWorlds::AdvanceSeconds(double Seconds)
{
    const double Step = Game.GetLoop().GetFixedStep();
    // Rounding keeps a quotient just under a whole number from losing a frame: at a 1/60 step, 2.5
    // seconds gives 150 frames, while 0.005 gives none.
    Frames(static_cast<int32>(std::llround(Seconds / Step)));
}
