#include "engine/render/PresentationComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/AlphaLink.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFit.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PortraitPlacement.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Draggable.h"
#include "engine/ui/Image.h"
#include "engine/ui/PortraitRect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine {

void registerPresentationComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<Camera>("Camera");
    r.add<SpriteRenderer>("SpriteRenderer");
    r.add<LineRenderer>("LineRenderer");
    r.add<TextMesh>("TextMesh");
    r.add<ParticleSystem>("ParticleSystem");
    r.add<Canvas>("Canvas");
    r.add<RectTransform>("RectTransform");
    r.add<Image>("Image");
    r.add<Text>("Text");
    r.add<Button>("Button");
    r.add<ScrollView>("ScrollView");
    r.add<Draggable>("Draggable");
    r.add<CameraFit>("CameraFit");
    r.add<PortraitPlacement>("PortraitPlacement");
    r.add<PortraitRect>("PortraitRect");
    r.add<AlphaLink>("AlphaLink");
}

}  // namespace engine
