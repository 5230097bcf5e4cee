/*
 * Builds a chain whose links take their meshes from a list, in order or at random. OnConstruction
 * previews it with one static mesh component per link, while Init measures the spacing and
 * GenerateLinks spawns and joins the simulated links. Preview and play read separate mesh lists
 * but share currentMeshIndex and the rules for advancing it. Init has to run before GenerateLinks,
 * which does nothing without a positive linkLength.
 */
#include "PhysicsChain_MultiLink.h"

#include "Components/InstancedStaticMeshComponent.h"
#include "Components/SplineComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "UObject/Reflection.h"

namespace
{
constexpr EPropertyFlags EditAndBlueprint = CPF_Edit | CPF_BlueprintVisible;
} // namespace

IMPLEMENT_CLASS(APhysicsChain_MultiLink, "/Script/SimplePhysicsChainsPlugin")
{
    APhysicsChain_MultiLink::RegisterReflection(Class);
}

void APhysicsChain_MultiLink::RegisterReflection(TClassBuilder<APhysicsChain_MultiLink>& Class)
{
    REFLECT_PROPERTY(Class, linkMesh_Multi, EditAndBlueprint);
    REFLECT_PROPERTY(Class, tempVisualLinkMesh_Multi, EditAndBlueprint);
    REFLECT_PROPERTY(Class, tempVisualLinks_Multi, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bRandomizeLinkMeshes, EditAndBlueprint);
    REFLECT_PROPERTY(Class, currentMeshIndex);
}

APhysicsChain_MultiLink::APhysicsChain_MultiLink()
{
    bUsesSingleMeshType = false;
}

// ---- Mesh order -------------------------------------------------------------------------------------

int32 APhysicsChain_MultiLink::FirstMeshIndex(int32 Count) const
{
    // RandRange includes both bounds, so Count has to be at least 1; both callers return early on
    // an empty list.
    return bRandomizeLinkMeshes ? FMath::RandRange(0, Count - 1) : 0;
}

int32 APhysicsChain_MultiLink::NextMeshIndex(int32 Count) const
{
    // min(trunc(r / 32767 x Count), Count - 1) of the low 15 bits r, 0 without meshes.
    const int32 Next = bRandomizeLinkMeshes ? FMath::RandHelper(Count) : currentMeshIndex + 1;
    // Wraps the ordered walk: three meshes give 0, 1, 2, 0. Random draws already stay below Count
    // and may pick the same mesh twice in a row.
    return Next >= Count ? 0 : Next;
}

// A half extent of 5, a scale of 2 and an offset of -1 give 2 x 5 - 1 = 9. As this is half the
// mesh's length, neighbouring links overlap.
float APhysicsChain_MultiLink::MultiLinkSpacing(double HalfExtentX) const
{
    return static_cast<float>(linkScale.X * HalfExtentX + additionalLinkOffset);
}

// ---- Preview ----------------------------------------------------------------------------------------

void APhysicsChain_MultiLink::OnConstruction(const FTransform& Transform)
{
    AActor::OnConstruction(Transform);
    tempVisualLinks->ClearInstances();
    DestroyPreviewComponents();
    const int32 Count = tempVisualLinkMesh_Multi.Num();
    // The first mesh sets the spacing for the whole chain, so nothing can be laid out without it.
    if (Count == 0 || !tempVisualLinkMesh_Multi[0])
    {
        return;
    }
    SetLengthOfSpline();
    linkIndex = 0;
    totalLinks = 0;
    currentMeshIndex = FirstMeshIndex(Count);
    linkLength = MultiLinkSpacing(tempVisualLinkMesh_Multi[0]->GetBounds().BoxExtent.X);
    ForEachLinkPlace(
        [this, Count](const FVector& Location, FRotator Rotation)
        {
            Rotation.Roll += GetNextLinkRotation(linkIndex);
            UStaticMeshComponent* Preview = NewObject<UStaticMeshComponent>(this);
            // An empty entry still uses up its place along the chain, with a component that shows
            // nothing.
            if (UStaticMesh* Mesh = tempVisualLinkMesh_Multi[currentMeshIndex])
            {
                Preview->SetStaticMesh(Mesh);
            }
            Preview->SetMobility(EComponentMobility::Static);
            Preview->SetCastShadow(bChainCastsShadow);
            Preview->bCastDynamicShadow = bChainCastsShadow;
            Preview->RegisterComponent();
            // Unreal removes components marked this way when it reruns construction, which is why
            // DestroyPreviewComponents tests its pointers.
            Preview->CreationMethod = EComponentCreationMethod::UserConstructionScript;
            Preview->SetWorldTransform(FTransform(Rotation, Location, linkScale));
            tempVisualLinks_Multi.Add(Preview);
            ++linkIndex;
            ++totalLinks;
            currentMeshIndex = NextMeshIndex(Count);
        });
}

void APhysicsChain_MultiLink::DestroyPreviewComponents()
{
    for (UStaticMeshComponent* Preview : tempVisualLinks_Multi)
    {
        if (IsValid(Preview))
        {
            Preview->DestroyComponent();
        }
    }
    tempVisualLinks_Multi.Empty();
}

// ---- Generation -------------------------------------------------------------------------------------

void APhysicsChain_MultiLink::Init()
{
    if (bEnablePhysics)
    {
        DestroyPreviewComponents();
    }
    // Constraints go before the links they join.
    DestroyConstraints();
    DestroyLinks();
    SetLengthOfSpline();
    linkIndex = 0;
    const USkeletalMesh* First = linkMesh_Multi.IsEmpty() ? nullptr : linkMesh_Multi[0];
    // A missing first mesh leaves the length at 0, which GenerateLinks takes as the sign to stop.
    linkLength = First ? MultiLinkSpacing(First->GetBounds().BoxExtent.X) : 0.0f;
}

void APhysicsChain_MultiLink::GenerateLinks()
{
    const int32 Count = linkMesh_Multi.Num();
    if (Count == 0 || linkLength <= 0.0f)
    {
        return;
    }
    currentMeshIndex = FirstMeshIndex(Count);
    SpawnLinks(ELinkRoll::ByRotationType,
               [this, Count]
               {
                   // The mesh is fetched before the index moves on, so the first link gets the
                   // mesh chosen by FirstMeshIndex. Random play makes its own draws and need not
                   // repeat the preview's order.
                   USkeletalMesh* Mesh = linkMesh_Multi[currentMeshIndex];
                   currentMeshIndex = NextMeshIndex(Count);
                   return Mesh;
               });
    if (allLinks.IsEmpty())
    {
        return;
    }
    AddLinkConstraints(MakeFixedLinkProfile(), FAttachmentTransformRules::SnapToTargetNotIncludingScale);
    MakeConstraintsBreakable();
    totalLinks = allLinks.Num();
    Simulate();
}
