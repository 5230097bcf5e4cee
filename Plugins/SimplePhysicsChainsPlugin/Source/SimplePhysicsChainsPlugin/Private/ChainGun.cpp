/*
 * Shoots a chain of link actors out of the gun one timer tick at a time, and takes it back the
 * same way. Fire stores the aim and starts a repeating timer; each tick probes the next spot and
 * then either adds a link, turns the finished chain into jointed physics bodies because something
 * was touched, or starts the retraction because the link limit is reached. The parallel histories
 * allLinks and allPhysicsConstraints run from the gun to the tip, and retraction pops both from
 * the end. In the editor, OnConstruction lays out a static preview with the same spacing, roll and
 * contact test.
 */
#include "ChainGun.h"

#include "ChainLink.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Kismet/KismetSystemLibrary.h"
#include "PhysicsChain.h"
#include "PhysicsEngine/PhysicsConstraintComponent.h"
#include "UObject/Reflection.h"

namespace
{
constexpr EPropertyFlags Edit = CPF_Edit;
constexpr EPropertyFlags EditAndBlueprint = CPF_Edit | CPF_BlueprintVisible;
constexpr EPropertyFlags BlueprintReadOnly = CPF_BlueprintVisible | CPF_BlueprintReadOnly;
constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;

// Every even link of a shot turns a quarter about the aim.
constexpr float EvenLinkRoll = 90.0f;
// The anchor to what the shot touched is this much harder to break than the links.
constexpr float AnchorBreakingShare = 1.5f;
// The contact test sweeps its sphere over this much, to be a sweep rather than an overlap.
const FVector ContactSweep(0.001, 0.001, 0.001);

// The timers find their functions by these names, so both must match functions registered in
// RegisterReflection.
const FName GenerateALinkName(TEXT("GenerateALink"));
const FName RemoveALinkName(TEXT("RemoveALink"));
} // namespace

IMPLEMENT_CLASS(AChainGun, "/Script/SimplePhysicsChainsPlugin")
{
    AChainGun::RegisterReflection(Class);
}

void AChainGun::RegisterReflection(TClassBuilder<AChainGun>& Class)
{
    REFLECT_PROPERTY(Class, linkMesh, Edit);
    REFLECT_PROPERTY(Class, tempVisualLinkMesh, Edit);
    REFLECT_PROPERTY(Class, boneName, EditAndBlueprint);
    REFLECT_PROPERTY(Class, maxNumOfLinks, EditAndBlueprint);
    REFLECT_PROPERTY(Class, linkFiringTime, EditAndBlueprint);
    REFLECT_PROPERTY(Class, linkRetractingTime, EditAndBlueprint);
    REFLECT_PROPERTY(Class, currentNumberOfLinks, BlueprintReadOnly);
    REFLECT_PROPERTY(Class, hasContactedObject, Edit);
    REFLECT_PROPERTY(Class, linkScale, EditAndBlueprint);
    REFLECT_PROPERTY(Class, additionalLinkOffset, EditAndBlueprint);
    REFLECT_PROPERTY(Class, bAllowChainToSnap, Edit);
    REFLECT_PROPERTY(Class, bRandomSnappingPoint, Edit);
    REFLECT_PROPERTY(Class, numOfRandomSnappingPoints, Edit);
    REFLECT_PROPERTY(Class, linkBreakingThreshold, Edit);
    REFLECT_PROPERTY(Class, allLinks, BlueprintReadOnly);
    REFLECT_PROPERTY(Class, tempVisualLinks, BlueprintReadOnly);
    REFLECT_PROPERTY(Class, allPhysicsConstraints, BlueprintReadOnly);
    // Working state of the current shot: reflected without flags, so neither editable nor open to
    // Blueprint.
    REFLECT_PROPERTY(Class, linkSpacing);
    REFLECT_PROPERTY(Class, bFiring);
    REFLECT_PROPERTY(Class, bRetracting);
    REFLECT_PROPERTY(Class, fireOrigin);
    REFLECT_PROPERTY(Class, fireDirection);
    REFLECT_PROPERTY(Class, fireRotation);

    REFLECT_FUNCTION(Class, Fire, {}, Callable);
    REFLECT_FUNCTION(Class, Retract, {}, Callable);
    REFLECT_FUNCTION(Class, GetLink, {"i"}, Callable);
    REFLECT_FUNCTION(Class, SetGravityEnabled, {"enabled"}, Callable);
    REFLECT_FUNCTION(Class, SetShadowsEnabled, {"enabled"}, Callable);
    REFLECT_FUNCTION(Class, GenerateLinks);
    REFLECT_FUNCTION(Class, GenerateALink);
    REFLECT_FUNCTION(Class, GenerateConstraints, {"hitObject", "component"});
    REFLECT_FUNCTION(Class, Simulate);
    REFLECT_FUNCTION(Class, RemoveLinks);
    REFLECT_FUNCTION(Class, RemoveALink);
    REFLECT_FUNCTION(Class, ResetChain);
    REFLECT_FUNCTION(Class, Init,
                     {"linkType", "bone", "scale", "offset", "breakingThreshold", "firingTime",
                      "retractingTime", "tensorScale", "maxLinks"});
}

