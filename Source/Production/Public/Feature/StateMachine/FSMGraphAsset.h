// UFSMGraphAsset: a state-machine class defined in content as an asset, so that class properties
// and soft class references of the object model take it like any class. Loading the asset
// "/Game/Foo/FSM_Run.FSM_Run" makes the class "/Game/Foo/FSM_Run.FSM_Run_C" from the graph its
// file holds (FFSMGraphLoader's form, under "Properties"):
//
//   {"Class": "/Script/Production.FSMGraphAsset",
//    "Properties": {"Machine": "/Script/Production.FSMRoguelikeRun", "States": [...], "Transitions": [...]}}
//
// Rules a caller must know:
// - The graph's rows are read as FFSMGraphLoader reads a graph file (bad rows logged and skipped);
//   a graph that keeps no state makes no class (GeneratedClass stays null, logged).
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include <string>

class PRODUCTION_API UFSMGraphAsset : public UObject
{
    DECLARE_CLASS(UFSMGraphAsset, UObject)
public:
    // The class the load made, registered under "<this asset's path>_C"; null before or on failure.
    UClass* GeneratedClass = nullptr;
    // The graph's JSON text ("{}" when none).
    std::string GraphJson = "{}";

    void PostLoad() override;
};
