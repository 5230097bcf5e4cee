/*
 * Turns the movement of a character's bones into deform capsules. The active profile names bone
 * chains, and each gather walks them from root to tip, measures every bone's velocity against its
 * place at the previous gather, and adds one capsule per pair of neighbouring bones.
 * PrevFramePositions ties this together: it is a flat list with one entry per bone in walking
 * order, seeded by SetActiveProfile and read by GetDeformCapsules. Both loops must visit the same
 * bones in the same order, or a bone is measured against another one's place.
 */
#include "PrismatiscapeDeformComponentCharacter.h"

#include "Components/MeshComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

// Radii pair with bones by index. A radius list shorter than the bone list is allowed, as its last
// value then serves the remaining bones; an empty one stops the chain from giving capsules.
IMPLEMENT_STRUCT(FPrismatiscapeBoneChainData, "/Script/Prismatiscape")
{
    REFLECT_PROPERTY(Struct, BoneNamesRootToTip, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, RadiiRootToTip, CPF_Edit | CPF_BlueprintVisible);
}

// The names are keys into the component's BoneChains map, so several profiles can share a chain.
// The multiplier applies to the whole profile.
IMPLEMENT_STRUCT(FPrismatiscapeBoneChainNameArray, "/Script/Prismatiscape")
{
    REFLECT_PROPERTY(Struct, BoneChainNames, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, StrengthMultiplier, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(FPrismatiscapeBoneProfileData, "/Script/Prismatiscape")
{
    REFLECT_PROPERTY(Struct, BoneChains, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(FPrismatiscapeDrawShape, "/Script/Prismatiscape")
{
    REFLECT_PROPERTY(Struct, StartLocationAndRadius, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, EndLocationAndRadius, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, StartVelocityAndStrength, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, EndVelocityAndStrength, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UPrismatiscapeDeformComponentCharacter, "/Script/Prismatiscape")
{
    constexpr EPropertyFlags Editable = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, SkeletalMesh, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ActiveProfile, Editable);
    REFLECT_PROPERTY(Class, BoneChains, Editable);
    REFLECT_PROPERTY(Class, BoneProfiles, Editable);
    REFLECT_PROPERTY(Class, DrawStrength, Editable);
    REFLECT_PROPERTY(Class, PrevFramePositions, Editable);
    REFLECT_FUNCTION(Class, FindSkeletalMesh);
    REFLECT_FUNCTION(Class, SetActiveProfile, {"NewProfileName"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetActiveBoneProfile, {}, FUNC_BlueprintCallable);
}

namespace
{
// The two lists aren't compared in length; RadiusAt in GetDeformCapsules deals with a difference
// when the chain is read.
FPrismatiscapeBoneChainData Chain(std::initializer_list<const TCHAR*> Bones,
                                  std::initializer_list<float> Radii)
{
    FPrismatiscapeBoneChainData Result;
    for (const TCHAR* Bone : Bones)
    {
        Result.BoneNamesRootToTip.Add(FName(Bone));
    }
    for (float Radius : Radii)
    {
        Result.RadiiRootToTip.Add(Radius);
    }
    return Result;
}

FPrismatiscapeBoneChainNameArray Profile(std::initializer_list<const TCHAR*> Chains, float StrengthMultiplier)
{
    FPrismatiscapeBoneChainNameArray Result;
    for (const TCHAR* ChainName : Chains)
    {
        Result.BoneChainNames.Add(FName(ChainName));
    }
    Result.StrengthMultiplier = StrengthMultiplier;
    return Result;
}
} // namespace

UPrismatiscapeDeformComponentCharacter::UPrismatiscapeDeformComponentCharacter()
{
    // A chain of n bones gives n - 1 capsules, so FullBody below records 20 bones and yields 12
    // capsules. The foot bones end the leg chains and also start the foot chains, so each has two
    // entries in the recorded list.
    BoneChains.Add(TEXT("Head"), Chain({TEXT("head"), TEXT("hairroot")}, {10.0f, 15.0f}));
    BoneChains.Add(TEXT("Body"), Chain({TEXT("pelvis"), TEXT("neck_01")}, {15.0f, 25.0f}));
    BoneChains.Add(TEXT("LeftArm"),
                   Chain({TEXT("upperarm_l"), TEXT("lowerarm_l"), TEXT("hand_l")}, {10.0f, 8.0f, 7.0f}));
    BoneChains.Add(TEXT("RightArm"),
                   Chain({TEXT("upperarm_r"), TEXT("lowerarm_r"), TEXT("hand_r")}, {10.0f, 8.0f, 7.0f}));
    BoneChains.Add(TEXT("LeftLeg"),
                   Chain({TEXT("thigh_l"), TEXT("calf_l"), TEXT("foot_l")}, {12.0f, 10.0f, 8.0f}));
    BoneChains.Add(TEXT("RightLeg"),
                   Chain({TEXT("thigh_r"), TEXT("calf_r"), TEXT("foot_r")}, {12.0f, 10.0f, 8.0f}));
    BoneChains.Add(TEXT("LeftFoot"), Chain({TEXT("foot_l"), TEXT("ball_l")}, {8.0f, 6.0f}));
    BoneChains.Add(TEXT("RightFoot"), Chain({TEXT("foot_r"), TEXT("ball_r")}, {8.0f, 6.0f}));
    BoneProfiles.Add(TEXT("FullBody"),
                     Profile({TEXT("Head"), TEXT("Body"), TEXT("LeftArm"), TEXT("RightArm"), TEXT("LeftLeg"),
                              TEXT("RightLeg"), TEXT("LeftFoot"), TEXT("RightFoot")},
                             1.0f));
    BoneProfiles.Add(TEXT("OnlyFeet"), Profile({TEXT("LeftFoot"), TEXT("RightFoot")}, 3.0f));
}

void UPrismatiscapeDeformComponentCharacter::BeginPlay()
{
    Super::BeginPlay();
    // The mesh has to be found before the profile is set: without it SetActiveProfile can't record
    // any starting positions, and the first gather would report every bone as still.
    FindSkeletalMesh();
    SetActiveProfile(ActiveProfile);
}

void UPrismatiscapeDeformComponentCharacter::FindSkeletalMesh()
{
    if (const AActor* Owner = GetOwner())
    {
        // The search is for any UMeshComponent and takes the first match, so the result need not
        // be a skeletal mesh. Without an owner the earlier value stays.
        SkeletalMesh = Owner->FindComponentByClass<UMeshComponent>();
    }
}

void UPrismatiscapeDeformComponentCharacter::SetActiveProfile(FName NewProfileName)
{
    const FPrismatiscapeBoneChainNameArray* Profile = BoneProfiles.Find(NewProfileName);
    // An unknown name changes nothing: the old profile and its recorded positions stay in use.
    if (!Profile)
    {
        return;
    }
    ActiveProfile = NewProfileName;
    // The old entries belong to the old profile's bones. Kept, they would be subtracted from other
    // bones' locations and give large false velocities.
    PrevFramePositions.Reset();
    // The profile is already switched here. With no mesh the list stays empty, and MeasureBone
    // fills it at the first gather that has one.
    if (!SkeletalMesh)
    {
        return;
    }
    for (const FName ChainName : Profile->BoneChainNames)
    {
        if (const FPrismatiscapeBoneChainData* Chain = BoneChains.Find(ChainName))
        {
            for (const FName Bone : Chain->BoneNamesRootToTip)
            {
                PrevFramePositions.Add(SkeletalMesh->GetSocketLocation(Bone));
            }
        }
    }
}

FPrismatiscapeBoneChainNameArray UPrismatiscapeDeformComponentCharacter::GetActiveBoneProfile() const
{
    const FPrismatiscapeBoneChainNameArray* Profile = BoneProfiles.Find(ActiveProfile);
    // The caller gets a copy, so changing it doesn't alter the map. If ActiveProfile isn't a key,
    // the copy is a default-built entry.
    return Profile ? *Profile : FPrismatiscapeBoneChainNameArray();
}

FVector UPrismatiscapeDeformComponentCharacter::MeasureBone(int32 Index, FName Bone, double InverseDelta,
                                                            FVector& OutLocation)
{
    OutLocation = SkeletalMesh->GetSocketLocation(Bone);
    if (!PrevFramePositions.IsValidIndex(Index))
    {
        // Index is never past the end: every bone before it was recorded.
        PrevFramePositions.Add(OutLocation);
        return FVector::ZeroVector;
    }
    const FVector Velocity = (OutLocation - PrevFramePositions[Index]) * InverseDelta;
    PrevFramePositions[Index] = OutLocation;
    return Velocity;
}

void UPrismatiscapeDeformComponentCharacter::GetDeformCapsules(TArray<FVector4>& StartLocationAndRadius,
                                                               TArray<FVector4>& EndLocationAndRadius,
                                                               TArray<FVector4>& StartVelocityAndStrength,
                                                               TArray<FVector4>& EndVelocityAndStrength)
{
    // The base call comes first, so capsules supplied by Blueprint are added even when the mesh or
    // the profile is missing.
    Super::GetDeformCapsules(StartLocationAndRadius, EndLocationAndRadius, StartVelocityAndStrength,
                             EndVelocityAndStrength);
    if (!SkeletalMesh)
    {
        return;
    }
    const FPrismatiscapeBoneChainNameArray* Profile = BoneProfiles.Find(ActiveProfile);
    if (!Profile)
    {
        return;
    }
    const double Strength = static_cast<double>(Profile->StrengthMultiplier) * DrawStrength;
    const UWorld* World = GetWorld();
    const double Delta = World ? World->GetDeltaSeconds() : 0.0;
    // With no time elapsed the inverse is 0, which makes all velocities zero instead of dividing
    // by zero; the positions are still recorded.
    const double InverseDelta = Delta > 0.0 ? 1.0 / Delta : 0.0;
    // Runs on across all chains and isn't reset per chain, because the recorded list is flat.
    int32 Index = 0;
    for (const FName ChainName : Profile->BoneChainNames)
    {
        const FPrismatiscapeBoneChainData* Chain = BoneChains.Find(ChainName);
        // A missing chain uses up no entries, just as SetActiveProfile records none for it.
        if (!Chain)
        {
            continue;
        }
        const TArray<FName>& Bones = Chain->BoneNamesRootToTip;
        const TArray<float>& Radii = Chain->RadiiRootToTip;
        if (Radii.IsEmpty())
        {
            // No capsules, but its bones keep their recorded places, so the chains after it read
            // their own.
            FVector Location;
            for (const FName Bone : Bones)
            {
                MeasureBone(Index++, Bone, InverseDelta, Location);
            }
            continue;
        }
        // Clamps to the last radius: radii 10 and 8 on three bones give 10, 8, 8, and an
        // ActorScale of 2 makes them 20, 16, 16. The empty list has to be ruled out first, since
        // the clamp would then give index -1.
        const auto RadiusAt = [&Radii, this](int32 Bone)
        { return static_cast<double>(Radii[FMath::Min(Bone, Radii.Num() - 1)]) * ActorScale; };
        if (Bones.IsEmpty())
        {
            continue;
        }
        FVector StartLocation;
        // The root is measured even if it is the chain's only bone. Such a chain gives no capsule
        // but still uses its entry, which keeps later chains aligned.
        FVector StartVelocity = MeasureBone(Index++, Bones[0], InverseDelta, StartLocation);
        double StartRadius = RadiusAt(0);
        FVector Carried = StartVelocity;
        for (int32 Bone = 1; Bone < Bones.Num(); ++Bone)
        {
            FVector EndLocation;
            const FVector Velocity = MeasureBone(Index++, Bones[Bone], InverseDelta, EndLocation);
            // The test is per axis, not on the vector's length. A bone at or below the threshold
            // on all three axes takes over the velocity carried from nearer the root: if the upper
            // arm moves at 300 and the forearm is still, both ends of that capsule get 300.
            if (FMath::Abs(Velocity.X) > StillBoneVelocity || FMath::Abs(Velocity.Y) > StillBoneVelocity ||
                FMath::Abs(Velocity.Z) > StillBoneVelocity)
            {
                Carried = Velocity;
            }
            const double EndRadius = RadiusAt(Bone);
            StartLocationAndRadius.Add(FVector4(StartLocation, StartRadius));
            EndLocationAndRadius.Add(FVector4(EndLocation, EndRadius));
            StartVelocityAndStrength.Add(FVector4(StartVelocity, Strength));
            EndVelocityAndStrength.Add(FVector4(Carried, Strength));
            // The end of this capsule becomes the start of the next, so neighbours meet with the
            // same location, radius and velocity. Arm radii 10, 8, 7 give one capsule from 10 to 8
            // and one from 8 to 7.
            StartLocation = EndLocation;
            StartRadius = EndRadius;
            StartVelocity = Carried;
        }
    }
}
