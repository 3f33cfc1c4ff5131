#pragma once
namespace sl {

class Scene;
class TemplateRegistry;

// Puts the race scripts on the objects the track builder made: the player's
// car, the camera, the controller (laps and prizes from the track's set-up
// on it) and the HUD with its buttons, and the bot when one drives. Call it
// last in the build of a race scene; the race templates are registered with
// the scene's engine on the way.
void attach_race_scripts(Scene& scene);

// The templates the race scripts create: countdown, flame border, the pause
// box, the car's effects and sounds.
void register_race_templates(TemplateRegistry& templates);

// Whether the bot drives the player's car in the race scenes loaded from now on.
void set_race_autopilot(bool on);
bool race_autopilot();

}  // namespace sl
