// The engine's part of the per-test scope: when a test ends, the engine stand-ins that live for
// the whole process (monitors, loading movie and screen, asset compiling, pipeline cache, texture
// streaming, input devices, benchmark indices, user settings, gamma) go back to their start state, and
// registered and cached maps are forgotten. It closes before the object part, which then frees what these let
// go of.
#include "Display/DisplayGamma.h"
#include "Display/DisplayMetrics.h"
#include "Engine/MapDescription.h"
#include "GameUserSettings/GameUserSettings.h"
#include "GameUserSettings/PlatformInputDeviceMapper.h"
#include "GameUserSettings/Scalability.h"
#include "Media/LoadingScreen.h"
#include "Media/MoviePlayer.h"
#include "Rendering/AssetCompilingManager.h"
#include "Rendering/PipelineStateCache.h"
#include "Rendering/TextureStreamingManager.h"
#include "Tests/TestScope.h"

namespace
{
void ResetEngineStandIns()
{
    FDisplayMetrics::ResetMonitors();
    GetMoviePlayer()->StopMovie();
    FLoadingScreen::StopLoadingScreen();
    FLoadingScreen::SetShowOnMapLoad(false);
    FAssetCompilingManager::Get().SetNumRemainingAssets(0);
    FPipelineStateCache::Get().Reset();
    FTextureStreamingManager::Get().Reset();
    IPlatformInputDeviceMapper::Get().Reset();
    Scalability::SetMachinePerfIndices(Scalability::FBenchmarkPerfIndices());
    UGameUserSettings::ResetGameUserSettings();
    FDisplayGamma::Reset();
    FMapRegistry::Get().Reset();
}

class FEngineTestScopePart : public FTestScope::FPart
{
public:
    ~FEngineTestScopePart() override { ResetEngineStandIns(); }
};

const bool bRegistered = FTestScope::RegisterPart(FTestScope::EngineOrder,
                                                  []() -> TUniquePtr<FTestScope::FPart>
                                                  { return MakeUnique<FEngineTestScopePart>(); });
} // namespace
