/*
 * Keeps a state machine graph as JSON text inside an asset and turns it into a class on load. The
 * import and export hooks move the graph's keys between the asset's JSON properties and GraphJson.
 * PostLoad then parses that text, has FFSMGraphLoader build the class and registers it under its
 * own path.
 */
#include "Feature/StateMachine/FSMGraphAsset.h"

#include "Feature/StateMachine/FSMGraphLoader.h"
#include "Serialization/PropertyJson.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Reflection.h"
#include "UObject/SoftObjectPath.h"

#include <nlohmann/json.hpp>

namespace
{
// The graph's keys beside the asset's reflected properties.
constexpr const char* GraphKeys[] = {"Machine", "Defaults", "States", "Transitions"};

bool ImportGraph(UObject* Object, const nlohmann::json& Properties, FString& OutError)
{
    UFSMGraphAsset* Asset = Cast<UFSMGraphAsset>(Object);
    if (!Asset)
    {
        return true;
    }
    nlohmann::json Graph = nlohmann::json::object();
    for (const char* Key : GraphKeys)
    {
        // Keys that are absent stay absent in the stored graph; other properties are not copied
        // into it.
        if (const auto Found = Properties.find(Key); Found != Properties.end())
        {
            Graph[Key] = *Found;
        }
    }
    std::string Text = Graph.dump();
    // Measures the text as it will be stored, in bytes. On refusal GraphJson keeps its earlier
    // content, because the move comes after this check.
    if (static_cast<int64>(Text.size()) > FFSMGraphLoader::MaxGraphFileBytes)
    {
        OutError = TEXT("the graph is too large");
        return false;
    }
    Asset->GraphJson = std::move(Text);
    return true;
}

bool ExportGraph(const UObject* Object, nlohmann::json& Properties)
{
    const UFSMGraphAsset* Asset = Cast<UFSMGraphAsset>(Object);
    nlohmann::json Graph;
    if (Asset && FPropertyJson::ParseJsonText(Asset->GraphJson, Graph) && Graph.is_object())
    {
        for (auto It = Graph.begin(); It != Graph.end(); ++It)
        {
            // The keys return to the top level beside the reflected properties, where ImportGraph
            // looks for them.
            Properties[It.key()] = It.value();
        }
    }
    return true;
}
} // namespace

IMPLEMENT_CLASS(UFSMGraphAsset, "/Script/Production")
{
    REFLECT_PROPERTY(Class, GeneratedClass, CPF_Transient);
    FPropertyJson::RegisterClassHooks(UFSMGraphAsset::StaticClass(), &ExportGraph, &ImportGraph);
}

void UFSMGraphAsset::PostLoad()
{
    UObject::PostLoad();
    // The class path is the asset path plus "_C", so an asset at /Game/AI/Guard.Guard yields
    // /Game/AI/Guard.Guard_C.
    const FString ClassPath = GetPathName() + TEXT("_C");
    nlohmann::json Graph;
    FString ParseError;
    // Valid JSON that is not an object, such as an array, is refused too; GeneratedClass is then
    // not assigned.
    if (!FPropertyJson::ParseJsonText(GraphJson, Graph, &ParseError) || !Graph.is_object())
    {
        UE_LOG(LogFSMGraph, Error, TEXT("%s: the graph is not a JSON object (%s)"), *GetPathName(),
               *ParseError);
        return;
    }
    GeneratedClass = FFSMGraphLoader::BuildGraphClass(Graph, GetPathName(), GetName() + TEXT("_C"));
    if (GeneratedClass)
    {
        // Registration lets the built class be looked up by its path; a failed build registers
        // nothing.
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(ClassPath), GeneratedClass);
    }
}