// The gun needs no tick of its own because the timers drive firing and retracting. The preview
// component has neither collision nor shadow, so it shows the chain's reach without affecting the
// level.
AChainGun::AChainGun()
{
    PrimaryActorTick.bCanEverTick = false;
    USceneComponent* Root = CreateDefaultSubobject<USceneComponent>(TEXT("root"));
    SetRootComponent(Root);
    tempVisualLinks = CreateDefaultSubobject<UInstancedStaticMeshComponent>(TEXT("temporaryVisualChain"));
    tempVisualLinks->SetupAttachment(Root);
    tempVisualLinks->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    tempVisualLinks->SetCastShadow(false);
    tempVisualLinks->bCastDynamicShadow = false;
}

// ---- Lifecycle --------------------------------------------------------------------------------------

void AChainGun::BeginPlay()
{
    AActor::BeginPlay();
    Reset();
    // The preview counted its links in the shot's count: play starts with no shot.
    currentNumberOfLinks = 0;
    hasContactedObject = false;
    // Fire and Retract hand these delegates to the timer manager, so they work only once play has
    // begun.
    fireTimerDelegate.BindUFunction(this, GenerateALinkName);
    retractTimerDelegate.BindUFunction(this, RemoveALinkName);
}

// Rebuilds the preview from nothing each time, since construction can run again after any edit.
// Instances are placed in world space from the actor's current aim.
void AChainGun::OnConstruction(const FTransform& Transform)
{
    AActor::OnConstruction(Transform);
    tempVisualLinks->ClearInstances();
    UpdateLinkSpacing();
    currentNumberOfLinks = 0;
    hasContactedObject = false;
    if (!tempVisualLinkMesh)
    {
        return;
    }
    tempVisualLinks->SetStaticMesh(tempVisualLinkMesh);
    while (currentNumberOfLinks < maxNumOfLinks)
    {
        // Link n stands n spacings from the gun: with a spacing of 10, the first is at the gun
        // itself and the fourth at 30.
        const FVector Location =
            GetActorLocation() + GetActorForwardVector() * (currentNumberOfLinks * linkSpacing);
        FRotator Rotation = GetActorRotation();
        if (currentNumberOfLinks % 2 == 0)
        {
            Rotation.Roll += EvenLinkRoll;
        }
        tempVisualLinks->AddInstance(FTransform(Rotation, Location, linkScale), true);
        FHitResult Hit;
        const UPrimitiveComponent* Touched = TestContact(Location, Hit) ? Hit.GetComponent() : nullptr;
        // Physics bodies do not stop the preview, unlike a real shot, which stops at whatever
        // TestContact reports. The instance was added before the test, so the touching link is
        // shown but not counted.
        if (Touched && Touched->GetCollisionObjectType() != ECC_PhysicsBody)
        {
            break;
        }
        ++currentNumberOfLinks;
    }
}

