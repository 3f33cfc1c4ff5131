#pragma once

namespace sl {

class TemplateRegistry;

// The impacts of the five projectile kinds, a car's explosion with its
// burning and lying pieces, a barrel going off, and the explosion and shock
// sounds of the cars.
class EffectTemplates {
public:
    static void register_templates(TemplateRegistry& templates);
};

}  // namespace sl
