// UPrismatiscapeDeformComponentCharacter: turns chains of skeleton bones into joined capsules. The
// active profile (BoneProfiles[ActiveProfile]) names the chains (BoneChains) it emits and their
// strength; a chain of n bones gives n - 1 capsules, end to start.
//
// Rules a caller must know:
// - Begin play finds the mesh (the owner's first mesh component) and calls
//   SetActiveProfile(ActiveProfile), which records every bone of the profile's chains, in order.
// - A gather measures each bone against the position recorded for it at the last gather (or by
//   SetActiveProfile) over the frame's delta time, in cm/s, and records the new one. A capsule
//   end whose bone moved at most 0.0001 per axis carries the velocity of the bone before it; a
//   chain's root uses its velocity as measured. Strength: the profile's multiplier x DrawStrength.
//   Radii are scaled by ActorScale.
// - A chain that is unknown or has no bones is passed over. A chain without radii is passed over
//   too but its bones are still measured, so the chains after it read their own positions. A
//   radius list shorter than the bones repeats its last radius. A bone without a recorded
//   position (the tables or the mesh changed without SetActiveProfile) is recorded with zero
//   velocity, and a frame without time gives zero velocities.
#pragma once

#include "Containers/Map.h"
#include "PrismatiscapeDrawComponent.h"
#include "PrismatiscapeTypes.h"

class UMeshComponent;

class PRISMATISCAPE_API UPrismatiscapeDeformComponentCharacter : public UPrismatiscapeDeformComponent
{
    DECLARE_CLASS(UPrismatiscapeDeformComponentCharacter, UPrismatiscapeDeformComponent)
public:
    // A bone that moved at most this much per axis in a frame repeats the carried velocity.
    static constexpr double StillBoneVelocity = 0.0001;

    UPrismatiscapeDeformComponentCharacter();

    void BeginPlay() override;
    void GetDeformCapsules(TArray<FVector4>& StartLocationAndRadius, TArray<FVector4>& EndLocationAndRadius,
                           TArray<FVector4>& StartVelocityAndStrength,
                           TArray<FVector4>& EndVelocityAndStrength) override;

    virtual void FindSkeletalMesh();
    // Selects the profile and records its bones' positions; nothing for an unknown name.
    void SetActiveProfile(FName NewProfileName);
    // The active profile, or one without chains and with multiplier 1.0.
    FPrismatiscapeBoneChainNameArray GetActiveBoneProfile() const;

    UMeshComponent* SkeletalMesh = nullptr;
    FName ActiveProfile = TEXT("FullBody");
    TMap<FName, FPrismatiscapeBoneChainData> BoneChains;
    TMap<FName, FPrismatiscapeBoneChainNameArray> BoneProfiles;
    float DrawStrength = 1.0f;
    TArray<FVector> PrevFramePositions;

private:
    // The velocity of Bone against the position recorded at Index (zero without one, or with a
    // zero InverseDelta), recording its location there.
    FVector MeasureBone(int32 Index, FName Bone, double InverseDelta, FVector& OutLocation);
};
