// One physics step of a race-like world: 6 cars (a body with 5 child
// colliders each) driven round a ring road of 50,000 triangles through 200
// trigger gates, with 5 downward probes per car (30 rays a step).
//
// BM_StepOurLayer runs it through the engine and our physics layer (moves,
// syncing, contact and trigger reports to behaviours, filtered rays);
// BM_StepBareBullet runs the same shapes in a Bullet world driven directly.
// BM_Overhead alternates the two and reports our layer's extra cost.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/bullet.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/mesh_collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/sphere_collider.hpp"

namespace {

using sl::Vec3;

constexpr float ring_radius = 300;
constexpr float ring_half_width = 10;
// At radius 300 the ring is about 1,885 units round, so a segment is about 0.75 long and a car
// crosses roughly one per step.
constexpr int ring_segments = 2500;  // around
constexpr int ring_strips = 10;      // across: 2 × 2500 × 10 = 50,000 triangles
// Gates stand about 9.4 units apart, so a car in the middle lane reaches a new one about every 12
// steps.
constexpr int gates = 200;
constexpr int cars = 6;
constexpr float car_speed = 0.8f;  // units per step
// Both worlds advance by this same step, which the comparison depends on.
constexpr float dt = static_cast<float>(sl::GameTime::fixed_delta);

// A triangle list: three indices per triangle, 150,000 in all, into 2,500 rows of 11 vertices.
struct Ring {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
};

// A gently rolling ring road on y >= 0.
Ring make_ring() {
    Ring r;
    for (int s = 0; s < ring_segments; ++s) {
        const float a = 2 * 3.14159265f * static_cast<float>(s) / ring_segments;
        // Seven waves round the ring, with heights from 0 to 1.
        const float h = 0.5f + 0.5f * std::sin(a * 7);
        // Ten strips need eleven vertices across, hence <=. They run from radius 290 to 310, two
        // units apart.
        for (int k = 0; k <= ring_strips; ++k) {
            const float rad = ring_radius - ring_half_width + 2 * ring_half_width * static_cast<float>(k) / ring_strips;
            r.vertices.emplace_back(rad * std::cos(a), h, rad * std::sin(a));
        }
    }
    // Finds a vertex by row and place across: at(2, 3) is 2 * 11 + 3 = 25. The remainder closes
    // the ring, since row 2,500 becomes row 0 and the last segment joins the first.
    const auto at = [](int s, int k) {
        return static_cast<std::uint32_t>((s % ring_segments) * (ring_strips + 1) + k);
    };
    for (int s = 0; s < ring_segments; ++s)
        for (int k = 0; k < ring_strips; ++k) {
            // Both triangles of a cell are wound the same way, with normals pointing up; swapping
            // two indices in one of them would turn its face down.
            r.indices.insert(r.indices.end(), {at(s, k), at(s + 1, k), at(s, k + 1)});
            r.indices.insert(r.indices.end(), {at(s, k + 1), at(s + 1, k), at(s + 1, k + 1)});
        }
    return r;
}

// A car's five parts relative to its origin: a chassis box and four wheels.
const Vec3 chassis_at{0, 0.1f, 0};
const Vec3 chassis_size{2, 0.6f, 4};
const Vec3 wheels_at[4] = {{-0.9f, -0.35f, 1.4f}, {0.9f, -0.35f, 1.4f}, {-0.9f, -0.35f, -1.4f}, {0.9f, -0.35f, -1.4f}};
// A wheel's lowest point is 0.35 + 0.35 = 0.7 below the car's origin, while the chassis ends at
// 0.2 below it, so on flat road the car stands on its wheels with 0.5 of clearance.
constexpr float wheel_radius = 0.35f;

// Where car i starts: angle round the ring and lane.
float start_angle(int i) { return 0.02f * static_cast<float>(i / 3); }
// Three lanes, at -5, 0 and 5 from the middle of the road. With the integer division in
// start_angle the cars form two rows of three: car 4 gets lane 0 and angle 0.02, about 6 units
// ahead of car 1.
float lane(int i) { return -5.0f + 5.0f * static_cast<float>(i % 3); }
float gate_angle(int g) { return 2 * 3.14159265f * static_cast<float>(g) / gates; }

// The point `per_step` further round the ring from `p`, in the car's lane.
Vec3 next_on_ring(Vec3 p, float radius, float per_step) {
    // An arc length divided by the radius is an angle: 0.8 / 300 is about 0.0027 radians. Using
    // the lane's radius, not the distance of p from the centre, pulls a car that has drifted back
    // into its lane. The height is passed through unchanged.
    const float a = std::atan2(p.z, p.x) + per_step / radius;
    return Vec3(radius * std::cos(a), p.y, radius * std::sin(a));
}
// Faces along the tangent in the direction of growing angle, the way next_on_ring moves; at (300,
// y, 0) that is +z.
sl::Quat heading_at(Vec3 p) {
    const float a = std::atan2(p.z, p.x);
    return sl::rot::look_rotation(Vec3(-std::sin(a), 0, std::cos(a)));
}

// ---- through our layer ----

struct CarScript : sl::Behaviour {
    // LayerWorld replaces this default with the car's own lane radius right after adding the
    // script, before the first step.
    float radius = ring_radius;
    int touches = 0;
    // Counts reports, not different gates: a car that stays inside a gate for several steps is
    // counted again in each.
    int gates_seen = 0;
    int probe_hits = 0;
    void fixed_update() override {
        sl::RigidBody* rb = object().get<sl::RigidBody>();
        const Vec3 p = rb->position();
        rb->move_position(next_on_ring(p, radius, car_speed));
        // The heading comes from the position before the move, so it trails the target by one
        // step. BareWorld::step does the same, which keeps the two motions alike.
        rb->move_rotation(heading_at(p));
        // The car's origin and the points above its four wheels, in the car's own space. On flat
        // road they are about 0.7 up, well within the ray length of 3.
        const Vec3 probes[5] = {{0, 0, 0}, {-0.9f, 0, 1.4f}, {0.9f, 0, 1.4f}, {-0.9f, 0, -1.4f}, {0.9f, 0, -1.4f}};
        for (Vec3 local : probes)
            if (sl::physics::raycast(transform().transform_point(local), Vec3(0, -1, 0), 3)) ++probe_hits;
    }
    void on_collision_stay(const sl::Collision&) override { ++touches; }
    void on_trigger_stay(sl::Collider&) override { ++gates_seen; }
};

// The gate's side of an overlap; CarScript has the handler for the car's side, so the layer has a
// receiver at both ends.
struct GateScript : sl::Behaviour {
    int cars_seen = 0;
    void on_trigger_stay(sl::Collider&) override { ++cars_seen; }
};

// The test world built from engine objects. The constructor creates the road, gates and cars and
// lets them settle, so step() can be timed from the first call. Shapes, masses and starting places
// must match BareWorld, or the overhead figure compares different work.
class LayerWorld {
public:
    LayerWorld() {
        sl::Log::set_echo(false);
        e_.add_system(std::make_unique<sl::PhysicsSystem>());
        sl::Scene& s = e_.scene();
        Ring ring = make_ring();
        // The arrays are moved into the collider, so ring must not be read after this line.
        s.create("road").add<sl::MeshCollider>(std::move(ring.vertices), std::move(ring.indices));
        for (int g = 0; g < gates; ++g) {
            sl::Object& gate = s.create("control point");
            const float a = gate_angle(g);
            gate.transform.set_position(Vec3(ring_radius * std::cos(a), 2, ring_radius * std::sin(a)));
            gate.transform.set_rotation(heading_at(gate.transform.position()));
            // Full sizes here: as wide as the road, 4 high and 1 deep. Centred at height 2, the
            // gate spans 0 to 4 and so covers the cars on the road.
            gate.add<sl::BoxCollider>(Vec3(2 * ring_half_width, 4, 1)).set_trigger(true);
            gate.add<GateScript>();
        }
        for (int i = 0; i < cars; ++i) {
            sl::Object& car = s.create("car");
            const float r = ring_radius + lane(i);
            const Vec3 at(r * std::cos(start_angle(i)), 2, r * std::sin(start_angle(i)));
            car.transform.set_position(at);
            car.transform.set_rotation(heading_at(at));
            car.add<sl::RigidBody>(100.0f);
            car.add<CarScript>().radius = r;
            // The body sits on the car while the five colliders sit on child objects, so the layer
            // has to gather them into one body; BareWorld builds that compound by hand.
            sl::Object& chassis = s.create("chassis", &car);
            chassis.transform.set_local_position(chassis_at);
            chassis.add<sl::BoxCollider>(chassis_size);
            for (Vec3 w : wheels_at) {
                sl::Object& wheel = s.create("wheel", &car);
                wheel.transform.set_local_position(w);
                wheel.add<sl::SphereCollider>(wheel_radius);
            }
            cars_.push_back(&car);
        }
        // These steps also run the scripts, so their counters already hold 100 steps when timing
        // starts; BM_StepOurLayer allows for that.
        for (int i = 0; i < 100; ++i) e_.fixed_step();  // settle on the road
    }
    void step() { e_.fixed_step(); }
    const std::vector<sl::Object*>& car_objects() const { return cars_; }

private:
    sl::Engine e_;
    std::vector<sl::Object*> cars_;
};

// ---- bare Bullet ----

bool bare_smooth_contact(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                         const btCollisionObjectWrapper* mesh, int part, int index) {
    // Corrects contact normals at edges shared by neighbouring triangles, using the edge data
    // built for the road. Without it a wheel rolling over a seam could be pushed as if it had hit
    // a ridge.
    btAdjustInternalEdgeContacts(cp, mesh, nullptr, part, index);
    return true;
}

// The same road, gates and cars with no engine objects or scripts, as the baseline. Bullet keeps
// plain pointers to shapes, mesh arrays and bodies, so this class owns them all for as long as the
// world uses them.
class BareWorld {
public:
    BareWorld()
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        // A hook for the whole process, not for this world alone. Bullet calls it for objects
        // flagged CF_CUSTOM_MATERIAL_CALLBACK, which here is only the road.
        gContactAddedCallback = bare_smooth_contact;
        world_.setGravity(btVector3(0, -9.81f, 0));
        // Bullet then refreshes bounding boxes of active objects only, and the road and 200 gates
        // cost nothing here each step. In return, static objects must not be moved once added.
        world_.setForceUpdateAllAabbs(false);
        Ring ring = make_ring();
        for (Vec3 v : ring.vertices) vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
        indices_.assign(ring.indices.begin(), ring.indices.end());
        // Bullet reads these arrays in place without copying them, so vertices_ and indices_ must
        // be complete by now and must not be resized later.
        mesh_ = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(indices_.size() / 3), indices_.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(ring.vertices.size()), vertices_.data(), static_cast<int>(3 * sizeof(btScalar)));
        road_shape_ = std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true, true);
        // Fills edges_ and attaches it to the shape; bare_smooth_contact depends on it, so it has
        // to run before the first step.
        btGenerateInternalEdgeInfo(road_shape_.get(), &edges_);
        add_static(*road_shape_, btTransform::getIdentity(), btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);

        // Bullet takes half extents: (10, 2, 0.5) is the 20 x 4 x 1 gate of LayerWorld.
        gate_shape_ = std::make_unique<btBoxShape>(btVector3(ring_half_width, 2, 0.5f));
        for (int g = 0; g < gates; ++g) {
            const float a = gate_angle(g);
            const Vec3 at(ring_radius * std::cos(a), 2, ring_radius * std::sin(a));
            add_static(*gate_shape_, sl::to_bt(at, heading_at(at)), btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }

        chassis_shape_ = std::make_unique<btBoxShape>(sl::to_bt(chassis_size * 0.5f));
        wheel_shape_ = std::make_unique<btSphereShape>(wheel_radius);
        for (int i = 0; i < cars; ++i) {
            // Each car has its own compound, but all of them share one chassis shape and one wheel
            // shape.
            auto compound = std::make_unique<btCompoundShape>();
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), sl::to_bt(chassis_at)), chassis_shape_.get());
            for (Vec3 w : wheels_at)
                compound->addChildShape(btTransform(btQuaternion::getIdentity(), sl::to_bt(w)), wheel_shape_.get());
            btVector3 inertia;
            compound->calculateLocalInertia(100, inertia);
            // There is no motion state, so the body's world transform is the only record of its
            // pose; it is set below, before the body joins the world.
            auto body = std::make_unique<btRigidBody>(100, nullptr, compound.get(), inertia);
            const float r = ring_radius + lane(i);
            const Vec3 at(r * std::cos(start_angle(i)), 2, r * std::sin(start_angle(i)));
            body->setWorldTransform(sl::to_bt(at, heading_at(at)));
            // Keeps the body awake for good. Setting a velocity does not wake a sleeping body, so
            // a car that fell asleep would stop taking part.
            body->setActivationState(DISABLE_DEACTIVATION);
            world_.addRigidBody(body.get());
            radii_.push_back(r);
            compounds_.push_back(std::move(compound));
            bodies_.push_back(std::move(body));
        }
        for (int i = 0; i < 100; ++i) step();
    }
    // bodies_ and statics_ are declared after world_ and are therefore destroyed before it. Taking
    // them out first keeps the world's destructor from touching freed objects.
    ~BareWorld() {
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
        for (auto& o : statics_) world_.removeCollisionObject(o.get());
    }

    void step() {
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            btRigidBody& b = *bodies_[i];
            const Vec3 p = sl::to_vec3(b.getWorldTransform().getOrigin());
            // Turns the wanted move into a velocity that covers it in exactly one step, so a car
            // advances about 0.8 units.
            btVector3 v = (sl::to_bt(next_on_ring(p, radii_[i], car_speed)) - sl::to_bt(p)) / dt;
            // next_on_ring keeps the height, so the computed vertical speed is zero. Putting back
            // the body's own value lets gravity and road contacts act on it.
            v.setY(b.getLinearVelocity().y());
            b.setLinearVelocity(v);
            b.getWorldTransform().setRotation(sl::to_bt(heading_at(p)));
        }
        // With zero substeps Bullet makes one step of exactly dt instead of saving up time for
        // fixed substeps, so each call does the same amount of work.
        world_.stepSimulation(dt, 0);
        const btVector3 probes[5] = {{0, 0, 0}, {-0.9f, 0, 1.4f}, {0.9f, 0, 1.4f}, {-0.9f, 0, -1.4f}, {0.9f, 0, -1.4f}};
        for (auto& b : bodies_)
            for (const btVector3& local : probes) {
                const btVector3 from = b->getWorldTransform() * local;
                btCollisionWorld::ClosestRayResultCallback cb(from, from - btVector3(0, 3, 0));
                world_.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
                hits_ += cb.hasHit();
            }
    }

