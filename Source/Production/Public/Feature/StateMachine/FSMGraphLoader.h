// FFSMGraphLoader: makes a state-machine class from a graph file of the content folder, so that
// a character's machine is content. A graph file is JSON:
//
//   { "Machine": "/Script/Production.FSMPlayerStateMachineBase", "Defaults": { "bEnableLogging": true },
//     "States": [ { "Name": "Locomotion", "Class": "/Script/Production.FSMPlayerStateNodeBase",
//                   "Entry": true, "Fields": { "bFallProof": true } }, ... ],
//     "Transitions": [ { "From": "Locomotion", "To": "Airborne",
//                        "Class": "/Script/Production.FSMIsFallingTransition", "Priority": 0,
//                        "Fields": { "bIsInverse": false } }, ... ] }
//
// A state row that has "States" of its own is a nested machine (its "Class" a state-machine node
// class): its "States" and "Transitions" are read as the root's are, its transitions naming its
// own states; its "Entry" marks its entry state.
//
// Rules a caller must know:
// - "Fields" are property values of the node's class and "Defaults" those of the machine class
//   (the property JSON of the object model).
// - A bad row (no or a duplicate name, an unknown class or one of the wrong kind, fields that do
//   not fit, an end that names no state) is logged in LogFSMGraph with the file and the row and
//   skipped; the rest of the graph is built. A missing or unknown "Machine" falls back to
//   UFSMStateMachineBase with a log line. A file that cannot be read, is not JSON or keeps no
//   state gives no class.
// - The entry state is the first state marked "Entry", else the first state.
// - A class made from a path is kept in the asset registry under that path; later loads answer it.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreMinimal.h"
#include "Logging/LogMacros.h"

#include <nlohmann/json_fwd.hpp>

class UClass;

PRODUCTION_API DECLARE_LOG_CATEGORY_EXTERN(LogFSMGraph, Log, All);

class PRODUCTION_API FFSMGraphLoader
{
public:
    // Largest graph file read, and most states and transitions of one graph.
    static constexpr int64 MaxGraphFileBytes = 1024 * 1024;
    static constexpr int32 MaxGraphRows = 4096;
    // Deepest nesting of machines inside machines.
    static constexpr int32 MaxGraphDepth = 8;

    // The graph of an asset path ("/Game/Characters/Player/FSM_Player", with or without the
    // ".FSM_Player" object name); null, with a log line, when there is none.
    static UClass* LoadGraphClass(const FString& AssetPath);
    // A graph class from the text (or the parsed document); SourceName names the graph in the log
    // lines and, without a ClassName, in the class name.
    static UClass* BuildGraphClass(const FString& Text, const FString& SourceName,
                                   const FString& ClassName = FString());
    static UClass* BuildGraphClass(const nlohmann::json& Document, const FString& SourceName,
                                   const FString& ClassName = FString());
};