void AChainGun::Init(USkeletalMesh* linkType, FName bone, FVector scale, float offset,
                     float breakingThreshold, float firingTime, float retractingTime, FVector tensorScale,
                     int32 maxLinks)
{
    (void)tensorScale;
    linkMesh = linkType;
    boneName = bone;
    linkScale = scale;
    additionalLinkOffset = offset;
    linkBreakingThreshold = breakingThreshold;
    linkFiringTime = firingTime;
    linkRetractingTime = retractingTime;
    maxNumOfLinks = maxLinks;
    currentNumberOfLinks = 0;
    // A carrier hands its settings over after the gun was built: the links go as far apart as
    // they say, not as the empty gun's preview measured.
    UpdateLinkSpacing();
}

// Changes to the mesh, scale or offset reach the spacing only when this runs. The present spacing
// is passed in too, so the result may depend on the previous value.
void AChainGun::UpdateLinkSpacing()
{
    linkSpacing = APhysicsChain::ComputeLinkSpacing(linkMesh, linkScale, linkSpacing, additionalLinkOffset);
}

// Tells whether a sphere around Location is blocked, ignoring the gun itself. The radius grows
// with both spacing and scale: a spacing of 10 and an X scale of 2 give 20.
bool AChainGun::TestContact(const FVector& Location, FHitResult& OutHit) const
{
    const float Radius = static_cast<float>(linkSpacing * linkScale.X);
    return UKismetSystemLibrary::SphereTraceSingle(this, Location, Location + ContactSweep, Radius,
                                                   TraceTypeQuery1, false, TArray<AActor*>(),
                                                   EDrawDebugTrace::None, OutHit, true);
}

// The timer repeats until it is cleared, so each tick function has to reach a branch that stops
// it. Seconds must be above zero, because the timer manager takes zero or less as a request to
// clear the timer.
void AChainGun::StartTimer(FTimerHandle& Timer, const FTimerDynamicDelegate& Delegate, float Seconds)
{
    GetWorldTimerManager().SetTimer(Timer, Delegate, Seconds, true);
}

// ---- Firing -----------------------------------------------------------------------------------------

void AChainGun::Fire()
{
    // A shot is refused until RemoveALink has emptied the list and dropped this flag.
    if (bRetracting)
    {
        return;
    }
    bFiring = true;
    // The aim is frozen here, so the links of one shot stay on a straight line even if the gun
    // moves or turns while firing.
    fireOrigin = GetActorLocation();
    fireDirection = GetActorForwardVector();
    fireRotation = GetActorRotation();
    Reset();
    GenerateLinks();
}

void AChainGun::GenerateLinks()
{
    if (linkMesh)
    {
        StartTimer(fireTimer, fireTimerDelegate, linkFiringTime);
    }
}

// One tick of the firing timer. The spot tested is where the next link would go, so on contact no
// link is placed there and the chain ends one spacing short of it.
void AChainGun::GenerateALink()
{
    const FVector Location = fireOrigin + fireDirection * (currentNumberOfLinks * linkSpacing);
    FHitResult Hit;
    if (TestContact(Location, Hit))
    {
        hasContactedObject = true;
    }
    // The limit is checked before the contact, so a touch found on the tick after the last allowed
    // link still leads to retraction. With a limit of 3, ticks one to three add links and the
    // fourth starts taking them back.
    if (currentNumberOfLinks >= maxNumOfLinks)
    {
        bFiring = false;
        RemoveLinks();
        return;
    }
    if (hasContactedObject)
    {
        bFiring = false;
        // Stopped before the joints are built, so no further tick can add a link to a finished
        // chain.
        GetWorldTimerManager().ClearTimer(fireTimer);
        GenerateConstraints(true, Hit.GetComponent());
        Simulate();
        return;
    }
    FRotator Rotation = fireRotation;
    if (currentNumberOfLinks % 2 == 0)
    {
        Rotation.Roll += EvenLinkRoll;
    }
    UWorld* World = GetWorld();
    AChainLink* Link = World ? World->SpawnActor<AChainLink>(Location, Rotation) : nullptr;
    // A failed spawn is not counted, so the next tick tries the same spot and roll again.
    if (!Link)
    {
        return;
    }
    Link->GetMesh()->SetSkeletalMesh(linkMesh, true);
    Link->GetMesh()->SetWorldScale3D(linkScale);
    // Appending keeps index 0 nearest the gun and the last index at the tip, an order the joints,
    // Simulate and RemoveALink depend on.
    allLinks.Add(Link);
    ++currentNumberOfLinks;
}

