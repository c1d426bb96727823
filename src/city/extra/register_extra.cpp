#include "city/extra/register_extra.h"

#include "city/effects/rotate_tween.h"
#include "city/extra/camera_fitting.h"
#include "city/extra/cosmetics.h"
#include "city/extra/people_controller.h"
#include "engine/scene/registry.h"

namespace city {

void RegisterExtraComponents(engine::ComponentRegistry& registry) {
    registry.Add<CameraFollow>("CameraFollow");
    registry.Add<CameraScreenResolution>("CameraScreenResolution");
    registry.Add<ScaleableCamera>("ScaleableCamera");
    registry.Add<OrthographicAndResolution>("OrthographicAndResolution");
    registry.Add<PeopleController>("PeopleController");
    registry.Add<Humanoid>("Humanoid");
    registry.Add<RobberHuman>("RobberHuman");
    registry.Add<BigFishHuman>("BigFishHuman");
    registry.Add<FallAnimation>("FallAnimation");
    registry.Add<HitObjectEffect>("HitObjectEffect");
    registry.Add<SpeedMeterRotation>("SpeedMeterRotation");
    registry.Add<RotateTween>("RotateTween");
    registry.Add<RotationPingPong>("RotationPingPong");
    registry.Add<Color2DSpritePingPong>("Color2DSpritePingPong");
    registry.Add<BubbleAnimation>("BubbleAnimation");
    registry.Add<x3AnimationMono>("x3AnimationMono");
    registry.Add<ParticleAddOnCame>("ParticleAddOnCame");
    registry.Add<DestroyParticleAfterDone>("DestroyParticleAfterDone");
    registry.Add<RenderQueue>("RenderQueue");
    registry.Add<AddShadowReceiver>("AddShadowReceiver");
}

} // namespace city
