// FNetTestWorlds: a server and its clients in one process for a test. The server is the game
// world of an FEngineTestFixture; each client is a world of its own, linked to the server by a
// loopback connection. Frame() runs one frame of every client, then one engine frame of the
// server, with the same step: what either side sends arrives on the other side's next Frame().
//
// Rules a caller must know:
// - Client worlds are made without begun play: spawn their actors, open the channels, then call
//   BeginClientPlay (or leave it, to see what a client does before its world plays).
// - Destruction destroys the client worlds; the fixture's own teardown collects them.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"

class AActor;
class FEngineTestFixture;
class UNetConnection;
class UNetDriver;
class UWorld;

class FNetTestWorlds
{
public:
    explicit FNetTestWorlds(FEngineTestFixture& InGame, ENetMode ServerMode = NM_DedicatedServer);
    ~FNetTestWorlds();
    FNetTestWorlds(const FNetTestWorlds&) = delete;
    FNetTestWorlds& operator=(const FNetTestWorlds&) = delete;

    UWorld* Server() const;
    UNetDriver* ServerDriver() const { return Driver; }
    // A new client world and its link; answers its index.
    int32 AddClient();
    UWorld* Client(int32 Index) const { return Clients[Index]; }
    // The server's end of a client's link (what the server sends it, what it sent waits on the
    // client's end: ClientEnd).
    UNetConnection* ServerEnd(int32 Index) const { return ServerEnds[Index]; }
    UNetConnection* ClientEnd(int32 Index) const;
    void BeginClientPlay(int32 Index);
    // Opens the channel of ServerActor to a client, whose copy is ClientActor; with bOwned the
    // client owns the actor.
    bool OpenChannel(int32 Index, AActor* ServerActor, AActor* ClientActor, bool bOwned);

    void Frame();
    void Frames(int32 Count);
    void AdvanceSeconds(double Seconds);

private:
    FEngineTestFixture& Game;
    UNetDriver* Driver = nullptr;
    TArray<UWorld*> Clients;
    TArray<UNetConnection*> ServerEnds;
};
