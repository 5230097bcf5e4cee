// AChain_PlayerExample: the plug-in's example first-person character. It carries one AChainGun,
// spawned at begin play 50 cm below firingLocation with the character's chain settings, and maps
// the classic named input: "LeftClick" fires the gun along the camera's aim, "RightClick" retracts
// it; "MoveForward", "MoveRight", "Turn", "LookUp" and "Jump" move and turn it. The names need
// mappings in the project's input settings (action and axis mappings).
#pragma once

#include "GameFramework/Character.h"

class AChainGun;
class UCameraComponent;
class USceneComponent;
class USkeletalMesh;
template <class T> class TClassBuilder;

class SIMPLEPHYSICSCHAINSPLUGIN_API AChain_PlayerExample : public ACharacter
{
    DECLARE_CLASS(AChain_PlayerExample, ACharacter)
public:
    AChain_PlayerExample();

    void BeginPlay() override;
    void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;

    // Turns firingLocation to the camera's rotation, then fires the gun.
    void FireChainGun();
    void RetractChainGun();

    UCameraComponent* GetCamera() const { return camera; }
    USceneComponent* GetFiringLocation() const { return firingLocation; }

    static void RegisterReflection(TClassBuilder<AChain_PlayerExample>& Class);

    AChainGun* chainGun = nullptr;
    USkeletalMesh* linkMesh = nullptr;
    FName boneName = FName(TEXT("ChainLink"));
    FVector linkScale = FVector(0.1f, 0.1f, 0.1f);
    float linkAdditionalOffset = 8.0f;
    float linkBreakingThreshold = 75000000.0f;
    float firingTime = 0.0025f;
    float retractingTime = 0.0025f;
    FVector tensorScale = FVector(2.5f, 2.5f, 2.5f);
    int32 maxLinksInChainGun = 150;
    float BaseTurnRate = 45.0f;
    float BaseLookUpRate = 45.0f;

protected:
    USceneComponent* firingLocation = nullptr;
    UCameraComponent* camera = nullptr;

private:
    void MoveForward(float Value);
    void MoveRight(float Value);
    void Turn(float Value);
    void LookUp(float Value);
};