// Joins each link to the next and, after a hit, the last link to what was touched. Five links give
// four joints plus the anchor, so five constraints. The joints need the links still in their fired
// positions, so this runs before Simulate sets them moving.
void AChainGun::GenerateConstraints(bool hitObject, USceneComponent* component)
{
    const int32 Count = allLinks.Num();
    if (Count == 0)
    {
        return;
    }
    const FConstraintInstance Profile = APhysicsChain::MakeFixedLinkProfile();
    const auto MeshOf = [this](int32 Index)
    { return IsValid(allLinks[Index]) ? allLinks[Index]->GetMesh() : nullptr; };
    // Joins boneName on Mesh to OtherBone on Other and records the constraint when one was made.
    // The order of recording matters: the anchor goes in last and is therefore the first to be
    // popped.
    const auto Add = [this, &Profile](int32 Index, USkeletalMeshComponent* Mesh, UPrimitiveComponent* Other,
                                      FName OtherBone) -> UPhysicsConstraintComponent*
    {
        UPhysicsConstraintComponent* Constraint = APhysicsChain::MakeConstraint(
            this, APhysicsChain::MakeLinkConstraintName(Index), GetWorld(), Profile, Mesh, NAME_None,
            FAttachmentTransformRules::SnapToTargetNotIncludingScale, Mesh, boneName, Other, OtherBone);
        if (Constraint)
        {
            allPhysicsConstraints.Add(Constraint);
        }
        return Constraint;
    };
    for (int32 Index = 0; Index + 1 < Count; ++Index)
    {
        Add(Index, MeshOf(Index), MeshOf(Index + 1), boneName);
    }
    if (hitObject)
    {
        // Without a primitive to hold it, the last link is anchored to the world.
        if (UPhysicsConstraintComponent* Anchor =
                Add(Count, MeshOf(Count - 1), Cast<UPrimitiveComponent>(component), NAME_None))
        {
            Anchor->SetLinearBreakable(true, AnchorBreakingShare * linkBreakingThreshold);
            Anchor->SetAngularBreakable(true, AnchorBreakingShare * linkBreakingThreshold);
        }
    }
    APhysicsChain::MakeBreakableConstraints(allPhysicsConstraints, bAllowChainToSnap, bRandomSnappingPoint,
                                            numOfRandomSnappingPoints, linkBreakingThreshold);
}