private:
    void add_static(btCollisionShape& shape, const btTransform& at, int flags) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&shape);
        o->setWorldTransform(at);
        // Adds to the existing flags, because a new collision object starts with the static flag
        // and plain assignment would lose it.
        o->setCollisionFlags(o->getCollisionFlags() | flags);
        // Marked as sleeping so that it counts as inactive, which is what lets the world skip its
        // bounding box.
        o->setActivationState(ISLAND_SLEEPING);
        world_.addCollisionObject(o.get());
        statics_.push_back(std::move(o));
    }

    // Order matters here: the world is built from the four members above it, so they must be
    // constructed before it and destroyed after it.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<btScalar> vertices_;
    std::vector<int> indices_;
    std::unique_ptr<btTriangleIndexVertexArray> mesh_;
    std::unique_ptr<btBvhTriangleMeshShape> road_shape_;
    btTriangleInfoMap edges_;
    std::unique_ptr<btBoxShape> gate_shape_;
    std::unique_ptr<btBoxShape> chassis_shape_;
    std::unique_ptr<btSphereShape> wheel_shape_;
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<std::unique_ptr<btCompoundShape>> compounds_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<float> radii_;
    long hits_ = 0;
};

void BM_StepOurLayer(benchmark::State& state) {
    LayerWorld w;
    for (auto _ : state) w.step();
    const sl::Object& car = *w.car_objects().front();
    const auto* script = car.get<CarScript>();
    state.counters["car_y"] = car.transform.position().y;
    // Takes the first car's hits as typical and scales them to six cars; if each of its five
    // probes hits on every step, the result is 30. The 100 is the settling steps, during which the
    // script was already counting.
    state.counters["probe_hits_per_step"] = static_cast<double>(script->probe_hits) / (state.iterations() + 100) * cars;
    // Unlike the probe figure this is for the first car alone.
    state.counters["gates_per_step"] = static_cast<double>(script->gates_seen) / (state.iterations() + 100);
}
BENCHMARK(BM_StepOurLayer)->Unit(benchmark::kMicrosecond);

