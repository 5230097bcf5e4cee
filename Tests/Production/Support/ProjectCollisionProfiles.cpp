// The game's part of the per-test scope: every game test runs with the project's collision
// channels, presets ("CharacterCollision", "IgnoreAllCollision", ...) and preset edits of
// Config/DefaultEngine.ini, as the game does, so that tests check the responses the game would get
// and not only the names.
// The presets are read once; each scope puts back the engine's presets and adds the project's.
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Engine/CollisionProfile.h"
#include "ProductionProjectDir.h"
#include "Tests/TestScope.h"

#include <fstream>
#include <string>

namespace
{
struct FProjectCollisionLines
{
    TArray<FString> Profiles;
    TArray<FString> Channels;
    TArray<FString> Edits;
};

const FProjectCollisionLines& ReadProjectCollisionLines()
{
    static const FProjectCollisionLines Lines = []
    {
        FProjectCollisionLines Read;
        std::ifstream File(*(GetProductionProjectDir() + TEXT("/Config/DefaultEngine.ini")));
        bool bInSection = false;
        for (std::string Raw; std::getline(File, Raw);)
        {
            const FString Line = FString(Raw.c_str()).TrimStartAndEnd();
            if (Line.StartsWith(TEXT("[")))
            {
                bInSection = Line == TEXT("[/Script/Engine.CollisionProfile]");
            }
            else if (bInSection && Line.StartsWith(TEXT("+Profiles=")))
            {
                Read.Profiles.Add(Line.Mid(10));
            }
            else if (bInSection && Line.StartsWith(TEXT("+DefaultChannelResponses=")))
            {
                Read.Channels.Add(Line.Mid(25));
            }
            else if (bInSection && Line.StartsWith(TEXT("+EditProfiles=")))
            {
                Read.Edits.Add(Line.Mid(14));
            }
        }
        return Read;
    }();
    return Lines;
}

class FProjectCollisionProfilesPart : public FTestScope::FPart
{
public:
    FProjectCollisionProfilesPart() { Load(); }
    ~FProjectCollisionProfilesPart() override { Load(); }

private:
    static void Load()
    {
        const FProjectCollisionLines& Lines = ReadProjectCollisionLines();
        UCollisionProfile::Get()->ReloadConfig();
        UCollisionProfile::Get()->LoadFromConfigLines(Lines.Profiles, Lines.Channels, Lines.Edits);
    }
};

const bool bRegistered = FTestScope::RegisterPart(FTestScope::EngineOrder + 10,
                                                  []() -> TUniquePtr<FTestScope::FPart>
                                                  { return MakeUnique<FProjectCollisionProfilesPart>(); });
} // namespace
