// AMushroom: a placed exploding plant. This first version is the actor, its mesh ("Mushroom", the
// root) and its state: the player's soft lock ignores damage from it and the qi drain may aim at a
// living one (FindNearestLivingMushroom). Activation, explosion and respawn are not built yet.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class USkeletalMeshComponent;

enum class MushRoomState : uint8
{
    Idle = 0,
    // The activation montage plays.
    Explode = 1,
    AfterExplode = 2,
    Dead = 3,
};
DECLARE_ENUM(MushRoomState)

class PRODUCTION_API AMushroom : public AActor
{
    DECLARE_CLASS(AMushroom, AActor)
public:
    AMushroom();

    USkeletalMeshComponent* MeshComponent = nullptr;
    MushRoomState CurrentState = MushRoomState::Idle;
    bool bIsSaved = false;
    FName UniqueId;

    void SetState(MushRoomState State) { CurrentState = State; }
    MushRoomState GetState() const { return CurrentState; }

    // Among Actors, the mushroom that is not Dead nearest to Origin (the first on a tie); null
    // without an origin or such a mushroom.
    static AMushroom* FindNearestLivingMushroom(const AActor* Origin, const TArray<AActor*>& Actors);
};