void BM_StepBareBullet(benchmark::State& state) {
    BareWorld w;
    for (auto _ : state) w.step();
}
BENCHMARK(BM_StepBareBullet)->Unit(benchmark::kMicrosecond);

// Both worlds side by side, so the ratio holds under the same machine load.
void BM_Overhead(benchmark::State& state) {
    LayerWorld ours;
    BareWorld bare;
    using clock = std::chrono::steady_clock;
    clock::duration ours_time{}, bare_time{};
    for (auto _ : state) {
        const auto t0 = clock::now();
        ours.step();
        // One reading ends our layer's span and starts Bullet's, so nothing falls between the two.
        const auto t1 = clock::now();
        bare.step();
        const auto t2 = clock::now();
        ours_time += t1 - t0;
        bare_time += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    const double ours_us = std::chrono::duration<double, std::micro>(ours_time).count() / n;
    const double bare_us = std::chrono::duration<double, std::micro>(bare_time).count() / n;
    state.counters["ours_us"] = ours_us;
    state.counters["bare_us"] = bare_us;
    // Extra time relative to bare Bullet: 150 us against 120 us would give 25.
    state.counters["overhead_pct"] = 100.0 * (ours_us - bare_us) / bare_us;
}
BENCHMARK(BM_Overhead)->Unit(benchmark::kMicrosecond);

}  // namespace
