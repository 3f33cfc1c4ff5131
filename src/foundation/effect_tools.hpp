#pragma once
#include <string_view>

#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"

namespace sl {

class MeshRenderer;
class Object;
class Transform;

// Small operations the projectile, explosion and car scripts share.
namespace effect {

// The renderer on a model object, or nullptr (with a log line naming the
// script and the model) when the model or its renderer is missing.
MeshRenderer* renderer_of(const ObjRef& model, std::string_view script, std::string_view model_name);

// Sets the named colour of the renderer's material to white with `alpha`.
void set_alpha(MeshRenderer* r, std::string_view colour, float alpha);

// Moves the main texture of the renderer's material back by `back` on both
// axes, then forward by a random share of `span` on each (x drawn first):
// the flicker of a shocked car's shell.
void jitter_texture(MeshRenderer* r, float back, float span);

// Places a glow at `at`, facing away from `camera`, then 1 unit back toward
// it, so the glow is drawn in front of what it lights.
void glow_toward_camera(Transform& glow, Vec3 at, const Object* camera);

// Turns a model in its own frame; nothing when it is gone.
void spin(const ObjRef& model, Vec3 euler);

// Adds `amount` to every axis of an object's local scale.
void grow(Transform& t, float amount);

// Logs a missing model of a template once per script and name.
void require(const ObjRef& model, std::string_view script, std::string_view model_name);

}  // namespace effect
}  // namespace sl
