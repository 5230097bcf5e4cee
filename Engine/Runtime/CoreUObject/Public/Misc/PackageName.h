// Content roots besides "/Game/": a plug-in mounts its content folder under a root of its own.
//
//   FPackageName::RegisterMountPoint(TEXT("/Prismatiscape/"), TEXT("Plugins/Prismatiscape/Content/"));
//
// Rules a caller must know:
// - The asset "/Root/Foo/Bar.Bar" of a mounted root is the content file <Folder>/Foo/Bar.json,
//   loaded like "/Game/" content (UObject/AssetRegistry.h). A relative folder is taken from the
//   project folder when a path is looked up, so a module may mount at static initialisation.
// - A root is "/Name/" (one level, not "/Game/"); roots match without regard to case. Mounting a
//   root again takes the new folder; a malformed root is refused with a warning.
// - Mount points outlive FAssetRegistry::Reset. Game thread only.
#pragma once

#include "Containers/UnrealString.h"

struct COREUOBJECT_API FPackageName
{
    static void RegisterMountPoint(const FString& RootPath, const FString& ContentPath);
    static void UnRegisterMountPoint(const FString& RootPath);
    // The folder mounted at the root of PackageName ("/Root/Foo/Bar") and, in OutRest, the rest
    // ("Foo/Bar"); empty when the root is not mounted.
    static FString FindMountedFolder(const FString& PackageName, FString& OutRest);
};
