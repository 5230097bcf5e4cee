// APhysicsChain_MultiLink: a physics chain whose links take their meshes from lists, in turn or at
// random, previewed by one static-mesh component per link.
//
// Rules a caller must know:
// - Links lie additionalLinkOffset + linkScale.X x the half extent along X of the first mesh of the
//   list apart (the preview's first preview mesh, the links' first link mesh); the offset is not
//   clamped. An empty list, a first entry of none or no spacing shows or spawns nothing; an entry
//   of none further on gives that place a link (or preview) without a mesh.
// - Meshes follow the list from entry 0, wrapping at its end, or with bRandomizeLinkMeshes start
//   at a random entry and draw each next one (FMath::Rand, never seeded here).
// - The preview components are made by the construction step (CreationMethod
//   UserConstructionScript): the next construction step, a rerun of it or Init with
//   bEnablePhysics destroys them.
// - The constraints always carry the fixed link profile (MakeFixedLinkProfile), whatever the
//   chain's limit, drive and motion settings say; links are pinned as the base chain pins them.
#pragma once

#include "PhysicsChain.h"

class USkeletalMesh;
class UStaticMesh;
class UStaticMeshComponent;

class SIMPLEPHYSICSCHAINSPLUGIN_API APhysicsChain_MultiLink : public APhysicsChain
{
    DECLARE_CLASS(APhysicsChain_MultiLink, APhysicsChain)
public:
    APhysicsChain_MultiLink();

    void OnConstruction(const FTransform& Transform) override;
    void Init() override;
    void GenerateLinks() override;

    static void RegisterReflection(TClassBuilder<APhysicsChain_MultiLink>& Class);

    TArray<USkeletalMesh*> linkMesh_Multi;
    TArray<UStaticMesh*> tempVisualLinkMesh_Multi;
    TArray<UStaticMeshComponent*> tempVisualLinks_Multi;
    bool bRandomizeLinkMeshes = false;

protected:
    // The mesh of the next link.
    int32 currentMeshIndex = 0;

private:
    void DestroyPreviewComponents();
    // The first mesh index of a layout over Count meshes.
    int32 FirstMeshIndex(int32 Count) const;
    // The mesh index after currentMeshIndex, over Count meshes.
    int32 NextMeshIndex(int32 Count) const;
    // The spacing of links whose first mesh has HalfExtentX, the offset as it is.
    float MultiLinkSpacing(double HalfExtentX) const;
};