// Lets the chain go: every valid link first becomes a simulating body, then the ends that must
// stay put are taken out of the simulation again.
void AChainGun::Simulate()
{
    const int32 Count = allLinks.Num();
    if (Count == 0)
    {
        return;
    }
    for (AChainLink* Link : allLinks)
    {
        if (IsValid(Link))
        {
            APhysicsChain::SetLinkCollision(*Link->GetMesh(), ECR_Ignore);
            Link->GetMesh()->SetEnableGravity(true);
            Link->GetMesh()->SetSimulatePhysics(true);
        }
    }
    const auto Hold = [](AChainLink* Link)
    {
        if (IsValid(Link))
        {
            Link->GetMesh()->SetEnableGravity(false);
            Link->GetMesh()->SetSimulatePhysics(false);
        }
    };
    // Held before it is attached, because a simulating body does not follow its attachment parent.
    // Attaching moves the link to the holder's root but keeps its scale. Without an owner it stays
    // where it was fired.
    AChainLink* First = allLinks[0];
    Hold(First);
    AActor* Holder = GetOwner();
    if (IsValid(First) && IsValid(Holder) && Holder->GetRootComponent())
    {
        First->AttachToComponent(Holder->GetRootComponent(),
                                 FAttachmentTransformRules::SnapToTargetNotIncludingScale);
    }
    // After a contact the anchor holds the tip, so it may simulate. Without one the tip is fixed
    // in place. For a chain of one link this is the first link again, and holding it twice changes
    // nothing.
    if (!hasContactedObject)
    {
        Hold(allLinks[Count - 1]);
    }
}

// ---- Taking the chain back --------------------------------------------------------------------------

void AChainGun::Retract()
{
    // Also stops a shot still in progress, since RemoveLinks clears the firing timer before it
    // starts the retracting one.
    RemoveLinks();
    bRetracting = true;
}

void AChainGun::RemoveLinks()
{
    GetWorldTimerManager().ClearTimer(fireTimer);
    StartTimer(retractTimer, retractTimerDelegate, linkRetractingTime);
}

// One tick of the retracting timer, taking one link from the tip. The tick that finds the list
// empty does the closing work, so three links need four ticks: at 0.1 s each, 0.4 s in all.
void AChainGun::RemoveALink()
{
    if (allLinks.IsEmpty())
    {
        bRetracting = false;
        allLinks.Empty();
        allPhysicsConstraints.Empty();
        GetWorldTimerManager().ClearTimer(retractTimer);
        // The next shot starts afresh, not from this one's count and contact.
        currentNumberOfLinks = 0;
        hasContactedObject = false;
        return;
    }
    AChainLink* Link = allLinks.Pop();
    if (IsValid(Link))
    {
        Link->Destroy();
    }
    // A chain taken back at the link limit was never jointed and has no constraints to pop.
    // Otherwise one goes with each link, tip first.
    if (!allPhysicsConstraints.IsEmpty())
    {
        UPhysicsConstraintComponent* Constraint = allPhysicsConstraints.Pop();
        if (IsValid(Constraint))
        {
            Constraint->DestroyComponent();
        }
    }
}

void AChainGun::ResetChain()
{
    tempVisualLinks->ClearInstances();
    UpdateLinkSpacing();
    currentNumberOfLinks = 0;
    hasContactedObject = false;
    DestroyLinks();
}

void AChainGun::DestroyLinks()
{
    // Links may have been destroyed elsewhere while their entries remained, so each is checked
    // before it is destroyed and the list is emptied afterwards in one step.
    for (int32 Index = allLinks.Num() - 1; Index >= 0; --Index)
    {
        if (IsValid(allLinks[Index]))
        {
            allLinks[Index]->Destroy();
        }
    }
    allLinks.Empty();
}

// ---- Queries and switches ---------------------------------------------------------------------------

AChainLink* AChainGun::GetLink(int32 i) const
{
    return APhysicsChain::GetBySize(allLinks, i);
}

// Reaches only the links that exist now. Simulate switches gravity on for the whole chain and off
// again for held ends, so a choice made before the contact is overwritten.
void AChainGun::SetGravityEnabled(bool enabled)
{
    for (AChainLink* Link : allLinks)
    {
        if (IsValid(Link))
        {
            Link->GetMesh()->SetEnableGravity(enabled);
        }
    }
}

// Links spawned after this call do not take over the setting, so call it again for a new shot.
void AChainGun::SetShadowsEnabled(bool enabled)
{
    for (AChainLink* Link : allLinks)
    {
        if (IsValid(Link))
        {
            Link->GetMesh()->SetCastShadow(enabled);
        }
    }
}
