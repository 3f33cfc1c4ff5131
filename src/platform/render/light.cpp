/*
 * Finds the light and the look a scene is drawn with by walking one registry per component type,
 * which components join in on_attach() and leave in their destructors. A registry can hold
 * components of several scenes, so the lookups compare the scene as well as the active state.
 */
#include "platform/render/light.hpp"

#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/render_registry.hpp"

namespace sl {

Light::~Light() {
    if (registered_) Registry<Light>::remove(this);
}

void Light::on_attach() {
    // The flag keeps a repeated on_attach() from listing the light twice, and the destructor from
    // removing one that was never listed.
    if (!registered_) Registry<Light>::add(this);
    registered_ = true;
}

Vec3 Light::direction() const { return glm::normalize(transform().forward()); }

Light* Light::main(const Scene& scene) {
    for (Light* l : Registry<Light>::all())
        if (l->enabled && &l->object().scene() == &scene && l->object().active()) return l;
    return nullptr;
}

RenderSettings::~RenderSettings() {
    if (registered_) Registry<RenderSettings>::remove(this);
}

void RenderSettings::on_attach() {
    if (!registered_) Registry<RenderSettings>::add(this);
    registered_ = true;
}

RenderSettings* RenderSettings::find(const Scene& scene) {
    for (RenderSettings* s : Registry<RenderSettings>::all())
        if (&s->object().scene() == &scene && s->object().active()) return s;
    return nullptr;
}

RenderSettings& RenderSettings::ensure(Scene& scene) {
    if (RenderSettings* s = find(scene)) return *s;
    return scene.create("render_settings").add<RenderSettings>();
}

}  // namespace sl
